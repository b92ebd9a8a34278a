/*
 * Writes the calculation form as plain text while the records of a run arrive, one callback at a
 * time. A line puts out its two ends and its length check, its points follow as rows under one
 * head, and the controls and the summary come after. The title and the heading are written once,
 * by whichever of a line, a control, the summary or the finish comes first; rows rejected earlier
 * are held until then. The figures of the latest line are kept for the notes of its points, so a
 * point has to follow its own line.
 */
#include "form/form_text.h"

#include "numeric/double_bits.h"

#include <array>
#include <string>

#include "batch/rejected_sentence.h"
#include "form/control_rows.h"
#include "form/text_page.h"
#include "form/words.h"
#include "text/plain_number.h"

namespace prosta::form {

namespace {

using batch::Language;
using batch::Text;

// Between the items of a line's check and between the notes of a point.
constexpr std::size_t kGap = 3;

}  // namespace

// lines_ is built on writer_, so writer_ has to stay declared before it in the class: members are
// initialised in the order of their declaration, not of this list.
TextForm::TextForm(batch::ByteSink& sink, const batch::Options& options, Language language)
    : writer_(sink), lines_(writer_), style_(batch::StyleOf(options, language)), heading_(options) {}

// A null firstLine means that no line came before the controls or the end; the heading then states
// the tolerance as it does for lines with a measured length.
void TextForm::Begin(const batch::LineRecord* firstLine) {
  if (begun_) return;
  begun_ = true;
  const Language language = style_.language;
  lines_.Text(Say(language, style_.operation->formTitle));
  lines_.End();
  lines_.End();
  // Only an operation that measures on d_AB goes without L.
  const bool noMeasuredLength = firstLine != nullptr && !firstLine->hasMeasuredLength;
  // The last argument, 0, says that no system was recognised: the heading goes out before the
  // later lines are seen, so Check names the recognised system under each line instead.
  PutTextHeading(lines_, FormHeading(), heading_, HeadingStyle{language, style_.mark, kTextLimitSymbol},
                 noMeasuredLength, 0);
  // The held rows go out after the heading, in the order they came. begun_ is already set, so rows
  // rejected from here on are written at once.
  kept_.Release([this](const batch::RejectedRecord& row) { Rejected(row); });
}

void TextForm::Number(double value, std::int32_t decimals) {
  text::NumberBuffer buffer;
  lines_.Field(text::FormatNumber(value, decimals, style_.mark, buffer), kFieldWidth);
}

// Writes nothing itself: the columns are only noted, for PointsHead and OnPoint to read.
batch::Flow TextForm::OnTable(const batch::TableRecord& table) {
  tableKnown_ = true;
  columns_.Take(table);
  return batch::FlowAfter(writer_.Failed());
}

// d_AB, L (and L*k), f_d, f_d max and the verdict, then what a checker
// recomputes: the differences and the direction coefficients.
void TextForm::Check(const batch::LineRecord& line) {
  const Language language = style_.language;
  text::NumberBuffer buffer;
  std::string item;
  // item and buffer are shared by the calls, so assign first drops what the last call left. The
  // item that opens a text line takes no gap before it.
  const auto length = [&](std::string_view label, double value) {
    item.assign(label);
    item.append(" = ");
    item.append(text::FormatNumber(value, batch::kLengthDecimals, style_.mark, buffer));
    item.append(" m");
    lines_.Item(item, lines_.Column() == 0 ? 0 : kGap);
  };
  // As length, but without the metres: the coefficients and the scale are ratios, and the caller
  // picks their decimals.
  const auto figure = [&](std::string_view label, double value, std::int32_t decimals) {
    item.assign(label);
    item.append(" = ");
    item.append(text::FormatNumber(value, decimals, style_.mark, buffer));
    lines_.Item(item, lines_.Column() == 0 ? 0 : kGap);
  };
  lines_.Indent(kGap);
  length("d_AB", line.check.ComputedLength);
  // Without a measured length there is no L, f_d or limit to show, so a note stands in place of
  // the verdict.
  if (!line.hasMeasuredLength) {
    lines_.Item(Say(language, Text::ReportNoLength), kGap);
  } else {
    length("L", line.line.MeasuredLength);
    if (line.reduced) length("L*k", line.reducedLength);
    length("f_d", line.check.Misclosure);
    // A gross line shows its limit even where hasLimit is not set, so that the f_d before it has a
    // figure to be compared with.
    if (line.gross || line.judgement.hasLimit) length("f_d max", line.judgement.limit);
    // The order decides the wording: a gross line whose points also coincide is called gross, and
    // the ordinary verdict is reached only when neither case holds.
    if (line.gross) {
      lines_.Item(Say(language, Text::ReportGross), kGap);
    } else if (numeric::IsZero(line.check.ComputedLength)) {
      // No length to judge, with a tolerance or without: its rows are refused for it.
      lines_.Item(Say(language, Text::CoincidentPoints), kGap);
    } else {
      lines_.Item(Say(language, batch::Describe(line.judgement.verdict)), kGap);
    }
  }
  if (!line.flag.empty()) lines_.Item(line.flag, kGap);
  lines_.End();

  const LineFigures& figures = figures_;
  lines_.Indent(kGap);
  // CE 94 is the Greek capital delta in UTF-8. X and Y are not hexadecimal digits, so the escape
  // ends before them; a label going on with a letter from A to F would need the literal split
  // there.
  length("\xCE\x94X_AB", figures.prepared.DeltaX);
  length("\xCE\x94Y_AB", figures.prepared.DeltaY);
  // The differences above stand in any case; the coefficients appear only when they were computed
  // without a fault.
  if (figures.hasCoefficients && figures.coefficients.fault == numeric::Fault::None) {
    // The label names the divisor, so it has to follow the operation: d_AB where chainages run on
    // the computed length, L otherwise.
    const bool onComputed = style_.operation->chainagesOnComputedLength;
    figure(onComputed ? "\xCE\x94X/d_AB" : "\xCE\x94X/L", figures.coefficients.DeltaX, kCoefficientDecimals);
    figure(onComputed ? "\xCE\x94Y/d_AB" : "\xCE\x94Y/L", figures.coefficients.DeltaY, kCoefficientDecimals);
  }
  if (line.reduced) figure(Say(language, Word::ScaleFactor), line.scale, kCoefficientDecimals);
  lines_.End();
  // Zero stands for no system on both sides: the remark appears only when the options gave none
  // and the line shows one. A system given is already in the heading.
  if (heading_.GivenSystem() == 0 && line.epsg != 0) {
    std::string system(Say(language, Word::RecognisedSystem));
    AppendSystemName(system, language, line.epsg);
    lines_.Text(system);
    lines_.End();
  }
}

// The heads go in the order in which OnPoint writes its values: number, given, written, then the
// table's columns. A change to one has to be made in the other, or the heads stand over the wrong
// figures.
void TextForm::PointsHead() {
  headPending_ = false;
  lines_.Field("nr", kFieldWidth);
  const batch::Operation& operation = *style_.operation;
  for (const std::string_view head : operation.givenNames) lines_.Field(head, kFieldWidth);
  for (const std::string_view head : operation.writtenNames) lines_.Field(head, kFieldWidth);
  for (std::size_t column = 0; column < columns_.Count(); ++column) {
    // Heights are figures and get a fixed field; the other columns hold text of any length, so
    // their names are only set off by a gap.
    if (columns_.IsHeight(column)) {
      lines_.Field("H", kFieldWidth);
    } else {
      lines_.Item(columns_.Name(column), kGap);
    }
  }
  lines_.End();
}

batch::Flow TextForm::OnLine(const batch::LineRecord& line) {
  const Language language = style_.language;
  Begin(&line);
  lines_.End();
  std::string title(Say(language, Text::ReportLine));
  title.push_back(' ');
  lines_.Text(title);
  lines_.Unsigned(line.ordinal);
  lines_.Text("   (");
  lines_.Text(line.first.file);
  lines_.Text(":");
  lines_.Unsigned(line.first.line);
  lines_.Text(")");
  lines_.End();

  const std::string_view point = Say(language, Text::ReportPoint);
  lines_.Text(point);
  // The same 6 follows A and B below, so that the names and coordinates of both ends stand under
  // this head; change the two together.
  lines_.PadTo(6);
  lines_.Field("nr", kFieldWidth);
  lines_.Field("X", kFieldWidth);
  lines_.Field("Y", kFieldWidth);
  lines_.End();
  for (const bool isA : {true, false}) {
    lines_.Text(isA ? "A" : "B");
    lines_.PadTo(6);
    lines_.Field(isA ? line.nameA : line.nameB, kFieldWidth);
    Number(isA ? line.line.XA : line.line.XB, style_.decimals);
    Number(isA ? line.line.YA : line.line.YB, style_.decimals);
    lines_.End();
  }
  // Has to come before Check, which reads the differences and coefficients from figures_. OnPoint
  // reads it again for the notes, until the next line replaces it.
  figures_ = FiguresOf(line, *style_.operation);
  Check(line);
  // The first line's head waits for the table's columns, which come with its first point.
  headPending_ = true;
  // For a later line the columns are known and the head is written at once; PointsHead clears
  // headPending_, so the first point does not repeat it.
  if (tableKnown_) PointsHead();
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow TextForm::OnPoint(const batch::PointRecord& point) {
  if (headPending_) PointsHead();
  PutTextPointNumber(lines_, point.number);
  const batch::Operation& operation = *style_.operation;
  // The operation lists its values as pointers to members of the record, so one loop serves
  // whatever the operation shows. The lists have to agree in order and number with givenNames and
  // writtenNames, from which the head is made.
  for (double batch::PointRecord::*value : operation.given) Number(point.*value, style_.decimals);
  for (double batch::PointRecord::*value : operation.written) Number(point.*value, style_.decimals);
  std::string scratch;
  for (std::size_t column = 0; column < columns_.Count(); ++column) {
    const std::string_view cell = columns_.Cell(point, column);
    if (columns_.IsHeight(column)) {
      lines_.Field(HeightText(cell, style_.mark, scratch), kFieldWidth);
    } else {
      // Where the rest of the row has no room, a description goes whole on
      // the next line, under the figures.
      lines_.Indent(kFieldWidth);
      lines_.Phrase(cell, kGap);
    }
  }
  std::string notes;
  // The view returned may lie in notes, so notes has to live until the phrase is written.
  const std::string_view written = PointNotes(style_.language, point, figures_, notes);
  if (!written.empty()) lines_.Phrase(written, kGap);
  lines_.End();
  return batch::FlowAfter(writer_.Failed());
}

// A row without a line gets an empty line and the sentence saying so before it, and gets them
// again for each such row, even when several follow one another.
void TextForm::Rejected(const batch::RejectedRecord& row) {
  const Language language = style_.language;
  if (!row.onLine) {
    lines_.End();
    lines_.Text(Say(language, Text::ReportRejectedNoLine));
    lines_.End();
  }
  lines_.Indent(4);
  lines_.Text("  ");
  lines_.Text(Say(language, Text::ReportRejected));
  lines_.Text("  ");
  // Plain text needs no escaping, so one writer serves for both of the outputs the sentence asks
  // for.
  const auto text = [this](std::string_view piece) { lines_.Text(piece); };
  batch::WriteRejectedSentence(row, language, batch::RejectedSentence{"  nr ", "\"", "\": "}, text, text);
  lines_.End();
}

batch::Flow TextForm::OnRejected(const batch::RejectedRecord& row) {
  // Before the first line the heading cannot yet say what the lines check.
  if (!begun_) {
    // Keep copies the row's texts, so the record need not outlive this call.
    kept_.Keep(row);
    return batch::FlowAfter(writer_.Failed());
  }
  Rejected(row);
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow TextForm::OnControl(const batch::ControlResult& control) {
  const Language language = style_.language;
  // A run may bring controls and no line at all; the heading is then still to be written.
  Begin(nullptr);
  // The kind's column: the longest of its words, czołówka, and a blank;
  // narrower fields than the points', so that the verdict fits the line.
  constexpr std::size_t kKindWidth = 10;
  // The kind takes 10 and six fields of 11 take 66, which makes 76; with the gap of 3 the verdict
  // starts after 79 of the 100 characters a line may have.
  constexpr std::size_t kWidth = 11;
  if (!controlsBegun_) {
    controlsBegun_ = true;
    lines_.End();
    lines_.Text(Say(language, Text::ReportControls));
    lines_.End();
    lines_.Text(Say(language, Text::ReportControlKind));
    lines_.PadTo(kKindWidth);
    for (const Text head :
         {Text::ReportControlFrom, Text::ReportControlTo, Text::ReportControlMeasured,
          Text::ReportControlComputed, Text::ReportControlDifference, Text::ReportControlLimit}) {
      lines_.Field(Say(language, head), kWidth);
    }
    lines_.Item(Say(language, Text::ReportControlVerdict), kGap);
    lines_.End();
  }
  lines_.Indent(kKindWidth);
  lines_.Text(ControlKindWord(language, control.control.kind));
  lines_.PadTo(kKindWidth);
  lines_.Field(control.control.from, kWidth);
  lines_.Field(ControlSecondPoint(control, style_.mark, style_.decimals), kWidth);
  text::NumberBuffer buffer;
  const auto length = [&](double value) {
    lines_.Field(text::FormatNumber(value, batch::kLengthDecimals, style_.mark, buffer), kWidth);
  };
  length(control.control.measured);
  // A control without figures leaves out the last three fields, and its verdict follows straight
  // after the measured length.
  if (ControlHasFigures(control)) {
    length(control.check.distance);
    length(control.check.difference);
    if (control.judgement.hasLimit) {
      length(control.judgement.limit);
    } else {
      // The dash fills the limit's field, so that the verdict stays in its column.
      lines_.Field("-", kWidth);
    }
  }
  lines_.Item(ControlVerdict(language, control), kGap);
  // Where the control was read, as file:line, such as "a.txt:12".
  std::string place(control.control.place.file);
  place += ':';
  place += std::to_string(control.control.place.line);
  lines_.Item(place, kGap);
  lines_.End();
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow TextForm::OnSummary(const batch::RunSummary& summary) {
  const Language language = style_.language;
  Begin(nullptr);
  lines_.End();
  lines_.Text(Say(language, Text::ReportSummary));
  lines_.Text(": ");
  // The counts are written right against these words, so the words themselves have to carry the
  // blanks and commas between them.
  lines_.Text(Say(language, Text::ReportSummaryLines));
  lines_.Unsigned(summary.lines);
  lines_.Text(Say(language, Text::ReportSummaryWritten));
  lines_.Unsigned(summary.pointsWritten);
  lines_.Text(Say(language, Text::ReportSummaryWithheld));
  lines_.Unsigned(summary.pointsWithheld);
  lines_.Text(Say(language, Text::ReportSummaryRejected));
  lines_.Unsigned(summary.rowsRejected);
  // A run without controls says nothing of them, instead of listing three zeros.
  if (summary.controls > 0) {
    lines_.Text(Say(language, Text::ReportSummaryControls));
    lines_.Unsigned(summary.controls);
    lines_.Text(Say(language, Text::ReportSummaryControlsBeyond));
    lines_.Unsigned(summary.controlsBeyond);
    lines_.Text(Say(language, Text::ReportSummaryControlsNotJudged));
    lines_.Unsigned(summary.controlsNotJudged);
  }
  lines_.End();
  PutTextSignatures(lines_, language, heading_.Job());
  return batch::FlowAfter(writer_.Failed());
}

// Begin here serves a run that ended before a line, a control or the summary: the heading and the
// held rows still reach the writer before it is flushed. The result is that of the flush.
bool TextForm::Finish() {
  Begin(nullptr);
  return writer_.Flush();
}

}  // namespace prosta::form
