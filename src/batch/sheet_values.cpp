#include "batch/sheet_values.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "text/ascii_case.h"
#include "text/plain_number.h"

namespace prosta::batch {

namespace {

// Longer texts are a description, not an error value.
constexpr std::size_t kLongestErrorValue = 24;
// Centimetres: two digits after the units.
constexpr int kDecimalsNeeded = 2;
// Survey sizes: below 10^10 m, far beyond any coordinate, length or offset.
constexpr int kLargestMagnitude = 9;
// Far beyond any coordinate; the reader has refused larger exponents as out of range already.
constexpr int kExponentLimit = 10000;

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

// A letter of any alphabet a spreadsheet names its errors in: ASCII, or a
// byte of a UTF-8 letter (#POŁĄCZ!, #ZAJĘTY!).
bool IsNameByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || IsDigit(byte) || byte == '/' ||
         byte == '_' || byte == '.' || code >= 0x80;
}

bool IsLetter(char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         static_cast<unsigned char>(byte) >= 0x80;
}

// A cell copied from a PDF or a web page may keep a no-break space (U+00A0,
// U+202F, U+2007) before or after its text, as blanks are dropped already.
std::string_view DropNoBreakSpaces(std::string_view cell) {
  constexpr std::array<std::string_view, 3> kSpaces = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x87"};
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (const std::string_view space : kSpaces) {
      if (cell.starts_with(space)) {
        cell.remove_prefix(space.size());
        dropped = true;
      }
      if (cell.ends_with(space)) {
        cell.remove_suffix(space.size());
        dropped = true;
      }
    }
  }
  return cell;
}

}  // namespace

SheetValue ClassifySheetValue(std::string_view cell) {
  cell = DropNoBreakSpaces(cell);
  if (cell.empty()) return SheetValue::None;
  // A formula has something to compute; ===== is a ruled line.
  if (cell.front() == '=' && cell.find_first_not_of("=-_ \t") != std::string_view::npos)
    return SheetValue::Formula;
  if (cell.find_first_not_of('#') == std::string_view::npos) return SheetValue::Hashes;
  if (cell.size() > kLongestErrorValue) return SheetValue::None;
  // Another spreadsheet's numbered errors: Err:502.
  if (cell.size() == 7 && text::SameIgnoringCase(cell.substr(0, 4), "Err:") && IsDigit(cell[4]) &&
      IsDigit(cell[5]) && IsDigit(cell[6])) {
    return SheetValue::ErrorValue;
  }
  if (cell[0] != '#' || cell.size() < 3) return SheetValue::None;
  constexpr std::array<std::string_view, 3> kUnsigned = {"#N/A", "#N/D", "#GETTING_DATA"};
  if (std::any_of(kUnsigned.begin(), kUnsigned.end(),
                  [&](std::string_view name) { return text::SameIgnoringCase(cell, name); })) {
    return SheetValue::ErrorValue;
  }
  const char last = cell.back();
  if (last != '!' && last != '?') return SheetValue::None;
  const std::string_view name = cell.substr(1, cell.size() - 2);
  if (!std::all_of(name.begin(), name.end(), IsNameByte)) return SheetValue::None;
  // A name, not a number with a sign after it (#3!).
  return std::any_of(name.begin(), name.end(), IsLetter) ? SheetValue::ErrorValue : SheetValue::None;
}

bool OpensAsFormula(std::string_view cell) {
  if (cell.empty()) return false;
  if (ClassifySheetValue(cell) == SheetValue::Formula) return true;
  const char sign = cell.front();
  if (sign != '+' && sign != '-' && sign != '@') return false;
  // Nothing to compute after the sign: a placeholder or a rule.
  if (cell.find_first_not_of("+-=_@ \t") == std::string_view::npos) return false;
  const auto number = [&](text::DecimalMark mark) {
    return text::ReadCellNumber(cell, mark).status == text::CellStatus::Number;
  };
  return sign == '@' || !(number(text::DecimalMark::Point) || number(text::DecimalMark::Comma));
}

bool RoundedForDisplay(std::string_view text) {
  // A plain loop: every number read passes here, and nearly none has an exponent.
  std::size_t exponentAt = 0;
  while (exponentAt < text.size() && text[exponentAt] != 'e' && text[exponentAt] != 'E') ++exponentAt;
  if (exponentAt == text.size()) return false;
  // The significant digits of the mantissa and the power of ten of its first one.
  int significant = 0;
  bool pointSeen = false;
  int integerDigits = 0;    // significant ones before the point
  int leadingFraction = 0;  // zeros after the point before the first significant digit
  for (std::size_t i = 0; i < exponentAt; ++i) {
    const char byte = text[i];
    if (byte == '.' || byte == ',') {
      pointSeen = true;
      continue;
    }
    if (!IsDigit(byte)) continue;  // the sign
    if (significant == 0 && byte == '0') {
      if (pointSeen) ++leadingFraction;
      continue;
    }
    ++significant;
    if (!pointSeen) ++integerDigits;
  }
  // Zero needs no digits: it is zero to any centimetre.
  if (significant == 0) return false;
  int magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingFraction + 1);
  int exponent = 0;
  bool negative = false;
  for (std::size_t i = exponentAt + 1; i < text.size(); ++i) {
    const char byte = text[i];
    if (byte == '-') negative = true;
    if (IsDigit(byte) && exponent < kExponentLimit) exponent = exponent * 10 + (byte - '0');
  }
  magnitude += negative ? -exponent : exponent;
  // Beyond any survey's size the number is no display of a measure (1e300).
  if (magnitude > kLargestMagnitude) return false;
  // Digits down to the centimetre: those of the units and above, and two more.
  return significant < magnitude + 1 + kDecimalsNeeded;
}

bool ReadMeasure(std::string_view text, text::DecimalMark mark, double& value, bool& outOfRange) {
  const text::CellNumber number = text::ReadCellNumber(text, mark);
  outOfRange = number.status == text::CellStatus::OutOfRange;
  if (number.status != text::CellStatus::Number || RoundedForDisplay(text)) return false;
  value = number.value;
  return true;
}

bool WholeAsWritten(std::string_view text) {
  return text.find_first_of(".,eE") == std::string_view::npos;
}

}  // namespace prosta::batch
