// The drawing's integer geometry: metres to micrometres, and the distances
// between boxes that the label rule measures.
#include "sketch/geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace prosta::sketch {
namespace {

TEST(Micrometres, RoundToTheNearestAndClampFarValues) {
  struct Case {
    double metres;
    std::int64_t micrometres;
  };
  const Case cases[] = {
      {0.0, 0},
      {1.5, 1500000},
      {-2.25, -2250000},
      // 5602118.42 is 5602118.41999999992... as a double; the product rounds back.
      {5602118.42, 5602118420000},
      {4e-7, 0},
      {6e-7, 1},
      {-6e-7, -1},
      {1e300, kWorldLimit},
      {-1e300, -kWorldLimit},
      {std::numeric_limits<double>::infinity(), kWorldLimit},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    EXPECT_EQ(ToMicrometres(c.metres), c.micrometres);
  }
}

// Points and the page's axis-parallel segments are boxes of no size: the
// distance between two closed boxes, 0 where they touch.
TEST(DistanceSquared, BetweenBoxesPointsAndSegments) {
  const Box label{100, 100, 300, 680};
  struct Case {
    const char* name;
    Box other;
    Units squared;
  };
  const Case cases[] = {
      {"a point inside", PointBox({200, 300}), 0},
      {"a point on its edge", PointBox({100, 300}), 0},
      {"a point straight below", PointBox({250, 880}), 100 * 100},
      {"a point off a corner", PointBox({430, 40}), 30 * 30 + 60 * 60},
      {"a segment beside it", SpanBox({450, 0}, {450, 2000}), 50 * 50},
      {"a segment ending short of it", SpanBox({250, 0}, {250, 60}), 40 * 40},
      {"a box overlapping it", Box{300, 700, 500, 500}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DistanceSquared(label, c.other), c.squared);
    EXPECT_EQ(DistanceSquared(c.other, label), c.squared);
  }
}

TEST(Segments, APointOnASegmentAndTheBoxOfOne) {
  EXPECT_TRUE(OnSegment({0, 0}, {100, 50}, {50, 25}));
  EXPECT_TRUE(OnSegment({0, 0}, {100, 50}, {100, 50}));
  EXPECT_FALSE(OnSegment({0, 0}, {100, 50}, {50, 26}));
  EXPECT_FALSE(OnSegment({0, 0}, {100, 50}, {200, 100}));
  const Box span = SpanBox({300, 900}, {300, 100});
  EXPECT_EQ(span.x, 300);
  EXPECT_EQ(span.y, 100);
  EXPECT_EQ(span.width, 0);
  EXPECT_EQ(span.height, 800);
}

}  // namespace
}  // namespace prosta::sketch
