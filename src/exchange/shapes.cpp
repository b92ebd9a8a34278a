/*
 * Holds the geometry and the text decoding that the exchange formats share. OffsetFoot recomputes
 * a point with its offset set to zero, and NextCodePoint decodes one character at a time, the
 * caller moving on by the length returned.
 */
#include "exchange/shapes.h"

#include "numeric/double_bits.h"
#include "survey/line.h"

namespace prosta::exchange {

bool OffsetFoot(const batch::LineRecord& line, const batch::PointRecord& point, bool inverse,
                GridPoint& foot) {
  if (numeric::IsZero(point.h)) return false;
  survey::Line footLine = line.line;
  // Only the local copy is changed; the caller's record keeps its measured length.
  if (inverse) footLine.MeasuredLength = line.check.ComputedLength;
  const survey::PointResult result = survey::ComputePoint(footLine, point.d, 0);
  // On a fault the caller's foot is left untouched.
  if (result.fault != numeric::Fault::None) return false;
  foot = GridPoint{result.X, result.Y};
  return true;
}

namespace {

constexpr bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0U) == 0x80U;
}

}  // namespace

// The position must lie inside the text, as the first byte is read unchecked.
CodePoint NextCodePoint(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80U) return CodePoint{lead, 1};
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t least = 0;  // the smallest value of that length: below it, overlong
  if ((lead & 0xE0U) == 0xC0U) {
    length = 2;
    value = lead & 0x1FU;
    least = 0x80;
  } else if ((lead & 0xF0U) == 0xE0U) {
    length = 3;
    value = lead & 0x0FU;
    least = 0x800;
  } else if ((lead & 0xF8U) == 0xF0U) {
    length = 4;
    value = lead & 0x07U;
    least = 0x10000;
  } else {
    return CodePoint{kReplacement, 1};
  }
  if (text.size() - at < length) return CodePoint{kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return CodePoint{kReplacement, 1};
    // Each continuation byte adds six bits: C4 85 starts as 4 and becomes 4 * 64 + 5 = 0x105.
    value = (value << 6U) | (byte & 0x3FU);
  }
  // C0 AF, for example, decodes to 0x2F, below the 0x80 that two bytes must reach, and is refused.
  if (value < least || value > 0x10FFFFU || (value >= 0xD800U && value <= 0xDFFFU)) {
    return CodePoint{kReplacement, 1};
  }
  return CodePoint{value, length};
}

}  // namespace prosta::exchange
