// Numbers in the cells of files: read by the real grammar and stored as a
// double, written with the fixed-point writer's digits and no padding, with
// a decimal comma where the file's dialect has one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/number_text.h"

namespace prosta::text {

enum class DecimalMark : std::uint8_t { Point, Comma };

enum class CellStatus : std::uint8_t {
  Number,
  NotANumber,  // the grammar does not take the text
  OutOfRange,  // beyond the double range, or an exponent that the grammar reads as infinity
};
struct CellNumber {
  double value = 0;
  CellStatus status = CellStatus::Number;
};
// No blanks are trimmed beyond what the grammar does. With DecimalMark::Comma
// a comma is read as the decimal point as well. The minus sign U+2212 reads
// as '-'. A text without a digit before its exponent (".", "-.", "E5") is no
// number, though the grammar reads it as 0: no one means a measurement so.
[[nodiscard]] CellNumber ReadCellNumber(std::string_view text, DecimalMark mark = DecimalMark::Point);

// Why a text that is no number is not one, where a usual slip explains it.
enum class NumberSlip : std::uint8_t {
  None,           // nothing more to say than that it is no number
  NoDigits,       // ".", "-", "E5"
  GroupedDigits,  // "5 792 341,12": digits grouped by blanks or apostrophes
  NoBreakSpace,   // "5792341,12 " after a copy from a PDF: a no-break space in or around the number
  Dash,           // "–2,5": a dash where a minus sign belongs
  LetterO,        // "3O.00": the letter O among digits
};
[[nodiscard]] NumberSlip DiagnoseNumber(std::string_view text, DecimalMark mark);
// The text without its no-break spaces (U+00A0, U+202F, U+2007): what a
// number with NumberSlip::NoBreakSpace was meant to be.
[[nodiscard]] std::string WithoutNoBreakSpaces(std::string_view text);

using NumberBuffer = char[kFixedTextCapacity];
// The digits as prosta's fixed-point writer gives them, without its padding blanks.
[[nodiscard]] std::string_view FormatNumber(double value, std::int32_t decimals, DecimalMark mark,
                                            NumberBuffer& buffer);

}  // namespace prosta::text
