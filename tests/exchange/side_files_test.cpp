// The point list's side files for GDAL and QGIS: its column types and its system.
#include "exchange/side_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_files.h"

namespace prosta::exchange {
namespace {

using batch::testing::MemorySink;

// The point list writes X, the northing, before Y, while GDAL's CoordX means east. Hence the
// second column is typed CoordY and the third CoordX. The inverse writes lengths there, so they
// are plain reals and no point is placed by them.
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
    CsvtWriter writer(sink, options);
    // No table was announced before this call, so the three basic columns depend on the options
    // alone.
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(bytes, c.types);
  }
}

// Each carried column is a text but the height, and --excel's CR LF holds here too.
TEST(Csvt, TheCarriedColumnsFollowAsTextsAndTheHeightAsANumber) {
  // Kept outside the loop, so the names outlive each table record and writer that uses them.
  const std::vector<std::string> names = {"opis", "H", "kod"};
  struct Case {
    const char* name;
    std::size_t height;
    bool crlf;
    const char* types;
  };
  // The height is an index into the carried names, so 1 means "H". With kNoHeight the same column
  // becomes a String: the index decides, not the name.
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
    table.dialect.crlf = c.crlf;
    // The table must be announced before Finish, since the carried columns and the line ending
    // come from it.
    writer.OnTable(table);
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(bytes, c.types);
  }
}

// Feeds one line per given system to a fresh writer, in the given order, and returns what Finish
// leaves. A system of 0 stands for a line with none, and an empty list for a run without lines.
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

// A side file describes the whole point list, so one line that differs or has no system leaves it
// empty. The 0 is tried both first and last, which catches a writer that looks at one end of the
// run alone.
TEST(Prj, IsTheSystemOfEveryLineOrNothing) {
  // The line end stands in an ordinary literal, because a raw one would keep the backslash and the
  // n as two characters.
  const std::string zone5 =
      R"(PROJCS["ETRS_1989_Poland_CS2000_Zone_5",GEOGCS["ETRF2000-PL",DATUM["D_ETRF2000_Poland",)"
      R"(SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",)"
      R"(0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",5500000.0],)"
      R"(PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.999923],)"
      R"(PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])"
      "\n";
  EXPECT_EQ(Prj({2176, 2176}), zone5);
  EXPECT_EQ(Prj({}), "");
  EXPECT_EQ(Prj({2176, 2177}), "");
  EXPECT_EQ(Prj({0, 2176}), "");
  EXPECT_EQ(Prj({2176, 0}), "");
}

// In PL-2000 the zone number gives both values: zone 7 has the false easting 7500000 and the
// meridian 3 * 7 = 21. The code is 2171 plus the zone, so 2178 is zone 7. PL-1992 has its own
// northing shift and scale.
TEST(Prj, NamesPl1992AndEachZonesMeridian) {
  struct Case {
    std::uint16_t epsg;
    const char* part;
  };
  // The parts include the brackets and quotes around them, so that 19.0 must be the whole value
  // and CS92 the end of the name.
  const Case cases[] = {
      {2180, R"(["ETRS_1989_Poland_CS92",)"},
      {2180,
       R"("False_Easting",500000.0],PARAMETER["False_Northing",-5300000.0],PARAMETER["Central_Meridian",19.0])"},
      {2180, R"("Scale_Factor",0.9993])"},
      {2177,
       R"("False_Easting",6500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",18.0])"},
      {2178,
       R"("False_Easting",7500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",21.0])"},
      {2179, R"(["ETRS_1989_Poland_CS2000_Zone_8",)"},
      {2179,
       R"("False_Easting",8500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",24.0])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_NE(Prj({c.epsg}).find(c.part), std::string::npos);
  }
}

}  // namespace
}  // namespace prosta::exchange
