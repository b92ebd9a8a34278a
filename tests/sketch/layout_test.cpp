// The drawing's integer geometry: metres to micrometres, the fit of a line
// into its frame, and label boxes that never intersect.
#include "sketch/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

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

TEST(Transform, FitsTheBoxNorthUpWithOneScale) {
  // 50 m north to south, 100 m west to east, into 600 x 300 units: 6 units a metre both ways.
  const WorldPoint low{ToMicrometres(5600000), ToMicrometres(7500000)};
  const WorldPoint high{ToMicrometres(5600050), ToMicrometres(7500100)};
  const Box area{1000, 2000, 600 * kUnit, 300 * kUnit};
  const Transform transform = Transform::Fit(low, high, area);
  const PagePoint northWest = transform.Map(WorldPoint{high.X, low.Y});
  const PagePoint southEast = transform.Map(WorldPoint{low.X, high.Y});
  EXPECT_EQ(northWest.x, area.x);
  EXPECT_EQ(northWest.y, area.y);
  EXPECT_EQ(southEast.x, area.x + area.width);
  EXPECT_EQ(southEast.y, area.y + area.height);
  EXPECT_EQ(transform.Length(ToMicrometres(10)), 60 * kUnit);
  EXPECT_EQ(transform.UnitsPerMetreNumerator(), 6 * transform.UnitsPerMetreDenominator());
  EXPECT_EQ(Transform::FittingHeight(low, high, 600 * kUnit, 0, 1000 * kUnit), 300 * kUnit);
}

TEST(Transform, CentresTheNarrowSideAndKeepsFarCoordinatesInside) {
  struct Case {
    const char* name;
    WorldPoint low, high;
  };
  const Case cases[] = {
      {"a line north to south", {0, 0}, {ToMicrometres(100), 0}},
      {"a line west to east", {0, 0}, {0, ToMicrometres(100)}},
      {"a point", {5, 5}, {5, 5}},
      {"the whole world", {-kWorldLimit, -kWorldLimit}, {kWorldLimit, kWorldLimit}},
  };
  const Box area{0, 0, 600 * kUnit, 300 * kUnit};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Transform transform = Transform::Fit(c.low, c.high, area);
    for (const WorldPoint corner :
         {c.low, c.high, WorldPoint{c.low.X, c.high.Y}, WorldPoint{c.high.X, c.low.Y}}) {
      const PagePoint at = transform.Map(corner);
      EXPECT_GE(at.x, area.x);
      EXPECT_LE(at.x, area.x + area.width);
      EXPECT_GE(at.y, area.y);
      EXPECT_LE(at.y, area.y + area.height);
    }
    // The middle of the box lands in the middle of the area.
    const PagePoint middle =
        transform.Map(WorldPoint{c.low.X + (c.high.X - c.low.X) / 2, c.low.Y + (c.high.Y - c.low.Y) / 2});
    EXPECT_NEAR(static_cast<double>(middle.x), static_cast<double>(area.width / 2), 2.0);
    EXPECT_NEAR(static_cast<double>(middle.y), static_cast<double>(area.height / 2), 2.0);
  }
}

Box MarkAt(PagePoint at) {
  return Box{at.x - kMarkRadius, at.y - kMarkRadius, 2 * kMarkRadius, 2 * kMarkRadius};
}

TEST(LabelPlacer, PutsALonePointsLabelBesideItOnThePreferredSide) {
  const Box area{0, 0, 400 * kUnit, 300 * kUnit};
  const PagePoint at{200 * kUnit, 150 * kUnit};
  struct Case {
    Units preferX, preferY;
    bool right, below;
  };
  const Case cases[] = {{1, 0, true, false}, {-1, 0, false, false}, {0, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.preferX << "," << c.preferY);
    LabelPlacer placer(area);
    placer.AddMark(MarkAt(at));
    const std::optional<Box> box = placer.Place(at, 60 * kUnit, 24 * kUnit, c.preferX, c.preferY);
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(Intersect(*box, MarkAt(at)));
    EXPECT_EQ(box->x >= at.x, c.right || c.preferX == 0);
    EXPECT_EQ(box->y > at.y, c.below);
  }
}

// 50 points within 2 m at 6 units a metre: a heap of marks 12 units across.
TEST(LabelPlacer, CrowdedLabelsNeverIntersectNorCoverAMark) {
  const Box area{0, 0, 760 * kUnit, 400 * kUnit};
  LabelPlacer placer(area);
  std::vector<PagePoint> anchors;
  std::uint64_t state = 15;
  for (int i = 0; i < 50; ++i) {
    state = state * 6364136223846793005U + 1442695040888963407U;
    anchors.push_back(PagePoint{380 * kUnit + static_cast<Units>((state >> 33) % 1200),
                                200 * kUnit + static_cast<Units>((state >> 13) % 1200)});
  }
  for (const PagePoint at : anchors) placer.AddMark(MarkAt(at));
  placer.AddSegment(PagePoint{0, 200 * kUnit}, PagePoint{760 * kUnit, 210 * kUnit});
  std::vector<Box> placed;
  for (const PagePoint at : anchors) {
    if (const std::optional<Box> box = placer.Place(at, 100 * kUnit, 24 * kUnit, 0, -1))
      placed.push_back(*box);
  }
  EXPECT_GE(placed.size(), 10U);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_GE(placed[i].x, area.x);
    EXPECT_GE(placed[i].y, area.y);
    EXPECT_LE(placed[i].x + placed[i].width, area.x + area.width);
    EXPECT_LE(placed[i].y + placed[i].height, area.y + area.height);
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(Intersect(placed[i], placed[j])) << i << " " << j;
    for (const PagePoint at : anchors) EXPECT_FALSE(Intersect(placed[i], MarkAt(at)));
  }
}

TEST(LabelPlacer, GivesUpWhenThereIsNoRoom) {
  LabelPlacer placer(Box{0, 0, 50 * kUnit, 50 * kUnit});
  EXPECT_FALSE(placer.Place(PagePoint{25 * kUnit, 25 * kUnit}, 200 * kUnit, 24 * kUnit, 1, 0).has_value());
  placer.AddFixed(Box{0, 0, 50 * kUnit, 50 * kUnit});
  EXPECT_FALSE(placer.Place(PagePoint{25 * kUnit, 25 * kUnit}, 5 * kUnit, 5 * kUnit, 1, 0).has_value());
}

}  // namespace
}  // namespace prosta::sketch
