/*
 * Lays out a run as a plain-text form, row by row, as the records arrive. A line's record opens a
 * block with its end points, its length check and the heading of the point rows; each point then
 * adds one row under that heading, so the line has to come before its points. Rejected rows go in
 * where they arrive, and the counts close the form. Everything passes through one row writer, and
 * the only state kept between records is whether the title was written.
 */
#include "batch/report.h"

#include "numeric/double_bits.h"
#include "text/plain_number.h"
#include "text/utf8.h"

namespace prosta::batch {

namespace {

// Fields are right-aligned in columns this wide; a longer field widens its row only.
constexpr std::size_t kFieldWidth = 14;

void PutUnsigned(RowWriter& writer, std::uint64_t value) {
  writer.PutUnsigned(value);
}

}  // namespace

ReportWriter::ReportWriter(ByteSink& sink, ResultStyle style) : writer_(sink), style_(style) {}

// Called by the line, rejection and summary handlers, so whichever comes first prints the title
// and the later calls do nothing.
void ReportWriter::Title() {
  if (titled_) return;
  writer_.Put(Say(style_.language, style_.inverse ? Text::ReportInverseTitle : Text::ReportTitle));
  writer_.EndRow();
  titled_ = true;
}

// Widths in characters, so that a point number with Polish letters keeps
// its column; a field as wide as the column still gets a blank before it.
void ReportWriter::Field(std::string_view text) {
  const std::size_t width = text::CharacterCount(text);
  // Only one of the two paddings runs: a text of 7 characters gets 7 blanks before it, one of 14
  // or more gets a single blank and pushes the rest of its row right.
  for (std::size_t pad = width; pad < kFieldWidth; ++pad) writer_.Put(' ');
  if (width >= kFieldWidth) writer_.Put(' ');
  writer_.Put(text);
}

void ReportWriter::Number(double value, std::int32_t decimals) {
  text::NumberBuffer buffer;
  Field(text::FormatNumber(value, decimals, style_.mark, buffer));
}

// Lengths use kLengthDecimals, not the decimals chosen for coordinates. The blanks at the end part
// this figure from whatever follows in the row.
void ReportWriter::Length(std::string_view label, double value) {
  text::NumberBuffer buffer;
  writer_.Put(label);
  writer_.Put(" = ");
  writer_.Put(text::FormatNumber(value, kLengthDecimals, style_.mark, buffer));
  writer_.Put(" m   ");
}

void ReportWriter::OnLine(const LineRecord& line) {
  const Language language = style_.language;
  Title();
  writer_.EndRow();
  writer_.Put(Say(language, Text::ReportLine));
  writer_.Put(' ');
  PutUnsigned(writer_, line.ordinal);
  writer_.Put("   (");
  writer_.Put(line.first.file);
  writer_.Put(':');
  PutUnsigned(writer_, line.first.line);
  writer_.Put(')');
  writer_.EndRow();

  writer_.Put(Say(language, Text::ReportPoint));
  // Fills the label up to the six places that "A     " and "B     " take below, so that the
  // headings stand over their fields.
  for (std::size_t pad = Say(language, Text::ReportPoint).size(); pad < 6; ++pad) writer_.Put(' ');
  Field("nr");
  Field("X");
  Field("Y");
  writer_.EndRow();
  writer_.Put("A     ");
  Field(line.nameA);
  Number(line.line.XA, style_.decimals);
  Number(line.line.YA, style_.decimals);
  writer_.EndRow();
  writer_.Put("B     ");
  Field(line.nameB);
  Number(line.line.XB, style_.decimals);
  Number(line.line.YB, style_.decimals);
  writer_.EndRow();

  Length("d_AB", line.check.ComputedLength);
  if (!line.hasMeasuredLength) {
    writer_.Put(Say(language, Text::ReportNoLength));
  } else {
    Length("L", line.line.MeasuredLength);
    if (line.reduced) Length("L*k", line.reducedLength);
    Length("f_d", line.check.Misclosure);
    // RunBatch's loop sets gross only where the computed length is not zero and the gross limit
    // was exceeded, so this case never hides the one for coincident points.
    if (line.gross) {
      Length("f_d max", line.judgement.limit);
      writer_.Put(Say(language, Text::ReportGross));
    } else if (numeric::IsZero(line.check.ComputedLength)) {
      // No length to judge, with a tolerance or without: its rows are refused for it.
      writer_.Put(Say(language, Text::CoincidentPoints));
    } else {
      // A line that was not judged may have no limit to show; the words for its verdict are
      // written all the same.
      if (line.judgement.hasLimit) Length("f_d max", line.judgement.limit);
      writer_.Put(Say(language, Describe(line.judgement.verdict)));
    }
  }
  if (!line.flag.empty()) {
    writer_.Put("   ");
    writer_.Put(line.flag);
  }
  writer_.EndRow();

  // This order of columns must stay the same as in OnPoint, which writes the figures without
  // names.
  Field("nr");
  if (style_.inverse) {
    Field("X");
    Field("Y");
    Field("d");
    Field("h");
  } else {
    Field("d");
    Field("h");
    Field("X");
    Field("Y");
  }
  writer_.EndRow();
}

// Writes no title itself, as it relies on OnLine having done so. A withheld point keeps its row
// and figures here, though the result table leaves it out.
void ReportWriter::OnPoint(const PointRecord& point) {
  Field(point.number);
  if (style_.inverse) {
    Number(point.X, style_.decimals);
    Number(point.Y, style_.decimals);
    Number(point.d, style_.decimals);
    Number(point.h, style_.decimals);
  } else {
    Number(point.d, style_.decimals);
    Number(point.h, style_.decimals);
    Number(point.X, style_.decimals);
    Number(point.Y, style_.decimals);
  }
  if (point.withheld) {
    writer_.Put("   ");
    writer_.Put(Say(style_.language, Text::ReportWithheld));
  }
  if (!point.flag.empty()) {
    // After the withheld note the flag reads as its reason, hence the colon; a flagged point that
    // is not withheld gets the flag alone.
    writer_.Put(point.withheld ? ": " : "   ");
    writer_.Put(point.flag);
  }
  writer_.EndRow();
}

void ReportWriter::OnRejected(const RejectedRecord& row) {
  Title();
  // No state is kept for this heading, so each row without a line brings its own, even when
  // several follow one another.
  if (!row.onLine) {
    writer_.EndRow();
    writer_.Put(Say(style_.language, Text::ReportRejectedNoLine));
    writer_.EndRow();
  }
  writer_.Put("  ");
  writer_.Put(Say(style_.language, Text::ReportRejected));
  writer_.Put("  ");
  writer_.Put(row.place.file);
  writer_.Put(':');
  PutUnsigned(writer_, row.place.line);
  if (!row.number.empty()) {
    writer_.Put("  nr ");
    writer_.Put(row.number);
  }
  writer_.Put(": ");
  // Without a column the row was refused as a whole, and only the reason follows. With column d
  // and text 1x, the column word is followed by: d: "1x": and then the reason.
  // WriteRejectedSentence keeps the same order of parts.
  if (!row.column.empty()) {
    writer_.Put(Say(style_.language, Text::ColumnWord));
    writer_.Put(row.column);
    writer_.Put(": ");
    if (!row.text.empty()) {
      writer_.Put('"');
      writer_.Put(row.text);
      writer_.Put("\": ");
    }
  }
  writer_.Put(row.reason);
  writer_.EndRow();
}

// Asks for the title too, so that a run without a line or a rejected row still gives a titled
// form.
void ReportWriter::OnSummary(const RunSummary& summary) {
  Title();
  const Language language = style_.language;
  writer_.EndRow();
  writer_.Put(Say(language, Text::ReportSummary));
  writer_.Put(": ");
  writer_.Put(Say(language, Text::ReportSummaryLines));
  PutUnsigned(writer_, summary.lines);
  writer_.Put(Say(language, Text::ReportSummaryWritten));
  PutUnsigned(writer_, summary.pointsWritten);
  writer_.Put(Say(language, Text::ReportSummaryWithheld));
  PutUnsigned(writer_, summary.pointsWithheld);
  writer_.Put(Say(language, Text::ReportSummaryRejected));
  PutUnsigned(writer_, summary.rowsRejected);
  writer_.EndRow();
}

bool ReportWriter::Finish() {
  return writer_.Flush();
}

std::unique_ptr<RunListener> MakeReport(ByteSink& sink, const Options& options, Language language) {
  return std::make_unique<ReportWriter>(sink, StyleOf(options, language));
}

}  // namespace prosta::batch
