// The GeoJSON writer fed by hand: its strings, numbers, features and the
// system's member.
#include "exchange/geojson.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/json_text.h"
#include "memory_files.h"

namespace prosta::exchange {
namespace {

using batch::PutJsonString;
using batch::testing::MemorySink;

// Feeds hand-made records to the GeoJSON writer and looks at the text that comes out. Escaped
// takes one string through PutJsonString, while Write runs a whole collection: the callback hands
// over the table if there is one, then lines and their points, and Finish closes the text. The
// last test drives the writer directly, because it needs a sink that fails.
std::string Escaped(std::string_view text) {
  std::string bytes;
  MemorySink sink(bytes);
  batch::LineWriter writer(sink);
  PutJsonString(writer, text);
  EXPECT_TRUE(writer.Flush());
  return bytes;
}

TEST(PutJsonString, EscapesWhatJsonNeedsAndKeepsUtf8) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {"plain", "P-12", "\"P-12\""},
      {"empty", "", "\"\""},
      {"a quote", "a\"b", "\"a\\\"b\""},
      {"a backslash", "a\\b", "\"a\\\\b\""},
      {"a tab and a line end", "a\tb\n", "\"a\\u0009b\\u000A\""},
      {"the lowest and highest control", std::string_view("\x00\x1F", 2), "\"\\u0000\\u001F\""},
      {"DEL is no control to JSON", "\x7F", "\"\x7F\""},
      {"a slash stays", "1/2", "\"1/2\""},
      {"Polish letters kept", "sł.2 Żółć", "\"sł.2 Żółć\""},
      {"four bytes kept", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
      {"Windows-1250 byte replaced", "s\xB3.2", "\"s\xEF\xBF\xBD.2\""},
      {"a cut sequence replaced", "a\xC5", "\"a\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Escaped(c.text), c.json);
  }
}

// Finish's answer is kept beside the bytes and not checked in Write, so a test that cares about it
// must look at it.
struct Written {
  std::string bytes;
  bool finished = false;
};

// An epsg of 0 stands for an unknown system. The misclosure is the measured length less the
// computed one: 91 - 91.012 = -0.012.
batch::LineRecord Line(std::uint64_t ordinal, std::uint16_t epsg) {
  batch::LineRecord line;
  line.ordinal = ordinal;
  line.first = batch::Place{"a.csv", 2};
  line.nameA = "501";
  line.nameB = "502";
  line.line = survey::Line{5602118.42, 7503215.87, 5602196.315, 7503262.94, 91};
  line.hasMeasuredLength = true;
  line.check.ComputedLength = 91.012;
  line.check.Misclosure = -0.012;
  line.epsg = epsg;
  return line;
}

// The row in place comes out as the feature's "row", and an h of 0 means a point on the line, with
// no foot and so no offset feature.
batch::PointRecord Point(std::string_view number, double h, bool withheld = false) {
  batch::PointRecord point;
  point.place = batch::Place{"a.csv", 3};
  point.number = number;
  point.d = 10;
  point.h = h;
  point.X = 5602127.0625;
  point.Y = 7503221.0875;
  point.withheld = withheld;
  // The row loop's foot of the offset, somewhere on the line.
  point.hasFoot = h != 0;
  point.footX = 5602125.5;
  point.footY = 7503220.25;
  return point;
}

// The sink writes into written.bytes, so the result has to exist before the sink and the writer.
// Finish must run before the bytes are read, as it closes the collection.
template <typename Feed>
Written Write(const batch::Options& options, Feed feed) {
  Written written;
  MemorySink sink(written.bytes);
  GeoJsonWriter writer(sink, options);
  feed(writer);
  written.finished = writer.Finish();
  return written;
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(GeoJson, ARunWithoutLinesIsAnEmptyCollection) {
  const Written written = Write(batch::Options{}, [](GeoJsonWriter&) {});
  EXPECT_TRUE(written.finished);
  // The whole text is compared, so the line end after the opening bracket belongs to the format
  // even with no features.
  EXPECT_EQ(written.bytes, "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
}

TEST(GeoJson, ALineWithoutPointsIsItsLineStringAlone) {
  const Written written = Write(batch::Options{}, [](GeoJsonWriter& writer) { writer.OnLine(Line(1, 0)); });
  // The closing quote in the pattern keeps "FeatureCollection" from being counted as a feature.
  EXPECT_EQ(Count(written.bytes, "\"type\":\"Feature\""), 1U);
  EXPECT_NE(written.bytes.find("\"kind\":\"line\",\"line\":1,\"A\":\"501\",\"B\":\"502\""),
            std::string::npos);
  // Y comes before X in each position, and B's 5602196.315 is rounded to .32 by the default two
  // decimals.
  EXPECT_NE(written.bytes.find("\"coordinates\":[[7503215.87,5602118.42],[7503262.94,5602196.32]]"),
            std::string::npos)
      << "east first";
  EXPECT_EQ(written.bytes.find("\"crs\""), std::string::npos);
}

TEST(GeoJson, PositionsAreEastNorthWithTheDecimalsAskedAndAPoint) {
  struct Case {
    std::int32_t decimals;
    bool comma;
    std::string_view position;
  };
  // The last case asks for a decimal comma and must still get points: a comma inside a number
  // would split it into two array elements, turning a position of two numbers into four.
  const Case cases[] = {
      {2, false, "[7503221.09,5602127.06]"},
      {0, false, "[7503221,5602127]"},
      {4, false, "[7503221.0875,5602127.0625]"},
      {3, true, "[7503221.088,5602127.063]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    batch::Options options;
    options.decimals = c.decimals;
    options.decimalComma = c.comma;
    const Written written = Write(options, [](GeoJsonWriter& writer) {
      writer.OnLine(Line(1, 0));
      writer.OnPoint(Point("1", 0));
    });
    // The pattern starts at the Point type, so the line's own coordinates cannot satisfy it.
    EXPECT_NE(
        written.bytes.find(std::string("\"type\":\"Point\",\"coordinates\":") + std::string(c.position)),
        std::string::npos);
  }
}

TEST(GeoJson, AnOffsetIsALineStringFromItsFootAndAWithheldPointIsLeftOut) {
  const Written written = Write(batch::Options{}, [](GeoJsonWriter& writer) {
    writer.OnLine(Line(1, 0));
    writer.OnPoint(Point("on", 0));
    writer.OnPoint(Point("off", 2));
    writer.OnPoint(Point("kept out", 2, true));
  });
  EXPECT_EQ(Count(written.bytes, "\"kind\":\"point\""), 2U);
  // Of the three points, the one on the line has no offset and the withheld one must lose its own
  // along with its point feature.
  EXPECT_EQ(Count(written.bytes, "\"kind\":\"offset\""), 1U);
  EXPECT_NE(written.bytes.find("\"kind\":\"offset\",\"nr\":\"off\",\"h\":2.00"), std::string::npos);
  EXPECT_EQ(written.bytes.find("kept out"), std::string::npos);
  EXPECT_NE(written.bytes.find("\"nr\":\"on\",\"d\":10.00,\"h\":0.00,\"line\":1"), std::string::npos);
}

TEST(GeoJson, NamesTheSystemOnlyWhenEveryLineLiesInIt) {
  struct Case {
    const char* name;
    std::uint16_t first, second;
    bool named;
  };
  // The unknown system is tried in both places: a known line must not name the system for an
  // unknown one before or after it.
  const Case cases[] = {
      {"both in zone 7", 2178, 2178, true},
      {"two zones", 2178, 2177, false},
      {"the first unknown", 0, 2178, false},
      {"the second unknown", 2178, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written written = Write(batch::Options{}, [&c](GeoJsonWriter& writer) {
      writer.OnLine(Line(1, c.first));
      writer.OnLine(Line(2, c.second));
    });
    // The member follows the bracket that closes the features, because whether all lines share a
    // system is known only after the last of them.
    const std::string_view member =
        "],\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::2178\"}}}\n";
    EXPECT_EQ(written.bytes.ends_with(member), c.named);
  }
}

// A point carries the table's other columns as texts, the height H as a
// number (null where it has none); a name the feature has already, in any
// case (H beside the offset h), is kept apart by a '_' after it.
TEST(GeoJson, APointCarriesTheTablesOtherColumns) {
  // H meets the offset's "h" and becomes "H_". The name "row" is taken by the feature, and "row_"
  // by the table's own fourth column, so it needs a second underscore and becomes "row__", while
  // "row_" stays as it is.
  const std::vector<std::string> names = {"opis", "H", "row", "row_"};
  const std::vector<std::string_view> cells = {"ul. \"Łąkowa\"", "101,25", "7", "8"};
  const Written written = Write(batch::Options{}, [&](GeoJsonWriter& writer) {
    batch::TableRecord table;
    table.carried = names;
    // The index counts from 0 within the carried names, so 1 is H. That column is written from the
    // point's height, 101.250, and not from its cell "101,25".
    table.height = 1;
    writer.OnTable(table);
    writer.OnLine(Line(1, 0));
    batch::PointRecord point = Point("1", 2);
    point.carried = cells;
    point.hasHeight = true;
    point.height = 101.25;
    writer.OnPoint(point);
    batch::PointRecord bare = Point("2", 0);
    // This row has just its first cell. The missing text cells must come out as empty strings and
    // the missing height as null, so that both points have the same members.
    bare.carried = std::span<const std::string_view>(cells).first(1);
    writer.OnPoint(bare);
  });
  EXPECT_NE(written.bytes.find(
                R"("file":"a.csv","row":3,"opis":"ul. \"Łąkowa\"","H_":101.250,"row__":"7","row_":"8"})"),
            std::string::npos);
  EXPECT_NE(written.bytes.find(R"("row":3,"opis":"ul. \"Łąkowa\"","H_":null,"row__":"","row_":""})"),
            std::string::npos);
}

TEST(GeoJson, AFailedWriteIsReported) {
  std::string bytes;
  // The sink is limited to 10 bytes, less than the opening of the collection needs.
  MemorySink sink(bytes, 10);
  GeoJsonWriter writer(sink, batch::Options{});
  // The first line is still accepted, since a failure can show only once text is passed on to the
  // sink; Finish passes on the rest and reports it.
  EXPECT_EQ(writer.OnLine(Line(1, 0)), batch::Flow::GoOn);
  EXPECT_FALSE(writer.Finish());
  // Once its output failed, the writer's answer stops the run.
  EXPECT_EQ(writer.OnLine(Line(2, 0)), batch::Flow::Error);
  EXPECT_NE(writer.ErrorCode(), 0);
}

}  // namespace
}  // namespace prosta::exchange
