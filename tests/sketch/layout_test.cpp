// The label placer: label boxes that never intersect, leaders that cross no
// line, and labels that stand beside their own anchor and no other.
#include "sketch/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace prosta::sketch {
namespace {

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
    const std::optional<LabelPlacer::Placed> placed =
        placer.Place(at, 60 * kUnit, 24 * kUnit, c.preferX, c.preferY);
    ASSERT_TRUE(placed.has_value());
    EXPECT_FALSE(placed->leader);
    const Box* box = &placed->box;
    EXPECT_FALSE(Intersect(*box, MarkAt(at)));
    EXPECT_EQ(box->x >= at.x, c.right || c.preferX == 0);
    EXPECT_EQ(box->y > at.y, c.below);
    EXPECT_LE(DistanceSquared(*box, PointBox(at)), kBesideReach * kBesideReach) << "not beside it";
  }
}

// Whether the segments p-q and r-s cross, touching ends aside.
bool Cross(PagePoint p, PagePoint q, PagePoint r, PagePoint s) {
  const auto side = [](PagePoint a, PagePoint b, PagePoint c) {
    const Units cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
  };
  return side(p, q, r) * side(p, q, s) < 0 && side(r, s, p) * side(r, s, q) < 0;
}

// 50 points within 12 mm of each other astride a line, on an A4 drawing.
TEST(LabelPlacer, CrowdedLabelsNeverIntersectNorCoverAMarkAndLeadersNeverCross) {
  const Box area{1000, 1000, 27700, 13600};
  LabelPlacer placer(area);
  std::vector<PagePoint> anchors;
  std::uint64_t state = 15;
  for (int i = 0; i < 50; ++i) {
    state = state * 6364136223846793005U + 1442695040888963407U;
    anchors.push_back(PagePoint{14000 + static_cast<Units>((state >> 33) % 1200),
                                7000 + static_cast<Units>((state >> 13) % 1200)});
  }
  for (const PagePoint at : anchors) placer.AddMark(MarkAt(at));
  placer.AddSegment(PagePoint{1000, 7600}, PagePoint{28700, 7600});
  std::vector<Box> placed;
  std::vector<std::pair<PagePoint, PagePoint>> leaders;
  for (const PagePoint at : anchors) {
    if (const std::optional<LabelPlacer::Placed> label = placer.Place(at, 1000, 320, 0, -1)) {
      placed.push_back(label->box);
      if (label->leader) leaders.emplace_back(at, NearestOf(label->box, at));
    }
  }
  // Most anchors lie inside the heap, where every way out crosses a mark;
  // those on its rim get a label, some of them set apart. A leader leaves
  // over its own point's mark only, never over a neighbour's that overlaps it.
  EXPECT_GE(placed.size(), 8U);
  EXPECT_GE(leaders.size(), 1U);
  for (const auto& [from, to] : leaders) {
    for (const PagePoint at : anchors) {
      if (at.x != from.x || at.y != from.y) {
        EXPECT_FALSE(SegmentMeetsBox(from, to, MarkAt(at)));
      }
    }
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_GE(placed[i].x, area.x);
    EXPECT_GE(placed[i].y, area.y);
    EXPECT_LE(placed[i].x + placed[i].width, area.x + area.width);
    EXPECT_LE(placed[i].y + placed[i].height, area.y + area.height);
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(Intersect(placed[i], placed[j])) << i << " " << j;
    for (const PagePoint at : anchors) EXPECT_FALSE(Intersect(placed[i], MarkAt(at)));
  }
  for (std::size_t i = 0; i < leaders.size(); ++i) {
    for (std::size_t j = i + 1; j < leaders.size(); ++j) {
      EXPECT_FALSE(Cross(leaders[i].first, leaders[i].second, leaders[j].first, leaders[j].second))
          << i << " " << j;
    }
  }
}

// A line right of a point: a label beyond it would need a leader across it,
// so it goes the other way; and a rolled-back point leaves its room to the next.
TEST(LabelPlacer, LeadersCrossNoLineAndUndoFreesTheRoom) {
  const Box area{0, 0, 30000, 10000};
  const PagePoint at{10000, 5000};
  LabelPlacer placer(area);
  placer.AddMark(MarkAt(at));
  placer.AddSegment(PagePoint{10500, 0}, PagePoint{10500, 10000});
  const std::optional<LabelPlacer::Placed> placed = placer.Place(at, 1000, 320, 1, 0);
  ASSERT_TRUE(placed.has_value());
  EXPECT_LT(placed->box.x + placed->box.width, 10500) << "beyond the line";

  LabelPlacer empty(area);
  empty.Begin();
  const auto first = empty.Place(at, 1000, 320, 1, 0);
  ASSERT_TRUE(first.has_value());
  const auto second = empty.Place(at, 1000, 320, 1, 0);
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(Intersect(second->box, first->box));
  empty.Undo();
  const auto again = empty.Place(at, 1000, 320, 1, 0);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->box.x, first->box.x);
  EXPECT_EQ(again->box.y, first->box.y);
}

// Two feet 1 mm apart: a chainage centred over the first would stand as
// near the second, so it stands beside the first on the far side, without a
// leader; the second's, over the first foot's label, does the same its way.
TEST(LabelPlacer, ALabelStandsNearerItsOwnAnchorThanAnyOther) {
  const Box area{0, 0, 30000, 20000};
  LabelPlacer placer(area);
  const PagePoint first{10000, 10000};
  const PagePoint second{10100, 10000};
  placer.AddSegment(PagePoint{0, 10000}, PagePoint{30000, 10000});
  for (const PagePoint foot : {first, second}) placer.AddAnchor(AnchorKind::Foot, PointBox(foot));
  for (const PagePoint foot : {first, second}) {
    SCOPED_TRACE(foot.x);
    Candidates candidates;
    AtFoot(foot, -1, 300, 680, candidates);
    const auto placed = placer.PlaceFirst(LabelPlacer::Owner{AnchorKind::Foot, PointBox(foot), foot, Box{}},
                                          candidates.All());
    ASSERT_TRUE(placed.has_value());
    EXPECT_FALSE(placed->leader);
    const PagePoint other = foot.x == first.x ? second : first;
    EXPECT_LT(DistanceSquared(placed->box, PointBox(foot)), DistanceSquared(placed->box, PointBox(other)));
  }
}

// Feet a tenth of a millimetre either side of a chainage's own leave it no
// place beside its foot that is nearer its own: it is set apart, and then
// not beside another foot, where it would be read as that one's (one stands
// where the nearest place set apart would be).
TEST(LabelPlacer, ALabelSetApartStandsBesideNoOtherAnchor) {
  const Box area{0, 0, 30000, 20000};
  LabelPlacer placer(area);
  const PagePoint own{10000, 10000};
  placer.AddSegment(PagePoint{0, 10000}, PagePoint{30000, 10000});
  const PagePoint others[] = {{9990, 10000}, {10010, 10000}, {10000, 8900}};
  placer.AddAnchor(AnchorKind::Foot, PointBox(own));
  for (const PagePoint other : others) placer.AddAnchor(AnchorKind::Foot, PointBox(other));
  Candidates candidates;
  AtFoot(own, -1, 300, 680, candidates);
  const auto placed =
      placer.PlaceFirst(LabelPlacer::Owner{AnchorKind::Foot, PointBox(own), own, Box{}}, candidates.All());
  ASSERT_TRUE(placed.has_value());
  EXPECT_TRUE(placed->leader);
  for (const PagePoint other : others) {
    EXPECT_GT(DistanceSquared(placed->box, PointBox(other)), kBesideReach * kBesideReach);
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
