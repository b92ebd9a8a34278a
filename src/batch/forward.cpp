#include "batch/operation.h"
#include "numeric/double_bits.h"

namespace prosta::batch {

namespace {

void Prepare(LineAtHand& line) {
  line.fromChainages = survey::PrepareLine(line.record->line);
}

RowResult Compute(double distance, double offset, const LineAtHand& line) {
  const double length = line.record->line.MeasuredLength;
  if (numeric::IsZero(length)) return Refused(Column::L, Text::ZeroLength);
  // Coordinates equal at A and B give a line without a direction: every
  // point would land on A.
  if (numeric::IsZero(line.record->check.ComputedLength)) return Refused(line.column, Text::CoincidentPoints);
  const survey::PointResult point = survey::ComputePreparedPoint(line.fromChainages, distance, offset);
  if (point.fault != numeric::Fault::None) return Refused(Column::D, Text::PointOutOfRange);
  return RowResult{.d = distance, .h = offset, .X = point.X, .Y = point.Y, .end = length};
}

}  // namespace

// The point from its chainage d along A->B and offset h across it: the
// table gives nr, L and d (h empty or missing is 0), the point list X and Y.
const Operation kForward{.name = "forward",
                         .chosenBy = nullptr,
                         .formTitle = Text::ReportTitle,
                         .sketchTitle = Text::SketchTitle,
                         .needs = {Column::Nr, Column::L, Column::D},
                         .given = {&PointRecord::d, &PointRecord::h},
                         .givenNames = {"d", "h"},
                         .written = {&PointRecord::X, &PointRecord::Y},
                         .writtenNames = {"X", "Y"},
                         .writtenTypes = R"("CoordY","CoordX")",
                         .chainagesOnComputedLength = false,
                         .reads = {Column::D, Column::H},
                         .readsOffset = true,
                         .givenCoordinates = false,
                         .prepare = Prepare,
                         .compute = Compute};

}  // namespace prosta::batch
