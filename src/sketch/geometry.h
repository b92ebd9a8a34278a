// The drawing's own geometry: positions in hundredths of a millimetre of
// paper (the SVG's user unit is the millimetre), held as integers. Nothing
// here is a surveyed number; integers keep the layout, and so the file's
// bytes, the same on every platform, whatever the floating-point unit does
// with doubles.
#pragma once

#include <cstdint>

namespace prosta::sketch {

using Units = std::int64_t;  // hundredths of a millimetre of paper
inline constexpr Units kUnit = 100;

// Half-open: [x, x + width) by [y, y + height); boxes that only touch do not intersect.
struct Box {
  Units x = 0, y = 0, width = 0, height = 0;
};
[[nodiscard]] bool Intersect(const Box& left, const Box& right);

// A surveyed position in whole micrometres: X north, Y east.
struct WorldPoint {
  std::int64_t X = 0, Y = 0;
};
struct PagePoint {
  Units x = 0, y = 0;
};

// Beyond about 2.3e12 m a coordinate is clamped: such a line is drawn, wrongly, but drawn.
inline constexpr std::int64_t kWorldLimit = std::int64_t{1} << 61;

// Metres to micrometres, rounded by the software arithmetic, so that no host
// floating-point step enters the layout.
[[nodiscard]] std::int64_t ToMicrometres(double metres);
[[nodiscard]] WorldPoint ToWorld(double X, double Y);

// value / divisor rounded half away from zero; the divisor is positive.
[[nodiscard]] std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor);

// Whether the segments meet: `touching` counts a shared point, else only a proper crossing does.
[[nodiscard]] bool SegmentsMeet(PagePoint p, PagePoint q, PagePoint r, PagePoint s, bool touching);
// Whether the segment meets the box, edges included.
[[nodiscard]] bool SegmentMeetsBox(PagePoint p, PagePoint q, const Box& box);
// Whether the point lies on the segment, its ends included.
[[nodiscard]] bool OnSegment(PagePoint p, PagePoint q, PagePoint at);

// The point of the box nearest to `at`: where a leader from `at` ends.
[[nodiscard]] PagePoint NearestOf(const Box& box, PagePoint at);

// The square of the shortest distance between two closed boxes, 0 when they
// touch or overlap. A point is a box of no size, and a line along the page's
// axes one of no width or no height, which is how the sketch's anchors are
// held: marks and feet are points, offset lines run straight down the page.
[[nodiscard]] Units DistanceSquared(const Box& left, const Box& right);
[[nodiscard]] constexpr Box PointBox(PagePoint at) {
  return Box{at.x, at.y, 0, 0};
}
// The box spanning the two points: a segment along one of the page's axes.
[[nodiscard]] Box SpanBox(PagePoint from, PagePoint to);

}  // namespace prosta::sketch
