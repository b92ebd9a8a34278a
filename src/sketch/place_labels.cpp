// The labels of a drawing page: what they must keep off, what they belong
// to, and where each goes. The control points' and the match marks' labels go
// in first, then the points' chainages, offsets and numbers, kind by kind,
// along the line; a point's three go in together or it is listed.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "sketch/label_texts.h"
#include "sketch/sketch.h"
#include "sketch/style.h"

namespace prosta::sketch {

namespace {

using Side = SketchWriter::Side;

Box MarkBox(PagePoint at, Units half) {
  return Box{at.x - half, at.y - half, 2 * half, 2 * half};
}

SketchWriter::Label ToLabel(const std::optional<LabelPlacer::Placed>& placed) {
  return placed ? SketchWriter::Label{placed->box, placed->leader} : SketchWriter::Label{};
}

// The box a point's mark keeps others off: its circle's, or its square's on the line.
Box OwnMark(const SketchWriter::StoredPoint& point, PagePoint at) {
  return MarkBox(at, point.side == Side::On ? kSquareHalf : kMarkRadius);
}

bool Placed(const SketchWriter::Label& label) {
  return label.box.width != 0;
}

// The places beside the anchor first, and only where none of them is free
// those set apart: most labels find room beside, and their places set apart
// need not be made.
SketchWriter::Label PlaceBesideFirst(LabelPlacer& placer, const LabelPlacer::Owner& owner,
                                     Candidates& candidates, const Wanted& wanted) {
  for (const Reach reach : {Reach::Beside, Reach::SetApart}) {
    candidates.Clear();
    Make(wanted, reach, candidates);
    if (const auto placed = placer.PlaceFirst(owner, candidates.All())) return ToLabel(placed);
  }
  return SketchWriter::Label{};
}

Wanted AroundMarkOf(PagePoint at, Units gap, Units width, Units preferX, Units preferY) {
  Wanted wanted;
  wanted.at = at;
  wanted.gap = gap;
  wanted.width = width;
  wanted.height = kLabelLine;
  wanted.preferX = preferX;
  wanted.preferY = preferY;
  return wanted;
}

// A chainage across the line: as wide as a label is high, as long as its text.
Wanted AtFootOf(PagePoint foot, Units side, Units length, Units matchHand = 0) {
  Wanted wanted;
  wanted.shape = Wanted::Shape::Foot;
  wanted.at = foot;
  wanted.width = kLabelLine;
  wanted.height = length;
  wanted.preferY = side;
  wanted.matchHand = matchHand;
  return wanted;
}

// A page's points in the order they are labelled: along the line, those
// whose labels are drawn before those that only keep their number.
template <class Visit>
void InTurn(std::vector<SketchWriter::StoredPoint>& points, const std::vector<std::size_t>& page,
            Visit visit) {
  for (const bool listed : {false, true}) {
    for (const std::size_t index : page) {
      if (points[index].listed == listed) visit(points[index]);
    }
  }
}

}  // namespace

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
  const Units lineY = line.plan.lineY;
  // The match marks and their words; where the line crosses them, their chainage belongs.
  if (page > 0) {
    const Units x = line.plan.left;
    const auto [top, bottom] = across(x);
    placer.AddSegment(top, bottom);
    placer.AddFixed(Box{x - kUnit, drawing.y + drawing.height - kLabelLine - kUnit, 2 * kUnit + TextWidth(30),
                        kLabelLine});
    placer.AddAnchor(AnchorKind::Foot, PointBox(PagePoint{x, lineY}));
  }
  if (page + 1 < line.plan.pages) {
    const Units x = line.plan.left + OnPaper(stop - start, scale);
    const auto [top, bottom] = across(x);
    placer.AddSegment(top, bottom);
    placer.AddFixed(Box{x - kUnit - TextWidth(30), drawing.y + drawing.height - kLabelLine - kUnit,
                        2 * kUnit + TextWidth(30), kLabelLine});
    placer.AddAnchor(AnchorKind::Foot, PointBox(PagePoint{x, lineY}));
  }
  // The line and its extensions, clipped to the page.
  const std::int64_t first = std::max(line.extent.first, start);
  const std::int64_t last = page + 1 < line.plan.pages ? std::min(line.extent.last, stop) : line.extent.last;
  if (first < last)
    placer.AddSegment(Map(line, page, LinePoint{first, 0}), Map(line, page, LinePoint{last, 0}));
  const std::int64_t length = line.frame.Length();
  for (const std::int64_t end : {std::int64_t{0}, length}) {
    if (PageOf(line, end) != page) continue;
    const PagePoint at = Map(line, page, LinePoint{end, 0});
    placer.AddMark(MarkBox(at, kTriangleHalf));
    placer.AddAnchor(AnchorKind::Mark, PointBox(at));
    placer.AddAnchor(AnchorKind::Foot, PointBox(at));
  }
  FindOffsetStretches(line, page);
  for (const std::size_t index : pagePoints_) {
    const StoredPoint& point = points_[index];
    const PagePoint at = Map(line, page, point.local);
    const PagePoint foot{at.x, lineY};
    placer.AddMark(OwnMark(point, at));
    placer.AddAnchor(AnchorKind::Mark, PointBox(at));
    placer.AddAnchor(AnchorKind::Foot, PointBox(foot));
    if (point.side != Side::On) {
      placer.AddSegment(foot, at);
      placer.AddAnchor(AnchorKind::Offset, SpanBox(PagePoint{at.x, point.offsetInner}, at));
    }
  }
  AddControls(line, page);
  PlaceFixedLabels(line, page, placer);
  PlacePointLabels(line, page, placer);
  PlaceControlValues(line, page, placer);
}

// The page's points, in pagePoints_ in the order they are labelled: along
// the line, then as given. Points on one offset line (a building's corners
// square to the line, say) share it, and each point's offset is written
// beside its own stretch of it, from the point before it outwards.
void SketchWriter::FindOffsetStretches(const StoredLine& line, std::int64_t page) {
  pagePoints_.clear();
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    if (PageOf(line, points_[i].local.along) == page) pagePoints_.push_back(i);
  }
  const Units lineY = line.plan.lineY;
  const auto place = [&](std::size_t index) { return Map(line, page, points_[index].local); };
  const auto distance = [&](PagePoint at) { return at.y < lineY ? lineY - at.y : at.y - lineY; };
  std::sort(pagePoints_.begin(), pagePoints_.end(), [&](std::size_t left, std::size_t right) {
    const PagePoint a = place(left);
    const PagePoint b = place(right);
    if (a.x != b.x) return a.x < b.x;
    if (points_[left].side != points_[right].side) return points_[left].side < points_[right].side;
    if (distance(a) != distance(b)) return distance(a) < distance(b);
    return left < right;
  });
  for (std::size_t i = 0; i < pagePoints_.size(); ++i) {
    StoredPoint& point = points_[pagePoints_[i]];
    point.offsetInner = lineY;
    if (i == 0) continue;
    const StoredPoint& before = points_[pagePoints_[i - 1]];
    const PagePoint beforeAt = place(pagePoints_[i - 1]);
    if (before.side == point.side && point.side != Side::On && beforeAt.x == place(pagePoints_[i]).x) {
      point.offsetInner = beforeAt.y;
    }
  }
  std::sort(pagePoints_.begin(), pagePoints_.end(), [&](std::size_t left, std::size_t right) {
    const std::int64_t a = points_[left].local.along;
    const std::int64_t b = points_[right].local.along;
    return a != b ? a < b : left < right;
  });
}

// A's name before it, B's after it and B's chainage over it, and the
// chainage at each match mark, on the page's side of it.
void SketchWriter::PlaceFixedLabels(StoredLine& line, std::int64_t page, LabelPlacer& placer) {
  const std::int64_t length = line.frame.Length();
  const auto mark = [&](std::int64_t along, std::size_t name, Units preferX) {
    const PagePoint at = Map(line, page, LinePoint{along, 0});
    return PlaceBesideFirst(
        placer, LabelPlacer::Owner{AnchorKind::Mark, PointBox(at), at, MarkBox(at, kTriangleHalf)},
        candidates_, AroundMarkOf(at, kLabelGap, TextWidth(name + 2), preferX, 0));
  };
  if (PageOf(line, 0) == page) line.labelA = mark(0, line.nameA.length, -1);
  if (PageOf(line, length) == page) {
    line.labelB = mark(length, line.nameB.length, 1);
    const PointTexts end(EndChainage(line), 0, style_);
    const PagePoint atB = Map(line, page, LinePoint{length, 0});
    line.chainageB = PlaceBesideFirst(
        placer, LabelPlacer::Owner{AnchorKind::Foot, PointBox(atB), atB, MarkBox(atB, kTriangleHalf)},
        candidates_, AtFootOf(atB, -1, TextWidth(end.d.size())));
  }
  const auto match = [&](std::int64_t along, Units hand) {
    const PagePoint at{line.plan.left + OnPaper(along - WindowStart(line, page), line.plan.scale),
                       line.plan.lineY};
    const PointTexts chainage(MeasuredChainage(line, along), 0, style_);
    return PlaceBesideFirst(placer, LabelPlacer::Owner{AnchorKind::Foot, PointBox(at), at, Box{}},
                            candidates_, AtFootOf(at, -1, TextWidth(chainage.d.size()), hand));
  };
  const auto index = static_cast<std::size_t>(page);
  if (page > 0) line.matchFrom[index] = match(WindowStart(line, page), 1);
  if (page + 1 < line.plan.pages) line.matchOn[index] = match(WindowStart(line, page + 1), -1);
}

// Each kind in turn over the page, chainages first: they are the most
// bound, to their feet along the line; then the offsets beside their offset
// lines; then the numbers, which may stand anywhere about their marks. A
// point's labels go in together. Where some points came short of one, the
// page is laid out again with every other one of them, along the line, left
// to the list (its chainage and offset not drawn, its number drawn where it
// finds room): the room one of a crowd leaves is often all the rest need; or,
// where more than half came short, too crowded for that, with all of them
// listed, once. A few times at most; after the last, a point still short of
// a label is listed, and the labels it did get are not drawn.
void SketchWriter::PlacePointLabels(StoredLine& line, std::int64_t page, LabelPlacer& placer) {
  constexpr int kAttempts = 4;
  const auto complete = [](const StoredPoint& point) {
    return point.listed ||
           (Placed(point.numberLabel) && (point.chainageShared || Placed(point.chainageLabel)) &&
            (point.side == Side::On || Placed(point.offsetLabel)));
  };
  for (const std::size_t index : pagePoints_) points_[index].listed = false;
  bool last = false;
  for (int attempt = 1;; ++attempt) {
    placer.Begin();
    PlaceChainages(line, page, placer);
    PlaceOffsets(line, page, placer);
    PlaceNumbers(line, page, placer);
    last = last || attempt == kAttempts;
    const auto shortOf = std::count_if(pagePoints_.begin(), pagePoints_.end(),
                                       [&](std::size_t index) { return !complete(points_[index]); });
    if (shortOf == 0) break;
    const bool crowded = 2 * static_cast<std::size_t>(shortOf) > pagePoints_.size();
    bool other = true;
    for (const std::size_t index : pagePoints_) {
      StoredPoint& point = points_[index];
      if (complete(point)) continue;
      if (last || crowded || other) point.listed = true;
      other = !other;
      if (last) {
        point.chainageLabel = point.offsetLabel = Label{};
        point.chainageShared = false;
      }
    }
    if (last) break;
    last = crowded;
    placer.Undo();
  }
  KeepSharedChainages(line, page);
  for (const std::size_t index : pagePoints_) {
    if (points_[index].listed) ++line.listed;
  }
}

// A point whose chainage is the one written for the point before it at the
// same foot is listed with that point, when the last attempt listed it.
void SketchWriter::KeepSharedChainages(const StoredLine& line, std::int64_t page) {
  const std::int64_t length = line.frame.Length();
  const bool endWritten = PageOf(line, length) == page && Placed(line.chainageB);
  const Units endX = Map(line, page, LinePoint{length, 0}).x;
  bool written = false;
  Units writtenX = 0;
  for (const std::size_t index : pagePoints_) {
    StoredPoint& point = points_[index];
    if (point.listed) continue;
    const Units x = Map(line, page, point.local).x;
    if (!point.chainageShared) {
      written = true;
      writtenX = x;
    } else if (!(written && x == writtenX) && !(endWritten && x == endX)) {
      point.listed = true;
      point.chainageShared = false;
      point.offsetLabel = Label{};
    }
  }
}

// The chainages are written on one side of the line, as a field sketch has
// them: the side with fewer offsets on the page, above where they are as
// many; a point whose offset is on that side has its chainage beside its
// offset line.
void SketchWriter::PlaceChainages(const StoredLine& line, std::int64_t page, LabelPlacer& placer) {
  const auto lefts = std::count_if(pagePoints_.begin(), pagePoints_.end(),
                                   [&](std::size_t index) { return points_[index].side == Side::Left; });
  const auto rights = std::count_if(pagePoints_.begin(), pagePoints_.end(),
                                    [&](std::size_t index) { return points_[index].side == Side::Right; });
  const Units side = lefts > rights ? 1 : -1;
  const Units lineY = line.plan.lineY;
  const std::int64_t length = line.frame.Length();
  // A chainage already written at the same foot is not written again.
  const PointTexts end(EndChainage(line), 0, style_);
  const bool endWritten = PageOf(line, length) == page && Placed(line.chainageB);
  const Units endX = Map(line, page, LinePoint{length, 0}).x;
  text::NumberBuffer lastText{};
  std::string_view last;
  Units lastX = 0;
  InTurn(points_, pagePoints_, [&](StoredPoint& point) {
    point.chainageLabel = Label{};
    point.chainageShared = false;
    if (point.listed) return;
    const PagePoint foot{Map(line, page, point.local).x, lineY};
    const PointTexts texts(point.d, point.h, style_);
    point.chainageShared = (!last.empty() && foot.x == lastX && texts.d == last) ||
                           (endWritten && foot.x == endX && texts.d == end.d);
    if (point.chainageShared) return;
    point.chainageLabel = PlaceBesideFirst(
        placer, LabelPlacer::Owner{AnchorKind::Foot, PointBox(foot), foot, OwnMark(point, foot)}, candidates_,
        AtFootOf(foot, side, TextWidth(texts.d.size())));
    if (!Placed(point.chainageLabel)) return;
    std::copy(texts.d.begin(), texts.d.end(), std::begin(lastText));
    last = std::string_view(lastText, texts.d.size());
    lastX = foot.x;
  });
}

void SketchWriter::PlaceOffsets(const StoredLine& line, std::int64_t page, LabelPlacer& placer) {
  InTurn(points_, pagePoints_, [&](StoredPoint& point) {
    point.offsetLabel = Label{};
    if (point.listed || point.side == Side::On) return;
    const PagePoint at = Map(line, page, point.local);
    const PagePoint inner{at.x, point.offsetInner};
    const PointTexts texts(point.d, point.h, style_);
    const PagePoint middle{at.x, (inner.y + at.y) / 2};
    Wanted wanted;
    wanted.shape = Wanted::Shape::Offset;
    wanted.at = at;
    wanted.inner = inner;
    wanted.width = kLabelLine;
    wanted.height = TextWidth(texts.Length().size());
    wanted.lineY = line.plan.lineY;
    point.offsetLabel = PlaceBesideFirst(
        placer, LabelPlacer::Owner{AnchorKind::Offset, SpanBox(inner, at), middle, OwnMark(point, at)},
        candidates_, wanted);
  });
}

// A number below its point, or above it for a left offset: away from the line.
void SketchWriter::PlaceNumbers(const StoredLine& line, std::int64_t page, LabelPlacer& placer) {
  InTurn(points_, pagePoints_, [&](StoredPoint& point) {
    const PagePoint at = Map(line, page, point.local);
    point.numberLabel = PlaceBesideFirst(
        placer, LabelPlacer::Owner{AnchorKind::Mark, PointBox(at), at, OwnMark(point, at)}, candidates_,
        AroundMarkOf(at, kMarkGap, TextWidth(DisplayLength(Get(point.number))), 0,
                     point.side == Side::Left ? -1 : 1));
  });
}

}  // namespace prosta::sketch
