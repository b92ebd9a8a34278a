#include "sketch/sketch.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "batch/controls_check.h"
#include "batch/file_system.h"
#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "sketch/label_texts.h"
#include "sketch/style.h"

namespace prosta::sketch {

// SVG is the fallback: a name that NamesHtml turns down is not refused.
SketchForm FormOf(std::string_view fileName) {
  return batch::NamesHtml(fileName) ? SketchForm::Html : SketchForm::Svg;
}

// The sink must stay alive until Finish returns, since the pages are written there and not as the
// records arrive.
SketchWriter::SketchWriter(batch::ByteSink& sink, const batch::Options& options, batch::Language language)
    : out_(sink),
      style_(batch::StyleOf(options, language)),
      page_(GeometryOf(options.paper)),
      paper_(options.paper),
      givenScale_(options.sketchScale),
      form_(FormOf(options.sketch)),
      job_(options.job) {}

// Texts share one string and are referred to by offset and length, so a reference stays good when
// the string grows and moves. Offsets are 32 bits wide: a text that would take the string past
// that range is stored as empty instead of wrapping round.
SketchWriter::TextRef SketchWriter::Keep(std::string_view text, std::size_t limit) {
  const std::string_view kept = CutToLength(text, limit);
  if (texts_.size() > std::numeric_limits<std::uint32_t>::max() - kept.size()) return TextRef{};
  const TextRef ref{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(kept.size())};
  texts_.append(kept);
  return ref;
}

// The view points into texts_, so it must not be held across a call to Keep, which may move the
// string.
std::string_view SketchWriter::Get(TextRef ref) const {
  return std::string_view(texts_).substr(ref.offset, ref.length);
}

batch::Flow SketchWriter::OnLine(const batch::LineRecord& line) {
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
  return batch::FlowAfter(out_.Failed());
}

batch::Flow SketchWriter::OnPoint(const batch::PointRecord& point) {
  if (lines_.empty()) return batch::FlowAfter(out_.Failed());
  StoredPoint& stored = points_.emplace_back();
  stored.d = point.d;
  stored.h = point.h;
  stored.number = Keep(point.number, kNumberLimit);
  stored.at = ToWorld(point.X, point.Y);
  ++lines_.back().pointCount;
  return batch::FlowAfter(out_.Failed());
}

batch::Flow SketchWriter::OnRejected(const batch::RejectedRecord& row) {
  // A row without a computed line has no page to be listed on.
  if (lines_.empty() || !row.onLine) return batch::FlowAfter(out_.Failed());
  rejected_.push_back(StoredRejected{row.place.line, Keep(row.number, kNumberLimit),
                                     Keep(row.column, kNumberLimit), Keep(row.text, kCellTextLimit),
                                     Keep(row.reason, kFileLimit)});
  ++lines_.back().rejectedCount;
  return batch::FlowAfter(out_.Failed());
}

batch::Flow SketchWriter::OnControl(const batch::ControlResult& control) {
  // One not judged has no two points to draw between; the form lists it.
  if (control.state != batch::ControlResult::State::Judged) return batch::FlowAfter(out_.Failed());
  const batch::ControlRecord& record = control.control;
  controls_.push_back(StoredControl{ToWorld(control.fromPoint.X, control.fromPoint.Y),
                                    ToWorld(control.toPoint.X, control.toPoint.Y), record.measured,
                                    control.Beyond(), Keep(record.from, kNumberLimit),
                                    record.onLine ? TextRef{} : Keep(record.to, kNumberLimit)});
  return batch::FlowAfter(out_.Failed());
}

// --- layout -----------------------------------------------------------------

namespace {

// Nearly every measurement written: at most one in fifty of a line's points
// listed, before a larger scale is tried for the labels.
std::size_t ListedAllowed(std::size_t points) {
  return points / 50;
}

}  // namespace

double SketchWriter::EndChainage(const StoredLine& line) const {
  // The inverse's chainages are on the computed length; the forward's on L.
  const batch::LineRecord& record = line.record;
  return style_.operation->chainagesOnComputedLength || !record.hasMeasuredLength
             ? record.check.ComputedLength
             : record.line.MeasuredLength;
}

// A place on the drawn line as the chainages are written: the frame's
// micrometres along d_AB in proportion to B's chainage, in metres, in the
// software arithmetic.
double SketchWriter::MeasuredChainage(const StoredLine& line, std::int64_t along) const {
  const numeric::Rounded scaled =
      numeric::Multiply(numeric::FromInteger(along), numeric::FromDouble(EndChainage(line)));
  const numeric::Rounded metres = numeric::Divide(scaled.value, numeric::FromInteger(line.frame.Length()));
  return numeric::ToDoubleValue(numeric::ToDouble(metres.value));
}

// Page 0 starts at the plan's start and page n at break n - 1. One past the last page gives the
// extent's end, so WindowStart(line, page + 1) serves as the end of any page.
std::int64_t SketchWriter::WindowStart(const StoredLine& line, std::int64_t page) {
  if (page <= 0) return line.plan.from;
  const auto index = static_cast<std::size_t>(page - 1);
  return index < line.breaks.size() ? line.breaks[index] : line.extent.last;
}

// Counts the breaks at or before the position, which relies on their ascending order. With breaks
// at 500 and 900, 499 is on page 0 and 500 on page 1, so a foot exactly on a break belongs to one
// page, the later.
std::int64_t SketchWriter::PageOf(const StoredLine& line, std::int64_t along) {
  std::int64_t page = 0;
  for (const std::int64_t start : line.breaks) {
    if (along < start) break;
    ++page;
  }
  return page;
}

// A long line breaks in the widest gap between feet in the last quarter of
// each page's reach, so that no point sits against the match mark and each
// page holds as much of the line as it can; where that gap is too narrow for
// a chainage either side of the mark, in the widest of the last half.
void SketchWriter::BreakIntoPages(StoredLine& line) {
  line.breaks.clear();
  if (line.plan.pages <= 1) return;
  std::vector<std::int64_t> feet{0, line.frame.Length()};
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    feet.push_back(points_[i].local.along);
  }
  std::sort(feet.begin(), feet.end());
  const std::int64_t reach = line.plan.perPage;
  const std::int64_t roomy = kBreakRoom * 10 * line.plan.scale;
  // The middle of the widest gap between the feet in [low, high], the range's
  // ends counting as feet; of equal gaps, the last.
  const auto widest = [&feet](std::int64_t low, std::int64_t high) {
    std::int64_t before = low;
    std::int64_t best = high;
    std::int64_t width = -1;
    const auto consider = [&](std::int64_t next) {
      if (next - before >= width) {
        width = next - before;
        best = before + (next - before) / 2;
      }
      before = next;
    };
    for (auto foot = std::upper_bound(feet.begin(), feet.end(), low); foot != feet.end() && *foot < high;
         ++foot) {
      consider(*foot);
    }
    consider(high);
    return std::pair{best, width};
  };
  std::int64_t start = line.extent.first;
  while (line.extent.last - start > reach) {
    auto [at, width] = widest(start + reach * 3 / 4, start + reach);
    if (width < roomy) at = widest(start + reach / 2, start + reach).first;
    line.breaks.push_back(at);
    start = at;
  }
  line.plan.pages = static_cast<std::int64_t>(line.breaks.size()) + 1;
}

// Positive across is to the right of the line and down the page. At 1:500 one paper unit is 5000
// micrometres, so a foot 12 m past the window's start lands 2400 units, or 24 mm, right of
// plan.left. Nothing is clipped: a position from another page maps outside this one.
PagePoint SketchWriter::Map(const StoredLine& line, std::int64_t page, LinePoint at) {
  return PagePoint{line.plan.left + OnPaper(at.along - WindowStart(line, page), line.plan.scale),
                   line.plan.lineY + OnPaper(at.across, line.plan.scale)};
}

Units SketchWriter::ListedWidth(const StoredPoint& point) const {
  const PointTexts offsets(point.d, point.h, style_);
  std::size_t characters = DisplayLength(Get(point.number)) + 2 + offsets.d.size();
  if (point.side != Side::On) characters += 2 + offsets.h.size();
  return TextWidth(characters);
}

// The scale PlanLine chooses for the line, or, when its labels find no room
// there, the next larger of the usual series at which (nearly) all of them
// are written, the line going on over more pages; where none is, the one
// that lists the fewest, each larger one taken only for a tenth fewer.
void SketchWriter::LayOut(StoredLine& line) {
  const batch::LineRecord& record = line.record;
  line.frame = LineFrame(ToWorld(record.line.XA, record.line.YA), ToWorld(record.line.XB, record.line.YB));
  const std::int64_t length = line.frame.Length();
  LineExtent extent{0, length, 0, 0};
  const double end = EndChainage(line);
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    StoredPoint& point = points_[i];
    point.local = line.frame.Locate(point.at);
    // An offset that the point list writes as zero is drawn and written as none.
    const PointTexts written(point.d, point.h, style_);
    const bool zero = written.h.find_first_not_of("-0.,") == std::string_view::npos;
    point.side = zero || numeric::IsZero(point.h) ? Side::On : point.h > 0 ? Side::Right : Side::Left;
    point.beyondA = point.d < 0;
    point.beyondB = point.d > end;
    extent.first = std::min(extent.first, point.local.along);
    extent.last = std::max(extent.last, point.local.along);
    extent.left = std::min(extent.left, point.local.across);
    extent.right = std::max(extent.right, point.local.across);
  }
  line.extent = extent;
  line.plan = PlanLine(page_, extent, givenScale_);
  LayOutAt(line);
  const std::size_t allowed = ListedAllowed(line.pointCount);
  if (givenScale_ > 0 || line.listed <= allowed) return;
  // The best layout so far is kept, the line and its points, so that it
  // need not be made again when no larger scale does better.
  const auto points = points_.begin() + static_cast<std::ptrdiff_t>(line.firstPoint);
  const auto keep = [&] {
    keptLine_ = line;
    keptPoints_.assign(points, points + static_cast<std::ptrdiff_t>(line.pointCount));
  };
  keep();
  std::size_t fewest = line.listed;
  bool kept = true;  // the kept one is the last laid out
  const std::int64_t chosen = line.plan.scale;
  for (auto larger = std::rbegin(kUsualScales); larger != std::rend(kUsualScales); ++larger) {
    if (*larger >= chosen) continue;
    const std::optional<LinePlan> plan = PlanLineAt(page_, extent, *larger);
    if (!plan) continue;
    line.plan = *plan;
    LayOutAt(line);
    kept = false;
    // More pages for a tenth fewer listed at least: a crowd that no scale
    // holds stays on the fewer pages.
    if (line.listed <= allowed || 10 * line.listed <= 9 * fewest) {
      fewest = line.listed;
      if (line.listed <= allowed) return;
      keep();
      kept = true;
    }
  }
  if (!kept) {
    line = keptLine_;
    std::copy(keptPoints_.begin(), keptPoints_.end(), points);
  }
}

// The pages of the line at its plan's scale, their labels, and the pages
// that list what found no room.
void SketchWriter::LayOutAt(StoredLine& line) {
  BreakIntoPages(line);
  line.listed = 0;
  line.controls.clear();
  const auto pages = static_cast<std::size_t>(line.plan.pages);
  line.matchFrom.assign(pages, Label{});
  line.matchOn.assign(pages, Label{});
  for (std::int64_t page = 0; page < line.plan.pages; ++page) PlacePage(line, page);

  line.listPages = 0;
  if (line.listed > 0) {
    // The listed labels share columns as wide as the widest of them.
    Units widest = 0;
    for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
      if (points_[i].listed) widest = std::max(widest, ListedWidth(points_[i]));
    }
    line.listPitch = std::min(widest + 400, page_.drawing.width);
    line.listColumns = std::max<std::int64_t>(1, page_.drawing.width / line.listPitch);
    line.listRows = std::max<std::int64_t>(1, (page_.drawing.height - 2 * kRowPitch) / kRowPitch);
    const std::int64_t perPage = line.listColumns * line.listRows;
    line.listPages = (static_cast<std::int64_t>(line.listed) + perPage - 1) / perPage;
  }
}

// All lines are laid out before anything is written, because page numbers run through the whole
// document and the total is known only at the end. A line of 3 drawing pages and 1 list page
// followed by one of 2 pages start at 1 and 5, with 6 in all. The result is that of the final
// Flush.
bool SketchWriter::Finish() {
  std::int64_t next = 1;
  for (StoredLine& line : lines_) {
    LayOut(line);
    line.firstPage = next;
    next += line.plan.pages + line.listPages;
  }
  pageCount_ = next - 1;
  WriteDocumentStart();
  for (const StoredLine& line : lines_) {
    for (std::int64_t page = 0; page < line.plan.pages; ++page) WriteDrawingPage(line, page);
    for (std::int64_t page = 0; page < line.listPages; ++page) WriteListPage(line, page);
  }
  WriteDocumentEnd();
  return out_.Flush();
}

std::unique_ptr<batch::RunListener> MakeSketch(batch::ByteSink& sink, const batch::Options& options,
                                               batch::Language language) {
  return std::make_unique<SketchWriter>(sink, options, language);
}

}  // namespace prosta::sketch
