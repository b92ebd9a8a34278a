// The places a label may take, best first: beside its anchor, then set apart.
#include "sketch/candidates.h"

#include <gtest/gtest.h>

#include "sketch/layout.h"

namespace prosta::sketch {
namespace {

// The page's y grows downward, so a box above this line ends at or before 10000 and one below it
// starts at or after 10000.
constexpr Units kLineY = 10000;

TEST(AtFoot, OverTheFootOnTheSideAskedForThenSetApartInRows) {
  const PagePoint foot{5000, kLineY};
  for (const Units side : {Units{-1}, Units{1}}) {
    SCOPED_TRACE(side);
    Candidates candidates;
    AtFoot(foot, side, 300, 680, candidates);
    const Candidate& first = candidates.All().front();
    EXPECT_FALSE(first.leader);
    EXPECT_EQ(first.box.x, foot.x - 150) << "centred over the foot";
    // The gap is taken from whichever edge faces the line: the box's bottom when it stands above
    // (side -1), its top when below.
    EXPECT_EQ(side < 0 ? kLineY - (first.box.y + first.box.height) : first.box.y - kLineY, kOffLine);
    // Latches at the first place with a leader, so a later one without a leader fails the order
    // check.
    bool leaders = false;
    for (const Candidate& c : candidates.All()) {
      // Every place clear of the line; one beside the foot within reach of it.
      EXPECT_TRUE(c.box.y >= kLineY || c.box.y + c.box.height <= kLineY);
      if (!c.leader) {
        EXPECT_FALSE(leaders) << "a place beside the foot after one set apart";
        EXPECT_LE(DistanceSquared(c.box, PointBox(foot)), kBesideReach * kBesideReach);
      } else {
        leaders = true;
        EXPECT_GT(DistanceSquared(c.box, PointBox(foot)), kBesideReach * kBesideReach);
      }
    }
    // Without this, a list holding only places beside the foot would pass the loop.
    EXPECT_TRUE(leaders);
  }
}

TEST(AlongOffset, BesideItsStretchOnItsOwnSideOfTheLine) {
  struct Case {
    const char* name;
    PagePoint inner, outer;
  };
  const Case cases[] = {
      {"a long offset to the right, below", {5000, kLineY}, {5000, kLineY + 2000}},
      {"a short one to the left, above", {5000, kLineY}, {5000, kLineY - 170}},
      {"the outer stretch of a shared offset line", {5000, kLineY + 800}, {5000, kLineY + 3000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Candidates candidates;
    AlongOffset(c.inner, c.outer, kLineY, 300, 680, candidates);
    // Read from the outer end, since the inner end lies on the line itself in the first two cases.
    const bool below = c.outer.y > kLineY;
    const Box stretch = SpanBox(c.inner, c.outer);
    bool beside = false;
    for (const Candidate& candidate : candidates.All()) {
      const Box& box = candidate.box;
      EXPECT_TRUE(below ? box.y > kLineY : box.y + box.height < kLineY) << "on the point's side";
      // Strict on both sides, so a box may touch its offset line: at x 5000, a box 300 wide passes
      // from 4700 or from 5000, but not from 4850.
      EXPECT_FALSE(box.x < c.inner.x && c.inner.x < box.x + box.width) << "over its own offset line";
      if (!candidate.leader) {
        beside = true;
        // Measured to the stretch alone: in the third case a box standing near only the first 800
        // units off the line would fail.
        EXPECT_LE(DistanceSquared(box, stretch), kBesideReach * kBesideReach);
      }
    }
    EXPECT_TRUE(beside);
  }
}

TEST(AroundMark, TheNearestRingBesideThenRingsWithLeaders) {
  Candidates candidates;
  AroundMark(PagePoint{5000, 5000}, kMarkGap, 500, 300, 0, 1, candidates);
  const auto all = candidates.All();
  // More than 8, so that the loop meets at least one place with a leader after the nearest ring's
  // eight.
  ASSERT_GT(all.size(), 8U);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].leader, i >= 8) << i;
  EXPECT_GE(all.front().box.y, 5000 + kMarkGap) << "below it, as asked";
}

}  // namespace
}  // namespace prosta::sketch
