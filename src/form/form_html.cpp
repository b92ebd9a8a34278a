#include "form/form_html.h"

#include <cstddef>

#include "batch/file_system.h"
#include "batch/report.h"
#include "form/html_out.h"
#include "form/words.h"
#include "numeric/double_bits.h"

namespace prosta::form {

namespace {

using batch::Language;
using batch::Text;

// The columns of the table of points, with the notes.
constexpr std::string_view kPointColumns = "8";

}  // namespace

HtmlForm::HtmlForm(batch::ByteSink& sink, const batch::Options& options, Language language)
    : writer_(sink),
      style_(batch::StyleOf(options, language)),
      job_(options.job),
      crs_(options.crs),
      hasTolerance_(options.hasTolerance),
      tolerance_(options.tolerance),
      grossCheck_(options.grossCheck),
      grossLimit_(options.grossLimit) {}

void HtmlForm::CloseTable() {
  if (!tableOpen_) return;
  tableOpen_ = false;
  writer_.Put("</tbody>\n</table>");
  writer_.EndRow();
}

void HtmlForm::Cell(std::string_view text) {
  writer_.Put("<td>");
  PutEscaped(writer_, text);
  writer_.Put("</td>");
}

void HtmlForm::NumberCell(double value, std::int32_t decimals) {
  writer_.Put("<td class=\"n\">");
  PutNumber(writer_, value, decimals, style_.mark);
  writer_.Put("</td>");
}

void HtmlForm::HeadCell(std::string_view text) {
  writer_.Put("<th>");
  writer_.Put(text);
  writer_.Put("</th>");
}

// What the checker recomputes: the differences, d_AB, L (and L·k), f_d,
// f_d max and the direction coefficients, then the verdict.
void HtmlForm::Check(const batch::LineRecord& line) {
  const Language language = style_.language;
  const bool measured = line.hasMeasuredLength;
  // Forward the points divide by L; the inverse by d_AB.
  const double divisor = style_.inverse ? line.check.ComputedLength : line.line.MeasuredLength;
  const bool hasCoefficients = style_.inverse || measured;
  const survey::Increments coefficients =
      survey::DirectionCoefficients(prepared_.DeltaX, prepared_.DeltaY, divisor);
  const bool showLimit = measured && (line.gross || line.judgement.hasLimit);
  writer_.Put("<table class=\"check\">\n<thead><tr>");
  HeadCell("\xCE\x94X<sub>AB</sub> [m]");
  HeadCell("\xCE\x94Y<sub>AB</sub> [m]");
  HeadCell("d<sub>AB</sub> [m]");
  if (measured) HeadCell("L [m]");
  if (measured && line.reduced) HeadCell("L\xC2\xB7k [m]");
  if (measured) HeadCell("f<sub>d</sub> [m]");
  if (showLimit) HeadCell("f<sub>d max</sub> [m]");
  if (hasCoefficients) {
    HeadCell(style_.inverse ? "\xCE\x94X/d<sub>AB</sub>" : "\xCE\x94X/L");
    HeadCell(style_.inverse ? "\xCE\x94Y/d<sub>AB</sub>" : "\xCE\x94Y/L");
  }
  writer_.Put("</tr></thead>\n<tbody><tr>");
  NumberCell(prepared_.DeltaX, batch::kLengthDecimals);
  NumberCell(prepared_.DeltaY, batch::kLengthDecimals);
  NumberCell(line.check.ComputedLength, batch::kLengthDecimals);
  if (measured) NumberCell(line.line.MeasuredLength, batch::kLengthDecimals);
  if (measured && line.reduced) NumberCell(line.reducedLength, batch::kLengthDecimals);
  if (measured) NumberCell(line.check.Misclosure, batch::kLengthDecimals);
  if (showLimit) NumberCell(line.judgement.limit, batch::kLengthDecimals);
  if (hasCoefficients) {
    if (coefficients.fault == numeric::Fault::None) {
      NumberCell(coefficients.DeltaX, kCoefficientDecimals);
      NumberCell(coefficients.DeltaY, kCoefficientDecimals);
    } else {
      writer_.Put("<td class=\"n\">\xE2\x80\x94</td><td class=\"n\">\xE2\x80\x94</td>");
    }
  }
  writer_.Put("</tr></tbody>\n</table>");
  writer_.EndRow();

  const bool beyond = measured && line.judgement.verdict == survey::Verdict::Beyond;
  writer_.Put(beyond ? "<p class=\"verdict beyond\">" : "<p class=\"verdict\">");
  writer_.Put(Say(language, Word::Verdict));
  writer_.Put(": ");
  if (!measured) {
    writer_.Put(Phrase(Text::ReportNoLength));
  } else if (line.gross) {
    writer_.Put(Phrase(Text::ReportGross));
  } else if (numeric::IsZero(line.check.ComputedLength)) {
    writer_.Put(Phrase(Text::CoincidentPoints));
  } else {
    writer_.Put(Phrase(batch::Describe(line.judgement.verdict)));
  }
  if (!line.flag.empty()) {
    writer_.Put("; ");
    PutEscaped(writer_, line.flag);
  }
  if (line.reduced) {
    writer_.Put("; ");
    writer_.Put(Say(language, Word::ScaleFactor));
    writer_.Put(" = ");
    PutNumber(writer_, line.scale, kCoefficientDecimals, style_.mark);
  }
  if (crs_ == 0 && line.epsg != 0) {
    writer_.Put("; ");
    writer_.Put(Say(language, Word::RecognisedSystem));
    SystemName(line.epsg);
  }
  writer_.Put("</p>");
  writer_.EndRow();
}

void HtmlForm::PointsHead() {
  writer_.Put("<table class=\"points\">\n<thead><tr>");
  HeadCell("nr");
  if (style_.inverse) {
    HeadCell("X [m]");
    HeadCell("Y [m]");
  } else {
    HeadCell("d [m]");
    HeadCell("h [m]");
  }
  HeadCell("\xCE\x94X [m]");
  HeadCell("\xCE\x94Y [m]");
  if (style_.inverse) {
    HeadCell("d [m]");
    HeadCell("h [m]");
  } else {
    HeadCell("X [m]");
    HeadCell("Y [m]");
  }
  HeadCell(Say(style_.language, Word::Notes));
  writer_.Put("</tr></thead>\n<tbody>");
  writer_.EndRow();
  tableOpen_ = true;
}

void HtmlForm::OnLine(const batch::LineRecord& line) {
  Begin();
  CloseTable();
  prepared_ = survey::PrepareLine(line.line);
  writer_.Put("<h2>");
  writer_.Put(Phrase(Text::ReportLine));
  writer_.Put(' ');
  writer_.PutUnsigned(line.ordinal);
  writer_.Put(" <span class=\"place\">");
  PutEscaped(writer_, line.first.file);
  writer_.Put(':');
  writer_.PutUnsigned(line.first.line);
  writer_.Put("</span></h2>\n<table class=\"ab\">\n<thead><tr>");
  HeadCell(Phrase(Text::ReportPoint));
  HeadCell("nr");
  HeadCell("X [m]");
  HeadCell("Y [m]");
  writer_.Put("</tr></thead>\n<tbody>\n<tr><td>A</td>");
  Cell(line.nameA);
  NumberCell(line.line.XA, style_.decimals);
  NumberCell(line.line.YA, style_.decimals);
  writer_.Put("</tr>\n<tr><td>B</td>");
  Cell(line.nameB);
  NumberCell(line.line.XB, style_.decimals);
  NumberCell(line.line.YB, style_.decimals);
  writer_.Put("</tr>\n</tbody>\n</table>");
  writer_.EndRow();
  Check(line);
  PointsHead();
}

void HtmlForm::OnPoint(const batch::PointRecord& point) {
  const survey::Increments increments = style_.inverse
                                            ? survey::IncrementsFromA(prepared_.line, point.X, point.Y)
                                            : survey::ComputePreparedIncrements(prepared_, point.d, point.h);
  writer_.Put(point.withheld ? "<tr class=\"withheld\">" : "<tr>");
  Cell(point.number);
  const double first = style_.inverse ? point.X : point.d;
  const double second = style_.inverse ? point.Y : point.h;
  const double third = style_.inverse ? point.d : point.X;
  const double fourth = style_.inverse ? point.h : point.Y;
  NumberCell(first, style_.decimals);
  NumberCell(second, style_.decimals);
  if (increments.fault == numeric::Fault::None) {
    NumberCell(increments.DeltaX, style_.decimals);
    NumberCell(increments.DeltaY, style_.decimals);
  } else {
    writer_.Put("<td class=\"n\">\xE2\x80\x94</td><td class=\"n\">\xE2\x80\x94</td>");
  }
  NumberCell(third, style_.decimals);
  NumberCell(fourth, style_.decimals);
  writer_.Put("<td>");
  if (point.withheld) writer_.Put(Phrase(Text::ReportWithheld));
  if (!point.flag.empty()) {
    if (point.withheld) writer_.Put(": ");
    PutEscaped(writer_, point.flag);
  }
  writer_.Put("</td></tr>");
  writer_.EndRow();
}

void HtmlForm::OnRejected(const batch::RejectedRecord& row) {
  Begin();
  const bool underLine = row.onLine && tableOpen_;
  if (underLine) {
    writer_.Put(R"(<tr class="rejected"><td colspan=")");
    writer_.Put(kPointColumns);
    writer_.Put("\">");
  } else {
    CloseTable();
    writer_.Put("<p class=\"rejected\">");
    writer_.Put(Phrase(Text::ReportRejectedNoLine));
    writer_.Put(": ");
  }
  writer_.Put(Phrase(Text::ReportRejected));
  writer_.Put(' ');
  PutEscaped(writer_, row.place.file);
  writer_.Put(':');
  writer_.PutUnsigned(row.place.line);
  if (!row.number.empty()) {
    writer_.Put(" nr ");
    PutEscaped(writer_, row.number);
  }
  writer_.Put(": ");
  if (!row.column.empty()) {
    writer_.Put(Phrase(Text::ColumnWord));
    PutEscaped(writer_, row.column);
    writer_.Put(": ");
    if (!row.text.empty()) {
      writer_.Put("\xE2\x80\x9E");
      PutEscaped(writer_, row.text);
      writer_.Put("\xE2\x80\x9D: ");
    }
  }
  PutEscaped(writer_, row.reason);
  writer_.Put(underLine ? "</td></tr>" : "</p>");
  writer_.EndRow();
}

void HtmlForm::OnSummary(const batch::RunSummary& summary) {
  Begin();
  CloseTable();
  writer_.Put("<h2>");
  writer_.Put(Phrase(Text::ReportSummary));
  writer_.Put("</h2>\n<p>");
  writer_.Put(Phrase(Text::ReportSummaryLines));
  writer_.PutUnsigned(summary.lines);
  writer_.Put(Phrase(Text::ReportSummaryWritten));
  writer_.PutUnsigned(summary.pointsWritten);
  writer_.Put(Phrase(Text::ReportSummaryWithheld));
  writer_.PutUnsigned(summary.pointsWithheld);
  writer_.Put(Phrase(Text::ReportSummaryRejected));
  writer_.PutUnsigned(summary.rowsRejected);
  writer_.Put("</p>");
  writer_.EndRow();
  Signatures();
  End();
}

bool HtmlForm::Finish() {
  Begin();
  CloseTable();
  End();
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeForm(batch::ByteSink& sink, const batch::Options& options,
                                             Language language) {
  if (batch::NamesHtml(options.report)) return std::make_unique<HtmlForm>(sink, options, language);
  return batch::MakeReport(sink, options, language);
}

}  // namespace prosta::form
