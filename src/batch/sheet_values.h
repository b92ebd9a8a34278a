// What a spreadsheet writes into a cell in place of the number the cell
// holds: an error value where its formula failed, a row of # where the
// column was too narrow to show the number, and a number in E-notation
// rounded to the digits the column had room for. Each is refused with its
// own reason, since none of them is the number the user has.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/plain_number.h"

namespace prosta::batch {

enum class SheetValue : std::uint8_t {
  None,
  ErrorValue,  // #ARG!, #N/D!, #DZIEL/0!, #VALUE!, #N/A, #REF!, Err:502 ...
  Hashes,      // ####### : a number too wide for its column
};

// A cell's text, blanks around it already dropped. An error value is `#`,
// then letters (any of a Polish spreadsheet's), digits, `/`, `_` or `.`, and
// `!` or `?` at the end, as every spreadsheet in Polish or English writes
// them; or `#N/A`, `#N/D` and `#GETTING_DATA`, which have no sign at the end;
// or the `Err:` and three digits of another spreadsheet. Text that only
// holds a `#` (`studnia #3`, `#3`) is none.
[[nodiscard]] SheetValue ClassifySheetValue(std::string_view cell);
[[nodiscard]] inline bool IsSheetValue(std::string_view cell) {
  return ClassifySheetValue(cell) != SheetValue::None;
}

// A number written in E-notation with fewer significant digits than its
// centimetres need: `5,79234E+06` keeps 6 of the 9 digits of 5 792 340.00,
// as a spreadsheet shows a number its column is too narrow for. Zeros after
// the first significant digit count, as written; a number without an
// exponent is never rounded so, nor one beyond a survey's sizes (10^10 m
// and more, 1e300). `text` is a number the cell grammar took.
[[nodiscard]] bool RoundedForDisplay(std::string_view text);

// A measure the computation takes: a number by the cell grammar, not
// rounded for display. `outOfRange`: refused as beyond the range of numbers.
[[nodiscard]] bool ReadMeasure(std::string_view text, text::DecimalMark mark, double& value,
                               bool& outOfRange);

// A number written without a fraction: no decimal mark and no exponent.
[[nodiscard]] bool WholeAsWritten(std::string_view text);

}  // namespace prosta::batch
