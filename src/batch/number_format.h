// Numbers as prosta writes them, without its padding blanks, with a decimal
// comma on request.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/number_text.h"

namespace prosta::batch {

using NumberBuffer = char[text::kFixedTextCapacity];

[[nodiscard]] std::string_view FormatNumber(double value, std::int32_t decimals, bool decimalComma,
                                            NumberBuffer& buffer);

}  // namespace prosta::batch
