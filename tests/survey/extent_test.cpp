// Which grid system a pair of coordinates of Poland lies in, and when its X
// and Y look exchanged: the edges of the bands, and zone 5, whose eastings
// are northings too.
#include "survey/extent.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace prosta::survey {
namespace {

TEST(Extent, APl2000SystemNeedsANorthingOfPolandAndAZonesEasting) {
  struct Case {
    const char* name;
    double X, Y;
    std::uint16_t epsg;
  };
  const Case cases[] = {
      {"zone 7", 5790000, 7500000, 2178},
      {"zone 6", 6030000, 6470000, 2177},
      {"zone 8", 5890000, 8440000, 2179},
      {"zone 5, the coast", 6050000, 5560000, 2176},
      // 50.25 N, 16.49 E: the northing below the easting, and still zone 5.
      {"zone 5, its south-eastern corner", 5569000, 5607000, 2176},
      {"the Bieszczady, 49.00 N", 5429000, 7600000, 2178},
      {"Rozewie, 54.84 N", 6078000, 6440000, 2177},
      {"the band's southern edge", 5400000, 7500000, 2178},
      {"south of Poland", 5399999.99, 7500000, 0},
      {"the band's northern edge", 6100000, 7500000, 2178},
      {"north of Poland", 6100000.01, 7500000, 0},
      {"between zones", 5790000, 7050000, 0},
      {"PL-1992", 480000, 640000, 0},
      {"local", 1000, 2000, 0},
      {"exchanged zone 7", 7500000, 5790000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pl2000SystemOf(c.X, c.Y), c.epsg);
  }
}

TEST(Extent, Pl1992CoversPolandAndNoPl2000Point) {
  struct Case {
    const char* name;
    double X, Y;
    bool inside;
  };
  const Case cases[] = {
      {"the centre", 487000, 637000, true},
      {"the west", 560000, 175000, true},
      {"the east", 360000, 860000, true},
      {"the north", 770000, 474000, true},
      {"the south", 133000, 803000, true},
      {"below its band", 99999, 500000, false},
      {"beyond its eastings", 500000, 900001, false},
      {"a PL-2000 point", 5790000, 7500000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LiesInPl1992(c.X, c.Y), c.inside);
  }
}

}  // namespace
}  // namespace prosta::survey
