#include "sketch/sketch.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "numeric/double_bits.h"
#include "survey/line.h"
#include "text/plain_number.h"

namespace prosta::sketch {

namespace {

using batch::Language;

// --- the page, in hundredths of a user unit --------------------------------

constexpr Units kPageWidth = 800 * kUnit;
constexpr Units kMargin = 20 * kUnit;
constexpr Units kFrameWidth = kPageWidth - 2 * kMargin;
constexpr Units kHeaderHeight = 76 * kUnit;
// Room between the frame and the fitted drawing, for the labels of the outermost points.
constexpr Units kInnerMarginX = 80 * kUnit;
constexpr Units kInnerMarginY = 44 * kUnit;
constexpr Units kInnerWidth = kFrameWidth - 2 * kInnerMarginX;
constexpr Units kInnerMinimumHeight = 120 * kUnit;
constexpr Units kInnerMaximumHeight = 440 * kUnit;
constexpr Units kTitleHeight = 38 * kUnit;  // title and check lines above the frame
constexpr Units kRowHeight = 13 * kUnit;    // a row of a list below the frame
constexpr Units kPanelGap = 22 * kUnit;
// A monospace font at 10 units advances about 6 units a character; a little
// more is counted so that a label's box always holds its text.
constexpr Units kCharWidth = 610;
constexpr Units kLabelPadding = 4 * kUnit;
constexpr Units kLabelLine = 12 * kUnit;
constexpr Units kTextInset = 2 * kUnit;
constexpr Units kBaseline = 950;  // from a label line's top to its baseline
constexpr std::size_t kNumberLimit = 24;
constexpr std::size_t kCellTextLimit = 40;
constexpr std::size_t kFileLimit = 160;
// The scale bar is the longest 1, 2 or 5 times a power of ten metres that fits this.
constexpr Units kScaleBarMaximum = 120 * kUnit;
constexpr Units kNorthWidth = 24 * kUnit;
constexpr Units kNorthHeight = 36 * kUnit;

// --- the drawing's own texts ----------------------------------------------

// Only the words no other output uses; the line's name, the column, the
// verdicts and the reasons are the messages' own (batch::Say).

enum class Word : std::uint8_t {
  Title,
  TitleInverse,
  Control,
  Right,
  Left,
  OnLine,
  Beyond,
  Flagged,
  Labels,
  Listed,
  Rejected,
};

struct WordEntry {
  std::string_view english;
  std::string_view polish;
};

// In the order of Word; Polish without diacritics, as the program's other texts.
constexpr std::array kWords = {
    WordEntry{"prosta-batch: sketch of the measured lines", "prosta-batch: szkic pomierzonych prostych"},
    WordEntry{"prosta-batch: sketch of the chainages and offsets", "prosta-batch: szkic domiarów punktów"},
    WordEntry{"A, B control points", "A, B punkty nawiązania"},
    WordEntry{"offset right", "domiar w prawo"},
    WordEntry{"offset left", "domiar w lewo"},
    WordEntry{"on the line", "na prostej"},
    WordEntry{"beyond A or B", "poza A lub B"},
    WordEntry{"f_d beyond the limit", "f_d ponad granicę"},
    WordEntry{"labels: nr, d = chainage, h = offset (right +), metres",
              "opisy: nr, d = odcięta, h = rzędna (w prawo +), metry"},
    WordEntry{"No room in the drawing for these labels:", "Opisy, które nie zmieściły się na rysunku:"},
    WordEntry{"Rows rejected for this line:", "Wiersze odrzucone dla tej prostej:"},
};
static_assert(kWords.size() == static_cast<std::size_t>(Word::Rejected) + 1, "a text for every word");

std::string_view Say(Language language, Word word) {
  const WordEntry& entry = kWords[static_cast<std::size_t>(word)];
  return language == Language::English ? entry.english : entry.polish;
}

constexpr std::string_view kStyleSheet =
    "<style>"
    "text{font-family:monospace;font-size:10px;fill:#000}"
    ".page{font-size:14px;font-weight:bold}"
    ".title{font-size:12px;font-weight:bold}"
    ".frame{fill:#fff;stroke:#b0b0b0}"
    ".ab{stroke:#202020;stroke-width:1.5;fill:none}"
    ".flag .ab{stroke:#d00000;stroke-width:2.5}"
    ".bad{fill:#d00000;font-weight:bold}"
    ".good{fill:#1b7e1b}"
    ".ext{stroke:#e06000;stroke-width:1.2;stroke-dasharray:5 3}"
    ".off{stroke-width:1.2}"
    ".r{stroke:#1f5fbf;fill:#1f5fbf}"
    ".l{stroke:#a0309a;fill:#a0309a}"
    ".on{fill:#202020}"
    ".out{fill:#ff7a00;stroke:#000;stroke-width:0.8}"
    ".cp{fill:#000}"
    ".tri{fill:#fff;stroke:#000;stroke-width:1.4}"
    ".lb text{paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}"
    ".lb .nr{font-weight:bold}"
    ".lb.beyond text{fill:#b04000}"
    ".leader{stroke:#909090;stroke-width:0.6}"
    ".rej{fill:#d00000}"
    ".bar{stroke:#000;stroke-width:1.2}"
    "</style>";

// --- geometry of one point ------------------------------------------------

using Side = SketchWriter::Side;

// The foot is prosta's own point at the same chainage without offset; the
// inverse's chainages are on the computed length, so its foot uses d_AB as L.
void Locate(const batch::LineRecord& line, SketchWriter::StoredPoint& point, bool inverse) {
  survey::Line footLine = line.line;
  if (inverse) footLine.MeasuredLength = line.check.ComputedLength;
  const survey::PointResult foot = survey::ComputePoint(footLine, point.d, 0);
  point.foot = foot.fault == numeric::Fault::None ? ToWorld(foot.X, foot.Y) : point.at;
  point.side = numeric::IsZero(point.h) ? Side::On : point.h > 0 ? Side::Right : Side::Left;
  point.beyondA = point.d < 0;
  point.beyondB = point.d > footLine.MeasuredLength;
}

void Extend(WorldPoint& low, WorldPoint& high, WorldPoint point) {
  low.X = std::min(low.X, point.X);
  low.Y = std::min(low.Y, point.Y);
  high.X = std::max(high.X, point.X);
  high.Y = std::max(high.Y, point.Y);
}

Box FrameOf(const SketchWriter::StoredLine& line) {
  return Box{kMargin, line.top + kTitleHeight, kFrameWidth, line.frameHeight};
}

Box NorthBox(const Box& frame) {
  return Box{frame.x + frame.width - kNorthWidth - 6 * kUnit, frame.y + 4 * kUnit, kNorthWidth, kNorthHeight};
}

Box ScaleBox(const Box& frame) {
  return Box{frame.x + 4 * kUnit, frame.y + frame.height - 24 * kUnit, kScaleBarMaximum + 70 * kUnit,
             22 * kUnit};
}

// The scale bar's length in micrometres.
std::int64_t ScaleBarLength(const Transform& transform) {
  std::int64_t best = 1000;
  constexpr std::int64_t kLongest = std::int64_t{1000000000} * 1000000;
  for (std::int64_t decade = 1000; decade <= kLongest; decade *= 10) {
    for (const std::int64_t step : {1, 2, 5}) {
      if (transform.Length(decade * step) <= kScaleBarMaximum) best = decade * step;
    }
  }
  return best;
}

}  // namespace

SketchWriter::SketchWriter(batch::ByteSink& sink, batch::ResultStyle style) : out_(sink), style_(style) {}

SketchWriter::TextRef SketchWriter::Keep(std::string_view text, std::size_t limit) {
  const std::string_view kept = CutToLength(text, limit);
  if (texts_.size() > std::numeric_limits<std::uint32_t>::max() - kept.size()) return TextRef{};
  const TextRef ref{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(kept.size())};
  texts_.append(kept);
  return ref;
}

std::string_view SketchWriter::Get(TextRef ref) const {
  return std::string_view(texts_).substr(ref.offset, ref.length);
}

void SketchWriter::OnLine(const batch::LineRecord& line) {
  StoredLine& stored = lines_.emplace_back();
  stored.record = line;
  stored.file = Keep(line.first.file, kFileLimit);
  stored.nameA = Keep(line.nameA, kNumberLimit);
  stored.nameB = Keep(line.nameB, kNumberLimit);
  stored.record.first.file = {};
  stored.record.nameA = {};
  stored.record.nameB = {};
  stored.firstPoint = points_.size();
  stored.firstRejected = rejected_.size();
}

void SketchWriter::OnPoint(const batch::PointRecord& point) {
  if (lines_.empty()) return;
  StoredPoint& stored = points_.emplace_back();
  stored.d = point.d;
  stored.h = point.h;
  stored.number = Keep(point.number, kNumberLimit);
  stored.at = ToWorld(point.X, point.Y);
  ++lines_.back().pointCount;
}

void SketchWriter::OnRejected(const batch::RejectedRecord& row) {
  // A row without a computed line has no panel to be listed under.
  if (lines_.empty() || !row.onLine) return;
  rejected_.push_back(StoredRejected{row.place.line, Keep(row.number, kNumberLimit),
                                     Keep(row.column, kNumberLimit), Keep(row.text, kCellTextLimit),
                                     Keep(row.reason, kFileLimit)});
  ++lines_.back().rejectedCount;
}

// --- texts of labels --------------------------------------------------------

namespace {

// "d=50.00 h=-5.00", and its length in characters.
struct OffsetText {
  text::NumberBuffer chainage{};
  text::NumberBuffer offset{};
  std::string_view d, h;
  OffsetText(double dValue, double hValue, const batch::ResultStyle& style) {
    d = text::FormatNumber(dValue, style.decimals, style.mark, chainage);
    h = text::FormatNumber(hValue, style.decimals, style.mark, offset);
  }
  [[nodiscard]] std::size_t Length() const { return d.size() + h.size() + 5; }
};

Units TextWidth(std::size_t characters) {
  return static_cast<Units>(characters) * kCharWidth + kLabelPadding;
}

// "A " or "B " and the control point's name.
Units ControlLabelWidth(SketchWriter::TextRef name) {
  return TextWidth(name.length + 2);
}

}  // namespace

Units SketchWriter::PlacedWidth(const StoredPoint& point) const {
  const OffsetText offsets(point.d, point.h, style_);
  return TextWidth(std::max(DisplayLength(Get(point.number)), offsets.Length()));
}

Units SketchWriter::ListedWidth(const StoredPoint& point) const {
  const OffsetText offsets(point.d, point.h, style_);
  return TextWidth(DisplayLength(Get(point.number)) + 2 + offsets.Length());
}

// --- layout -----------------------------------------------------------------

void SketchWriter::LayOut(StoredLine& line) {
  const batch::LineRecord& record = line.record;
  const WorldPoint A = ToWorld(record.line.XA, record.line.YA);
  const WorldPoint B = ToWorld(record.line.XB, record.line.YB);
  WorldPoint low = A;
  WorldPoint high = A;
  Extend(low, high, B);
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    Locate(record, points_[i], style_.inverse);
    Extend(low, high, points_[i].at);
    Extend(low, high, points_[i].foot);
  }
  const Units innerHeight =
      Transform::FittingHeight(low, high, kInnerWidth, kInnerMinimumHeight, kInnerMaximumHeight);
  line.frameHeight = innerHeight + 2 * kInnerMarginY;
  const Box frame = FrameOf(line);
  line.transform = Transform::Fit(
      low, high, Box{frame.x + kInnerMarginX, frame.y + kInnerMarginY, kInnerWidth, innerHeight});

  // Labels keep inside the frame, off the north arrow, the scale bar and every mark.
  LabelPlacer placer(
      Box{frame.x + kUnit, frame.y + kUnit, frame.width - 2 * kUnit, frame.height - 2 * kUnit});
  placer.AddFixed(NorthBox(frame));
  placer.AddFixed(ScaleBox(frame));
  const auto mark = [](PagePoint at) {
    return Box{at.x - kMarkRadius, at.y - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius};
  };
  line.pageA = line.transform.Map(A);
  line.pageB = line.transform.Map(B);
  const PagePoint pageA = line.pageA;
  const PagePoint pageB = line.pageB;
  placer.AddMark(mark(pageA));
  placer.AddMark(mark(pageB));
  placer.AddSegment(pageA, pageB);
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    placer.AddMark(mark(line.transform.Map(points_[i].at)));
  }

  // Kept from the frame's corner, which any page height leaves small.
  const auto spot = [&frame](const std::optional<Box>& box) {
    return box ? LabelSpot{static_cast<std::int32_t>(box->x - frame.x),
                           static_cast<std::int32_t>(box->y - frame.y), true}
               : LabelSpot{};
  };
  // A's label away from B, B's away from A.
  const Units alongX = pageB.x - pageA.x;
  const Units alongY = pageB.y - pageA.y;
  line.labelA = spot(placer.Place(pageA, ControlLabelWidth(line.nameA), kLabelLine, -alongX, -alongY));
  line.labelB = spot(placer.Place(pageB, ControlLabelWidth(line.nameB), kLabelLine, alongX, alongY));

  line.listed = 0;
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    StoredPoint& point = points_[i];
    const PagePoint at = line.transform.Map(point.at);
    const PagePoint foot = line.transform.Map(point.foot);
    // Away from the line along the offset; points on the line alternate
    // sides, so that a row of them shares the room on both.
    Units preferX = at.x - foot.x;
    Units preferY = at.y - foot.y;
    if (preferX == 0 && preferY == 0) {
      const Units sign = (i - line.firstPoint) % 2 == 0 ? 1 : -1;
      preferX = -alongY * sign;
      preferY = alongX * sign;
    }
    point.spot = spot(placer.Place(at, PlacedWidth(point), 2 * kLabelLine, preferX, preferY));
    if (!point.spot.placed) ++line.listed;
  }

  line.height = kTitleHeight + line.frameHeight + 6 * kUnit;
  if (line.listed > 0) {
    // The listed labels share columns as wide as the widest of them.
    Units widest = 0;
    for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
      if (points_[i].spot.placed) continue;
      widest = std::max(widest, ListedWidth(points_[i]));
    }
    line.listPitch = widest + 8 * kUnit;
    line.listColumns = std::max<Units>(1, kFrameWidth / line.listPitch);
    const auto rows = (static_cast<Units>(line.listed) + line.listColumns - 1) / line.listColumns;
    line.height += kRowHeight + rows * kRowHeight;
  }
  if (line.rejectedCount > 0) line.height += kRowHeight * (1 + static_cast<Units>(line.rejectedCount));
}

// --- writing ----------------------------------------------------------------

namespace {

// The direction of each line, A to B, as an arrowhead in the middle of it.
constexpr std::string_view kDefinitions =
    "<defs><marker id='dir' viewBox='0 0 10 10' refX='5' refY='5' markerWidth='9' markerHeight='9' "
    "markerUnits='userSpaceOnUse' orient='auto'><path d='M0,0 L10,5 L0,10 z' "
    "fill='#202020'/></marker></defs>";

// The legend: a sample of each mark, drawn around its group's origin, with its meaning.
struct LegendSample {
  std::string_view shape;
  Word word;
};
constexpr std::array kLegend = {
    LegendSample{"<path class='tri' d='M0,-5.5 L5,3.2 L-5,3.2 z'/><circle class='cp' r='1.3'/>",
                 Word::Control},
    LegendSample{"<circle class='on' r='2.5'/>", Word::OnLine},
    LegendSample{"<line class='off r' x1='-6' y1='0' x2='0' y2='0'/><circle class='r' r='2.5'/>",
                 Word::Right},
    LegendSample{"<line class='off l' x1='-6' y1='0' x2='0' y2='0'/><circle class='l' r='2.5'/>", Word::Left},
    LegendSample{"<circle class='out' r='3.5'/>", Word::Beyond},
};
constexpr std::string_view kFlaggedSample =
    "<line class='ext' x1='-6' y1='0' x2='6' y2='0'/>"
    "<line x1='14' y1='0' x2='26' y2='0' stroke='#d00000' stroke-width='2.5'/>";
// A legend's text, right of its sample.
constexpr PagePoint kLegendText{10 * kUnit, 350};

std::string_view PointClass(const SketchWriter::StoredPoint& point) {
  if (point.beyondA || point.beyondB) return "pt out";
  switch (point.side) {
    case Side::Right: return "pt r";
    case Side::Left: return "pt l";
    case Side::On: break;
  }
  return "pt on";
}

// Where a text starts within its label's box.
PagePoint TextOrigin(Units x, Units y) {
  return PagePoint{x + kTextInset, y + kBaseline};
}

}  // namespace

void SketchWriter::WriteHeader(Units height) {
  out_.Raw("<?xml version='1.0' encoding='UTF-8'?>");
  out_.EndLine();
  out_.Open("svg");
  out_.Attribute("xmlns", "http://www.w3.org/2000/svg");
  out_.Attribute("width", kPageWidth);
  out_.Attribute("height", height);
  out_.BeginAttribute("viewBox");
  out_.Raw("0 0 ");
  out_.Number(kPageWidth);
  out_.Raw(" ");
  out_.Number(height);
  out_.EndAttribute();
  // Runs of blanks in the check line and the lists are kept.
  out_.Attribute("xml:space", "preserve");
  out_.EndStart();
  out_.EndLine();
  out_.Raw(kStyleSheet);
  out_.EndLine();
  out_.Raw(kDefinitions);
  out_.EndLine();
  out_.Open("rect");
  out_.Attribute("class", "background");
  out_.Attribute("width", "100%");
  out_.Attribute("height", "100%");
  out_.Attribute("fill", "#fff");
  out_.EndEmpty();
  out_.EndLine();
  out_.OpenText("page", PagePoint{kMargin, 24 * kUnit});
  out_.Text(Say(style_.language, style_.inverse ? Word::TitleInverse : Word::Title));
  out_.Close("text");
  out_.EndLine();
  WriteLegend();
}

void SketchWriter::WriteLegend() {
  const Language language = style_.language;
  PagePoint at{kMargin + 6 * kUnit, 44 * kUnit};
  for (const LegendSample& sample : kLegend) {
    out_.OpenGroupAt("legend", at);
    out_.Raw(sample.shape);
    out_.OpenText("", kLegendText);
    out_.Text(Say(language, sample.word));
    out_.Close("text");
    out_.Close("g");
    out_.EndLine();
    at.x += TextWidth(Say(language, sample.word).size()) + 26 * kUnit;
  }
  out_.OpenGroupAt("legend", PagePoint{kMargin + 6 * kUnit, 62 * kUnit});
  out_.Raw(kFlaggedSample);
  out_.OpenText("bad", PagePoint{32 * kUnit, kLegendText.y});
  out_.Text(Say(language, Word::Flagged));
  out_.Close("text");
  out_.OpenText("", PagePoint{TextWidth(Say(language, Word::Flagged).size()) + 48 * kUnit, kLegendText.y});
  out_.Text(Say(language, Word::Labels));
  out_.Close("text");
  out_.Close("g");
  out_.EndLine();
}

void SketchWriter::WritePanel(const StoredLine& line) {
  const Box frame = FrameOf(line);
  OpenPanel(line);
  WriteTitle(line);
  WriteLengthCheck(line);
  out_.Rect(frame, "frame");
  out_.EndLine();
  WriteNorthArrow(frame);
  WriteScaleBar(line.transform, frame);
  WriteLineAndOffsets(line);
  WriteMarks(line);
  WriteControlPointLabels(line, frame);
  WritePointLabels(line, frame);
  const Units listTop = frame.y + frame.height + 6 * kUnit;
  WriteRejectedRows(line, WriteListedLabels(line, listTop));
  out_.Close("g");
  out_.EndLine();
}

// The panel's group carries, for readers of the file, its scale as page units
// per metre and where a known world point lands on the page.
void SketchWriter::OpenPanel(const StoredLine& line) {
  const Transform& transform = line.transform;
  out_.Open("g");
  out_.Attribute("class", line.record.judgement.verdict == survey::Verdict::Beyond ? "panel flag" : "panel");
  out_.BeginAttribute("id");
  out_.Raw("line-");
  out_.Unsigned(line.record.ordinal);
  out_.EndAttribute();
  out_.BeginAttribute("data-scale");
  out_.Unsigned(transform.UnitsPerMetreNumerator());
  out_.Raw("/");
  out_.Unsigned(transform.UnitsPerMetreDenominator());
  out_.EndAttribute();
  out_.BeginAttribute("data-origin");
  out_.Number(transform.OriginOnPage().x);
  out_.Raw(" ");
  out_.Number(transform.OriginOnPage().y);
  out_.EndAttribute();
  out_.BeginAttribute("data-world");
  out_.Millionths(transform.Origin().X);
  out_.Raw(" ");
  out_.Millionths(transform.Origin().Y);
  out_.EndAttribute();
  out_.EndStart();
  out_.EndLine();
}

void SketchWriter::WriteTitle(const StoredLine& line) {
  out_.OpenText("title", PagePoint{kMargin, line.top + 13 * kUnit});
  out_.Text(batch::Say(style_.language, batch::Text::ReportLine));
  out_.Raw(" ");
  out_.Unsigned(line.record.ordinal);
  out_.Raw(":");
  if (line.nameA.length != 0 || line.nameB.length != 0) {
    out_.Raw(" A ");
    out_.Text(Get(line.nameA));
    out_.Raw(" \xE2\x86\x92 B ");  // a right arrow
    out_.Text(Get(line.nameB));
  }
  out_.Raw("   (");
  out_.Text(Get(line.file));
  out_.Raw(":");
  out_.Unsigned(line.record.first.line);
  out_.Raw(")");
  out_.Close("text");
  out_.EndLine();
}

// The length check with the same digits as the report.
void SketchWriter::WriteLengthCheck(const StoredLine& line) {
  const batch::LineRecord& record = line.record;
  const Language language = style_.language;
  const std::string_view verdictClass = record.judgement.verdict == survey::Verdict::Beyond   ? "bad"
                                        : record.judgement.verdict == survey::Verdict::Within ? "good"
                                                                                              : "";
  out_.OpenText("check", PagePoint{kMargin, line.top + 29 * kUnit});
  if (record.hasMeasuredLength) WriteLength("L", record.line.MeasuredLength, "");
  WriteLength("d_AB", record.check.ComputedLength, "");
  if (!record.hasMeasuredLength) {
    out_.Text(batch::Say(language, batch::Text::ReportNoLength));
  } else {
    WriteLength("f_d", record.check.Misclosure, verdictClass);
    if (record.judgement.hasLimit) WriteLength("f_d max", record.judgement.limit, "");
    out_.OpenSpan(verdictClass.empty() ? "none" : verdictClass);
    out_.Text(batch::Say(language, batch::Describe(record.judgement.verdict)));
    out_.Close("tspan");
  }
  out_.Close("text");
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
  out_.Raw("   ");
}

void SketchWriter::WriteNorthArrow(const Box& frame) {
  const Box north = NorthBox(frame);
  const Units centre = north.x + north.width / 2;
  out_.OpenGroup("north");
  out_.Open("text");
  out_.Attribute("x", centre - 3 * kUnit);
  out_.Attribute("y", north.y + 10 * kUnit);
  out_.Attribute("font-weight", "bold");
  out_.EndStart();
  out_.Raw("N");
  out_.Close("text");
  out_.Path("",
            {PagePoint{centre, north.y + 13 * kUnit}, PagePoint{centre + 6 * kUnit, north.y + 34 * kUnit},
             PagePoint{centre, north.y + 29 * kUnit}, PagePoint{centre - 6 * kUnit, north.y + 34 * kUnit}},
            " z");
  out_.Close("g");
  out_.EndLine();
}

void SketchWriter::WriteScaleBar(const Transform& transform, const Box& frame) {
  const std::int64_t barMicrometres = ScaleBarLength(transform);
  const Units barLength = transform.Length(barMicrometres);
  const Box scale = ScaleBox(frame);
  const Units barY = scale.y + 14 * kUnit;
  const PagePoint barStart{scale.x + 6 * kUnit, barY};
  const PagePoint barEnd{barStart.x + barLength, barY};
  // The bar, a tick at either end and a shorter one in the middle.
  const Units middle = barStart.x + barLength / 2;
  const std::array<std::pair<PagePoint, PagePoint>, 4> strokes = {
      std::pair{barStart, barEnd},
      std::pair{PagePoint{barStart.x, barY - 4 * kUnit}, PagePoint{barStart.x, barY + 3 * kUnit}},
      std::pair{PagePoint{barEnd.x, barY - 4 * kUnit}, PagePoint{barEnd.x, barY + 3 * kUnit}},
      std::pair{PagePoint{middle, barY - 2 * kUnit}, PagePoint{middle, barY + 2 * kUnit}},
  };
  out_.OpenGroup("scale");
  for (const auto& [from, to] : strokes) {
    out_.Segment("bar", from, to);
    out_.EndLine();
  }
  out_.OpenText("", PagePoint{barEnd.x + 5 * kUnit, barY + 3 * kUnit});
  // Millimetres at least, so the length has at most three decimals.
  out_.Decimal(barMicrometres / 1000, 3, text::TrailingZeros::Drop);
  out_.Raw(" m");
  out_.Close("text");
  out_.Close("g");
  out_.EndLine();
}

// The line, its extensions to the feet beyond A and B, and the offsets.
void SketchWriter::WriteLineAndOffsets(const StoredLine& line) {
  const Transform& transform = line.transform;
  const PagePoint pageA = line.pageA;
  const PagePoint pageB = line.pageB;
  std::optional<PagePoint> farBeforeA;
  std::optional<PagePoint> farBeyondB;
  double leastChainage = 0;
  double mostChainage = 0;
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (point.beyondA && (!farBeforeA || point.d < leastChainage)) {
      farBeforeA = transform.Map(point.foot);
      leastChainage = point.d;
    }
    if (point.beyondB && (!farBeyondB || point.d > mostChainage)) {
      farBeyondB = transform.Map(point.foot);
      mostChainage = point.d;
    }
  }
  for (const auto& [end, far] : {std::pair{pageA, farBeforeA}, std::pair{pageB, farBeyondB}}) {
    if (!far) continue;
    out_.Segment("ext", end, *far);
    out_.EndLine();
  }
  out_.Path("ab", {pageA, PagePoint{(pageA.x + pageB.x) / 2, (pageA.y + pageB.y) / 2}, pageB}, "", "dir");
  out_.EndLine();
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (point.side == Side::On) continue;
    out_.Segment(point.side == Side::Right ? "off r" : "off l", transform.Map(point.foot),
                 transform.Map(point.at));
    out_.EndLine();
  }
}

// The control points as triangles, the points as dots.
void SketchWriter::WriteMarks(const StoredLine& line) {
  const Transform& transform = line.transform;
  for (const PagePoint at : {line.pageA, line.pageB}) {
    out_.Path("tri", {PagePoint{at.x, at.y - 650}}, " l5.6,9.7 h-11.2 z");
    out_.Circle("cp", at, 140);
    out_.EndLine();
  }
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    out_.Circle(PointClass(point), transform.Map(point.at), point.beyondA || point.beyondB ? 350 : 250);
    out_.EndLine();
  }
}

// The leader from a point to the nearest point of its label, when the label
// was set apart from it.
void SketchWriter::WriteLeader(PagePoint at, const Box& label) {
  const PagePoint near{std::clamp(at.x, label.x, label.x + label.width),
                       std::clamp(at.y, label.y, label.y + label.height)};
  const Units dx = near.x - at.x;
  const Units dy = near.y - at.y;
  if (dx * dx + dy * dy <= (kLabelGap + kUnit) * (kLabelGap + kUnit) * 2) return;
  out_.Segment("leader", at, near);
  out_.EndLine();
}

// A control point's label without room beside it goes to the right of the
// title row, B's at the edge and A's before it.
void SketchWriter::WriteControlPointLabels(const StoredLine& line, const Box& frame) {
  struct ControlPoint {
    std::string_view letter;
    TextRef name;
    LabelSpot where;
    PagePoint at;
    Units listedX;
  };
  const Units widthA = ControlLabelWidth(line.nameA);
  const Units widthB = ControlLabelWidth(line.nameB);
  const Units rightEdge = frame.x + frame.width - widthB;
  for (const ControlPoint& point :
       {ControlPoint{"A", line.nameA, line.labelA, line.pageA, rightEdge - widthA - 4 * kUnit},
        ControlPoint{"B", line.nameB, line.labelB, line.pageB, rightEdge}}) {
    const Units width = ControlLabelWidth(point.name);
    const Box label = point.where.placed
                          ? Box{frame.x + point.where.x, frame.y + point.where.y, width, kLabelLine}
                          : Box{point.listedX, line.top + kUnit, width, kLabelLine};
    out_.OpenLabel(point.where.placed ? "lb" : "lb listed", label);
    if (point.where.placed) WriteLeader(point.at, label);
    out_.OpenText("", TextOrigin(label.x, label.y));
    out_.OpenSpan("nr");
    out_.Raw(point.letter);
    out_.Raw(" ");
    out_.Text(Get(point.name));
    out_.Close("tspan");
    out_.Close("text");
    out_.Close("g");
    out_.EndLine();
  }
}

void SketchWriter::WriteOffsets(const StoredPoint& point) {
  const OffsetText offsets(point.d, point.h, style_);
  out_.Raw("d=");
  out_.Raw(offsets.d);
  out_.Raw(" h=");
  out_.Raw(offsets.h);
}

// Each point's label placed beside it: its number over its chainage and offset.
void SketchWriter::WritePointLabels(const StoredLine& line, const Box& frame) {
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (!point.spot.placed) continue;
    const Box label{frame.x + point.spot.x, frame.y + point.spot.y, PlacedWidth(point), 2 * kLabelLine};
    out_.OpenLabel(point.beyondA || point.beyondB ? "lb beyond" : "lb", label);
    WriteLeader(line.transform.Map(point.at), label);
    out_.OpenText("", TextOrigin(label.x, label.y));
    out_.OpenSpan("nr");
    out_.Text(Get(point.number));
    out_.Close("tspan");
    out_.Open("tspan");
    out_.Attribute("x", label.x + kTextInset);
    out_.Attribute("dy", kLabelLine);
    out_.EndStart();
    WriteOffsets(point);
    out_.Close("tspan");
    out_.Close("text");
    out_.Close("g");
    out_.EndLine();
  }
}

// The labels without room in the drawing, in the columns the layout chose;
// returns the top of what follows them.
Units SketchWriter::WriteListedLabels(const StoredLine& line, Units top) {
  if (line.listed == 0) return top;
  out_.OpenText("note", PagePoint{kMargin, top + kBaseline});
  out_.Text(Say(style_.language, Word::Listed));
  out_.Close("text");
  out_.EndLine();
  top += kRowHeight;
  Units index = 0;
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (point.spot.placed) continue;
    const Box label{kMargin + (index % line.listColumns) * line.listPitch,
                    top + (index / line.listColumns) * kRowHeight, ListedWidth(point), kLabelLine};
    out_.OpenLabel(point.beyondA || point.beyondB ? "lb listed beyond" : "lb listed", label);
    out_.OpenText("", TextOrigin(label.x, label.y));
    out_.OpenSpan("nr");
    out_.Text(Get(point.number));
    out_.Close("tspan");
    out_.Raw("  ");
    WriteOffsets(point);
    out_.Close("text");
    out_.Close("g");
    out_.EndLine();
    ++index;
  }
  return top + (index + line.listColumns - 1) / line.listColumns * kRowHeight;
}

void SketchWriter::WriteRejectedRows(const StoredLine& line, Units top) {
  if (line.rejectedCount == 0) return;
  const Language language = style_.language;
  out_.OpenText("rej", PagePoint{kMargin, top + kBaseline});
  out_.Text(Say(language, Word::Rejected));
  out_.Close("text");
  out_.EndLine();
  for (std::size_t i = line.firstRejected; i < line.firstRejected + line.rejectedCount; ++i) {
    const StoredRejected& row = rejected_[i];
    top += kRowHeight;
    out_.OpenText("rej row", PagePoint{kMargin + 10 * kUnit, top + kBaseline});
    out_.Raw("\xE2\x9C\x97 ");  // a cross
    out_.Text(Get(line.file));
    out_.Raw(":");
    out_.Unsigned(row.row);
    out_.Raw("  nr ");
    out_.Text(Get(row.number));
    out_.Raw(": ");
    if (row.column.length != 0) {
      out_.Text(batch::Say(language, batch::Text::ColumnWord));
      out_.Text(Get(row.column));
      out_.Raw(": ");
      if (row.text.length != 0) {
        out_.Text("\"");
        out_.Text(Get(row.text));
        out_.Text("\"");
        out_.Raw(": ");
      }
    }
    out_.Text(Get(row.reason));
    out_.Close("text");
    out_.EndLine();
  }
}

bool SketchWriter::Finish() {
  Units top = kHeaderHeight;
  for (StoredLine& line : lines_) {
    line.top = top;
    LayOut(line);
    top += line.height + kPanelGap;
  }
  WriteHeader(top);
  for (const StoredLine& line : lines_) WritePanel(line);
  out_.Close("svg");
  out_.EndLine();
  return out_.Flush();
}

std::unique_ptr<batch::RunListener> MakeSketch(batch::ByteSink& sink, const batch::Options& options,
                                               batch::Language language) {
  return std::make_unique<SketchWriter>(sink, batch::StyleOf(options, language));
}

}  // namespace prosta::sketch
