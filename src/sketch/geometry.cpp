/*
 * Turns surveyed metres into clamped integer micrometres and answers exact integer questions about
 * points, segments and boxes. The segment tests build on each other: the side of a line a point
 * lies on, joined with a range check, decides whether two segments meet, and a box is tested as
 * its four edges. No state is kept, so the functions can be called in any order.
 */
#include "sketch/geometry.h"

#include <algorithm>

#include "numeric/extended.h"

namespace prosta::sketch {

bool Intersect(const Box& left, const Box& right) {
  return left.x < right.x + right.width && right.x < left.x + left.width && left.y < right.y + right.height &&
         right.y < left.y + left.height;
}

std::int64_t ToMicrometres(double metres) {
  const numeric::Rounded product =
      numeric::Multiply(numeric::FromDouble(metres), numeric::FromInteger(1000000));
  // NaN has no integer to become, so it is drawn at 0.
  if (product.value.IsNaN()) return 0;
  const numeric::Extended integral = numeric::RoundToIntegral(product.value).value;
  const bool negative = integral.SignBit();
  // Everything not below the limit is clamped before the cast, so the magnitude fits, and the
  // difference of two coordinates, at most 2^62, fits in 64 bits too.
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
  // Integer division drops the fraction, so half the divisor is added to the magnitude and the
  // sign is put back: 7 / 2 gives (7 + 1) / 2 = 4, and -7 / 2 gives -((1 + 7) / 2) = -4.
  return value >= 0 ? (value + divisor / 2) / divisor : -((divisor / 2 - value) / divisor);
}

namespace {

int Orientation(PagePoint a, PagePoint b, PagePoint c) {
  const Units cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// Checks only the span of a and b on each axis, which means "on the segment" once Orientation has
// returned 0.
bool Within(PagePoint a, PagePoint b, PagePoint c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

bool Contains(const Box& box, PagePoint at) {
  return box.x <= at.x && at.x <= box.x + box.width && box.y <= at.y && at.y <= box.y + box.height;
}

// How far apart two closed intervals are along one axis, 0 when they meet.
Units Gap(Units first, Units firstLength, Units second, Units secondLength) {
  return std::max<Units>({0, second - (first + firstLength), first - (second + secondLength)});
}

}  // namespace

bool SegmentsMeet(PagePoint p, PagePoint q, PagePoint r, PagePoint s, bool touching) {
  const int o1 = Orientation(p, q, r);
  const int o2 = Orientation(p, q, s);
  const int o3 = Orientation(r, s, p);
  const int o4 = Orientation(r, s, q);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  // What is left is a shared point or an overlap along one line, where some orientation is 0.
  if (!touching) return false;
  return (o1 == 0 && Within(p, q, r)) || (o2 == 0 && Within(p, q, s)) || (o3 == 0 && Within(r, s, p)) ||
         (o4 == 0 && Within(r, s, q));
}

bool SegmentMeetsBox(PagePoint p, PagePoint q, const Box& box) {
  // A segment wholly inside the box meets none of its edges, so the ends are tested first.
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

bool OnSegment(PagePoint p, PagePoint q, PagePoint at) {
  return Orientation(p, q, at) == 0 && Within(p, q, at);
}

PagePoint NearestOf(const Box& box, PagePoint at) {
  return PagePoint{std::clamp(at.x, box.x, box.x + box.width), std::clamp(at.y, box.y, box.y + box.height)};
}

Units DistanceSquared(const Box& left, const Box& right) {
  const Units dx = Gap(left.x, left.width, right.x, right.width);
  const Units dy = Gap(left.y, left.height, right.y, right.height);
  // Left squared to stay in integers: gaps of 3 and 4 give 25, to be compared with a squared
  // reach.
  return dx * dx + dy * dy;
}

Box SpanBox(PagePoint from, PagePoint to) {
  return Box{std::min(from.x, to.x), std::min(from.y, to.y), from.x < to.x ? to.x - from.x : from.x - to.x,
             from.y < to.y ? to.y - from.y : from.y - to.y};
}

}  // namespace prosta::sketch
