// Whole runs in memory: the length check on the grid, the note of a
// recognised zone, and the system the GeoJSON names.
#include <gtest/gtest.h>

#include <string>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"
#include "survey/projection.h"
#include "text/plain_number.h"

namespace prosta::exchange {
namespace {

using batch::Options;
using batch::testing::MemoryFiles;
using batch::testing::MemorySink;

// What one run leaves behind: the status RunBatch returned, the text of its messages, and the
// three documents it wrote. The members are filled by position in RunGrid, so their order here has
// to match the order of the values there.
struct Outcome {
  int status;
  std::string errors;
  std::string geojson;
  std::string form;
  std::string prj;
};

// Runs one survey from memory as a.csv. The options come by value, so the names and the tolerance
// set here do not reach the caller's copy; whatever else the caller chose, such as crs or scale,
// goes through to RunBatch unchanged.
Outcome RunGrid(const std::string& survey, Options options) {
  MemoryFiles files;
  files.inputs["a.csv"] = survey;
  options.inputs = {"a.csv"};
  options.geojson = "g.json";
  options.report = "form.txt";
  options.prj = "points.prj";
  options.hasTolerance = true;
  // The limit is 0.002 m + 0 * L, thus 2 mm for a line of whatever length. It has to be this
  // tight: the smaller of the two differences between grid and ground used below is 1.3 cm, and a
  // wider limit could let it pass unseen.
  options.tolerance = survey::Tolerance{0.002, 0};
  std::string errors;
  MemorySink sink(errors);
  const int status =
      batch::RunBatch(options, batch::Language::English, files, sink, batch_app::ProgramOutputs());
  return Outcome{status, errors, files.outputs["g.json"], files.outputs["form.txt"],
                 files.outputs["points.prj"]};
}

// A line of 300 m whose L is d_AB / k: it closes on the grid and is off by
// (1/k - 1) * 300 on the ground: 21 cm in PL-1992 near its meridian, 1.3 cm
// in PL-2000 51 km from it.
std::string SurveyAtGridScale(std::uint16_t epsg, const survey::Line& ends) {
  survey::Line line = ends;
  // The ends alone give this length: sqrt(180^2 + 240^2) = 300 m for both constants below, whose L
  // is still 0.
  const double dAB = survey::CheckLength(line).ComputedLength;
  // The factor takes a length on the ground to the grid, so L * k gives d_AB back when L is d_AB /
  // k.
  const double k = survey::LineScale(epsg, line).k;
  text::NumberBuffer buffer;
  // Six decimals keep the rounding of L far below the 2 mm limit. The text is copied into a string
  // of its own because the lambda below writes into the same buffer.
  const std::string L(text::FormatNumber(dAB / k, 6, text::DecimalMark::Point, buffer));
  // Returns an own string for each number. The calls in the row below share one buffer and may run
  // in any order, which is harmless because each result is copied out before the next call.
  auto number = [&buffer](double value) {
    return std::string(text::FormatNumber(value, 3, text::DecimalMark::Point, buffer));
  };
  // The row ends with a line break so that a test can append further rows. Such a row needs all
  // eight columns of this heading, h included.
  return "nr;XA;YA;XB;YB;L;d;h\n1;" + number(line.XA) + ";" + number(line.YA) + ";" + number(line.XB) + ";" +
         number(line.YB) + ";" + L + ";100;0\n";
}

// X is the northing and Y the easting. The easting 500000 is the false easting of PL-1992, so A
// lies on its central meridian, where the scale is at its smallest.
const survey::Line kIn1992{520000, 500000, 520180, 500240, 0};       // 300 m, near 19 E
// The first digit of the easting is the zone, and 7500000 is its central meridian: 7551000 -
// 7500000 = 51000 m to the east. The scale there is nearer to 1 than on the meridian itself.
const survey::Line kInZone7{5602000, 7551000, 5602180, 7551240, 0};  // 300 m, 51 km east of 21 E

// The same survey runs twice, once with --crs and once without. Nothing but the reduction of L to
// the grid can turn the verdict, since coordinates, L and tolerance stay the same.
TEST(GridRun, ALineAtTheGridsScalePassesWithItsSystemAndIsFlaggedWithout) {
  struct Case {
    const char* name;
    std::uint16_t epsg;
    survey::Line line;
    const char* message;  // without the system
    const char* member;
  };
  // The expected f_d is 300 / k - 300. With k near 0.9993 it is 0.210 m, and with k near 0.999955
  // it is 0.013 m; both are beyond 0.002 m.
  const Case cases[] = {
      {"PL-1992", survey::kPl1992, kIn1992, "a.csv:2: line: f_d = 0.210 m beyond f_d max = 0.002 m\n",
       "\"urn:ogc:def:crs:EPSG::2180\"}}}\n"},
      {"PL-2000 zone 7", 2178, kInZone7, "a.csv:2: line: f_d = 0.013 m beyond f_d max = 0.002 m\n",
       "\"urn:ogc:def:crs:EPSG::2178\"}}}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string survey = SurveyAtGridScale(c.epsg, c.line);
    Options given;
    given.crs = c.epsg;
    const Outcome withSystem = RunGrid(survey, given);
    EXPECT_EQ(withSystem.status, batch::kStatusClean) << withSystem.errors;
    // With the system given there is no note about a recognised one either, so the messages are
    // wholly empty.
    EXPECT_EQ(withSystem.errors, "");
    EXPECT_NE(withSystem.form.find("L*k = "), std::string::npos);
    // The member that names the system closes the collection, hence the look at the end of the
    // text.
    EXPECT_TRUE(withSystem.geojson.ends_with(c.member));

    const Outcome without = RunGrid(survey, Options{});
    // No row is faulty here; a line beyond the limit is enough for this status.
    EXPECT_EQ(without.status, batch::kStatusRejected);
    // Searched anywhere in the messages, since a note on the recognised zone may stand before it.
    EXPECT_NE(without.errors.find(c.message), std::string::npos) << without.errors;
    EXPECT_EQ(without.form.find("L*k"), std::string::npos);
  }
}

// The factor is the one the system would give for this line, so L * k comes back to 300 m and the
// check passes within 2 mm although no crs is set.
TEST(GridRun, AFactorByHandReducesAsTheSystemWould) {
  const std::string survey = SurveyAtGridScale(survey::kPl1992, kIn1992);
  Options options;
  options.scale = survey::LineScale(survey::kPl1992, kIn1992).k;
  const Outcome outcome = RunGrid(survey, options);
  EXPECT_EQ(outcome.status, batch::kStatusClean) << outcome.errors;
  EXPECT_EQ(outcome.geojson.find("\"crs\""), std::string::npos) << "a factor names no system";
}

// Recognising a zone names it in the files but does not change the check. The first line has L =
// d_AB / k and would pass if L were reduced; it is still flagged, because without --crs the check
// takes L as measured.
TEST(GridRun, AZoneOfPl2000IsRecognisedFromTheEastingsSaidOnceAndNamedButTheCheckStaysOnL) {
  const std::string survey =
      SurveyAtGridScale(2178, kInZone7) + "2;5602000;7551000;5602180;7551241;300;50;0\n";
  const Outcome outcome = RunGrid(survey, Options{});
  // Position 0 means that the note precedes the messages about the lines.
  EXPECT_EQ(outcome.errors.find("prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); "), 0U)
      << outcome.errors;
  // The second search starts one past the first hit. It proves something only because the check
  // above has found a first note; without one, npos + 1 would wrap to 0 and the search would
  // simply run again.
  EXPECT_EQ(outcome.errors.find("note:", outcome.errors.find("note:") + 1), std::string::npos) << "said once";
  EXPECT_EQ(outcome.errors.find("L*k"), std::string::npos) << outcome.errors;
  EXPECT_EQ(outcome.form.find("L*k"), std::string::npos);
  EXPECT_EQ(outcome.status, batch::kStatusRejected);
  EXPECT_TRUE(outcome.geojson.ends_with("\"urn:ogc:def:crs:EPSG::2178\"}}}\n"));
}

// The ends are sqrt(180^2 + 241^2) = 300.801 m apart, so the line stays beyond the limit even when
// L is reduced. The message then has to show both lengths: 300 * 0.999955 = 299.987 m.
TEST(GridRun, AFlaggedLineOnTheGridGivesBothLengths) {
  Options given;
  given.crs = 2178;
  const Outcome outcome = RunGrid("nr;XA;YA;XB;YB;L;d\n1;5602000;7551000;5602180;7551241;300;50\n", given);
  EXPECT_NE(outcome.errors.find(" m (L = 300.000 m, on the grid L*k = 299.987 m)\n"), std::string::npos)
      << outcome.errors;
}

// A zone needs both ends inside the band of one zone. In each case L equals the distance of the
// ends, so the length check adds nothing that could be taken for the result under test.
TEST(GridRun, NoZoneIsRecognisedWhereTheEndsDisagree) {
  struct Case {
    const char* name;
    const char* survey;
  };
  // In the first case the eastings begin with 6 and with 7. In the second both begin with 7, but
  // 7050000 is 450 km west of the meridian at 7500000, too far out to count as zone 7.
  const Case cases[] = {
      {"across two zones", "nr;XA;YA;XB;YB;L;d\n1;5602000;6899990;5602000;7100010;200020;1\n"},
      {"beyond a band", "nr;XA;YA;XB;YB;L;d\n1;5602000;7050000;5602000;7050100;100;1\n"},
      {"local coordinates", "nr;XA;YA;XB;YB;L;d\n1;0;0;60;80;100;1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunGrid(c.survey, Options{});
    EXPECT_EQ(outcome.errors.find("note:"), std::string::npos) << outcome.errors;
    EXPECT_EQ(outcome.geojson.find("\"crs\""), std::string::npos);
    EXPECT_EQ(outcome.form.find("L*k"), std::string::npos);
  }
}

// A system given that the coordinates contradict: the line is refused with
// what the coordinates do show, and no file names a system for it.
TEST(GridRun, AGivenSystemTheCoordinatesContradictRefusesTheLine) {
  // The message is the whole text expected for the line, including the advice, which depends on
  // what the coordinates look like.
  struct Case {
    const char* name;
    std::uint16_t crs;
    const char* survey;
    const char* message;
  };
  // The advice names a system only if both ends agree on one. In the last case A lies in zone 7
  // and B, at 8551000, does not, so the answer is the same as for local coordinates; L is the true
  // distance there, so the refusal does not come from the length.
  const Case cases[] = {
      {"zone 6 for zone 7", 2178, "nr;XA;YA;XB;YB;L;d\n1;5602000;6551000;5602180;6551240;300;50\n",
       "a.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): the eastings "
       "lie in "
       "PL-2000 zone 6 (EPSG:2177); give --crs 2000/6\n"},
      {"PL-1992 for zone 7", 2178, "nr;XA;YA;XB;YB;L;d\n1;520000;500000;520180;500240;300;50\n",
       "a.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): these are "
       "coordinates of PL-1992 (EPSG:2180); give --crs 1992\n"},
      {"zone 7 for PL-1992", survey::kPl1992,
       "nr;XA;YA;XB;YB;L;d\n1;5602000;7551000;5602180;7551240;300;50\n",
       "a.csv:2: line: A and B do not lie in the system of --crs, PL-1992 (EPSG:2180): the eastings lie in "
       "PL-2000 "
       "zone 7 (EPSG:2178); give --crs 2000/7\n"},
      {"exchanged for zone 7", 2178, "nr;XA;YA;XB;YB;L;d\n1;7551000;5602000;7551240;5602180;300;50\n",
       "a.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): X and Y look "
       "exchanged (PL-2000: X reads as an easting, Y as a northing); give --axes en if the table's X is the "
       "easting\n"},
      {"local for zone 7", 2178, "nr;XA;YA;XB;YB;L;d\n1;0;0;180;240;300;50\n",
       "a.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): they lie in no "
       "one Polish grid system; check A and B, or leave --crs out\n"},
      {"one end in another zone", 2178, "nr;XA;YA;XB;YB;L;d\n1;5602000;7551000;5602000;8551000;1000000;50\n",
       "a.csv:2: line: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): they lie in no "
       "one Polish grid system; check A and B, or leave --crs out\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.crs = c.crs;
    const Outcome outcome = RunGrid(c.survey, options);
    EXPECT_EQ(outcome.status, batch::kStatusRejected);
    // The whole text is compared, so a further note or a length message would fail here. The
    // refused line counts as one rejected row and not as a line beyond the limit.
    EXPECT_EQ(outcome.errors,
              std::string(c.message) + "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n");
    // The collection is closed without a system even though --crs gave one: with no accepted line
    // there is nothing for it to describe.
    EXPECT_EQ(outcome.geojson, "{\"type\":\"FeatureCollection\",\"features\":[\n]}\n");
    EXPECT_EQ(outcome.prj, "");
    EXPECT_NE(outcome.form.find("A and B do not lie in the system of --crs"), std::string::npos)
        << outcome.form;
  }
}

// The lines agreeing with --crs are computed and named, the one that does not is refused.
TEST(GridRun, OnlyTheContradictedLineIsRefused) {
  // The first line lies in zone 7 as --crs says, the second has eastings of zone 6.
  Options options;
  options.crs = 2178;
  const Outcome outcome =
      RunGrid(SurveyAtGridScale(2178, kInZone7) + "2;5602000;6551000;5602180;6551240;300;50;0\n", options);
  EXPECT_EQ(outcome.status, batch::kStatusRejected);
  EXPECT_EQ(outcome.errors.find("a.csv:3: line: A and B do not lie in the system of --crs"), 0U)
      << outcome.errors;
  // The refused line does not count against the system of the others, so both the GeoJSON and the
  // .prj still name it.
  EXPECT_TRUE(outcome.geojson.ends_with("\"urn:ogc:def:crs:EPSG::2178\"}}}\n"));
  EXPECT_NE(outcome.prj.find("AUTHORITY[\"EPSG\",\"2178\"]]"), std::string::npos) << outcome.prj;
}

// Each zone is said at the first line that lies in it, so a line is never
// left to the note of another's; zone 5's south, whose northings lie below
// its eastings, is recognised too.
TEST(GridRun, EachZoneIsNotedAtItsFirstLine) {
  // Rows 1 and 3 have the same ends in zone 5 and row 2 lies in zone 7. In every row L equals the
  // distance of 100 m, so the notes are all there is to say.
  const Outcome outcome = RunGrid(
      "nr;XA;YA;XB;YB;L;d\n"
      "1;5569000;5607000;5569100;5607000;100;50\n"
      "2;5602000;7551000;5602000;7551100;100;50\n"
      "3;5569000;5607000;5569100;5607000;100;60\n",
      Options{});
  // Compared as a whole, which also proves that the third row is silent: its zone was noted at the
  // first. The first note carries no place, while the second names the file and line where the
  // zone changes.
  EXPECT_EQ(
      outcome.errors,
      "prosta-batch: note: the eastings lie in PL-2000 zone 5 (EPSG:2176); the files name it, and --crs "
      "with it checks each L reduced to the grid\n"
      "a.csv:3: note: line: the eastings lie in PL-2000 zone 7 (EPSG:2178), an earlier line in zone 5; the "
      "files name no one system\n");
  // Notes leave the status alone; two zones in one table cost the files their system but reject
  // nothing.
  EXPECT_EQ(outcome.status, batch::kStatusClean);
  EXPECT_EQ(outcome.geojson.find("\"crs\""), std::string::npos);
}

}  // namespace
}  // namespace prosta::exchange
