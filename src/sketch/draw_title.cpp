// The title block of every page: the job's details, the line, its system,
// the length check that adds up, the scale in words and as a bar, the page
// and the program that drew it.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "batch/version.h"
#include "sketch/sketch.h"
#include "sketch/style.h"
#include "survey/projection.h"
#include "text/plain_number.h"
#include "text/text_builder.h"

namespace prosta::sketch {

namespace {

using batch::Language;

// The grid system's name, or nothing when it is not known.
std::string SystemName(std::uint16_t epsg) {
  return std::string(survey::SystemName(epsg, "/").View());
}

// A length as the report prints it, in thousandths: the digits of our own
// three-decimal text; nothing where the text is no such number.
std::optional<std::int64_t> PrintedThousandths(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t value = 0;
  int digits = 0;
  for (const char c : text) {
    if (c == '.' || c == ',') continue;
    if (c < '0' || c > '9' || digits == 17) return std::nullopt;
    value = value * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

// A field of the title block: its word, the value on a rule, or the rule
// alone to be written on by hand.
void SketchWriter::WriteField(Units x, Units y, Units right, Word word, std::string_view value) {
  const std::string_view name = Say(style_.language, word);
  out_.OpenText("", PagePoint{x, y});
  out_.Text(name);
  out_.Raw(":");
  out_.Close("text");
  const Units valueX = x + static_cast<Units>(DisplayLength(name) + 2) * kCharWidth;
  out_.Segment("rule", PagePoint{valueX, y + 60}, PagePoint{right, y + 60});
  if (!value.empty()) {
    const std::string_view shown = CutToLength(value, FittingCharacters(right - valueX));
    out_.OpenText("", PagePoint{valueX, y});
    out_.Text(shown);
    if (shown.size() < value.size()) out_.Raw("\xE2\x80\xA6");  // an ellipsis for the cut
    out_.Close("text");
  }
  out_.EndLine();
}

void SketchWriter::WriteLength(std::string_view label, double value, std::string_view spanClass) {
  text::NumberBuffer buffer;
  if (!spanClass.empty()) out_.OpenSpan(spanClass);
  out_.Raw(label);
  out_.Raw(" = ");
  out_.Raw(text::FormatNumber(value, batch::kLengthDecimals, style_.mark, buffer));
  out_.Raw(" m");
  if (!spanClass.empty()) out_.Close("tspan");
  out_.Raw("  ");
}

// f_d as the difference of the two lengths written above it, L (or L·k) and
// d_AB, each to the millimetre as the report writes it, so that the printed
// figures give f_d by subtraction, as a check by hand does. It is the
// report's f_d but where L·k, rounded once more, moves the difference by a
// millimetre; the verdict stays the one of the unrounded lengths.
void SketchWriter::WriteMisclosure(const batch::LineRecord& record) {
  text::NumberBuffer minuendBuffer{};
  text::NumberBuffer subtrahendBuffer{};
  const double minuend = record.reduced ? record.reducedLength : record.line.MeasuredLength;
  const std::optional<std::int64_t> from =
      PrintedThousandths(text::FormatNumber(minuend, batch::kLengthDecimals, style_.mark, minuendBuffer));
  const std::optional<std::int64_t> less = PrintedThousandths(
      text::FormatNumber(record.check.ComputedLength, batch::kLengthDecimals, style_.mark, subtrahendBuffer));
  const std::string_view label = record.reduced ? "f_d = L\xC2\xB7k - d_AB" : "f_d = L - d_AB";
  const bool beyond = record.judgement.verdict == survey::Verdict::Beyond;
  if (!from || !less) {
    WriteLength(label, record.check.Misclosure, beyond ? "bad" : "");
    return;
  }
  if (beyond) out_.OpenSpan("bad");
  out_.Raw(label);
  out_.Raw(" = ");
  char digits[48];
  text::TextBuilder builder(digits);
  builder.AppendDecimal(*from - *less, batch::kLengthDecimals, text::TrailingZeros::Keep);
  WriteWithMark(std::span<char>(digits, builder.Length()));
  out_.Raw(" m");
  if (beyond) out_.Close("tspan");
  out_.Raw("  ");
}

// The length check in the digits of the report, on three rows: the lengths,
// then f_d (see WriteMisclosure) and f_d max, then the verdict.
void SketchWriter::WriteLengthCheck(const StoredLine& line, Units x, Units y) {
  const batch::LineRecord& record = line.record;
  const Language language = style_.language;
  const survey::Verdict verdict = record.judgement.verdict;
  const std::string_view verdictClass = verdict == survey::Verdict::Beyond   ? "bad"
                                        : verdict == survey::Verdict::Within ? "good"
                                                                             : "none";
  const bool measured = record.hasMeasuredLength;
  out_.OpenText("check lengths", PagePoint{x, y});
  if (measured) WriteLength("L", record.line.MeasuredLength, "");
  if (measured && record.reduced) WriteLength("L\xC2\xB7k", record.reducedLength, "");
  WriteLength("d_AB", record.check.ComputedLength, "");
  out_.Close("text");
  out_.EndLine();
  out_.OpenText("check misclosure", PagePoint{x, y + kRowPitch});
  if (!measured) {
    out_.Text(batch::Say(language, batch::Text::ReportNoLength));
  } else {
    WriteMisclosure(record);
    if (record.judgement.hasLimit) WriteLength("f_d max", record.judgement.limit, "");
  }
  out_.Close("text");
  out_.EndLine();
  if (!measured) return;
  out_.OpenText("check verdict", PagePoint{x, y + 2 * kRowPitch});
  out_.OpenSpan(verdictClass);
  if (record.gross) {
    out_.Text(batch::Say(language, batch::Text::ReportGross));
  } else if (verdict == survey::Verdict::NotJudged) {
    out_.Text(Say(language, Word::NotJudged));
  } else {
    out_.Text(batch::Say(language, batch::Describe(verdict)));
  }
  out_.Close("tspan");
  out_.Close("text");
  out_.EndLine();
}

void SketchWriter::WriteTitleBlock(const StoredLine& line, std::int64_t number) {
  const Box& block = page_.titleBlock;
  const Units x = block.x + 150;
  const Units right = block.x + block.width - 150;
  const Units middle = block.x + block.width / 2;
  Units y = block.y + 420;
  out_.OpenGroup("tb");
  out_.EndLine();
  out_.Rect(block, "border");
  out_.EndLine();
  out_.OpenText("head", PagePoint{x, y});
  out_.Text(batch::Say(style_.language, style_.operation->sketchTitle));
  out_.Close("text");
  // The program that drew it, so that a filed sheet says what made it.
  out_.OpenText("end program", PagePoint{right, y});
  out_.Raw(batch::ProgramAndVersion());
  out_.Close("text");
  out_.EndLine();
  y += kRowPitch + 20;
  // The line's name and where it starts in the input.
  std::string name(batch::Say(style_.language, batch::Text::ReportLine));
  name.append(" ");
  name.append(std::to_string(line.record.ordinal));
  name.append(":");
  if (line.nameA.length != 0 || line.nameB.length != 0) {
    name.append(" A ");
    name.append(Get(line.nameA));
    name.append(" \xE2\x86\x92 B ");  // a right arrow
    name.append(Get(line.nameB));
  }
  name.append("  (");
  name.append(Get(line.file));
  name.append(":");
  name.append(std::to_string(line.record.first.line));
  name.append(")");
  out_.OpenText("title", PagePoint{x, y});
  out_.Text(CutToLength(name, FittingCharacters(right - x)));
  out_.Close("text");
  out_.EndLine();
  y += kRowPitch + 70;
  WriteField(x, y, right, Word::Object, job_.object);
  y += kRowPitch;
  WriteField(x, y, right, Word::Location, job_.location);
  y += kRowPitch;
  WriteField(x, y, middle - 200, Word::JobNumber, job_.jobNumber);
  WriteField(middle, y, right, Word::Date, job_.date);
  y += kRowPitch;
  WriteField(x, y, right, Word::Contractor, job_.contractor);
  y += kRowPitch;
  WriteField(x, y, middle + 1000, Word::Surveyor, job_.surveyor);
  WriteField(middle + 1200, y, right, Word::Licence, job_.licence);
  y += kRowPitch;
  WriteField(x, y, right, Word::Checker, job_.checker);
  y += kRowPitch;
  WriteField(x, y, right, Word::System, SystemName(line.record.epsg));
  y += kRowPitch;
  WriteLengthCheck(line, x, y);
  y += 2 * kRowPitch + 600;
  // The scale in words and as a bar, and the page.
  out_.OpenText("scale", PagePoint{x, y});
  out_.Text(Say(style_.language, Word::Scale));
  out_.Raw(" 1:");
  out_.Unsigned(static_cast<std::uint64_t>(line.plan.scale));
  out_.Close("text");
  out_.EndLine();
  WriteScaleBar(line.plan.scale, PagePoint{x + 2400, y});
  out_.OpenText("end pageno", PagePoint{right, y});
  out_.Text(Say(style_.language, Word::Page));
  out_.Unsigned(static_cast<std::uint64_t>(number));
  out_.Text(Say(style_.language, Word::Of));
  out_.Unsigned(static_cast<std::uint64_t>(pageCount_));
  out_.Close("text");
  out_.EndLine();
  out_.Close("g");
  out_.EndLine();
}

// A whole number of millimetres as metres, with the run's decimal mark.
void SketchWriter::WriteMetres(std::int64_t millimetres) {
  char digits[48];
  text::TextBuilder builder(digits);
  builder.AppendDecimal(millimetres, 3, text::TrailingZeros::Drop);
  WriteWithMark(std::span<char>(digits, builder.Length()));
}

void SketchWriter::WriteWithMark(std::span<char> written) {
  if (style_.mark == text::DecimalMark::Comma) std::replace(written.begin(), written.end(), '.', ',');
  out_.Raw(std::string_view(written.data(), written.size()));
}

// The longest 1, 2 or 5 times a power of ten metres that is at most 40 mm on
// the paper, in four quarters, black and white in turn, with 0 at its start,
// its middle and its length in metres written above it.
void SketchWriter::WriteScaleBar(std::int64_t scale, PagePoint at) {
  constexpr Units kLongest = 4000;
  std::int64_t best = 1000;  // micrometres
  for (std::int64_t decade = 1000; OnPaper(decade, scale) <= kLongest; decade *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (OnPaper(decade * step, scale) <= kLongest) best = decade * step;
    }
  }
  const Units length = OnPaper(best, scale);
  const Units top = at.y - 120;
  out_.OpenGroup("scalebar");
  Units from = at.x;
  for (int quarter = 1; quarter <= 4; ++quarter) {
    const Units to = at.x + length * quarter / 4;
    out_.Rect(Box{from, top, to - from, 100}, quarter % 2 == 1 ? "barfill" : "bar");
    from = to;
  }
  const Units labelY = top - 80;
  for (const auto& [x, millimetres, unit] :
       {std::tuple{at.x, std::int64_t{0}, false}, std::tuple{at.x + length / 2, best / 2000, false},
        std::tuple{at.x + length, best / 1000, true}}) {
    out_.Open("text");
    out_.Attribute("x", x);
    out_.Attribute("y", labelY);
    out_.EndStart();
    WriteMetres(millimetres);
    if (unit) out_.Raw(" m");
    out_.Close("text");
  }
  out_.Close("g");
  out_.EndLine();
}

}  // namespace prosta::sketch
