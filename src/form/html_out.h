// The HTML of the form as it is written: user texts escaped, numbers in the
// fixed-point writer's digits, rows handed to the file whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/streams.h"
#include "text/plain_number.h"

namespace prosta::form {

// `& < > " '` as entities, so that no text from a file can open a tag or
// end an attribute; control characters other than the tab, which HTML does
// not allow, as U+FFFD.
void PutEscaped(batch::RowWriter& writer, std::string_view text);

// A number in `decimals` decimals with the file's decimal mark.
void PutNumber(batch::RowWriter& writer, double value, std::int32_t decimals, text::DecimalMark mark);

// A proportion such as b of a + b·L: up to eight decimals, trailing zeros
// dropped, at least one decimal kept.
void PutProportion(batch::RowWriter& writer, double value, text::DecimalMark mark);

// The style sheet: an A4 page, the page numbers in its bottom margin (the
// words before and between the numbers given), table heads repeated.
void PutStyle(batch::RowWriter& writer, std::string_view page, std::string_view of);

}  // namespace prosta::form
