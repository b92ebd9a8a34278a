#include "sketch/sketch.h"

#include <algorithm>
#include <array>
#include <limits>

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
  Line,
  Listed,
  Rejected,
  Row,
  Column,
};

struct WordEntry {
  std::string_view english;
  std::string_view polish;
};

// In the order of Word; Polish without diacritics, as the program's other texts.
constexpr std::array kWords = {
    WordEntry{"prosta-batch: sketch of the measured lines", "prosta-batch: szkic pomierzonych prostych"},
    WordEntry{"prosta-batch: sketch of the chainages and offsets", "prosta-batch: szkic domiarow punktow"},
    WordEntry{"A, B control points", "A, B punkty nawiazania"},
    WordEntry{"offset right", "domiar w prawo"},
    WordEntry{"offset left", "domiar w lewo"},
    WordEntry{"on the line", "na prostej"},
    WordEntry{"beyond A or B", "poza A lub B"},
    WordEntry{"f_d beyond the limit", "f_d ponad granice"},
    WordEntry{"labels: nr, d = chainage, h = offset (right +), metres",
              "opisy: nr, d = odcieta, h = rzedna (w prawo +), metry"},
    WordEntry{"Line", "Prosta"},
    WordEntry{"No room in the drawing for these labels:", "Opisy, ktore nie zmiescily sie na rysunku:"},
    WordEntry{"Rows rejected for this line:", "Wiersze odrzucone dla tej prostej:"},
    WordEntry{"row ", "wiersz "},
    WordEntry{"column ", "kolumna "},
};

std::string_view Say(Language language, Word word) {
  const WordEntry& entry = kWords[static_cast<std::size_t>(word)];
  return language == Language::Polish ? entry.polish : entry.english;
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

std::string_view SideClass(Side side) {
  switch (side) {
    case Side::Right: return "r";
    case Side::Left: return "l";
    case Side::On: break;
  }
  return "on";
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
  if (lines_.empty()) return;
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
  const PagePoint pageA = line.transform.Map(A);
  const PagePoint pageB = line.transform.Map(B);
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
  line.labelA =
      spot(placer.Place(pageA, TextWidth(Get(line.nameA).size() + 2), kLabelLine, -alongX, -alongY));
  line.labelB = spot(placer.Place(pageB, TextWidth(Get(line.nameB).size() + 2), kLabelLine, alongX, alongY));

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

void SketchWriter::WriteHeader(Units height) {
  SvgOut& out = out_;
  out.Raw("<?xml version='1.0' encoding='UTF-8'?>");
  out.EndElement();
  out.Raw("<svg xmlns='http://www.w3.org/2000/svg' width='");
  out.Number(kPageWidth);
  out.Raw("' height='");
  out.Number(height);
  out.Raw("' viewBox='0 0 ");
  out.Number(kPageWidth);
  out.Raw(" ");
  out.Number(height);
  // Runs of blanks in the check line and the lists are kept.
  out.Raw("' xml:space='preserve'>");
  out.EndElement();
  out.Raw(kStyleSheet);
  out.EndElement();
  // The direction of each line, A to B, as an arrowhead in the middle of it.
  out.Raw(
      "<defs><marker id='dir' viewBox='0 0 10 10' refX='5' refY='5' markerWidth='9' "
      "markerHeight='9' "
      "markerUnits='userSpaceOnUse' orient='auto'><path d='M0,0 L10,5 L0,10 z' "
      "fill='#202020'/></marker></defs>");
  out.EndElement();
  out.Raw("<rect class='background' width='100%' height='100%' fill='#fff'/>");
  out.EndElement();
  out.Raw("<text class='page' x='20' y='24'>");
  out.Text(Say(style_.language, style_.inverse ? Word::TitleInverse : Word::Title));
  out.Raw("</text>");
  out.EndElement();

  // The legend: a sample of each mark with its meaning.
  const Units y = 44 * kUnit;
  Units x = kMargin + 6 * kUnit;
  const auto sample = [&](std::string_view shape, Word word) {
    out.Raw("<g class='legend' transform='translate(");
    out.Number(x);
    out.Raw(",");
    out.Number(y);
    out.Raw(")'>");
    out.Raw(shape);
    out.Raw("<text x='10' y='3.5'>");
    out.Text(Say(style_.language, word));
    out.Raw("</text></g>");
    out.EndElement();
    x += TextWidth(Say(style_.language, word).size()) + 26 * kUnit;
  };
  sample("<path class='tri' d='M0,-5.5 L5,3.2 L-5,3.2 z'/><circle class='cp' r='1.3'/>", Word::Control);
  sample("<circle class='on' r='2.5'/>", Word::OnLine);
  sample("<line class='off r' x1='-6' y1='0' x2='0' y2='0'/><circle class='r' r='2.5'/>", Word::Right);
  sample("<line class='off l' x1='-6' y1='0' x2='0' y2='0'/><circle class='l' r='2.5'/>", Word::Left);
  sample("<circle class='out' r='3.5'/>", Word::Beyond);
  x = kMargin + 6 * kUnit;
  const Units second = 62 * kUnit;
  out.Raw("<g class='legend' transform='translate(");
  out.Number(x);
  out.Raw(",");
  out.Number(second);
  out.Raw(
      ")'><line class='ext' x1='-6' y1='0' x2='6' y2='0'/><line x1='14' y1='0' x2='26' "
      "y2='0' "
      "stroke='#d00000' stroke-width='2.5'/><text class='bad' x='32' y='3.5'>");
  out.Text(Say(style_.language, Word::Flagged));
  out.Raw("</text><text x='");
  out.Number(TextWidth(Say(style_.language, Word::Flagged).size()) + 48 * kUnit);
  out.Raw("' y='3.5'>");
  out.Text(Say(style_.language, Word::Labels));
  out.Raw("</text></g>");
  out.EndElement();
}

void SketchWriter::WritePanel(const StoredLine& line) {
  SvgOut& out = out_;
  const batch::LineRecord& record = line.record;
  const Language language = style_.language;
  const Transform& transform = line.transform;
  const Box frame = FrameOf(line);

  out.Raw(record.judgement.verdict == survey::Verdict::Beyond ? "<g class='panel flag'" : "<g class='panel'");
  out.Raw(" id='line-");
  out.Unsigned(record.ordinal);
  out.Raw("' data-scale='");
  out.Unsigned(transform.UnitsPerMetreNumerator());
  out.Raw("/");
  out.Unsigned(transform.UnitsPerMetreDenominator());
  out.Raw("' data-origin='");
  out.Number(transform.OriginOnPage().x);
  out.Raw(" ");
  out.Number(transform.OriginOnPage().y);
  out.Raw("' data-world='");
  out.Millionths(transform.Origin().X);
  out.Raw(" ");
  out.Millionths(transform.Origin().Y);
  out.Raw("'>");
  out.EndElement();

  // The title and the length check, with the same digits as the report.
  out.Raw("<text class='title' x='20' y='");
  out.Number(line.top + 13 * kUnit);
  out.Raw("'>");
  out.Text(Say(language, Word::Line));
  out.Raw(" ");
  out.Unsigned(record.ordinal);
  out.Raw(":");
  if (line.nameA.length != 0 || line.nameB.length != 0) {
    out.Raw(" A ");
    out.Text(Get(line.nameA));
    out.Raw(" \xE2\x86\x92 B ");  // a right arrow
    out.Text(Get(line.nameB));
  }
  out.Raw("   (");
  out.Text(Get(line.file));
  out.Raw(":");
  out.Unsigned(record.first.line);
  out.Raw(")</text>");
  out.EndElement();

  const auto length = [&](std::string_view label, double value, std::string_view spanClass) {
    text::NumberBuffer buffer;
    if (!spanClass.empty()) {
      out.Raw("<tspan class='");
      out.Raw(spanClass);
      out.Raw("'>");
    }
    out.Raw(label);
    out.Raw(" = ");
    out.Raw(text::FormatNumber(value, batch::kLengthDecimals, style_.mark, buffer));
    out.Raw(" m");
    if (!spanClass.empty()) out.Raw("</tspan>");
    out.Raw("   ");
  };
  const std::string_view verdictClass = record.judgement.verdict == survey::Verdict::Beyond   ? "bad"
                                        : record.judgement.verdict == survey::Verdict::Within ? "good"
                                                                                              : "";
  out.Raw("<text class='check' x='20' y='");
  out.Number(line.top + 29 * kUnit);
  out.Raw("'>");
  if (record.hasMeasuredLength) length("L", record.line.MeasuredLength, "");
  length("d_AB", record.check.ComputedLength, "");
  if (!record.hasMeasuredLength) {
    out.Text(batch::Say(language, batch::Text::ReportNoLength));
  } else {
    length("f_d", record.check.Misclosure, verdictClass);
    if (record.judgement.hasLimit) length("f_d max", record.judgement.limit, "");
    out.Raw("<tspan class='");
    out.Raw(verdictClass.empty() ? "none" : verdictClass);
    out.Raw("'>");
    out.Text(batch::Say(language, batch::Describe(record.judgement.verdict)));
    out.Raw("</tspan>");
  }
  out.Raw("</text>");
  out.EndElement();

  const auto box = [&](std::string_view element, const Box& area, std::string_view more) {
    out.Raw("<");
    out.Raw(element);
    out.Raw(" x='");
    out.Number(area.x);
    out.Raw("' y='");
    out.Number(area.y);
    out.Raw("' width='");
    out.Number(area.width);
    out.Raw("' height='");
    out.Number(area.height);
    out.Raw("'");
    out.Raw(more);
    out.Raw("/>");
    out.EndElement();
  };
  const auto segment = [&](std::string_view cssClass, PagePoint from, PagePoint to) {
    out.Raw("<line class='");
    out.Raw(cssClass);
    out.Raw("' x1='");
    out.Number(from.x);
    out.Raw("' y1='");
    out.Number(from.y);
    out.Raw("' x2='");
    out.Number(to.x);
    out.Raw("' y2='");
    out.Number(to.y);
    out.Raw("'/>");
    out.EndElement();
  };
  box("rect", frame, " class='frame'");

  // North up, and the scale.
  const Box north = NorthBox(frame);
  const Units centre = north.x + north.width / 2;
  out.Raw("<g class='north'><text x='");
  out.Number(centre - 3 * kUnit);
  out.Raw("' y='");
  out.Number(north.y + 10 * kUnit);
  out.Raw("' font-weight='bold'>N</text><path d='M");
  out.Number(centre);
  out.Raw(",");
  out.Number(north.y + 13 * kUnit);
  out.Raw(" L");
  out.Number(centre + 6 * kUnit);
  out.Raw(",");
  out.Number(north.y + 34 * kUnit);
  out.Raw(" L");
  out.Number(centre);
  out.Raw(",");
  out.Number(north.y + 29 * kUnit);
  out.Raw(" L");
  out.Number(centre - 6 * kUnit);
  out.Raw(",");
  out.Number(north.y + 34 * kUnit);
  out.Raw(" z'/></g>");
  out.EndElement();

  const std::int64_t barMicrometres = ScaleBarLength(transform);
  const Units barLength = transform.Length(barMicrometres);
  const Box scale = ScaleBox(frame);
  const Units barY = scale.y + 14 * kUnit;
  const PagePoint barStart{scale.x + 6 * kUnit, barY};
  const PagePoint barEnd{barStart.x + barLength, barY};
  out.Raw("<g class='scale'>");
  segment("bar", barStart, barEnd);
  segment("bar", PagePoint{barStart.x, barY - 4 * kUnit}, PagePoint{barStart.x, barY + 3 * kUnit});
  segment("bar", PagePoint{barEnd.x, barY - 4 * kUnit}, PagePoint{barEnd.x, barY + 3 * kUnit});
  segment("bar", PagePoint{barStart.x + barLength / 2, barY - 2 * kUnit},
          PagePoint{barStart.x + barLength / 2, barY + 2 * kUnit});
  out.Raw("<text x='");
  out.Number(barEnd.x + 5 * kUnit);
  out.Raw("' y='");
  out.Number(barY + 3 * kUnit);
  out.Raw("'>");
  // Millimetres at least, so the length has at most three decimals.
  const std::int64_t millimetres = barMicrometres / 1000;
  out.Unsigned(static_cast<std::uint64_t>(millimetres / 1000));
  if (millimetres % 1000 != 0) {
    std::int64_t fraction = millimetres % 1000;
    out.Raw(".");
    for (std::int64_t digit = 100; digit > 0 && fraction != 0; digit /= 10) {
      out.Unsigned(static_cast<std::uint64_t>(fraction / digit));
      fraction %= digit;
    }
  }
  out.Raw(" m</text></g>");
  out.EndElement();

  // The line, its extensions to the feet beyond A and B, the offsets.
  const PagePoint pageA = transform.Map(ToWorld(record.line.XA, record.line.YA));
  const PagePoint pageB = transform.Map(ToWorld(record.line.XB, record.line.YB));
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
  if (farBeforeA) segment("ext", pageA, *farBeforeA);
  if (farBeyondB) segment("ext", pageB, *farBeyondB);
  out.Raw("<path class='ab' marker-mid='url(#dir)' d='M");
  out.Number(pageA.x);
  out.Raw(",");
  out.Number(pageA.y);
  out.Raw(" L");
  out.Number((pageA.x + pageB.x) / 2);
  out.Raw(",");
  out.Number((pageA.y + pageB.y) / 2);
  out.Raw(" L");
  out.Number(pageB.x);
  out.Raw(",");
  out.Number(pageB.y);
  out.Raw("'/>");
  out.EndElement();
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (point.side == Side::On) continue;
    segment(point.side == Side::Right ? "off r" : "off l", transform.Map(point.foot),
            transform.Map(point.at));
  }

  // The marks: control points as triangles, the points as dots.
  for (const PagePoint at : {pageA, pageB}) {
    out.Raw("<path class='tri' d='M");
    out.Number(at.x);
    out.Raw(",");
    out.Number(at.y - 650);
    out.Raw(" l5.6,9.7 h-11.2 z'/><circle class='cp' cx='");
    out.Number(at.x);
    out.Raw("' cy='");
    out.Number(at.y);
    out.Raw("' r='1.4'/>");
    out.EndElement();
  }
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    const PagePoint at = transform.Map(point.at);
    const bool beyond = point.beyondA || point.beyondB;
    out.Raw("<circle class='pt ");
    out.Raw(beyond ? "out" : SideClass(point.side));
    out.Raw("' cx='");
    out.Number(at.x);
    out.Raw("' cy='");
    out.Number(at.y);
    out.Raw(beyond ? "' r='3.5'/>" : "' r='2.5'/>");
    out.EndElement();
  }

  // The labels: A and B, then each point's beside it or, without room, in the list.
  const auto openLabel = [&](std::string_view cssClass, Units x, Units y, Units width, Units height) {
    out.Raw("<g class='");
    out.Raw(cssClass);
    out.Raw("' data-box='");
    out.Number(x);
    out.Raw(" ");
    out.Number(y);
    out.Raw(" ");
    out.Number(width);
    out.Raw(" ");
    out.Number(height);
    out.Raw("'>");
  };
  const auto textAt = [&](Units x, Units y) {
    out.Raw("<text x='");
    out.Number(x + kTextInset);
    out.Raw("' y='");
    out.Number(y + kBaseline);
    out.Raw("'>");
  };
  // The leader from the point to the nearest point of a label set apart from it.
  const auto leader = [&](PagePoint at, const Box& label) {
    const PagePoint near{std::clamp(at.x, label.x, label.x + label.width),
                         std::clamp(at.y, label.y, label.y + label.height)};
    const Units dx = near.x - at.x;
    const Units dy = near.y - at.y;
    if (dx * dx + dy * dy <= (kLabelGap + kUnit) * (kLabelGap + kUnit) * 2) return;
    segment("leader", at, near);
  };
  // A control point's label without room beside it goes to the right of the
  // title row, B's at the edge and A's before it.
  const Units widthA = TextWidth(line.nameA.length + 2);
  const Units widthB = TextWidth(line.nameB.length + 2);
  const auto controlLabel = [&](std::string_view letter, TextRef name, const LabelSpot& where, PagePoint at) {
    const Units width = TextWidth(name.length + 2);
    Box label{frame.x + where.x, frame.y + where.y, width, kLabelLine};
    if (!where.placed) {
      label.x = frame.x + frame.width - widthB - (letter == "A" ? widthA + 4 * kUnit : 0);
      label.y = line.top + kUnit;
    }
    openLabel(where.placed ? "lb" : "lb listed", label.x, label.y, label.width, label.height);
    if (where.placed) leader(at, label);
    textAt(label.x, label.y);
    out.Raw("<tspan class='nr'>");
    out.Raw(letter);
    out.Raw(" ");
    out.Text(Get(name));
    out.Raw("</tspan></text></g>");
    out.EndElement();
  };
  controlLabel("A", line.nameA, line.labelA, pageA);
  controlLabel("B", line.nameB, line.labelB, pageB);

  const auto offsetsText = [&](const OffsetText& offsets) {
    out.Raw("d=");
    out.Raw(offsets.d);
    out.Raw(" h=");
    out.Raw(offsets.h);
  };
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    const LabelSpot& where = point.spot;
    if (!where.placed) continue;
    const OffsetText offsets(point.d, point.h, style_);
    const Box label{frame.x + where.x, frame.y + where.y, PlacedWidth(point), 2 * kLabelLine};
    openLabel(point.beyondA || point.beyondB ? "lb beyond" : "lb", label.x, label.y, label.width,
              label.height);
    leader(transform.Map(point.at), label);
    textAt(label.x, label.y);
    out.Raw("<tspan class='nr'>");
    out.Text(Get(point.number));
    out.Raw("</tspan><tspan x='");
    out.Number(label.x + kTextInset);
    out.Raw("' dy='");
    out.Number(kLabelLine);
    out.Raw("'>");
    offsetsText(offsets);
    out.Raw("</tspan></text></g>");
    out.EndElement();
  }

  Units y = frame.y + frame.height + 6 * kUnit;
  if (line.listed > 0) {
    out.Raw("<text class='note' x='20' y='");
    out.Number(y + kBaseline);
    out.Raw("'>");
    out.Text(Say(language, Word::Listed));
    out.Raw("</text>");
    out.EndElement();
    y += kRowHeight;
    const Units columns = line.listColumns;
    Units index = 0;
    for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
      const StoredPoint& point = points_[i];
      if (point.spot.placed) continue;
      const OffsetText offsets(point.d, point.h, style_);
      const Units x = kMargin + (index % columns) * line.listPitch;
      const Units top = y + (index / columns) * kRowHeight;
      openLabel(point.beyondA || point.beyondB ? "lb listed beyond" : "lb listed", x, top, ListedWidth(point),
                kLabelLine);
      textAt(x, top);
      out.Raw("<tspan class='nr'>");
      out.Text(Get(point.number));
      out.Raw("</tspan>  ");
      offsetsText(offsets);
      out.Raw("</text></g>");
      out.EndElement();
      ++index;
    }
    y += (index + columns - 1) / columns * kRowHeight;
  }
  if (line.rejectedCount > 0) {
    out.Raw("<text class='rej' x='20' y='");
    out.Number(y + kBaseline);
    out.Raw("'>");
    out.Text(Say(language, Word::Rejected));
    out.Raw("</text>");
    out.EndElement();
    for (std::size_t i = line.firstRejected; i < line.firstRejected + line.rejectedCount; ++i) {
      const StoredRejected& row = rejected_[i];
      y += kRowHeight;
      out.Raw("<text class='rej row' x='30' y='");
      out.Number(y + kBaseline);
      out.Raw("'>\xE2\x9C\x97 ");  // a cross
      out.Text(Get(line.file));
      out.Raw(":");
      out.Unsigned(row.row);
      out.Raw("  nr ");
      out.Text(Get(row.number));
      out.Raw(": ");
      if (row.column.length != 0) {
        out.Text(Say(language, Word::Column));
        out.Text(Get(row.column));
        out.Raw(": ");
        if (row.text.length != 0) {
          out.Raw("&quot;");
          out.Text(Get(row.text));
          out.Raw("&quot;: ");
        }
      }
      out.Text(Get(row.reason));
      out.Raw("</text>");
      out.EndElement();
    }
  }
  out.Raw("</g>");
  out.EndElement();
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
  out_.Raw("</svg>");
  out_.EndElement();
  return out_.Flush();
}

std::unique_ptr<batch::RunListener> MakeSketch(batch::ByteSink& sink, const batch::Options& options,
                                               batch::Language language) {
  return std::make_unique<SketchWriter>(sink, batch::StyleOf(options, language));
}

}  // namespace prosta::sketch
