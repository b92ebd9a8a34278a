#include "sketch/layout.h"

#include <algorithm>

namespace prosta::sketch {

namespace {

constexpr Units kCell = 50;  // half a millimetre
// An exact check that would look at more items than this near one place
// gives the raster's word instead: where the drawing is that crowded, the
// labels go to the list, and the layout's cost stays that of the boxes' areas.
constexpr std::size_t kExactBudget = 256;

// What an item filed in the buckets is: the kind in the top bits, its index in its list below.
enum ItemKind : std::uint32_t { kMarkItem = 0, kLabelItem = 1, kSegmentItem = 2, kLeaderItem = 3 };
constexpr int kKindShift = 30;
constexpr std::uint32_t Item(ItemKind kind, std::size_t index) {
  return (static_cast<std::uint32_t>(kind) << kKindShift) | static_cast<std::uint32_t>(index);
}
constexpr ItemKind KindOf(std::uint32_t item) {
  return static_cast<ItemKind>(item >> kKindShift);
}
constexpr std::size_t IndexOf(std::uint32_t item) {
  return item & ((std::uint32_t{1} << kKindShift) - 1);
}

// The steps at which a segment is sampled, `apart` on its longer axis.
Units Steps(PagePoint from, PagePoint to, Units apart) {
  const Units dx = to.x - from.x;
  const Units dy = to.y - from.y;
  return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) / apart + 1;
}

PagePoint Sample(PagePoint from, PagePoint to, Units step, Units steps) {
  return PagePoint{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

// A sample's box: wide enough that the cells of two samples a quarter of a
// cell apart hold every cell the segment between them crosses.
Box AroundSample(PagePoint at) {
  return Box{at.x - kCell / 4, at.y - kCell / 4, kCell / 2, kCell / 2};
}

// A leader's first stretch lies on its anchor's mark or line.
bool NearAnchor(PagePoint anchor, PagePoint at) {
  const Units dx = at.x - anchor.x;
  const Units dy = at.y - anchor.y;
  return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) < kLabelGap;
}

bool Contains(const Box& box, PagePoint at) {
  return box.x <= at.x && at.x <= box.x + box.width && box.y <= at.y && at.y <= box.y + box.height;
}

Box Grown(const Box& box, Units by) {
  return Box{box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

bool SameBox(const Box& left, const Box& right) {
  return left.x == right.x && left.y == right.y && left.width == right.width && left.height == right.height;
}

}  // namespace

// --- the placer -------------------------------------------------------------

LabelPlacer::LabelPlacer(Box area) : area_(area), items_(area), taken_(area, kCell) {
  anchorBuckets_.reserve(kAnchorKinds);
  for (std::size_t kind = 0; kind < kAnchorKinds; ++kind) anchorBuckets_.emplace_back(area);
}

bool LabelPlacer::Inside(const Box& box) const {
  return box.x >= area_.x && box.y >= area_.y && box.x + box.width <= area_.x + area_.width &&
         box.y + box.height <= area_.y + area_.height;
}

void LabelPlacer::AddMark(const Box& box) {
  taken_.Take(box, nullptr);
  items_.File(box, Item(kMarkItem, markBoxes_.size()));
  markBoxes_.push_back(box);
}

void LabelPlacer::AddFixed(const Box& box) {
  taken_.Take(box, nullptr);
  items_.File(box, Item(kLabelItem, labelBoxes_.size()));
  labelBoxes_.push_back(box);
}

void LabelPlacer::AddSegment(PagePoint from, PagePoint to) {
  if (from.x == to.x || from.y == to.y) {
    // Along an axis, as the line, the offsets and the match marks are: the
    // samples' boxes end to end make one box.
    const Box span = SpanBox(from, to);
    taken_.Take(Box{span.x - kCell / 4, span.y - kCell / 4, span.width + kCell / 2, span.height + kCell / 2},
                nullptr);
  } else {
    const Units steps = Steps(from, to, kCell / 4);
    for (Units step = 0; step <= steps; ++step)
      taken_.Take(AroundSample(Sample(from, to, step, steps)), nullptr);
  }
  items_.File(SpanBox(from, to), Item(kSegmentItem, segments_.size()));
  segments_.push_back(Segment{from, to});
}

void LabelPlacer::AddAnchor(AnchorKind kind, const Box& shape) {
  const auto index = static_cast<std::size_t>(kind);
  anchorBuckets_[index].File(shape, static_cast<std::uint32_t>(anchors_[index].size()));
  anchors_[index].push_back(shape);
}

void LabelPlacer::Begin() {
  journal_.clear();
  labelMark_ = labelBoxes_.size();
  leaderMark_ = leaders_.size();
  itemMark_ = items_.Size();
}

void LabelPlacer::Undo() {
  taken_.Restore(journal_);
  journal_.clear();
  items_.Rollback(itemMark_);
  labelBoxes_.resize(labelMark_);
  leaders_.resize(leaderMark_);
}

// Whether the raster has a cell taken a whole cell inside the box: what
// took it meets the box, and no exact check can free it.
bool LabelPlacer::DeeplyTaken(const Box& box) const {
  const Box inner{box.x + kCell, box.y + kCell, box.width - 2 * kCell, box.height - 2 * kCell};
  return inner.width > 0 && inner.height > 0 && taken_.AnyTaken(inner);
}

// Exactly, from the items near it: boxes that only touch, which the raster's
// cells cannot tell apart, are free.
bool LabelPlacer::ExactlyFree(const Box& box) const {
  return !items_.Any(box, kExactBudget, [&](std::uint32_t item) {
    const std::size_t index = IndexOf(item);
    switch (KindOf(item)) {
      case kMarkItem: return Intersect(box, markBoxes_[index]);
      case kLabelItem: return Intersect(box, labelBoxes_[index]);
      case kSegmentItem: return SegmentMeetsBox(segments_[index].from, segments_[index].to, box);
      case kLeaderItem: break;
    }
    return false;
  });
}

bool LabelPlacer::CrossedByLeader(const Box& box) const {
  return items_.Any(box, kExactBudget, [&](std::uint32_t item) {
    return KindOf(item) == kLeaderItem &&
           SegmentMeetsBox(leaders_[IndexOf(item)].from, leaders_[IndexOf(item)].to, box);
  });
}

bool LabelPlacer::Owns(const Owner& owner, const Box& box, bool leader) const {
  const Units own = DistanceSquared(box, owner.anchor);
  constexpr Units kReach = kBesideReach * kBesideReach;
  if (!leader && own > kReach) return false;
  const auto kind = static_cast<std::size_t>(owner.kind);
  const std::vector<Box>& anchors = anchors_[kind];
  // Beside: no other anchor as near as its own; set apart: none beside it.
  const Units limit = leader ? kReach : own;
  return !anchorBuckets_[kind].Any(Grown(box, kBesideReach), kExactBudget, [&](std::uint32_t index) {
    const Box& other = anchors[index];
    return !SameBox(other, owner.anchor) && DistanceSquared(box, other) <= limit;
  });
}

bool LabelPlacer::LeaderClear(const Owner& owner, PagePoint to) const {
  const PagePoint from = owner.from;
  return !items_.Any(SpanBox(from, to), kExactBudget, [&](std::uint32_t item) {
    const std::size_t index = IndexOf(item);
    switch (KindOf(item)) {
      case kMarkItem: {
        const Box& mark = markBoxes_[index];
        return !(SameBox(mark, owner.mark) && Contains(mark, from)) && SegmentMeetsBox(from, to, mark);
      }
      case kLabelItem: return SegmentMeetsBox(from, to, labelBoxes_[index]);
      case kSegmentItem: {
        const Segment& line = segments_[index];
        return !OnSegment(line.from, line.to, from) && SegmentsMeet(from, to, line.from, line.to, true);
      }
      case kLeaderItem: return SegmentsMeet(from, to, leaders_[index].from, leaders_[index].to, false);
    }
    return false;
  });
}

// The raster's word on a leader: the cells at every cell's width along it,
// but those on its anchor's own mark and lines. It may step past the corner
// of a cell; the exact check that follows does not.
bool LabelPlacer::LeaderFree(PagePoint from, PagePoint to) const {
  const Units steps = Steps(from, to, kCell);
  for (Units step = 0; step <= steps; ++step) {
    const PagePoint at = Sample(from, to, step, steps);
    if (!NearAnchor(from, at) && taken_.Taken(at)) return false;
  }
  return true;
}

void LabelPlacer::TakeLabel(const Box& box) {
  taken_.Take(box, &journal_);
  items_.File(box, Item(kLabelItem, labelBoxes_.size()));
  labelBoxes_.push_back(box);
}

void LabelPlacer::TakeLeader(PagePoint from, PagePoint to) {
  const Units steps = Steps(from, to, kCell / 4);
  for (Units step = 0; step <= steps; ++step) {
    const PagePoint at = Sample(from, to, step, steps);
    if (!NearAnchor(from, at)) taken_.Take(AroundSample(at), &journal_);
  }
  items_.File(SpanBox(from, to), Item(kLeaderItem, leaders_.size()));
  leaders_.push_back(Segment{from, to});
}

std::optional<LabelPlacer::Placed> LabelPlacer::PlaceFirst(const Owner& owner,
                                                           std::span<const Candidate> candidates) {
  for (const Candidate& candidate : candidates) {
    const Box& box = candidate.box;
    if (!Inside(box) || !(Free(box) || (!DeeplyTaken(box) && ExactlyFree(box))) || CrossedByLeader(box))
      continue;
    if (!Owns(owner, box, candidate.leader)) continue;
    const PagePoint end = NearestOf(box, owner.from);
    if (candidate.leader && (!LeaderFree(owner.from, end) || !LeaderClear(owner, end))) continue;
    TakeLabel(box);
    if (candidate.leader) TakeLeader(owner.from, end);
    return Placed{box, candidate.leader};
  }
  return std::nullopt;
}

std::optional<LabelPlacer::Placed> LabelPlacer::Place(PagePoint anchor, Units width, Units height,
                                                      Units preferX, Units preferY) {
  Candidates candidates;
  AroundMark(anchor, kMarkGap, width, height, preferX, preferY, candidates);
  const Box mark{anchor.x - kMarkRadius, anchor.y - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius};
  return PlaceFirst(Owner{AnchorKind::Mark, PointBox(anchor), anchor, mark}, candidates.All());
}

}  // namespace prosta::sketch
