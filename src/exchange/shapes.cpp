#include "exchange/shapes.h"

#include "numeric/double_bits.h"
#include "survey/line.h"
#include "text/utf8.h"

namespace prosta::exchange {

bool OffsetFoot(const batch::LineRecord& line, const batch::PointRecord& point,
                bool chainagesOnComputedLength, GridPoint& foot) {
  if (numeric::IsZero(point.h)) return false;
  survey::Line footLine = line.line;
  if (chainagesOnComputedLength) footLine.MeasuredLength = line.check.ComputedLength;
  const survey::PointResult result = survey::ComputePoint(footLine, point.d, 0);
  if (result.fault != numeric::Fault::None) return false;
  foot = GridPoint{result.X, result.Y};
  return true;
}

CodePoint NextCodePoint(std::string_view text, std::size_t at) {
  const std::size_t length = text::Utf8SequenceLength(text, at);
  if (length == 0) return CodePoint{kReplacement, 1};
  return CodePoint{text::Utf8CodePoint(text, at, length), length};
}

}  // namespace prosta::exchange
