#include "batch/grid.h"

#include "numeric/double_bits.h"
#include "survey/projection.h"

namespace prosta::batch {

bool CheckOnGrid(LineRecord& record, const Options& options) {
  const survey::Line& line = record.line;
  record.check = survey::CheckLength(line);
  record.epsg = options.crs;
  if (record.epsg == 0) {
    // Both ends in one zone, or no zone: a line across a zone's edge has no
    // one system. A recognised zone only names the system; the check stays
    // on L until the user confirms it with --crs.
    // The northings must lie in Poland too, or exchanged axes would name a zone.
    const auto northing = [](double X) { return X >= 5300000.0 && X <= 6200000.0; };
    const std::uint16_t zone = survey::ZoneOfEasting(line.YA);
    // Zone 5's eastings overlap those northings; there a northing is always the larger.
    const bool ordered = zone != survey::Pl2000Zone(5) || (line.XA > line.YA && line.XB > line.YB);
    if (zone == survey::ZoneOfEasting(line.YB) && northing(line.XA) && northing(line.XB) && ordered) {
      record.epsg = zone;
    }
  }
  const bool recognised = options.crs == 0 && record.epsg != 0;
  double scale = options.scale;
  if (numeric::IsZero(scale)) {
    if (options.crs == 0) return recognised;
    const survey::ScaleFactor factor = survey::LineScale(options.crs, line);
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
