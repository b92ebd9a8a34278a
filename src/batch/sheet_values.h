// What a spreadsheet writes into a cell in place of the number the cell
// holds: an error value where its formula failed, a row of # where the
// column was too narrow to show the number, the formula itself where it
// saved formulas, and a number in E-notation rounded to the digits the
// column had room for. Each is refused with its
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
  Formula,     // =A12+1 : the formula saved, not the value it gave
};

// A cell's text, blanks around it already dropped. An error value is `#`,
// then letters (any of a Polish spreadsheet's), digits, `/`, `_` or `.`, and
// `!` or `?` at the end, as every spreadsheet in Polish or English writes
// them; or `#N/A`, `#N/D` and `#GETTING_DATA`, which have no sign at the end;
// or the `Err:` and three digits of another spreadsheet. Text that only
// holds a `#` (`studnia #3`, `#3`) is none. A formula is a text that begins
// with `=` and holds something to compute (not a rule `=====`): a
// spreadsheet that opens the file makes it one again.
[[nodiscard]] SheetValue ClassifySheetValue(std::string_view cell);
[[nodiscard]] inline bool IsSheetValue(std::string_view cell) {
  return ClassifySheetValue(cell) != SheetValue::None;
}

// A text cell that a spreadsheet opening the point list would compute, as
// it computes a cell that begins with `=`, `+`, `-` or `@`: a formula (see
// above), or one of the three signs before something that is neither a
// number (`-1,25` stays a number) nor a rule or a placeholder (`-`, `--`,
// `- -`). Written to the list, it would show another value, or run.
[[nodiscard]] bool OpensAsFormula(std::string_view cell);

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
