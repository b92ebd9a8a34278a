// The point list's side files for GDAL and QGIS: its column types and its system.
#include "exchange/side_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_files.h"

namespace prosta::exchange {
namespace {

using batch::testing::MemorySink;

// X, the northing, is written first, and GDAL's CoordY is the vertical axis, so the first number
// column has to be CoordY. Exchanged types would put the points in the wrong place on a map. In
// the inverse the two columns are plain numbers.
TEST(Csvt, PlacesYAsEastAndXAsNorthAndNothingInTheInverse) {
  struct Case {
    bool inverse;
    const char* types;
  };
  const Case cases[] = {{false, "\"String\",\"CoordY\",\"CoordX\"\n"},
                        {true, "\"String\",\"Real\",\"Real\"\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inverse);
    std::string bytes;
    MemorySink sink(bytes);
    batch::Options options;
    options.inverse = c.inverse;
    // No table is announced before Finish, so the types are those of the three basic columns
    // alone.
    CsvtWriter writer(sink, options);
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(bytes, c.types);
  }
}

// Each carried column is a text but the height, and --excel's CR LF holds here too.
TEST(Csvt, TheCarriedColumnsFollowAsTextsAndTheHeightAsANumber) {
  // The height is found by its index in this list and not by its name: index 1 makes the fifth
  // column Real, while kNoHeight leaves the column called H a String.
  const std::vector<std::string> names = {"opis", "H", "kod"};
  struct Case {
    const char* name;
    std::size_t height;
    bool crlf;
    const char* types;
  };
  const Case cases[] = {
      {"with H", 1, false, "\"String\",\"CoordY\",\"CoordX\",\"String\",\"Real\",\"String\"\n"},
      {"no height", batch::TableRecord::kNoHeight, false,
       "\"String\",\"CoordY\",\"CoordX\",\"String\",\"String\",\"String\"\n"},
      {"--excel", 1, true, "\"String\",\"CoordY\",\"CoordX\",\"String\",\"Real\",\"String\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    MemorySink sink(bytes);
    CsvtWriter writer(sink, batch::Options{});
    batch::TableRecord table;
    table.carried = names;
    table.height = c.height;
    // The line ending comes from the table's dialect; the options passed to the writer keep their
    // defaults.
    table.dialect.crlf = c.crlf;
    writer.OnTable(table);
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(bytes, c.types);
  }
}

// Gives the .prj text for a run whose lines have these EPSG codes, in this order. A code of 0
// stands for a line with no known system. No other member of the record is set.
std::string Prj(std::initializer_list<std::uint16_t> systems) {
  std::string bytes;
  MemorySink sink(bytes);
  PrjWriter writer(sink);
  for (const std::uint16_t epsg : systems) {
    batch::LineRecord line;
    line.epsg = epsg;
    writer.OnLine(line);
  }
  EXPECT_TRUE(writer.Finish());
  return bytes;
}

TEST(Prj, IsTheSystemOfEveryLineOrNothing) {
  // The pieces join into one line of text with a single line break at its end.
  const std::string zone5 =
      R"(PROJCS["ETRF2000-PL / CS2000/15",GEOGCS["ETRF2000-PL",DATUM["ETRF2000_Poland",SPHEROID["GRS 1980",)"
      R"(6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","1305"]],PRIMEM["Greenwich",0,)"
      R"(AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)"
      R"(AUTHORITY["EPSG","9702"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],)"
      R"(PARAMETER["central_meridian",15],PARAMETER["scale_factor",0.999923],PARAMETER["false_easting",5500000],)"
      R"(PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Northing",NORTH],)"
      R"(AXIS["Easting",EAST],AUTHORITY["EPSG","2176"]])"
      "\n";
  EXPECT_EQ(Prj({2176, 2176}), zone5);
  EXPECT_EQ(Prj({}), "");
  EXPECT_EQ(Prj({2176, 2177}), "");
  // The line with no system is tried both first and last, so a writer that looked at only one end
  // of the run would be caught.
  EXPECT_EQ(Prj({0, 2176}), "");
  EXPECT_EQ(Prj({2176, 0}), "");
}

// Each system's name, meridian, scale, false origin and code; the end of the
// text is its code, which QGIS reads.
TEST(Prj, NamesPl1992AndEachZoneWithItsCode) {
  struct Case {
    std::uint16_t epsg;
    const char* part;
  };
  // For the zones of PL-2000 the numbers hang together: the zone is the meridian divided by 3, and
  // the false easting is the zone times 1000000 plus 500000. Meridian 18 gives zone 6 and 6500000,
  // meridian 24 gives zone 8 and 8500000.
  const Case cases[] = {
      {2180, R"(PROJCS["ETRF2000-PL / CS92",)"},
      {2180, R"("central_meridian",19],PARAMETER["scale_factor",0.9993],PARAMETER["false_easting",500000],)"
             R"(PARAMETER["false_northing",-5300000],)"},
      {2180, R"(AUTHORITY["EPSG","2180"]])"},
      {2177, R"(PROJCS["ETRF2000-PL / CS2000/18",)"},
      {2177,
       R"("central_meridian",18],PARAMETER["scale_factor",0.999923],PARAMETER["false_easting",6500000],)"
       R"(PARAMETER["false_northing",0],)"},
      {2177, R"(AUTHORITY["EPSG","2177"]])"},
      {2178, R"(PROJCS["ETRF2000-PL / CS2000/21",)"},
      {2178,
       R"("central_meridian",21],PARAMETER["scale_factor",0.999923],PARAMETER["false_easting",7500000],)"},
      {2178, R"(AUTHORITY["EPSG","2178"]])"},
      {2179, R"(PROJCS["ETRF2000-PL / CS2000/24",)"},
      {2179,
       R"("central_meridian",24],PARAMETER["scale_factor",0.999923],PARAMETER["false_easting",8500000],)"},
      {2179, R"(AUTHORITY["EPSG","2179"]])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::string prj = Prj({c.epsg});
    EXPECT_NE(prj.find(c.part), std::string::npos) << prj;
    // The system's own code must be the last one, since the text holds codes of its parts as well,
    // such as the one of the metre.
    EXPECT_TRUE(
        prj.ends_with(R"(AXIS["Easting",EAST],AUTHORITY["EPSG",")" + std::to_string(c.epsg) + "\"]]\n"));
  }
}

}  // namespace
}  // namespace prosta::exchange
