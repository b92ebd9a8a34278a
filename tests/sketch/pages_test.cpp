// The line's frame and the plan of its pages: where a point lands along and
// across its line, and the scale and pages a line gets.
#include "sketch/pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "sketch/frame.h"

namespace prosta::sketch {
namespace {

constexpr std::int64_t kMetre = 1000000;

TEST(LineFrame, PlacesPointsAlongAndAcrossTheLineRightPositive) {
  // A line 50 m long towards the north-east: 30 m north and 40 m east.
  const WorldPoint A{ToMicrometres(5600000), ToMicrometres(7500000)};
  const WorldPoint B{A.X + 30 * kMetre, A.Y + 40 * kMetre};
  const LineFrame frame(A, B);
  EXPECT_EQ(frame.Length(), 50 * kMetre);
  struct Case {
    const char* name;
    WorldPoint point;
    LinePoint expected;
  };
  const Case cases[] = {
      {"A", A, {0, 0}},
      {"B", B, {50 * kMetre, 0}},
      {"the middle", {A.X + 15 * kMetre, A.Y + 20 * kMetre}, {25 * kMetre, 0}},
      // 5 m to the right of A: the direction (0.6, 0.8) turned clockwise is (-0.8, 0.6).
      {"right of A", {A.X - 4 * kMetre, A.Y + 3 * kMetre}, {0, 5 * kMetre}},
      {"left of B", {B.X + 4 * kMetre, B.Y - 3 * kMetre}, {50 * kMetre, -5 * kMetre}},
      {"before A", {A.X - 6 * kMetre, A.Y - 8 * kMetre}, {-10 * kMetre, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinePoint at = frame.Locate(c.point);
    EXPECT_EQ(at.along, c.expected.along);
    EXPECT_EQ(at.across, c.expected.across);
  }
  // North on the page: along the line 0.6 of it, and 0.8 of it to the left (up).
  const PagePoint north = frame.North(1000);
  EXPECT_EQ(north.x, 600);
  EXPECT_EQ(north.y, -800);
}

TEST(LineFrame, KeepsFarAndDegenerateLinesInsideItsIntegers) {
  const LineFrame far(WorldPoint{-kWorldLimit, -kWorldLimit}, WorldPoint{kWorldLimit, kWorldLimit});
  const LinePoint end = far.Locate(WorldPoint{kWorldLimit, kWorldLimit});
  EXPECT_GT(end.along, 0);
  const LineFrame point(WorldPoint{5, 5}, WorldPoint{5, 5});
  EXPECT_EQ(point.Locate(WorldPoint{5, 5}).along, 0);
  EXPECT_EQ(SquareRoot(0), 0);
  EXPECT_EQ(SquareRoot(99), 9);
  EXPECT_EQ(SquareRoot(100), 10);
  EXPECT_EQ(SquareRoot(std::int64_t{1} << 62), std::int64_t{1} << 31);
}

TEST(PlanLine, TakesTheLargestScaleThatFitsThenPagesThenSmallerScales) {
  const PageGeometry a4 = GeometryOf(batch::Paper::A4);
  const PageGeometry a3 = GeometryOf(batch::Paper::A3);
  struct Case {
    const char* name;
    const PageGeometry* page;
    LineExtent extent;
    std::int64_t given;
    std::int64_t scale, pages;
  };
  const Case cases[] = {
      // A4's drawing holds 241 mm along the line and 103 mm across it.
      {"50 m fits 1:250", &a4, {0, 50 * kMetre, -5 * kMetre, 5 * kMetre}, 0, 250, 1},
      {"91 m needs 1:500", &a4, {0, 91 * kMetre, 0, 3 * kMetre}, 0, 500, 1},
      {"wide offsets need 1:1000", &a4, {0, 50 * kMetre, -40 * kMetre, 40 * kMetre}, 0, 1000, 1},
      {"450 m at 1:2000", &a4, {0, 450 * kMetre, 0, 0}, 0, 2000, 1},
      {"900 m over two pages", &a4, {0, 900 * kMetre, 0, 0}, 0, 2000, 2},
      {"A3 holds 900 m at 1:2000", &a3, {0, 700 * kMetre, 0, 0}, 0, 2000, 1},
      {"offsets of 300 m need 1:5000", &a4, {0, 100 * kMetre, -150 * kMetre, 150 * kMetre}, 0, 5000, 1},
      {"a given 1:500 over pages", &a4, {0, 300 * kMetre, 0, 2 * kMetre}, 500, 500, 3},
      {"a given scale gives way to offsets", &a4, {0, 100 * kMetre, -40 * kMetre, 40 * kMetre}, 250, 1000, 1},
      {"80 km: past the usual series", &a4, {0, 80000 * kMetre, 0, 0}, 0, 10000, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinePlan plan = PlanLine(*c.page, c.extent, c.given);
    EXPECT_EQ(plan.scale, c.scale);
    EXPECT_EQ(plan.pages, c.pages);
    // The offsets lie inside the drawing, with room for their labels.
    EXPECT_GE(plan.lineY + OnPaper(c.extent.left, plan.scale), c.page->drawing.y + kLabelRoom);
    EXPECT_LE(plan.lineY + OnPaper(c.extent.right, plan.scale),
              c.page->drawing.y + c.page->drawing.height - kLabelRoom);
  }
}

// A scale the layout tries for the labels: exactly it, over the pages the
// line takes, or none where the offsets or the pages forbid it.
TEST(PlanLineAt, ExactlyTheScaleOrNone) {
  const PageGeometry a4 = GeometryOf(batch::Paper::A4);
  struct Case {
    const char* name;
    LineExtent extent;
    std::int64_t scale;
    std::int64_t pages;  // 0: none
  };
  const Case cases[] = {
      {"348 m at 1:250 over six pages", {0, 348 * kMetre, -12 * kMetre, 12 * kMetre}, 250, 6},
      {"offsets of 30 m do not fit across at 1:250", {0, 100 * kMetre, -15 * kMetre, 15 * kMetre}, 250, 0},
      {"more than 40 pages", {0, 3000 * kMetre, 0, 0}, 250, 0},
      {"one page, centred", {0, 40 * kMetre, 0, 0}, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LinePlan> plan = PlanLineAt(a4, c.extent, c.scale);
    ASSERT_EQ(plan.has_value(), c.pages != 0);
    if (!plan) continue;
    EXPECT_EQ(plan->scale, c.scale);
    EXPECT_EQ(plan->pages, c.pages);
    EXPECT_EQ(plan->perPage, (a4.drawing.width - 2 * kEndRoom) * 10 * c.scale);
  }
}

TEST(PlanLine, ExactScaleOnPaper) {
  // 1 m at 1:500 is 2 mm of paper; at 1:250, 4 mm.
  EXPECT_EQ(OnPaper(kMetre, 500), 200);
  EXPECT_EQ(OnPaper(kMetre, 250), 400);
  EXPECT_EQ(OnPaper(-kMetre, 2000), -50);
  EXPECT_EQ(OnPaper(5, 500), 0);
}

}  // namespace
}  // namespace prosta::sketch
