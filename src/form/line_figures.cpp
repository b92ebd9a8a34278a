/*
 * Works out the figures of a line once, then uses them to remark on its points. FiguresOf settles
 * which length the chainages run on, and RemarkOf and PointNotes depend on its chainageEnd, so it
 * has to run first for the line the point belongs to.
 */
#include "form/line_figures.h"

#include <string>

#include "form/words.h"

namespace prosta::form {

LineFigures FiguresOf(const batch::LineRecord& line, const batch::Operation& operation) {
  LineFigures figures;
  figures.prepared = survey::PrepareLine(line.line);
  // The points divide by the length their chainages are measured on.
  const bool onComputed = operation.chainagesOnComputedLength;
  // Read the coefficients only where this is true: with chainages on L and no L measured, the
  // division below still runs on whatever MeasuredLength holds.
  figures.hasCoefficients = onComputed || line.hasMeasuredLength;
  const double divisor = onComputed ? line.check.ComputedLength : line.line.MeasuredLength;
  figures.coefficients =
      survey::DirectionCoefficients(figures.prepared.DeltaX, figures.prepared.DeltaY, divisor);
  figures.chainageEnd =
      onComputed || !line.hasMeasuredLength ? line.check.ComputedLength : line.line.MeasuredLength;
  return figures;
}

Remark RemarkOf(const batch::PointRecord& point, const LineFigures& figures) {
  // Both tests are strict: with chainageEnd 50.00, points at 0 and at 50.00 get no remark.
  if (point.d < 0) return Remark::BeforeA;
  if (point.d > figures.chainageEnd) return Remark::BeyondB;
  return Remark::None;
}

std::string_view PointNotes(batch::Language language, const batch::PointRecord& point,
                            const LineFigures& figures, std::string& buffer) {
  buffer.clear();
  if (point.withheld) buffer.append(batch::Say(language, batch::Text::ReportWithheld));
  if (!point.flag.empty()) {
    // Separators depend on what already stands in the buffer, so a flag without a withheld note
    // starts the text itself.
    if (!buffer.empty()) buffer.append(": ");
    buffer.append(point.flag);
  }
  const Remark remark = RemarkOf(point, figures);
  if (remark != Remark::None) {
    if (!buffer.empty()) buffer.append("; ");
    buffer.append(Say(language, remark == Remark::BeforeA ? Word::BeforeA : Word::BeyondB));
  }
  return buffer;
}

}  // namespace prosta::form
