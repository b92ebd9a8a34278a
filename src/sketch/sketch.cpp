/*
 * Collects the records of a run and, once the run is over, lays out and writes a to-scale drawing
 * of each line with its points. OnLine opens a line, and the points and rejected rows that follow
 * are appended to flat lists in which a line remembers its first index and its count. Finish then
 * calls LayOut on the stored lines: points are put in the line's own frame, PlanLine gives a
 * scale, BreakIntoPages cuts a long line, and PlacePage finds room for labels page by page. Labels
 * that do not fit are counted for list pages. Writing starts after the last line is laid out.
 */
#include "sketch/sketch.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "batch/file_system.h"
#include "numeric/double_bits.h"
#include "sketch/style.h"
#include "text/plain_number.h"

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

void SketchWriter::OnLine(const batch::LineRecord& line) {
  StoredLine& stored = lines_.emplace_back();
  stored.record = line;
  stored.file = Keep(line.first.file, kFileLimit);
  stored.nameA = Keep(line.nameA, kNumberLimit);
  stored.nameB = Keep(line.nameB, kNumberLimit);
  // The record's own text fields are emptied because the kept copies stand in for them; read file
  // and names through Get.
  stored.record.first.file = {};
  stored.record.nameA = {};
  stored.record.nameB = {};
  // Points and rejected rows are appended to the latest line, so a line's own form one unbroken
  // run from these indices. Sorting or erasing in either list would break that for every line.
  stored.firstPoint = points_.size();
  stored.firstRejected = rejected_.size();
}

// A point that comes before any line is dropped. The double values d and h are kept for the
// written figures, while the position becomes whole micrometres for the drawing.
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
  // A row without a computed line has no page to be listed on.
  if (lines_.empty() || !row.onLine) return;
  rejected_.push_back(StoredRejected{row.place.line, Keep(row.number, kNumberLimit),
                                     Keep(row.column, kNumberLimit), Keep(row.text, kCellTextLimit),
                                     Keep(row.reason, kFileLimit)});
  ++lines_.back().rejectedCount;
}

// --- layout -----------------------------------------------------------------

namespace {

using Side = SketchWriter::Side;

// The chainage and offset as the point list writes them.
struct OffsetText {
  text::NumberBuffer chainage{};
  text::NumberBuffer offset{};
  std::string_view d, h;
  // Both views are used together with the buffers beside them, so the object must outlive its
  // views, and copying it would leave the copy's views on the first one's buffers.
  OffsetText(double dValue, double hValue, const batch::ResultStyle& style) {
    d = text::FormatNumber(dValue, style.decimals, style.mark, chainage);
    h = text::FormatNumber(hValue, style.decimals, style.mark, offset);
  }
};

Box MarkBox(PagePoint at, Units half) {
  return Box{at.x - half, at.y - half, 2 * half, 2 * half};
}

// A failed placement becomes an empty Label, whose zero box width is what PlacePage tests for.
SketchWriter::Label ToLabel(const std::optional<LabelPlacer::Placed>& placed) {
  return placed ? SketchWriter::Label{placed->box, placed->leader} : SketchWriter::Label{};
}

}  // namespace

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

// A long line breaks in the widest gap between feet in the last half of
// each page's reach, so that no point sits against the match mark.
void SketchWriter::BreakIntoPages(StoredLine& line) {
  line.breaks.clear();
  if (line.plan.pages <= 1) return;
  // A and B count as feet too, so that a break keeps away from the control points as well.
  std::vector<std::int64_t> feet{0, line.frame.Length()};
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    feet.push_back(points_[i].local.along);
  }
  std::sort(feet.begin(), feet.end());
  const std::int64_t reach = line.plan.perPage;
  std::int64_t start = line.extent.first;
  while (line.extent.last - start > reach) {
    // A break is at least half a reach past the start, which ensures that the loop ends. With
    // start 0, reach 1000 and feet at 600 and 900, the gaps are 100, 300 and 100, so the break
    // falls at 750. With no foot in the range it is 750 as well, the middle of 500 to 1000.
    const std::int64_t low = start + reach / 2;
    const std::int64_t high = start + reach;
    // The gaps between the feet in [low, high], the range's ends counting as feet.
    std::int64_t before = low;
    std::int64_t best = high;
    std::int64_t widest = -1;
    // Works on neighbours, so the feet must come in ascending order; `before` carries the last one
    // seen.
    const auto consider = [&](std::int64_t next) {
      if (next - before >= widest) {  // of equal gaps, the last: pages as full as they can be
        widest = next - before;
        best = before + (next - before) / 2;
      }
      before = next;
    };
    for (const std::int64_t foot : feet) {
      if (foot > low && foot < high) consider(foot);
    }
    consider(high);
    line.breaks.push_back(best);
    start = best;
  }
  // Replaces the plan's estimate, which assumed full pages; pages cut short at a gap can make the
  // count larger.
  line.plan.pages = static_cast<std::int64_t>(line.breaks.size()) + 1;
}

// Positive across is to the right of the line and down the page. At 1:500 one paper unit is 5000
// micrometres, so a foot 12 m past the window's start lands 2400 units, or 24 mm, right of
// plan.left. Nothing is clipped: a position from another page maps outside this one.
PagePoint SketchWriter::Map(const StoredLine& line, std::int64_t page, LinePoint at) {
  return PagePoint{line.plan.left + OnPaper(at.along - WindowStart(line, page), line.plan.scale),
                   line.plan.lineY + OnPaper(at.across, line.plan.scale)};
}

// Needs point.side, which LayOut sets first: a point on the line is listed without an offset.
Units SketchWriter::ListedWidth(const StoredPoint& point) const {
  const OffsetText offsets(point.d, point.h, style_);
  std::size_t characters = DisplayLength(Get(point.number)) + 2 + offsets.d.size();
  if (point.side != Side::On) characters += 2 + offsets.h.size();
  return TextWidth(characters);
}

void SketchWriter::LayOut(StoredLine& line) {
  const batch::LineRecord& record = line.record;
  line.frame = LineFrame(ToWorld(record.line.XA, record.line.YA), ToWorld(record.line.XB, record.line.YB));
  const std::int64_t length = line.frame.Length();
  // Starting from the line itself with zero offsets keeps left <= 0 and right >= 0, as LineExtent
  // requires, even when a line has no points.
  LineExtent extent{0, length, 0, 0};
  // The inverse's chainages are on the computed length; the forward's on L.
  const double end =
      style_.inverse || !record.hasMeasuredLength ? record.check.ComputedLength : record.line.MeasuredLength;
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    StoredPoint& point = points_[i];
    point.local = line.frame.Locate(point.at);
    // An offset that the point list writes as zero is drawn and written as none.
    const OffsetText written(point.d, point.h, style_);
    // Looks at the written text, so -0.004 at two decimals counts as zero with either decimal mark
    // and with or without its minus.
    const bool zero = written.h.find_first_not_of("-0.,") == std::string_view::npos;
    point.side = zero || numeric::IsZero(point.h) ? Side::On : point.h > 0 ? Side::Right : Side::Left;
    point.beyondA = point.d < 0;
    // Compared as chainages, not by local.along: with a measured length of 100.02 and a computed
    // one of 100.00, a forward chainage of 100.01 is still before B.
    point.beyondB = point.d > end;
    extent.first = std::min(extent.first, point.local.along);
    extent.last = std::max(extent.last, point.local.along);
    extent.left = std::min(extent.left, point.local.across);
    extent.right = std::max(extent.right, point.local.across);
  }
  line.extent = extent;
  line.plan = PlanLine(page_, extent, givenScale_);
  BreakIntoPages(line);
  // Reset before the pages are placed, since PlacePage adds to it; the breaks must be settled by
  // then too.
  line.listed = 0;
  for (std::int64_t page = 0; page < line.plan.pages; ++page) PlacePage(line, page);

  line.listPages = 0;
  if (line.listed > 0) {
    // The listed labels share columns as wide as the widest of them.
    Units widest = 0;
    for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
      if (points_[i].listed) widest = std::max(widest, ListedWidth(points_[i]));
    }
    // Capped at the drawing's width so that one column remains. On A4 the drawing is 27700 wide,
    // so a widest label of 5600 gives a pitch of 6000 and 4 columns.
    line.listPitch = std::min(widest + 400, page_.drawing.width);
    line.listColumns = std::max<std::int64_t>(1, page_.drawing.width / line.listPitch);
    line.listRows = std::max<std::int64_t>(1, (page_.drawing.height - 2 * kRowPitch) / kRowPitch);
    const std::int64_t perPage = line.listColumns * line.listRows;
    // Rounded up: at 80 labels a page, 80 take one page and 81 take two. The lower bounds of one
    // column and one row keep the divisor above zero.
    line.listPages = (static_cast<std::int64_t>(line.listed) + perPage - 1) / perPage;
  }
}

// Labels of one drawing page: the control points' first, then each point's
// number, chainage and offset together, in the order of the input.
void SketchWriter::PlacePage(StoredLine& line, std::int64_t page) {
  const Box& drawing = page_.drawing;
  LabelPlacer placer(
      Box{drawing.x + kUnit / 2, drawing.y + kUnit / 2, drawing.width - kUnit, drawing.height - kUnit});
  const std::int64_t scale = line.plan.scale;
  const std::int64_t start = WindowStart(line, page);
  const std::int64_t stop = WindowStart(line, page + 1);
  const auto across = [&drawing](Units x) {
    return std::pair{PagePoint{x, drawing.y}, PagePoint{x, drawing.y + drawing.height}};
  };
  // The match marks and their words.
  if (page > 0) {
    const Units x = line.plan.left;
    const auto [top, bottom] = across(x);
    placer.AddSegment(top, bottom);
    // Keeps the bottom of the match mark free for 30 characters to its right; the mark at the
    // page's other end keeps them to its left.
    placer.AddFixed(Box{x - kUnit, drawing.y + drawing.height - kLabelLine - kUnit, 2 * kUnit + TextWidth(30),
                        kLabelLine});
  }
  if (page + 1 < line.plan.pages) {
    const Units x = line.plan.left + OnPaper(stop - start, scale);
    const auto [top, bottom] = across(x);
    placer.AddSegment(top, bottom);
    placer.AddFixed(Box{x - kUnit - TextWidth(30), drawing.y + drawing.height - kLabelLine - kUnit,
                        2 * kUnit + TextWidth(30), kLabelLine});
  }
  // The line and its extensions, clipped to the page.
  const std::int64_t first = std::max(line.extent.first, start);
  const std::int64_t last = page + 1 < line.plan.pages ? std::min(line.extent.last, stop) : line.extent.last;
  if (first < last)
    placer.AddSegment(Map(line, page, LinePoint{first, 0}), Map(line, page, LinePoint{last, 0}));
  const std::int64_t length = line.frame.Length();
  // A need not be on page 0, because points before it can fill that page; B likewise need not be
  // on the last.
  const bool hasA = PageOf(line, 0) == page;
  const bool hasB = PageOf(line, length) == page;
  const PagePoint pageA = Map(line, page, LinePoint{0, 0});
  const PagePoint pageB = Map(line, page, LinePoint{length, 0});
  if (hasA) placer.AddMark(MarkBox(pageA, kTriangleHalf));
  if (hasB) placer.AddMark(MarkBox(pageB, kTriangleHalf));
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    // The foot decides the page, so a point, its offset line and its labels stay together on one
    // page.
    if (PageOf(line, point.local.along) != page) continue;
    const PagePoint at = Map(line, page, point.local);
    const PagePoint foot = Map(line, page, LinePoint{point.local.along, 0});
    if (point.side != Side::On) placer.AddSegment(foot, at);
    placer.AddMark(MarkBox(at, point.side == Side::On ? kSquareHalf : kMarkRadius));
  }

  // A's name before it, B's after it and its length above it.
  const OffsetText lengthText(style_.inverse || !line.record.hasMeasuredLength
                                  ? line.record.check.ComputedLength
                                  : line.record.line.MeasuredLength,
                              0, style_);
  if (hasA) line.labelA = ToLabel(placer.Place(pageA, TextWidth(line.nameA.length + 2), kLabelLine, -1, 0));
  if (hasB) {
    line.labelB = ToLabel(placer.Place(pageB, TextWidth(line.nameB.length + 2), kLabelLine, 1, 0));
    // Width and height change places here: the figures run up the page, as the chainages and
    // offsets of the points do.
    line.chainageB = ToLabel(placer.Place(pageB, kLabelLine, TextWidth(lengthText.d.size()), 0, -1));
  }

  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    StoredPoint& point = points_[i];
    if (PageOf(line, point.local.along) != page) continue;
    const PagePoint at = Map(line, page, point.local);
    const PagePoint foot = Map(line, page, LinePoint{point.local.along, 0});
    const OffsetText offsets(point.d, point.h, style_);
    // Right offsets are drawn below the line: their number below the point,
    // their chainage above the line; left ones the other way; a point on the
    // line has its number below and its chainage above.
    const Units away = point.side == Side::Left ? -1 : 1;
    // Opens a group of up to three labels, so that a failure of one can give back the room taken
    // by the others.
    placer.Begin();
    point.numberLabel =
        ToLabel(placer.Place(at, TextWidth(DisplayLength(Get(point.number))), kLabelLine, 0, away));
    point.chainageLabel = ToLabel(placer.Place(foot, kLabelLine, TextWidth(offsets.d.size()), 0, -away));
    point.offsetLabel = Label{};
    bool placed = point.numberLabel.box.width != 0 && point.chainageLabel.box.width != 0;
    if (placed && point.side != Side::On) {
      // Beside the offset line, from the line outwards.
      point.offsetLabel = ToLabel(placer.Place(foot, kLabelLine, TextWidth(offsets.h.size()), 1, away));
      placed = point.offsetLabel.box.width != 0;
    }
    point.listed = !placed;
    if (!placed) {
      // Its chainage and offset go to the list; its number stays beside it
      // where it fits, so that the reader finds the point the list names.
      placer.Undo();
      // Undo frees the room in the placer but does not touch the point, so its labels are cleared
      // here. The number's label is overwritten by the second try.
      point.chainageLabel = point.offsetLabel = Label{};
      placer.Begin();
      point.numberLabel =
          ToLabel(placer.Place(at, TextWidth(DisplayLength(Get(point.number))), kLabelLine, 0, away));
      ++line.listed;
    }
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
