#include <array>

#include "batch/operation.h"
#include "numeric/double_bits.h"
#include "survey/line.h"

namespace prosta::batch {

namespace {

// Every operation the run can make; a new one is its file and a line here.
const std::array<const Operation*, 2> kOperations = {&kForward, &kInverse};

}  // namespace

void TakeFoot(const Operation& operation, const LineRecord& line, PointRecord& point) {
  if (numeric::IsZero(point.h)) return;
  survey::Line footLine = line.line;
  if (operation.chainagesOnComputedLength) footLine.MeasuredLength = line.check.ComputedLength;
  const survey::PointResult foot = survey::ComputePoint(footLine, point.d, 0);
  if (foot.fault != numeric::Fault::None) return;
  point.hasFoot = true;
  point.footX = foot.X;
  point.footY = foot.Y;
}

const Operation& ChosenOperation(const Options& options) {
  for (const Operation* operation : kOperations) {
    if (operation->chosenBy != nullptr && options.*operation->chosenBy) return *operation;
  }
  return kForward;
}

}  // namespace prosta::batch
