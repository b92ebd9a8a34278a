// The DXF writer fed by hand: its texts, the axes of its groups, its
// layers and its line ends.
#include "exchange/dxf.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "memory_files.h"

namespace prosta::exchange {
namespace {

using batch::testing::MemorySink;

// Feeds hand-made records to the DXF writer and compares the bytes that come out. Encoded takes
// one text through PutDxfString and a line writer into a string. Write does the same for a whole
// drawing: the test's callback hands records to a fresh writer, which is then finished before its
// bytes are read. Line and Point make the records, a line going in ahead of its points, and Count
// tallies the groups found in the result.
std::string Encoded(std::string_view text) {
  std::string bytes;
  MemorySink sink(bytes);
  batch::LineWriter writer(sink);
  PutDxfString(writer, text);
  EXPECT_TRUE(writer.Flush());
  return bytes;
}

TEST(PutDxfString, WritesTheDrawingsCodePageAndEscapesTheRest) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view dxf;
  };
  // Input is read as UTF-8 and written in the code page the header declares. A character outside
  // that page becomes \U+ and four hex digits, so one beyond the first plane, which needs five,
  // becomes U+FFFD. The lone byte B3 would be a valid letter in the code page, but as UTF-8 it is
  // a stray continuation byte and is replaced too. A control character becomes a caret and the
  // character 0x40 higher, tab 0x09 giving ^I, so a real caret needs the space after it.
  const Case cases[] = {
      {"plain", "P-12", "P-12"},
      {"Polish small letters", "ąćęłńóśźż", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
      {"Polish capitals", "ĄĆĘŁŃÓŚŹŻ", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
      {"the euro sign", "€", "\x80"},
      {"beyond the code page", "中", "\\U+4E2D"},
      {"beyond the first plane", "\xF0\x9F\x98\x80", "\\U+FFFD"},
      {"not UTF-8", "\xB3", "\\U+FFFD"},
      {"a control character", "a\tb", "a^Ib"},
      {"the caret", "a^b", "a^ b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encoded(c.text), c.dxf);
  }
}

// X is north and Y is east, in the order XA, YA, XB, YB, measured length. The ends differ by
// 77.895 and 47.07, which gives the computed length 91.012. B has no name on purpose: tests rely
// on it getting a mark but no number. No heights are set here.
batch::LineRecord Line() {
  batch::LineRecord line;
  line.ordinal = 1;
  line.nameA = "501";
  line.nameB = "";
  line.line = survey::Line{5602118.42, 7503215.87, 5602196.315, 7503262.94, 91};
  line.hasMeasuredLength = true;
  line.check.ComputedLength = 91.012;
  return line;
}

batch::PointRecord Point(std::string_view number, double h, bool withheld = false) {
  batch::PointRecord point;
  point.number = number;
  point.d = 10;
  point.h = h;
  point.X = 5602127.0625;
  point.Y = 7503221.0875;
  point.withheld = withheld;
  // The row loop's foot of the offset, somewhere on the line.
  point.hasFoot = h != 0;
  // The foot is filled in even when hasFoot is false, so a writer that ignored the flag would draw
  // an offset too many and fail the count.
  point.footX = 5602125.5;
  point.footY = 7503220.25;
  return point;
}

// Finish must come before the bytes are used, since it completes the drawing and reports whether
// the writing succeeded. A false answer fails the test but still returns the bytes for the other
// checks.
template <typename Feed>
std::string Write(const batch::Options& options, Feed feed) {
  std::string bytes;
  MemorySink sink(bytes);
  DxfWriter writer(sink, options);
  feed(writer);
  EXPECT_TRUE(writer.Finish());
  return bytes;
}

// The search goes on one byte after the start of each match, so overlapping matches count too.
// Patterns end in a line end where one layer name begins another, as OSNOWA does OSNOWA_2D.
std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(Dxf, IsR12WithEveryLineEndedByCrLf) {
  const std::string bytes = Write(batch::Options{}, [](DxfWriter& writer) {
    writer.OnLine(Line());
    writer.OnPoint(Point("1", 2));
  });
  EXPECT_TRUE(bytes.starts_with("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"));
  EXPECT_NE(bytes.find("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1250\r\n"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
  // Equal counts here and below leave no LF without a CR before it and no CR without an LF after
  // it.
  EXPECT_EQ(Count(bytes, "\n"), Count(bytes, "\r\n"));
  EXPECT_EQ(Count(bytes, "\r"), Count(bytes, "\r\n"));
}

TEST(Dxf, DeclaresEveryLayerItUses) {
  // Nothing is fed, so the layers must be declared whether or not any entity uses them.
  const std::string bytes = Write(batch::Options{}, [](DxfWriter&) {});
  const std::string_view layers[] = {"0",           kControlLayer, kControl2dLayer, kPointLayer,
                                     kPoint2dLayer, kNumberLayer,  kLineLayer,      kOffsetLayer};
  for (const std::string_view layer : layers) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(Count(bytes, "  0\r\nLAYER\r\n  2\r\n" + std::string(layer) + "\r\n"), 1U);
  }
  // The count stated in the table's head must agree with the entries that follow, which the next
  // check counts by their group 0.
  EXPECT_NE(bytes.find("  2\r\nLAYER\r\n 70\r\n8\r\n"), std::string::npos) << "the table's count";
  EXPECT_EQ(Count(bytes, "  0\r\nLAYER\r\n"), 8U);
}

TEST(Dxf, GroupTenIsEastAndTwentyNorth) {
  batch::Options options;
  options.decimals = 3;
  // The decimal comma is asked for, yet the expected coordinates keep the point: the option must
  // not reach the drawing's numbers.
  options.decimalComma = true;
  const std::string bytes = Write(options, [](DxfWriter& writer) {
    writer.OnLine(Line());
    writer.OnPoint(Point("1", 0));
  });
  // Group 0 straight after group 20 shows that the point carries no group 30.
  EXPECT_NE(
      bytes.find("  0\r\nPOINT\r\n  8\r\nPUNKTY_2D\r\n 10\r\n7503221.088\r\n 20\r\n5602127.063\r\n  0\r\n"),
      std::string::npos);
  EXPECT_NE(bytes.find("  0\r\nTEXT\r\n  8\r\nNUMERY\r\n 10\r\n7503221.088\r\n 20\r\n5602127.063\r\n"
                       " 40\r\n0.5\r\n  1\r\n1\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("  0\r\nLINE\r\n  8\r\nPROSTE\r\n 10\r\n7503215.870\r\n 20\r\n5602118.420\r\n"
                       " 11\r\n7503262.940\r\n 21\r\n5602196.315\r\n  0\r\n"),
            std::string::npos);
}

// Nothing without a height gets one: a point without is a 2D point, with no
// group 30, on the 2D layer of its kind; the lines and the offsets lie in the
// plane. Control points take their heights from the line's record.
TEST(Dxf, NoHeightIsInventedAndEachPointsLayerSaysWhetherItHasOne) {
  struct Case {
    const char* name;
    bool heightA;
    bool heightB;
    bool heightPoint;
    std::size_t on3dControl;
    std::size_t on2dControl;
    std::size_t heights;  // groups 30 in the entities
  };
  // A height is written once for the mark and once more for its number. A and the point have both,
  // so each adds two; B has no name and adds one. With all three heights that makes 2 + 1 + 2 = 5.
  const Case cases[] = {
      {"no heights anywhere", false, false, false, 0, 2, 0},
      {"the point alone", false, false, true, 0, 2, 2},
      {"A from the list", true, false, false, 1, 1, 2},
      {"both ends and the point", true, true, true, 2, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Write(batch::Options{}, [&](DxfWriter& writer) {
      batch::LineRecord line = Line();
      line.hasHeightA = c.heightA;
      // Heights are set whatever the flags say, so a writer that looked at the value and not at
      // the flag would put too many groups 30.
      line.heightA = 120.5;
      line.hasHeightB = c.heightB;
      line.heightB = 98.125;
      writer.OnLine(line);
      batch::PointRecord point = Point("1", 2);
      point.hasHeight = c.heightPoint;
      point.height = 101.25;
      writer.OnPoint(point);
    });
    // Header and tables are cut off, because the layer table also holds the layer names and the
    // counts are meant for entities alone.
    const std::string entities = bytes.substr(bytes.find("ENTITIES"));
    EXPECT_EQ(Count(entities, "  8\r\nOSNOWA\r\n"), c.on3dControl);
    EXPECT_EQ(Count(entities, "  8\r\nOSNOWA_2D\r\n"), c.on2dControl);
    EXPECT_EQ(Count(entities, "  8\r\nPUNKTY\r\n"), c.heightPoint ? 1U : 0U);
    EXPECT_EQ(Count(entities, "  8\r\nPUNKTY_2D\r\n"), c.heightPoint ? 0U : 1U);
    EXPECT_EQ(Count(entities, " 30\r\n"), c.heights);
    EXPECT_EQ(Count(entities, " 31\r\n"), 0U) << "a line's end lies in the plane";
    EXPECT_EQ(Count(entities, " 30\r\n0.0\r\n"), 0U);
    // A, named, and its number at A's height; B has no name.
    EXPECT_EQ(Count(entities, " 10\r\n7503215.87\r\n 20\r\n5602118.42\r\n 30\r\n120.500\r\n"),
              c.heightA ? 2U : 0U);
    // With the default two decimals B's north 5602196.315 is written as 5602196.32, while the
    // height keeps its three decimals.
    EXPECT_EQ(Count(entities, " 10\r\n7503262.94\r\n 20\r\n5602196.32\r\n 30\r\n98.125\r\n"),
              c.heightB ? 1U : 0U);
  }
}

// The height H goes to group 30 of the point and its number, to the
// millimetre; the lines lie in the plane.
TEST(Dxf, APointWithAHeightStandsAtIt) {
  const std::string bytes = Write(batch::Options{}, [](DxfWriter& writer) {
    writer.OnLine(Line());
    batch::PointRecord point = Point("1", 2);
    point.hasHeight = true;
    point.height = 101.25;
    writer.OnPoint(point);
    // The second point lies at the same place as the first, so the two differ in the output by
    // number and height alone.
    writer.OnPoint(Point("2", 0));
  });
  EXPECT_NE(bytes.find("  0\r\nPOINT\r\n  8\r\nPUNKTY\r\n 10\r\n7503221.09\r\n 20\r\n5602127.06\r\n"
                       " 30\r\n101.250\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("  0\r\nTEXT\r\n  8\r\nNUMERY\r\n 10\r\n7503221.09\r\n 20\r\n5602127.06\r\n"
                       " 30\r\n101.250\r\n 40\r\n0.5\r\n  1\r\n1\r\n"),
            std::string::npos);
  // One is the point's and one its number's; a third would mean that the height had leaked into
  // the line or the second point.
  EXPECT_EQ(Count(bytes, " 30\r\n101.250\r\n"), 2U);
  EXPECT_NE(bytes.find("  0\r\nTEXT\r\n  8\r\nNUMERY\r\n 10\r\n7503221.09\r\n 20\r\n5602127.06\r\n"
                       " 40\r\n0.5\r\n  1\r\n2\r\n"),
            std::string::npos)
      << "the point without a height has its number in the plane";
}

TEST(Dxf, ALineWithoutPointsIsItsLineAndItsEnds) {
  const std::string bytes = Write(batch::Options{}, [](DxfWriter& writer) { writer.OnLine(Line()); });
  EXPECT_EQ(Count(bytes, "  0\r\nLINE\r\n  8\r\nPROSTE\r\n"), 1U);
  EXPECT_EQ(Count(bytes, "  0\r\nPOINT\r\n  8\r\nOSNOWA_2D\r\n"), 2U);
  // A is named, B is given by coordinates only.
  EXPECT_EQ(Count(bytes, "  0\r\nTEXT\r\n"), 1U);
  // The pattern stops before the line end on purpose, so that it covers both PUNKTY and PUNKTY_2D.
  EXPECT_EQ(Count(bytes, "  0\r\nPOINT\r\n  8\r\nPUNKTY"), 0U);
  EXPECT_EQ(Count(bytes, "  8\r\nDOMIARY\r\n"), 0U);
}

TEST(Dxf, AnOffsetIsDrawnFromItsFootAndAWithheldPointIsLeftOut) {
  const std::string bytes = Write(batch::Options{}, [](DxfWriter& writer) {
    writer.OnLine(Line());
    writer.OnPoint(Point("on", 0));
    writer.OnPoint(Point("off", 2));
    // This point has an offset and a foot like the one before it, so the withheld flag alone must
    // keep out its mark, its number and its offset line.
    writer.OnPoint(Point("kept out", 2, true));
  });
  EXPECT_EQ(Count(bytes, "  0\r\nPOINT\r\n  8\r\nPUNKTY_2D\r\n"), 2U);
  EXPECT_EQ(Count(bytes, "  0\r\nLINE\r\n  8\r\nDOMIARY\r\n"), 1U);
  EXPECT_EQ(bytes.find("kept out"), std::string::npos);
}

}  // namespace
}  // namespace prosta::exchange
