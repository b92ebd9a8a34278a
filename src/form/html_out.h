// The HTML of the documents as it is written: user texts escaped, numbers in
// the fixed-point writer's digits, rows handed to the file whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/streams.h"
#include "text/plain_number.h"

namespace prosta::form {

// `& < > " '` as entities, so that no text from a file can open a tag or
// end an attribute; control characters other than the tab, which HTML does
// not allow, as U+FFFD.
void PutEscaped(batch::LineWriter& writer, std::string_view text);

// The inside of a CSS string in the style element: the quote, the backslash
// and `<` (which could end the element) as CSS escapes, control characters
// as U+FFFD, so that a text from a file stays a string.
void PutCssString(batch::LineWriter& writer, std::string_view text);

// A number in `decimals` decimals with the file's decimal mark.
void PutNumber(batch::LineWriter& writer, double value, std::int32_t decimals, text::DecimalMark mark);

}  // namespace prosta::form
