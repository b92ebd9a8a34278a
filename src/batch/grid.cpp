#include "batch/grid.h"

#include "numeric/double_bits.h"
#include "survey/projection.h"

namespace prosta::batch {

bool CheckOnGrid(LineRecord& record, const Options& options) {
  const survey::Line& line = record.line;
  record.check = survey::CheckLength(line);
  bool recognised = false;
  std::uint16_t epsg = options.crs;
  if (epsg == 0) {
    // Both ends in one zone, or no zone: a line across a zone's edge has no one system.
    epsg = survey::ZoneOfEasting(line.YA);
    if (epsg != survey::ZoneOfEasting(line.YB)) epsg = 0;
    recognised = epsg != 0;
  }
  record.epsg = epsg;
  double scale = options.scale;
  if (numeric::IsZero(scale)) {
    if (epsg == 0) return false;
    const survey::ScaleFactor factor = survey::LineScale(epsg, line);
    if (factor.fault != numeric::Fault::None) return recognised;
    scale = factor.k;
  }
  if (record.check.fault != numeric::Fault::None || !record.hasMeasuredLength) return recognised;
  const survey::ReducedCheck reduced = survey::CheckReducedLength(line, scale);
  if (reduced.check.fault != numeric::Fault::None) return recognised;
  record.check = reduced.check;
  record.reduced = true;
  record.scale = scale;
  record.reducedLength = reduced.reducedLength;
  return recognised;
}

}  // namespace prosta::batch
