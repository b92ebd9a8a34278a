// What the label placer knows of the drawing: the raster's cells, taken and
// given back, and the buckets of items near a place.
#include "sketch/occupancy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace prosta::sketch {
namespace {

// 40 mm by 10 mm in cells of half a millimetre: 80 columns, more than a 64-cell word.
const Box kArea{1000, 2000, 4000, 1000};

TEST(CellRaster, ABoxTakesEveryCellItTouchesAcrossWords) {
  CellRaster raster(kArea, 50);
  // With cells of 50, offsets 3150 to 3250 span columns 63 and 64, and 100 to 200 span rows 2 and
  // 3. The null journal means that this take records nothing to restore.
  raster.Take(Box{1000 + 3150, 2100, 100, 100}, nullptr);  // columns 63 and 64, the two words
  struct Case {
    const char* name;
    Box box;
    bool taken;
  };
  // A box's far edge is exclusive: one starting at offset 3250 begins in column 65 and is free,
  // while one from 3100 to 3160 reaches into column 63 and meets the taken cells.
  const Case cases[] = {
      {"the same box", Box{1000 + 3150, 2100, 100, 100}, true},
      {"in its first column only", Box{1000 + 3100, 2100, 60, 10}, true},
      {"in its last column only", Box{1000 + 3240, 2190, 100, 100}, true},
      {"beside it, touching", Box{1000 + 3250, 2100, 200, 100}, false},
      {"above it, touching", Box{1000 + 3150, 2000, 100, 100}, false},
      {"a wide box over it", Box{1000, 2150, 4000, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(raster.AnyTaken(c.box), c.taken);
  }
  EXPECT_TRUE(raster.Taken(PagePoint{1000 + 3199, 2150}));
  EXPECT_FALSE(raster.Taken(PagePoint{1000 + 3260, 2150}));
  // x 500 lies left of the area's edge at 1000, and a point out there must read as free.
  EXPECT_FALSE(raster.Taken(PagePoint{500, 2150})) << "outside the area";
}

TEST(CellRaster, RestoreGivesBackOnlyTheCellsTheJournalTook) {
  CellRaster raster(kArea, 50);
  const Box mark{1000 + 500, 2000 + 500, 100, 100};
  raster.Take(mark, nullptr);
  std::vector<CellRaster::Change> journal;
  // Covers columns and rows 8 to 15, the mark's 10 and 11 among them. Those cells were taken
  // already, so the journal must not give them back; the probe at offset 700, in column and row
  // 14, is the label's alone.
  const Box label{1000 + 400, 2000 + 400, 400, 400};  // over the mark
  raster.Take(label, &journal);
  EXPECT_TRUE(raster.AnyTaken(Box{1000 + 700, 2000 + 700, 10, 10}));
  raster.Restore(journal);
  EXPECT_FALSE(raster.AnyTaken(Box{1000 + 700, 2000 + 700, 10, 10}));
  EXPECT_TRUE(raster.AnyTaken(mark)) << "the mark's cells stay taken";
}

TEST(Buckets, VisitTheItemsNearAPlaceWithinABudgetAndRollBack) {
  Buckets buckets(kArea);
  buckets.File(Box{1100, 2100, 100, 100}, 1);
  buckets.File(Box{4500, 2100, 100, 100}, 2);
  std::vector<std::uint32_t> seen;
  // Returning false keeps the visit going, so every item near the place is gathered; a visitor's
  // true makes Any true.
  const auto collect = [&](std::uint32_t item) {
    seen.push_back(item);
    return false;
  };
  EXPECT_FALSE(buckets.Any(Box{1000, 2000, 300, 300}, 100, collect));
  EXPECT_EQ(seen, std::vector<std::uint32_t>{1}) << "the far item is in another bucket";
  // The size before the crowd is filed is the point that Rollback returns to.
  const std::size_t mark = buckets.Size();
  for (std::uint32_t item = 10; item < 20; ++item) buckets.File(Box{1150, 2150, 10, 10}, item);
  // Eleven items are near, item 1 and the ten new ones, against a budget of 5: Any answers true
  // though the visitor accepts none.
  EXPECT_TRUE(buckets.Any(Box{1100, 2100, 100, 100}, 5, [](std::uint32_t) { return false; }))
      << "more near than the budget: taken to be taken";
  buckets.Rollback(mark);
  // collect appends, so item 1 from the first visit would otherwise be counted twice.
  seen.clear();
  EXPECT_FALSE(buckets.Any(Box{1100, 2100, 100, 100}, 5, collect));
  EXPECT_EQ(seen, std::vector<std::uint32_t>{1});
  EXPECT_TRUE(buckets.Any(Box{1100, 2100, 100, 100}, 5, [](std::uint32_t item) { return item == 1; }));
}

}  // namespace
}  // namespace prosta::sketch
