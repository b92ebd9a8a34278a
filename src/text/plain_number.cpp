#include "text/plain_number.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "numeric/extended.h"

namespace prosta::text {

namespace {

// Room for a number with a decimal comma; a longer text is no number anyway.
constexpr std::size_t kScratch = 512;
constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212 in UTF-8
// The no-break space, the narrow one and the figure space: what a PDF viewer
// copies for the blanks of a printed number or column.
constexpr std::array<std::string_view, 3> kNoBreakSpaces = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x87"};

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

// A digit before the exponent, if there is one.
bool HasMantissaDigit(std::string_view text) {
  for (const char byte : text) {
    if (byte == 'e' || byte == 'E') return false;
    if (IsDigit(byte)) return true;
  }
  return false;
}

// The text with each U+2212 as '-' and, for a decimal comma, each ',' as '.';
// in the scratch when anything changes.
std::string_view Normalised(std::string_view text, DecimalMark mark, char (&scratch)[kScratch]) {
  const bool comma = mark == DecimalMark::Comma && text.find(',') != std::string_view::npos;
  const bool minus = text.find(kMinusSign) != std::string_view::npos;
  if ((!comma && !minus) || text.size() > sizeof scratch) return text;
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (minus && text.substr(i, kMinusSign.size()) == kMinusSign) {
      scratch[length++] = '-';
      i += kMinusSign.size() - 1;
    } else {
      scratch[length++] = comma && text[i] == ',' ? '.' : text[i];
    }
  }
  return {scratch, length};
}

}  // namespace

CellNumber ReadCellNumber(std::string_view text, DecimalMark mark) {
  char scratch[kScratch];
  text = Normalised(text, mark, scratch);
  // The same order of checks as an answer of the dialogue: a value beyond the
  // extended range, then beyond the double range, then the grammar. The
  // grammar reads an exponent from 5120 up as an infinity without a fault,
  // which the dialogue takes; no coordinate or length is infinite, so here it
  // is out of range too.
  const RealConversion conversion = ConvertRealText(text);
  if (conversion.overflow || conversion.value.IsInfinite()) return {0, CellStatus::OutOfRange};
  const numeric::NarrowedDouble stored = numeric::ToDouble(conversion.value);
  if (stored.fault != numeric::Fault::None) return {0, CellStatus::OutOfRange};
  if (!conversion.matches || !HasMantissaDigit(text)) return {0, CellStatus::NotANumber};
  return {numeric::ToDoubleValue(stored), CellStatus::Number};
}

NumberSlip DiagnoseNumber(std::string_view text, DecimalMark mark) {
  // U+2010 and U+2012 to U+2014: hyphen, figure dash, en dash, em dash.
  static constexpr std::array<std::string_view, 4> kDashes = {"\xE2\x80\x90", "\xE2\x80\x92", "\xE2\x80\x93",
                                                              "\xE2\x80\x94"};
  // A blank, the no-break spaces and an apostrophe.
  static constexpr std::array<std::string_view, 5> kGroupMarks = {" ", kNoBreakSpaces[0], kNoBreakSpaces[1],
                                                                  kNoBreakSpaces[2], "'"};
  const auto reads = [mark](const std::string& candidate) {
    return ReadCellNumber(candidate, mark).status == CellStatus::Number;
  };
  // Before the groups: a no-break space has its own reason, with the number it was meant to be.
  if (std::any_of(kNoBreakSpaces.begin(), kNoBreakSpaces.end(),
                  [&](std::string_view space) { return text.find(space) != std::string_view::npos; }) &&
      reads(WithoutNoBreakSpaces(text))) {
    return NumberSlip::NoBreakSpace;
  }
  for (const std::string_view dash : kDashes) {
    if (!text.starts_with(dash)) continue;
    std::string minus(1, '-');
    minus.append(text.substr(dash.size()));
    if (reads(minus)) return NumberSlip::Dash;
  }
  // Group marks count only between digits, so that "12 x" stays a plain slip.
  std::string ungrouped;
  bool grouped = false;
  for (std::size_t i = 0; i < text.size();) {
    bool skipped = false;
    for (const std::string_view group : kGroupMarks) {
      const std::size_t after = i + group.size();
      if (i > 0 && IsDigit(text[i - 1]) && text.substr(i).starts_with(group) && after < text.size() &&
          IsDigit(text[after])) {
        i = after;
        grouped = skipped = true;
        break;
      }
    }
    if (!skipped) ungrouped += text[i++];
  }
  if (grouped && reads(ungrouped)) return NumberSlip::GroupedDigits;
  if (text.find_first_of("Oo") != std::string_view::npos && HasMantissaDigit(text)) {
    std::string zeros(text);
    std::replace(zeros.begin(), zeros.end(), 'O', '0');
    std::replace(zeros.begin(), zeros.end(), 'o', '0');
    if (reads(zeros)) return NumberSlip::LetterO;
  }
  // Signs, points and exponents alone: the grammar's own characters, no digit.
  char scratch[kScratch];
  if (!HasMantissaDigit(text) && ConvertRealText(Normalised(text, mark, scratch)).matches) {
    return NumberSlip::NoDigits;
  }
  return NumberSlip::None;
}

std::string WithoutNoBreakSpaces(std::string_view text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size();) {
    const auto* const space =
        std::find_if(kNoBreakSpaces.begin(), kNoBreakSpaces.end(),
                     [&](std::string_view candidate) { return text.substr(i).starts_with(candidate); });
    if (space != kNoBreakSpaces.end()) {
      i += space->size();
      continue;
    }
    kept += text[i++];
  }
  return kept;
}

std::string_view FormatNumber(double value, std::int32_t decimals, DecimalMark mark, NumberBuffer& buffer) {
  // Width 0: no padding, and the exponent form keeps the two digits that
  // prosta's width of 5 gives it; only its blank for a plus sign is dropped.
  const std::size_t length = FormatFixed(numeric::FromDouble(value), 0, decimals, buffer);
  std::size_t blanks = 0;
  while (blanks < length && buffer[blanks] == ' ') ++blanks;
  char* const end = std::copy(buffer + blanks, buffer + length, buffer);
  if (mark == DecimalMark::Comma) std::replace(buffer, end, '.', ',');
  return {buffer, length - blanks};
}

}  // namespace prosta::text
