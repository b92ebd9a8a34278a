/*
 * Turns a point's X and Y into its chainage and offset on the line from A to B, as the operation
 * kInverse. Prepare stores in the line what Compute reads for a point, so it must run first for
 * that line.
 */
#include <utility>

#include "batch/operation.h"
#include "numeric/double_bits.h"

namespace prosta::batch {

namespace {

void Prepare(LineAtHand& line) {
  line.fromCoordinates = survey::PrepareOffsets(line.record->line);
}

RowResult Compute(double X, double Y, const LineAtHand& line) {
  // The exchange comes before any use, so the result carries the exchanged pair too: 5 and 9 give
  // X = 9 and Y = 5.
  if (line.eastingFirst) std::swap(X, Y);
  // With A and B on one spot the line has no direction to measure along or across, so the refusal
  // names the line's column, not the point's.
  if (numeric::IsZero(line.record->check.ComputedLength)) return Refused(line.column, Text::CoincidentPoints);
  const survey::Offsets offsets = survey::ComputePreparedOffsets(line.fromCoordinates, X, Y);
  if (offsets.fault != numeric::Fault::None) return Refused(Column::X, Text::OffsetsOutOfRange);
  // The end is the length computed from the coordinates, so a line without a measured L can still
  // be used.
  return RowResult{
      .d = offsets.Chainage, .h = offsets.Offset, .X = X, .Y = Y, .end = line.fromCoordinates.ComputedLength};
}

}  // namespace

// The chainage and offset of a point given by X and Y: the table gives nr,
// X and Y, the point list d and h.
const Operation kInverse{.name = "inverse",
                         .chosenBy = &Options::inverse,
                         .formTitle = Text::ReportInverseTitle,
                         .sketchTitle = Text::SketchInverseTitle,
                         .needs = {Column::Nr, Column::X, Column::Y},
                         .given = {&PointRecord::X, &PointRecord::Y},
                         .givenNames = {"X", "Y"},
                         .written = {&PointRecord::d, &PointRecord::h},
                         .writtenNames = {"d", "h"},
                         .writtenTypes = R"("Real","Real")",
                         .chainagesOnComputedLength = true,
                         .reads = {Column::X, Column::Y},
                         .readsOffset = false,
                         .givenCoordinates = true,
                         .prepare = Prepare,
                         .compute = Compute};

}  // namespace prosta::batch
