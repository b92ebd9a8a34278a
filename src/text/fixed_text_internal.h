// The general path of FormatFixed, open to the tests that prove the short
// path gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numeric/extended.h"
#include "text/number_text.h"

namespace prosta::text {

// FormatFixed without its short path for the common magnitudes.
[[nodiscard]] std::size_t FormatFixedGeneral(numeric::Extended value, std::int32_t width,
                                             std::int32_t decimals, char (&out)[kFixedTextCapacity]);

}  // namespace prosta::text
