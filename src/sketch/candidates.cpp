#include "sketch/candidates.h"

#include <algorithm>
#include <array>

namespace prosta::sketch {

namespace {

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
constexpr std::array<Units, 8> kRings = {0, 250, 500, 850, 1300, 1900, 2600, 3400};

// The box of the size on the side of `at` the direction points to, `distance` away.
Box BoxToward(PagePoint at, Direction direction, Units distance, Units width, Units height) {
  const Units x = at.x + direction.dx * distance;
  const Units y = at.y + direction.dy * distance;
  return Box{direction.dx > 0   ? x
             : direction.dx < 0 ? x - width
                                : x - width / 2,
             direction.dy > 0   ? y
             : direction.dy < 0 ? y - height
                                : y - height / 2,
             width, height};
}

// The directions in the order of their agreement with the preferred side;
// equal ones keep the table's order, so that the result is the same everywhere.
std::array<Direction, kDirections.size()> Ordered(Units preferX, Units preferY) {
  std::array<Direction, kDirections.size()> order = kDirections;
  std::stable_sort(order.begin(), order.end(), [&](const Direction& left, const Direction& right) {
    return left.dx * preferX + left.dy * preferY > right.dx * preferX + right.dy * preferY;
  });
  return order;
}

// The rows of chainages set apart from the line: how far the box's near edge
// stands off it, and how many label widths it is moved along the line. Nearer
// first, by the leader's length with a label's pitch of kFanPitch; of equal
// ones, the smaller move, then forwards before backwards.
constexpr std::array<Units, 4> kFanRows = {300, 650, 1000, 1400};
constexpr Units kFanReach = 8;
constexpr Units kFanPitch = 320;
struct FanStep {
  Units row;
  Units shift;
};
constexpr std::size_t kFanSteps = kFanRows.size() * (2 * kFanReach + 1);

constexpr bool FanBefore(const FanStep& left, const FanStep& right) {
  const Units leftLength = left.row * left.row + left.shift * left.shift * kFanPitch * kFanPitch;
  const Units rightLength = right.row * right.row + right.shift * right.shift * kFanPitch * kFanPitch;
  if (leftLength != rightLength) return leftLength < rightLength;
  const Units leftMove = left.shift < 0 ? -left.shift : left.shift;
  const Units rightMove = right.shift < 0 ? -right.shift : right.shift;
  if (leftMove != rightMove) return leftMove < rightMove;
  return left.shift > right.shift;
}

constexpr std::array<FanStep, kFanSteps> MakeFan() {
  std::array<FanStep, kFanSteps> steps{};
  std::size_t size = 0;
  for (const Units row : kFanRows) {
    for (Units shift = -kFanReach; shift <= kFanReach; ++shift) steps[size++] = FanStep{row, shift};
  }
  // An insertion sort: the table is made once, by the compiler.
  for (std::size_t i = 1; i < steps.size(); ++i) {
    for (std::size_t j = i; j > 0 && FanBefore(steps[j], steps[j - 1]); --j)
      std::swap(steps[j], steps[j - 1]);
  }
  return steps;
}
constexpr std::array<FanStep, kFanSteps> kFan = MakeFan();

// How far off the line a label clears a control point's triangle on it.
constexpr Units kTriangleClear = 240;

// From the foot, the box over it, to the left of it and to the right of it.
constexpr std::array<Units, 3> kFootGaps = {kOffLine, 130, 230};

}  // namespace

void AroundMark(PagePoint centre, Units gap, Units width, Units height, Units preferX, Units preferY,
                Candidates& out, Reach reach) {
  const auto order = Ordered(preferX, preferY);
  for (const Units ring : kRings) {
    if ((ring == 0 && reach == Reach::SetApart) || (ring != 0 && reach == Reach::Beside)) continue;
    for (const Direction& direction : order) {
      out.Add(BoxToward(centre, direction, gap + ring, width, height), ring != 0);
    }
  }
}

void AtFoot(PagePoint foot, Units side, Units thickness, Units length, Candidates& out, Reach reach) {
  const auto top = [&](Units towards, Units gap) {
    return towards < 0 ? foot.y - gap - length : foot.y + gap;
  };
  for (const Units towards : {side, -side}) {
    if (reach == Reach::SetApart) break;
    for (const Units gap : kFootGaps) {
      // Over the foot, or just beside it where a line runs down from it.
      for (const Units x : {foot.x - thickness / 2, foot.x - thickness + 30, foot.x - 30, foot.x + kOffLine,
                            foot.x - kOffLine - thickness}) {
        out.Add(Box{x, top(towards, gap), thickness, length}, false);
      }
    }
  }
  for (const Units towards : {side, -side}) {
    if (reach == Reach::Beside) break;
    for (const FanStep& step : kFan) {
      const Units x = foot.x + step.shift * (thickness + 20) - thickness / 2;
      out.Add(Box{x, top(towards, step.row), thickness, length}, true);
    }
  }
}

void AlongOffset(PagePoint inner, PagePoint outer, Units lineY, Units thickness, Units length,
                 Candidates& out, Reach reach) {
  const Units side = outer.y > lineY ? 1 : -1;
  const Units near = side * (inner.y - lineY);
  const Units far = side * (outer.y - lineY);
  // Off the line by twice a label's standing off a line, so that no offset
  // line of the other side's is as near as its own.
  const Units least = 2 * kOffLine;
  const auto top = [&](Units from) { return side > 0 ? lineY + from : lineY - from - length; };
  const auto beside = [&](Units gap, Units hand) {
    const Units x = hand < 0 ? inner.x - gap - thickness : inner.x + gap;
    // Centred on the stretch, from its inner end, up to the point, and clear
    // of a control point's triangle at the foot.
    for (const Units from : {(near + far - length) / 2, near + least, far - length, near + kTriangleClear}) {
      out.Add(Box{x, top(std::max(from, least)), thickness, length}, false);
    }
  };
  // Close beside it where the stretch is long enough to hold it, else clear
  // of the point's mark; on the left first, where a label reads along the
  // line it stands on.
  if (reach != Reach::SetApart) {
    beside(kOffLine, -1);
    beside(kOffLine, 1);
    beside(kMarkClear, -1);
    beside(kMarkClear, 1);
  }
  if (reach == Reach::Beside) return;
  const PagePoint middle{inner.x, (inner.y + outer.y) / 2};
  const auto order = Ordered(-1, side);
  for (std::size_t ring = 1; ring < kRings.size(); ++ring) {
    for (const Direction& direction : order) {
      const Box box = BoxToward(middle, direction, kRings[ring] + 2 * kOffLine, thickness, length);
      const bool onItsSide = side > 0 ? box.y >= lineY + least : box.y + box.height <= lineY - least;
      // Not straight on from the point, where it would stand in the way of the point's number.
      const bool inLine = box.x < inner.x && inner.x < box.x + box.width;
      if (onItsSide && !inLine) out.Add(box, true);
    }
  }
}

void Make(const Wanted& wanted, Reach reach, Candidates& out) {
  switch (wanted.shape) {
    case Wanted::Shape::Mark:
      AroundMark(wanted.at, wanted.gap, wanted.width, wanted.height, wanted.preferX, wanted.preferY, out,
                 reach);
      return;
    case Wanted::Shape::Offset:
      AlongOffset(wanted.inner, wanted.at, wanted.lineY, wanted.width, wanted.height, out, reach);
      return;
    case Wanted::Shape::Foot: break;
  }
  if (wanted.matchHand != 0 && reach != Reach::SetApart) {
    // Beside the match mark, which runs across the whole drawing, on the page's own side of it.
    const Units x = wanted.matchHand > 0 ? wanted.at.x + kOffLine : wanted.at.x - kOffLine - wanted.width;
    for (const Units towards : {-1, 1}) {
      for (const Units gap : {kOffLine, Units{230}}) {
        const Units y = towards < 0 ? wanted.at.y - gap - wanted.height : wanted.at.y + gap;
        out.Add(Box{x, y, wanted.width, wanted.height}, false);
      }
    }
  }
  AtFoot(wanted.at, wanted.preferY, wanted.width, wanted.height, out, reach);
}

}  // namespace prosta::sketch
