#include "text/plain_number.h"

#include <algorithm>
#include <cstddef>

#include "numeric/extended.h"

namespace prosta::text {

namespace {

// Room for a number with a decimal comma; a longer text is no number anyway.
constexpr std::size_t kCommaScratch = 512;

}  // namespace

CellNumber ReadCellNumber(std::string_view text, DecimalMark mark) {
  char scratch[kCommaScratch];
  if (mark == DecimalMark::Comma && text.size() <= sizeof scratch &&
      text.find(',') != std::string_view::npos) {
    std::replace_copy(text.begin(), text.end(), scratch, ',', '.');
    text = std::string_view(scratch, text.size());
  }
  // The same order of checks as an answer of the dialogue: a value beyond the
  // extended range, then beyond the double range, then the grammar. The
  // grammar reads an exponent from 5120 up as an infinity without a fault,
  // which the dialogue takes; no coordinate or length is infinite, so here it
  // is out of range too.
  const RealConversion conversion = ConvertRealText(text);
  if (conversion.overflow || conversion.value.IsInfinite()) return {0, CellStatus::OutOfRange};
  const numeric::NarrowedDouble stored = numeric::ToDouble(conversion.value);
  if (stored.fault != numeric::Fault::None) return {0, CellStatus::OutOfRange};
  if (!conversion.matches) return {0, CellStatus::NotANumber};
  return {numeric::ToDoubleValue(stored), CellStatus::Number};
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
