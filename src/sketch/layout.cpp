#include "sketch/layout.h"

#include <algorithm>
#include <array>

#include "numeric/extended.h"

namespace prosta::sketch {

namespace {

constexpr Units kCell = 50;  // half a millimetre
// Up to so many marks, labels and lines on a page, a place the raster finds
// taken is checked again exactly; beyond, the raster's word stands, and the
// layout's cost stays that of the boxes' areas.
constexpr std::size_t kExactLimit = 3000;

struct Direction {
  int dx;
  int dy;
};
constexpr std::array<Direction, 8> kDirections = {
    Direction{1, 0}, Direction{1, -1}, Direction{1, 1},   Direction{0, -1},
    Direction{0, 1}, Direction{-1, 0}, Direction{-1, -1}, Direction{-1, 1},
};
// Distances beyond the gap at which a label is tried, nearest first; past the
// first a leader line ties it to its point.
constexpr std::array<Units, 7> kRings = {0, 250, 500, 850, 1300, 1900, 2600};

// The steps at which a segment is sampled: a quarter of a cell apart on its longer axis.
Units Steps(PagePoint from, PagePoint to) {
  const Units dx = to.x - from.x;
  const Units dy = to.y - from.y;
  return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) / (kCell / 4) + 1;
}

PagePoint Sample(PagePoint from, PagePoint to, Units step, Units steps) {
  return PagePoint{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

// A sample's box: wide enough that the cells of two samples in a row hold
// every cell the segment between them crosses.
Box AroundSample(PagePoint at) {
  return Box{at.x - kCell / 4, at.y - kCell / 4, kCell / 2, kCell / 2};
}

// A leader's first stretch lies on its anchor's mark or line.
bool NearAnchor(PagePoint anchor, PagePoint at) {
  const Units dx = at.x - anchor.x;
  const Units dy = at.y - anchor.y;
  return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) < kLabelGap;
}

}  // namespace

bool Intersect(const Box& left, const Box& right) {
  return left.x < right.x + right.width && right.x < left.x + left.width && left.y < right.y + right.height &&
         right.y < left.y + left.height;
}

std::int64_t ToMicrometres(double metres) {
  const numeric::Rounded product =
      numeric::Multiply(numeric::FromDouble(metres), numeric::FromInteger(1000000));
  if (product.value.IsNaN()) return 0;
  const numeric::Extended integral = numeric::RoundToIntegral(product.value).value;
  const bool negative = integral.SignBit();
  if (numeric::Compare(numeric::Abs(integral), numeric::FromInteger(kWorldLimit)) !=
      numeric::Ordering::Less) {
    return negative ? -kWorldLimit : kWorldLimit;
  }
  const auto magnitude = static_cast<std::int64_t>(numeric::IntegralToUnsigned(numeric::Abs(integral)));
  return negative ? -magnitude : magnitude;
}

WorldPoint ToWorld(double X, double Y) {
  return WorldPoint{ToMicrometres(X), ToMicrometres(Y)};
}

std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor) {
  return value >= 0 ? (value + divisor / 2) / divisor : -((divisor / 2 - value) / divisor);
}

namespace {

int Orientation(PagePoint a, PagePoint b, PagePoint c) {
  const Units cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

bool Within(PagePoint a, PagePoint b, PagePoint c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

bool Contains(const Box& box, PagePoint at) {
  return box.x <= at.x && at.x <= box.x + box.width && box.y <= at.y && at.y <= box.y + box.height;
}

}  // namespace

bool SegmentsMeet(PagePoint p, PagePoint q, PagePoint r, PagePoint s, bool touching) {
  const int o1 = Orientation(p, q, r);
  const int o2 = Orientation(p, q, s);
  const int o3 = Orientation(r, s, p);
  const int o4 = Orientation(r, s, q);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  if (!touching) return false;
  return (o1 == 0 && Within(p, q, r)) || (o2 == 0 && Within(p, q, s)) || (o3 == 0 && Within(r, s, p)) ||
         (o4 == 0 && Within(r, s, q));
}

bool SegmentMeetsBox(PagePoint p, PagePoint q, const Box& box) {
  if (Contains(box, p) || Contains(box, q)) return true;
  const PagePoint corners[4] = {{box.x, box.y},
                                {box.x + box.width, box.y},
                                {box.x + box.width, box.y + box.height},
                                {box.x, box.y + box.height}};
  for (int i = 0; i < 4; ++i) {
    if (SegmentsMeet(p, q, corners[i], corners[(i + 1) % 4], true)) return true;
  }
  return false;
}

PagePoint NearestOf(const Box& box, PagePoint at) {
  return PagePoint{std::clamp(at.x, box.x, box.x + box.width), std::clamp(at.y, box.y, box.y + box.height)};
}

// --- labels ---------------------------------------------------------------

LabelPlacer::LabelPlacer(Box area)
    : area_(area),
      columns_((area.width + kCell - 1) / kCell),
      rows_((area.height + kCell - 1) / kCell),
      marks_(static_cast<std::size_t>(columns_ * rows_), 0),
      labels_(static_cast<std::size_t>(columns_ * rows_), 0) {}

bool LabelPlacer::Inside(const Box& box) const {
  return box.x >= area_.x && box.y >= area_.y && box.x + box.width <= area_.x + area_.width &&
         box.y + box.height <= area_.y + area_.height;
}

void LabelPlacer::Take(std::vector<std::uint8_t>& raster, const Box& box) {
  if (box.width <= 0 || box.height <= 0) return;
  const std::int64_t firstColumn = std::max<std::int64_t>((box.x - area_.x) / kCell, 0);
  const std::int64_t lastColumn = std::min((box.x + box.width - 1 - area_.x) / kCell, columns_ - 1);
  const std::int64_t firstRow = std::max<std::int64_t>((box.y - area_.y) / kCell, 0);
  const std::int64_t lastRow = std::min((box.y + box.height - 1 - area_.y) / kCell, rows_ - 1);
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      const auto cell = static_cast<std::size_t>(row * columns_ + column);
      if (&raster == &labels_ && raster[cell] == 0) journal_.push_back(cell);
      raster[cell] = 1;
    }
  }
}

void LabelPlacer::AddMark(const Box& box) {
  Take(marks_, box);
  markBoxes_.push_back(box);
}

void LabelPlacer::AddFixed(const Box& box) {
  Take(labels_, box);
  labelBoxes_.push_back(box);
}

void LabelPlacer::AddSegment(PagePoint from, PagePoint to) {
  const Units steps = Steps(from, to);
  for (Units step = 0; step <= steps; ++step) Take(marks_, AroundSample(Sample(from, to, step, steps)));
  segments_.push_back(Segment{from, to});
}

void LabelPlacer::Begin() {
  journal_.clear();
  labelMark_ = labelBoxes_.size();
  leaderMark_ = leaders_.size();
}

void LabelPlacer::Undo() {
  for (const std::size_t cell : journal_) labels_[cell] = 0;
  journal_.clear();
  labelBoxes_.resize(labelMark_);
  leaders_.resize(leaderMark_);
}

bool LabelPlacer::LeaderClear(PagePoint from, PagePoint to) const {
  for (const Box& box : markBoxes_) {
    if (!Contains(box, from) && SegmentMeetsBox(from, to, box)) return false;
  }
  for (const Box& box : labelBoxes_) {
    if (SegmentMeetsBox(from, to, box)) return false;
  }
  for (const Segment& line : segments_) {
    const bool own = Orientation(line.from, line.to, from) == 0 && Within(line.from, line.to, from);
    if (!own && SegmentsMeet(from, to, line.from, line.to, true)) return false;
  }
  return std::none_of(leaders_.begin(), leaders_.end(), [&](const Segment& leader) {
    return SegmentsMeet(from, to, leader.from, leader.to, false);
  });
}

bool LabelPlacer::LeaderFree(PagePoint from, PagePoint to) const {
  const Units steps = Steps(from, to);
  for (Units step = 0; step <= steps; ++step) {
    const PagePoint at = Sample(from, to, step, steps);
    if (NearAnchor(from, at)) continue;
    Box box = AroundSample(at);
    // Clamped to the area: a leader ends on its label, which is inside.
    box.x = std::clamp(box.x, area_.x, area_.x + area_.width - box.width);
    box.y = std::clamp(box.y, area_.y, area_.y + area_.height - box.height);
    if (!Free(box)) return false;
  }
  return true;
}

void LabelPlacer::TakeLeader(PagePoint from, PagePoint to) {
  const Units steps = Steps(from, to);
  for (Units step = 0; step <= steps; ++step) {
    const PagePoint at = Sample(from, to, step, steps);
    if (!NearAnchor(from, at)) Take(labels_, AroundSample(at));
  }
}

// Only for boxes inside the area, so the cells need no clamping.
bool LabelPlacer::Free(const Box& box) const {
  const std::int64_t firstColumn = (box.x - area_.x) / kCell;
  const std::int64_t lastColumn = (box.x + box.width - 1 - area_.x) / kCell;
  const std::int64_t firstRow = (box.y - area_.y) / kCell;
  const std::int64_t lastRow = (box.y + box.height - 1 - area_.y) / kCell;
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      const auto cell = static_cast<std::size_t>(row * columns_ + column);
      if (marks_[cell] != 0 || labels_[cell] != 0) return false;
    }
  }
  return true;
}

// Exactly, from the lists: boxes that only touch, which the raster's cells
// cannot tell apart, are free.
bool LabelPlacer::ExactlyFree(const Box& box) const {
  if (markBoxes_.size() + labelBoxes_.size() + segments_.size() > kExactLimit) return false;
  const auto meets = [&box](const Box& other) { return Intersect(box, other); };
  if (std::any_of(markBoxes_.begin(), markBoxes_.end(), meets)) return false;
  if (std::any_of(labelBoxes_.begin(), labelBoxes_.end(), meets)) return false;
  return std::none_of(segments_.begin(), segments_.end(),
                      [&box](const Segment& line) { return SegmentMeetsBox(line.from, line.to, box); });
}

std::optional<LabelPlacer::Placed> LabelPlacer::Place(PagePoint anchor, Units width, Units height,
                                                      Units preferX, Units preferY) {
  // The directions in the order of their agreement with the preferred side;
  // equal ones keep the table's order, so that the result is the same everywhere.
  std::array<Direction, kDirections.size()> order = kDirections;
  std::stable_sort(order.begin(), order.end(), [&](const Direction& left, const Direction& right) {
    return left.dx * preferX + left.dy * preferY > right.dx * preferX + right.dy * preferY;
  });
  for (const Units ring : kRings) {
    const Units distance = kLabelGap + ring;
    for (const Direction& direction : order) {
      const Units x = anchor.x + direction.dx * distance;
      const Units y = anchor.y + direction.dy * distance;
      Box box{direction.dx > 0   ? x
              : direction.dx < 0 ? x - width
                                 : x - width / 2,
              direction.dy > 0   ? y
              : direction.dy < 0 ? y - height
                                 : y - height / 2,
              width, height};
      if (!Inside(box) || !(Free(box) || ExactlyFree(box))) continue;
      const bool crossed = std::any_of(leaders_.begin(), leaders_.end(), [&box](const Segment& leader) {
        return SegmentMeetsBox(leader.from, leader.to, box);
      });
      if (crossed) continue;
      const bool leader = ring != 0;
      const PagePoint end = NearestOf(box, anchor);
      // Past the exact checks' limit a page is too crowded for leaders to be
      // worth their cost: its labels go beside their points or to the list.
      const bool exact = markBoxes_.size() + labelBoxes_.size() + segments_.size() <= kExactLimit;
      if (leader && (!exact || !LeaderFree(anchor, end) || !LeaderClear(anchor, end))) continue;
      Take(labels_, box);
      labelBoxes_.push_back(box);
      if (leader) {
        TakeLeader(anchor, end);
        leaders_.push_back(Segment{anchor, end});
      }
      return Placed{box, leader};
    }
  }
  return std::nullopt;
}

}  // namespace prosta::sketch
