/*
 * Writes the calculation form as a stream of HTML while the run's events arrive. A handler first
 * brings the page to the right place: the heading begun, kept rows released, the open table closed
 * or a new one opened; then it writes its own part and reports through the returned Flow whether
 * the writer has failed. Flags record what has been begun, opened and ended, so these steps can be
 * repeated without writing their tags twice. Rejected rows that cannot be placed yet wait in
 * kept_, and OnLine leaves in figures_ what the following points need. Finish completes the page
 * and flushes it.
 */
#include "form/form_html.h"

#include <string>

#include "batch/file_system.h"
#include "batch/rejected_sentence.h"
#include "form/control_rows.h"
#include "form/form_text.h"
#include "form/html_out.h"
#include "form/html_page.h"
#include "form/list_html.h"
#include "form/words.h"
#include "numeric/double_bits.h"

namespace prosta::form {

namespace {

using batch::Language;
using batch::Text;

// The columns of the table of points before the shown ones: nr, the four
// figures and the two increments; the notes come after them.
constexpr std::size_t kPointColumns = 8;

// Two cells, because this stands in for a pair of figures, X and Y, that could not be computed;
// the row keeps its number of columns.
constexpr std::string_view kNoFigures = "<td class=\"n\">\xE2\x80\x94</td><td class=\"n\">\xE2\x80\x94</td>";

}  // namespace

HtmlForm::HtmlForm(batch::ByteSink& sink, const batch::Options& options, Language language)
    : writer_(sink), style_(batch::StyleOf(options, language)), heading_(options) {}

std::string_view HtmlForm::Phrase(Text text) const {
  return batch::Say(style_.language, text);
}

// A null firstLine means that the page starts from a control, the summary or the end of the run;
// noMeasuredLength is then false.
void HtmlForm::Begin(const batch::LineRecord* firstLine) {
  if (begun_) return;
  begun_ = true;
  const Language language = style_.language;
  const std::string_view title = Phrase(style_.operation->formTitle);
  PutDocumentStart(writer_, language, title, heading_.Job());
  writer_.Put("<h1>");
  writer_.Put(title);
  writer_.Put("</h1>");
  writer_.EndLine();
  // Only an operation that measures on d_AB goes without L.
  const bool noMeasuredLength = firstLine != nullptr && !firstLine->hasMeasuredLength;
  PutHeading(writer_, FormHeading(), heading_, HeadingStyle{language, style_.mark, kHtmlLimitSymbol},
             noMeasuredLength, 0);
  // No line has been shown yet, so the rows kept until now come out as paragraphs below the
  // heading, even those marked onLine.
  ReleaseKept();
}

void HtmlForm::ReleaseKept() {
  // Calls Rejected and not OnRejected, which could put the row back among the kept ones while the
  // table's columns are still unknown.
  kept_.Release([this](const batch::RejectedRecord& row) { Rejected(row); });
}

void HtmlForm::CloseTable() {
  if (!tableOpen_) return;
  tableOpen_ = false;
  writer_.Put("</tbody>\n</table>");
  writer_.EndLine();
}

// Both OnSummary and Finish end the page; the flag keeps the second call from writing the closing
// part again.
void HtmlForm::End() {
  if (ended_) return;
  ended_ = true;
  PutDocumentEnd(writer_);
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

// Writes the text without escaping, since heads such as d<sub>AB</sub> carry markup. Text from the
// input must go through PutEscaped instead, as OpenPoints does with the names of the table's
// columns.
void HtmlForm::HeadCell(std::string_view text) {
  writer_.Put("<th>");
  writer_.Put(text);
  writer_.Put("</th>");
}

void HtmlForm::MetresHeadCell(std::string_view name) {
  writer_.Put("<th>");
  writer_.Put(name);
  writer_.Put(" [m]</th>");
}

// What the checker recomputes: the differences, d_AB, L (and L·k), f_d,
// f_d max and the direction coefficients, then the verdict.
void HtmlForm::Check(const batch::LineRecord& line) {
  const Language language = style_.language;
  const bool measured = line.hasMeasuredLength;
  // A gross line gets the limit column even when its judgement has no limit set. The head and the
  // row below test the same conditions and must change together: a measured, reduced line with a
  // limit and coefficients has 3 + 4 + 2 = 9 cells in both, an unmeasured one with coefficients 3
  // + 2 = 5.
  const bool showLimit = measured && (line.gross || line.judgement.hasLimit);
  writer_.Put("<table class=\"check\">\n<thead><tr>");
  HeadCell("\xCE\x94X<sub>AB</sub> [m]");
  HeadCell("\xCE\x94Y<sub>AB</sub> [m]");
  HeadCell("d<sub>AB</sub> [m]");
  if (measured) HeadCell("L [m]");
  if (measured && line.reduced) HeadCell("L\xC2\xB7k [m]");
  if (measured) HeadCell("f<sub>d</sub> [m]");
  if (showLimit) HeadCell("f<sub>d max</sub> [m]");
  if (figures_.hasCoefficients) {
    // The operation decides which length the head names as the divisor; the two figures come from
    // figures_.coefficients either way.
    const bool onComputed = style_.operation->chainagesOnComputedLength;
    HeadCell(onComputed ? "\xCE\x94X/d<sub>AB</sub>" : "\xCE\x94X/L");
    HeadCell(onComputed ? "\xCE\x94Y/d<sub>AB</sub>" : "\xCE\x94Y/L");
  }
  writer_.Put("</tr></thead>\n<tbody><tr>");
  NumberCell(figures_.prepared.DeltaX, batch::kLengthDecimals);
  NumberCell(figures_.prepared.DeltaY, batch::kLengthDecimals);
  NumberCell(line.check.ComputedLength, batch::kLengthDecimals);
  if (measured) NumberCell(line.line.MeasuredLength, batch::kLengthDecimals);
  if (measured && line.reduced) NumberCell(line.reducedLength, batch::kLengthDecimals);
  if (measured) NumberCell(line.check.Misclosure, batch::kLengthDecimals);
  if (showLimit) NumberCell(line.judgement.limit, batch::kLengthDecimals);
  if (figures_.hasCoefficients) {
    if (figures_.coefficients.fault == numeric::Fault::None) {
      NumberCell(figures_.coefficients.DeltaX, kCoefficientDecimals);
      NumberCell(figures_.coefficients.DeltaY, kCoefficientDecimals);
    } else {
      writer_.Put(kNoFigures);
    }
  }
  writer_.Put("</tr></tbody>\n</table>");
  writer_.EndLine();

  const bool beyond = measured && line.judgement.verdict == survey::Verdict::Beyond;
  writer_.Put(beyond ? "<p class=\"verdict beyond\">" : "<p class=\"verdict\">");
  writer_.Put(Say(language, Word::Verdict));
  writer_.Put(": ");
  // The first case that holds gives the wording. A line without a measured length has nothing to
  // judge, and a gross line is called gross even when its computed length is zero, so the verdict
  // is described only when none of the three special cases applies.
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
  // The recognised system is named here only when the heading was given none; 0 means no system on
  // both sides of the test.
  if (heading_.GivenSystem() == 0 && line.epsg != 0) {
    std::string system(Say(language, Word::RecognisedSystem));
    AppendSystemName(system, language, line.epsg);
    writer_.Put("; ");
    writer_.Put(system);
  }
  writer_.Put("</p>");
  writer_.EndLine();
}

// The head of the line's points, with the columns the table shows beside them.
void HtmlForm::OpenPoints() {
  // OnLine, OnPoint and Rejected all call this without checking, so an open table must be left as
  // it is.
  if (tableOpen_) return;
  tableOpen_ = true;
  // The count is fixed when the head is written and holds until the next table opens, even if
  // columns_ grows meanwhile. The 8 includes the notes: with two shown columns the table has 1 + 4
  // + 2 + 2 + 1 = 10.
  pointColumns_ = kPointColumns + columns_.Count();
  writer_.Put("<table class=\"points\">\n<thead><tr>");
  HeadCell("nr");
  const batch::Operation& operation = *style_.operation;
  for (const std::string_view name : operation.givenNames) MetresHeadCell(name);
  HeadCell("\xCE\x94X [m]");
  HeadCell("\xCE\x94Y [m]");
  for (const std::string_view name : operation.writtenNames) MetresHeadCell(name);
  for (std::size_t column = 0; column < columns_.Count(); ++column) {
    if (columns_.IsHeight(column)) {
      HeadCell(Say(style_.language, Word::Height));
    } else {
      writer_.Put("<th>");
      PutEscaped(writer_, columns_.Name(column));
      writer_.Put("</th>");
    }
  }
  HeadCell(Say(style_.language, Word::Notes));
  writer_.Put("</tr></thead>\n<tbody>");
  writer_.EndLine();
}

// Writes nothing: an open table keeps the head it has, and the new columns show from the next head
// on.
batch::Flow HtmlForm::OnTable(const batch::TableRecord& table) {
  tableKnown_ = true;
  columns_.Take(table);
  list_.OnTable(table);
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow HtmlForm::OnLine(const batch::LineRecord& line) {
  Begin(&line);
  // Must come before CloseTable. Rows kept under the previous line open that line's table to get
  // in; released after the closing, they would leave a table open around the new line's heading.
  ReleaseKept();
  CloseTable();
  lineShown_ = true;
  list_.OnLine(line);
  // Set before Check, which reads it, and kept for the increments and notes of the points that
  // follow.
  figures_ = FiguresOf(line, *style_.operation);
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
  writer_.EndLine();
  Check(line);
  // The first line's points wait for the table's columns, which come with its first point.
  if (tableKnown_) OpenPoints();
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow HtmlForm::OnPoint(const batch::PointRecord& point) {
  OpenPoints();
  // Rows kept while the columns were unknown go into the table ahead of this point, which keeps
  // the order of arrival.
  ReleaseKept();
  const batch::Operation& operation = *style_.operation;
  // The list of coordinates holds the coordinates computed.
  if (!operation.givenCoordinates) list_.OnPoint(point);
  // Both ways start from the prepared line in figures_: given coordinates are measured from A,
  // otherwise the increments follow from d and h. A fault in either shows as two dashes in the
  // row.
  const survey::Increments increments =
      operation.givenCoordinates ? survey::IncrementsFromA(figures_.prepared.line, point.X, point.Y)
                                 : survey::ComputePreparedIncrements(figures_.prepared, point.d, point.h);
  // A withheld point still gets its full row, marked by its class.
  writer_.Put(point.withheld ? "<tr class=\"withheld\">" : "<tr>");
  Cell(point.number);
  // The operation lists its values as pointers to members of PointRecord, so one loop serves every
  // operation. Cells and heads are matched by position alone: given must follow the order of
  // givenNames, and written that of writtenNames.
  for (double batch::PointRecord::*value : operation.given) NumberCell(point.*value, style_.decimals);
  if (increments.fault == numeric::Fault::None) {
    NumberCell(increments.DeltaX, style_.decimals);
    NumberCell(increments.DeltaY, style_.decimals);
  } else {
    writer_.Put(kNoFigures);
  }
  for (double batch::PointRecord::*value : operation.written) NumberCell(point.*value, style_.decimals);
  // Shared by HeightText and PointNotes across the row; each result is written out before the next
  // call uses the string again.
  std::string scratch;
  // A table's columns that a later table lacks stay empty on its rows.
  for (std::size_t column = 0; column + kPointColumns < pointColumns_; ++column) {
    const std::string_view cell = columns_.Cell(point, column);
    if (columns_.IsHeight(column)) {
      writer_.Put("<td class=\"n\">");
      PutEscaped(writer_, HeightText(cell, style_.mark, scratch));
      writer_.Put("</td>");
    } else {
      Cell(cell);
    }
  }
  Cell(PointNotes(style_.language, point, figures_, scratch));
  writer_.Put("</tr>");
  writer_.EndLine();
  return batch::FlowAfter(writer_.Failed());
}

void HtmlForm::Rejected(const batch::RejectedRecord& row) {
  // A row that belongs to a shown line goes into its table as one cell across all columns. Any
  // other becomes a paragraph, which cannot stand inside a table, so the table is closed first; a
  // later point opens a new one with its own head.
  const bool underLine = row.onLine && lineShown_;
  if (underLine) {
    OpenPoints();
    writer_.Put(R"(<tr class="rejected"><td colspan=")");
    writer_.PutUnsigned(pointColumns_);
    writer_.Put("\">");
  } else {
    CloseTable();
    writer_.Put("<p class=\"rejected\">");
    writer_.Put(Phrase(Text::ReportRejectedNoLine));
    writer_.Put(": ");
  }
  writer_.Put(Phrase(Text::ReportRejected));
  writer_.Put(' ');
  batch::WriteRejectedSentence(
      row, style_.language, batch::RejectedSentence{" nr ", "\xE2\x80\x9E", "\xE2\x80\x9D: "},
      [this](std::string_view piece) { writer_.Put(piece); },
      [this](std::string_view piece) { PutEscaped(writer_, piece); });
  writer_.Put(underLine ? "</td></tr>" : "</p>");
  writer_.EndLine();
}

batch::Flow HtmlForm::OnRejected(const batch::RejectedRecord& row) {
  // Before the first line the heading cannot yet say what the lines check,
  // and before the first point the line's table does not know its columns.
  if (!begun_ || (row.onLine && !tableOpen_ && !tableKnown_)) {
    kept_.Keep(row);
    return batch::FlowAfter(writer_.Failed());
  }
  // Earlier rows go first. If rows wait under a line and one without a line arrives, they are
  // written into the line's table, which Rejected then closes for the new paragraph.
  ReleaseKept();
  Rejected(row);
  return batch::FlowAfter(writer_.Failed());
}

void HtmlForm::CloseControls() {
  if (!controlsOpen_) return;
  controlsOpen_ = false;
  writer_.Put("</tbody>\n</table>");
  writer_.EndLine();
}

batch::Flow HtmlForm::OnControl(const batch::ControlResult& control) {
  // Gives a run that has controls but no lines its heading too. The release comes before
  // CloseTable for the same reason as in OnLine.
  Begin(nullptr);
  ReleaseKept();
  CloseTable();
  if (!controlsOpen_) {
    controlsOpen_ = true;
    writer_.Put("<h2>");
    writer_.Put(Phrase(Text::ReportControls));
    writer_.Put("</h2>\n<table class=\"controls\">\n<thead><tr>");
    HeadCell(Phrase(Text::ReportControlKind));
    HeadCell(Phrase(Text::ReportControlFrom));
    HeadCell(Phrase(Text::ReportControlTo));
    for (const Text head : {Text::ReportControlMeasured, Text::ReportControlComputed,
                            Text::ReportControlDifference, Text::ReportControlLimit}) {
      writer_.Put("<th>");
      writer_.Put(Phrase(head));
      writer_.Put(" [m]</th>");
    }
    HeadCell(Phrase(Text::ReportControlVerdict));
    writer_.Put("</tr></thead>\n<tbody>");
    writer_.EndLine();
  }
  writer_.Put("<tr>");
  Cell(ControlKindWord(style_.language, control.control.kind));
  Cell(control.control.from);
  Cell(ControlSecondPoint(control, style_.mark, style_.decimals));
  NumberCell(control.control.measured, batch::kLengthDecimals);
  // Computed distance, difference and limit take three cells in either case, so the row matches
  // the eight heads. Empty cells mean that the check was not computed, a dash that it was but has
  // no limit.
  if (ControlHasFigures(control)) {
    NumberCell(control.check.distance, batch::kLengthDecimals);
    NumberCell(control.check.difference, batch::kLengthDecimals);
    if (control.judgement.hasLimit) {
      NumberCell(control.judgement.limit, batch::kLengthDecimals);
    } else {
      Cell("\xE2\x80\x93");
    }
  } else {
    Cell("");
    Cell("");
    Cell("");
  }
  writer_.Put("<td>");
  writer_.Put(ControlVerdict(style_.language, control));
  writer_.Put(" (");
  PutEscaped(writer_, control.control.place.file);
  writer_.Put(':');
  writer_.PutUnsigned(control.control.place.line);
  writer_.Put(")</td></tr>");
  writer_.EndLine();
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow HtmlForm::OnSummary(const batch::RunSummary& summary) {
  Begin(nullptr);
  ReleaseKept();
  // Closing follows the release, since a released row may itself have opened the table of points.
  CloseTable();
  CloseControls();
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
  if (summary.controls > 0) {
    writer_.Put(Phrase(Text::ReportSummaryControls));
    writer_.PutUnsigned(summary.controls);
    writer_.Put(Phrase(Text::ReportSummaryControlsBeyond));
    writer_.PutUnsigned(summary.controlsBeyond);
    writer_.Put(Phrase(Text::ReportSummaryControlsNotJudged));
    writer_.PutUnsigned(summary.controlsNotJudged);
  }
  writer_.Put("</p>");
  writer_.EndLine();
  PutSignatures(writer_, style_.language, heading_.Job());
  // Chainages computed from coordinates given are in the form already.
  if (!style_.operation->givenCoordinates) {
    // list_ was filled by OnPoint under this same condition, so the two tests must stay alike.
    writer_.Put("<section class=\"list\">");
    writer_.EndLine();
    PutListHtml(writer_, list_, heading_, style_);
    writer_.Put("</section>");
    writer_.EndLine();
  }
  End();
  return batch::FlowAfter(writer_.Failed());
}

// A run that ends without a summary still gets a complete document, with its heading, kept rows
// and closing tags. After OnSummary the flags turn Begin, both closings and End into no-ops, and
// the flush decides the result.
bool HtmlForm::Finish() {
  Begin(nullptr);
  ReleaseKept();
  CloseTable();
  CloseControls();
  End();
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeForm(batch::ByteSink& sink, const batch::Options& options,
                                             Language language) {
  if (batch::NamesHtml(options.report)) return std::make_unique<HtmlForm>(sink, options, language);
  return std::make_unique<TextForm>(sink, options, language);
}

}  // namespace prosta::form
