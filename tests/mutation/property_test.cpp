// The property's checker on runs made up by hand: it must see each way a run
// can break the property, and pass each way a run keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "property.h"
#include "survey.h"

namespace prosta::mutation {
namespace {

// Makes a data row whose `point` is the index of its true point in Survey::points: 0, 1 and 2
// below. A header belongs to no point and carries -1 instead.
TextLine Row(std::vector<std::string> cells, int point) {
  return TextLine{Role::Row, std::move(cells), "", point, false};
}

// P1 and P2 on a line in t.csv (lines 2 and 3), P3 alone in u.csv (line 2).
Survey HandMade() {
  Survey survey;
  File t;
  t.name = "t.csv";
  // The header is lines[0], so a line numbered n in a message is lines[n - 1]: P2, named as
  // t.csv:3, is lines[2]. P2 leaves the cells of A, B and L empty because it lies on the line
  // given in P1's row.
  t.lines = {TextLine{Role::Header, {"nr", "XA", "YA", "XB", "YB", "L", "d", "h", "opis"}, "", -1, false},
             Row({"P1", "0", "0", "100", "0", "100", "10", "", "a"}, 0),
             Row({"P2", "", "", "", "", "", "20", "1", "b"}, 1)};
  File u;
  u.name = "u.csv";
  // This line runs along Y, so the distance shows up in the other coordinate: d = 5 puts P3 at X =
  // 0, Y = 5, while d = 10 puts P1 at X = 10, Y = 0.
  u.lines = {TextLine{Role::Header, {"nr", "XA", "YA", "XB", "YB", "L", "d", "h", "opis"}, "", -1, false},
             Row({"P3", "0", "0", "0", "100", "100", "5", "", "c"}, 2)};
  survey.files = {t, u};
  survey.tables = {"t.csv", "u.csv"};
  // The texts are the number, X, Y, d and h. On the line along X, d = 20 and h = 1 put P2 at X =
  // 20, Y = -1, so a positive h lies towards negative Y there.
  survey.points = {TruePoint{"P1", "10.000", "0.000", "10.000", "0.000", 0, false},
                   TruePoint{"P2", "20.000", "-1.000", "20.000", "1.000", 0, false},
                   TruePoint{"P3", "0.000", "5.000", "5.000", "0.000", 1, false}};
  // With 0 the survey has no system, so a GeoJSON that names one breaks the property until a test
  // sets a code here.
  survey.epsg = 0;
  return survey;
}

// The list as a faultless run writes it, one constant to a row, so that a case can leave out,
// repeat or alter a single row. The last cell, opis, is the carried one.
const std::string kHeader = "nr;X;Y;opis\n";
const std::string kP1 = "P1;10.000;0.000;a\n";
const std::string kP2 = "P2;20.000;-1.000;b\n";
const std::string kP3 = "P3;0.000;5.000;c\n";
// Coordinates stand as Y, X, the reverse of the list: P1 is 10.000;0.000 there and [0.000,10.000]
// here. Each feature keeps to one line because ReadGeoJson reads line by line. The array is left
// open so that a case can close it with kEnd or with the name of a system.
const std::string kFeatures =
    "{\"type\":\"FeatureCollection\",\"features\":[\n"
    "{\"type\":\"Feature\",\"properties\":{\"kind\":\"point\",\"nr\":\"P1\",\"d\":10.000,\"h\":0.000,"
    "\"file\":\"t.csv\","
    "\"row\":2},\"geometry\":{\"type\":\"Point\",\"coordinates\":[0.000,10.000]}},\n"
    "{\"type\":\"Feature\",\"properties\":{\"kind\":\"point\",\"nr\":\"P2\",\"d\":20.000,\"h\":1.000,"
    "\"file\":\"t.csv\","
    "\"row\":3},\"geometry\":{\"type\":\"Point\",\"coordinates\":[-1.000,20.000]}},\n"
    "{\"type\":\"Feature\",\"properties\":{\"kind\":\"point\",\"nr\":\"P3\",\"d\":5.000,\"h\":0.000,\"file\":"
    "\"u.csv\","
    "\"row\":2},\"geometry\":{\"type\":\"Point\",\"coordinates\":[5.000,0.000]}}\n";
const std::string kEnd = "]}\n";

// `holds` is true when CheckRun must report no hole, and false when it must report at least one.
struct Case {
  const char* name;
  RunResult result;
  bool holds;
};

// Each result is written in the order of RunResult's fields: status, list, messages, whether there
// is a GeoJSON, and its text.
std::vector<Case> Cases() {
  const std::string all = kHeader + kP1 + kP2 + kP3;
  // This message names row 2 alone, though the line carries both P1 and P2. The summary's "points
  // withheld: 2" has to account for the pair; the case without that count must fail.
  const std::string withheld = "t.csv:2: line: f_d = 9.000 m beyond the gross limit of 2.100 m\n";
  // Many cases are near twins that differ in one detail, to pin down where the checker draws its
  // limit. For a true X of 20.000, 20.001 passes and 20.002 fails; "(rows 2-3)" accounts for P1
  // and P2, "(rows 2-2)" leaves P2 unreported; the same refused row passes with status 1 and fails
  // with status 0. Change one twin only with the other in view.
  return {
      {"every point right", {0, all, "", true, kFeatures + kEnd}, true},
      {"a coordinate 1 mm off is right to the millimetre",
       {0, kHeader + kP1 + "P2;20.001;-1.000;b\n" + kP3, "", false, ""},
       true},
      {"a coordinate 2 mm off", {0, kHeader + kP1 + "P2;20.002;-1.000;b\n" + kP3, "", false, ""}, false},
      {"an offset's sign lost", {0, kHeader + kP1 + "P2;20.000;1.000;b\n" + kP3, "", false, ""}, false},
      {"a number no row has", {0, all + "P9;1.000;1.000;x\n", "", false, ""}, false},
      {"a point written twice",
       {1, all + kP3, "u.csv:2: column nr: \"P3\": the number is used already\n", false, ""},
       false},
      {"a carried cell changed", {0, kHeader + kP1 + "P2;20.000;-1.000;\n" + kP3, "", false, ""}, false},
      {"a row refused and named, status 1",
       {1, kHeader + kP1 + kP3, "t.csv:3: column d: \"x\": not a number\n", false, ""},
       true},
      {"a row refused and named, status 0",
       {0, kHeader + kP1 + kP3, "t.csv:3: column d: \"x\": not a number\n", false, ""},
       false},
      {"a row missing, another named",
       {1, kHeader + kP1 + kP3, "t.csv:2: column d: \"x\": not a number\n", false, ""},
       false},
      {"a row missing, the same line of another file named",
       {1, kHeader + kP1 + kP3, "u.csv:3: column d: \"x\": not a number\n", false, ""},
       false},
      {"rows named by the range of their message",
       {1, kHeader + kP3, "t.csv:2: column B: \"9\": no such point in the point list (rows 2-3)\n", false,
        ""},
       true},
      {"a range that ends too soon",
       {1, kHeader + kP3, "t.csv:2: column B: \"9\": no such point in the point list (rows 2-2)\n", false,
        ""},
       false},
      {"a line withheld, its points in the summary",
       {1, kHeader + kP3,
        withheld + "prosta-batch: rows rejected: 0, lines beyond the limit: 1, points withheld: 2 "
                   "(--write-flagged writes them)\n",
        false, ""},
       true},
      {"a line withheld, no points in the summary",
       {1, kHeader + kP3, withheld + "prosta-batch: rows rejected: 0, lines beyond the limit: 1\n", false,
        ""},
       false},
      {"a line refused, its rows rejected in the summary",
       {1, kHeader + kP3,
        "t.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178)\n"
        "prosta-batch: rows rejected: 2, lines beyond the limit: 0\n",
        false, ""},
       true},
      {"a line refused, a row of it missing from the summary",
       {1, kHeader + kP3,
        "t.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178)\n"
        "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
        false, ""},
       false},
      {"a file refused at its header",
       {1, kHeader + kP3, "t.csv:1: the header has neither the columns A and B nor XA, YA, XB and YB\n",
        false, ""},
       true},
      {"a file refused, yet one of its points written",
       {1, kHeader + kP2 + kP3, "t.csv:1: the header lacks the column d\n", false, ""},
       false},
      {"the whole run refused", {2, "", "prosta-batch: unknown option \"--x\"\n", false, ""}, true},
      {"the whole run silent", {1, "", "", false, ""}, false},
      {"a status no run ends with", {3, all, "", false, ""}, false},
      {"the GeoJSON names a system",
       {0, all, "", true,
        kFeatures +
            "],\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::2177\"}}}\n"},
       false},
      {"the GeoJSON lacks a point",
       {0, all, "", true, kFeatures.substr(0, kFeatures.rfind("{\"type\"")) + kEnd},
       false},
      {"the GeoJSON puts a point elsewhere",
       {0, all, "", true,
        [] {
          std::string text = kFeatures;
          // 13 is the length of the text replaced. The second number is X, so P3 moves by 2 mm in
          // the GeoJSON while the list stays right.
          text.replace(text.find("[5.000,0.000]"), 13, "[5.000,0.002]");
          return text;
        }() +
            kEnd},
       false},
      {"the GeoJSON names another row",
       {0, all, "", true,
        [] {
          std::string text = kFeatures;
          // 7 is the length of the text replaced, which only P2's feature contains. Its
          // coordinates stay right, so the row number is the one thing left to object to.
          text.replace(text.find("\"row\":3"), 7, "\"row\":4");
          return text;
        }() +
            kEnd},
       false},
  };
}

TEST(TheProperty, SeesEveryWayARunBreaksItAndPassesEveryWayItHolds) {
  const Survey survey = HandMade();
  for (const Case& test : Cases()) {
    // All cases share one expectation, so a failure has to carry the name of its case.
    SCOPED_TRACE(test.name);
    const Verdict verdict = CheckRun(survey, test.result);
    std::string holes;
    for (const std::string& hole : verdict.holes) holes += hole + "\n";
    EXPECT_EQ(verdict.holes.empty(), test.holds) << holes;
  }
}

// A table saved in Windows-1250 gets its point list in Windows-1250: read back in it, the letters are
// the table's; a list written in UTF-8 beside it has lost them.
TEST(TheProperty, ReadsThePointListInTheFirstTablesEncoding) {
  // The survey keeps its cells in UTF-8 whatever the encoding of the file: the letter is C5 82
  // here and the single byte B3 in a Windows-1250 list.
  Survey survey = HandMade();
  survey.files[0].encoding = Encoding::Windows1250;
  survey.files[0].lines[1].cells.back() = "s\xC5\x82up";
  const std::string others = kP2 + kP3;
  // Only P1's row ends in CR LF, so the checker must also cope with both line ends in one list.
  const RunResult windows1250{0, kHeader + "P1;10.000;0.000;s\xB3up\r\n" + others, "", false, ""};
  EXPECT_TRUE(CheckRun(survey, windows1250).holes.empty());
  // Read as Windows-1250, the bytes C5 82 are two other characters, so the carried cell no longer
  // matches.
  const RunResult utf8{0, kHeader + "P1;10.000;0.000;s\xC5\x82up\n" + others, "", false, ""};
  EXPECT_FALSE(CheckRun(survey, utf8).holes.empty());
  // The run is the one that just failed; only the table's encoding differs, which shows that the
  // verdict turns on it.
  survey.files[0].encoding = Encoding::Utf8;
  EXPECT_TRUE(CheckRun(survey, utf8).holes.empty());
}

// The table the list follows is the first the run read: not one refused at its header, and not saved
// in Windows-1250 when it holds only ASCII; a UTF-8 table with one stray byte is read from
// Windows-1250 where the run says so.
TEST(TheProperty, FollowsTheEncodingOfTheFirstTableTheRunRead) {
  Survey survey = HandMade();
  survey.files[0].encoding = Encoding::Windows1250;    // t.csv, pure ASCII
  survey.files[1].lines[1].cells.back() = "\xC5\x82";  // u.csv, UTF-8
  const std::string inUtf8 = kHeader + kP1 + kP2 + "P3;0.000;5.000;\xC5\x82\n";
  const std::string in1250 = kHeader + kP1 + kP2 + "P3;0.000;5.000;\xB3\r\n";
  // t.csv comes first, but its ASCII bytes are the same in both encodings, so the letter in u.csv
  // decides and the list must be in UTF-8.
  EXPECT_TRUE(CheckRun(survey, RunResult{0, inUtf8, "", false, ""}).holes.empty());
  EXPECT_FALSE(CheckRun(survey, RunResult{0, in1250, "", false, ""}).holes.empty());

  // t.csv in Windows-1250 with a letter, refused at its header: the list follows u.csv.
  survey.files[0].lines[1].cells.back() = "\xC5\x82";
  const std::string refused = "t.csv:1: the header has neither the columns A and B nor XA, YA, XB and YB\n";
  const std::string onlyP3 = kHeader + "P3;0.000;5.000;\xC5\x82\n";
  EXPECT_TRUE(CheckRun(survey, RunResult{1, onlyP3, refused, false, ""}).holes.empty());
  EXPECT_FALSE(
      CheckRun(survey, RunResult{1, kHeader + "P3;0.000;5.000;\xB3\r\n", refused, false, ""}).holes.empty());

  // t.csv in UTF-8 with a stray byte and no other letter: read from Windows-1250, as the run says.
  survey.files[0].encoding = Encoding::Utf8;
  // B3 can only continue a UTF-8 sequence, never start one, so this cell is not valid UTF-8.
  survey.files[0].lines[1].cells.back() = "a \xB3";
  survey.files[0].lines[1].cellsAltered = true;  // its letter is lost, whatever the list holds
  // This names the file without a line, yet it is a notice and no refusal: all rows are written
  // and status 0 is right.
  const std::string read1250 = "t.csv: not UTF-8; read as Windows-1250\n";
  // The list has a single encoding, so P3's letter, C5 82 in u.csv, must become B3 here too.
  const std::string list = kHeader + "P1;10.000;0.000;a \xB3\r\n" + kP2 + "P3;0.000;5.000;\xB3\r\n";
  EXPECT_TRUE(CheckRun(survey, RunResult{0, list, read1250, false, ""}).holes.empty());
  // Without the notice nothing says that t.csv was read as Windows-1250, and the same list must
  // fail.
  EXPECT_FALSE(CheckRun(survey, RunResult{0, list, "", false, ""}).holes.empty());
}

// A spreadsheet opening the list computes a cell that begins with = + - @ and is no number.
TEST(TheProperty, SeesACellASpreadsheetWouldCompute) {
  Survey survey = HandMade();
  for (const char* cell : {"=1+1", "-b", "@b", "+48 600"}) {
    SCOPED_TRACE(cell);
    // The survey and the list get the same cell, so a mismatch cannot be the cause of the hole;
    // the way the cell begins is.
    survey.files[0].lines[2].cells.back() = cell;
    const RunResult written{0, kHeader + kP1 + "P2;20.000;-1.000;" + std::string(cell) + "\n" + kP3, "",
                            false, ""};
    EXPECT_FALSE(CheckRun(survey, written).holes.empty());
  }
  // These must pass: numbers with a decimal point or comma, bare dashes, and a minus that is not
  // the first character.
  for (const char* cell : {"-1.25", "-1,25", "-", "--", "b-1"}) {
    SCOPED_TRACE(cell);
    survey.files[0].lines[2].cells.back() = cell;
    // The comma cell is quoted in the list but not in the survey, so it also checks that quotes
    // are removed before cells are compared.
    const std::string quoted = std::string(cell) == "-1,25" ? "\"-1,25\"" : std::string(cell);
    const RunResult written{0, kHeader + kP1 + "P2;20.000;-1.000;" + quoted + "\n" + kP3, "", false, ""};
    EXPECT_TRUE(CheckRun(survey, written).holes.empty());
  }
}

TEST(TheProperty, TheSystemOfTheGeoJsonIsRightWhenTheSurveyHasIt) {
  Survey survey = HandMade();
  survey.epsg = 2177;
  const RunResult result{
      0, kHeader + kP1 + kP2 + kP3, "", true,
      kFeatures +
          "],\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::2177\"}}}\n"};
  EXPECT_TRUE(CheckRun(survey, result).holes.empty());
  // The GeoJSON still names 2177, so the checker has to compare the code itself and not just find
  // that one is present.
  survey.epsg = 2178;
  EXPECT_FALSE(CheckRun(survey, result).holes.empty());
}

}  // namespace
}  // namespace prosta::mutation
