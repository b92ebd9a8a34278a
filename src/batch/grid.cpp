#include "batch/grid.h"

#include "numeric/double_bits.h"
#include "survey/extent.h"
#include "survey/projection.h"

namespace prosta::batch {

SystemShown SystemOfLine(const survey::Line& line) {
  using Kind = SystemShown::Kind;
  // Both ends in one zone: a line across a zone's edge has no one system.
  const std::uint16_t zone = survey::Pl2000SystemOf(line.XA, line.YA);
  if (zone != 0 && zone == survey::Pl2000SystemOf(line.XB, line.YB)) return {Kind::Pl2000, zone};
  if (survey::LiesInPl1992(line.XA, line.YA) && survey::LiesInPl1992(line.XB, line.YB)) {
    return {Kind::Pl1992, survey::kPl1992};
  }
  if (survey::LooksExchanged(line.XA, line.YA) || survey::LooksExchanged(line.XB, line.YB)) {
    return {Kind::Exchanged, 0};
  }
  return {};
}

GridCheck CheckOnGrid(LineRecord& record, std::uint16_t crs, double givenScale) {
  const survey::Line& line = record.line;
  GridCheck result;
  record.check = survey::CheckLength(line);
  record.epsg = crs;
  result.shown = SystemOfLine(line);
  if (crs == 0) {
    // A recognised zone only names the system; the check stays on L until
    // the user confirms it with --crs. PL-1992 is never guessed: its
    // coordinates look like those of many a local system.
    if (result.shown.kind == SystemShown::Kind::Pl2000) {
      record.epsg = result.shown.epsg;
      result.recognised = true;
    }
  } else {
    const SystemShown::Kind wanted =
        crs == survey::kPl1992 ? SystemShown::Kind::Pl1992 : SystemShown::Kind::Pl2000;
    if (result.shown.kind != wanted || (wanted == SystemShown::Kind::Pl2000 && result.shown.epsg != crs)) {
      record.epsg = 0;
      result.contradicts = true;
      return result;
    }
  }
  double scale = givenScale;
  if (numeric::IsZero(scale)) {
    if (crs == 0) return result;
    const survey::ScaleFactor factor = survey::LineScale(crs, line);
    if (factor.fault != numeric::Fault::None) return result;
    scale = factor.k;
  }
  if (record.check.fault != numeric::Fault::None || !record.hasMeasuredLength) return result;
  const survey::ReducedCheck reduced = survey::CheckReducedLength(line, scale);
  if (reduced.check.fault != numeric::Fault::None) return result;
  record.check = reduced.check;
  record.reduced = true;
  record.scale = scale;
  record.reducedLength = reduced.reducedLength;
  return result;
}

}  // namespace prosta::batch
