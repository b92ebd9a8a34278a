// Whole runs in memory into the drawing: the control points take their
// heights from a point list whose header names the column H, and nothing
// else gives them one.
#include <gtest/gtest.h>

#include <string>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::exchange {
namespace {

using batch::Options;
using batch::testing::MemoryFiles;
using batch::testing::MemorySink;

struct Outcome {
  int status;
  std::string errors;
  std::string dxf;
};

const std::string kSurvey = "nr;A;B;L;d;h\n1;12;13;100;50;0\n";

Outcome RunWithList(const std::string& list, bool drawing = true) {
  MemoryFiles files;
  files.inputs["a.csv"] = kSurvey;
  files.inputs["points.txt"] = list;
  Options options;
  options.inputs = {"a.csv"};
  options.points = {"points.txt"};
  options.output = "out.csv";
  if (drawing) options.dxf = "out.dxf";
  std::string errors;
  MemorySink sink(errors);
  const int status =
      batch::RunBatch(options, batch::Language::English, files, sink, batch_app::ProgramOutputs());
  return Outcome{status, errors, files.outputs["out.dxf"]};
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A at 1000, 2000 and B at 1100, 2000, with what the list says of their heights.
TEST(DxfRun, TheControlPointsTakeTheirHeightsFromTheListsColumnH) {
  struct Case {
    const char* name;
    std::string list;
    const char* heightA;  // group 30 of A's point and number; nullptr: none
    const char* heightB;
    std::string errors;
  };
  const std::string noteA =
      "points.txt:2: column H: \"12O\": not a number: the point has no height in the DXF file\n";
  const Case cases[] = {
      {"both under a header", "nr X Y H\n12 1000 2000 101.5\n13 1100 2000 99.25\n", "101.500", "99.250", ""},
      {"by name, in any place", "H;Nr;Y;X\n101,5;12;2000;1000\n;13;2000;1100\n", "101.500", nullptr, ""},
      {"an empty cell and a line that ends before it", "nr;X;Y;H\n12;1000;2000;\n13;1100;2000\n", nullptr,
       nullptr, ""},
      {"no header: a fourth field may be anything", "12 1000 2000 101.5\n13 1100 2000 99.25\n", nullptr,
       nullptr, ""},
      {"no column H", "nr X Y kod\n12 1000 2000 7\n13 1100 2000 8\n", nullptr, nullptr, ""},
      {"a height that is no number is said", "nr X Y H\n12 1000 2000 12O\n13 1100 2000 99\n", nullptr,
       "99.000", noteA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunWithList(c.list);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, c.errors);
    const std::string entities = outcome.dxf.substr(outcome.dxf.find("ENTITIES"));
    const std::string atA = " 10\r\n2000.00\r\n 20\r\n1000.00\r\n";
    const std::string atB = " 10\r\n2000.00\r\n 20\r\n1100.00\r\n";
    for (const auto& [at, height] : {std::pair{atA, c.heightA}, std::pair{atB, c.heightB}}) {
      SCOPED_TRACE(at);
      if (height != nullptr) {
        EXPECT_EQ(Count(entities, "  8\r\nOSNOWA\r\n" + at + " 30\r\n" + height + "\r\n  0\r\n"), 1U);
        EXPECT_EQ(Count(entities, "  8\r\nNUMERY\r\n" + at + " 30\r\n" + height + "\r\n 40\r\n"), 1U);
      } else {
        EXPECT_EQ(Count(entities, "  8\r\nOSNOWA_2D\r\n" + at + "  0\r\n"), 1U);
        EXPECT_EQ(Count(entities, "  8\r\nNUMERY\r\n" + at + " 40\r\n"), 1U);
      }
    }
    // The computed point has no height in this table: 2D, on its own layer.
    EXPECT_EQ(Count(entities, "  8\r\nPUNKTY_2D\r\n 10\r\n2000.00\r\n 20\r\n1050.00\r\n  0\r\n"), 1U);
  }
}

// The heights are read for the drawing alone: without it the list is read as
// it always was, H skipped like any column, nothing said of it.
TEST(DxfRun, WithoutTheDrawingTheListsHeightsAreNotRead) {
  const std::string list = "nr X Y H\n12 1000 2000 12O\n13 1100 2000 1,5\n";
  const Outcome drawn = RunWithList(list);
  EXPECT_EQ(drawn.status, 1) << "the height 1,5 between blanks reads two ways";
  EXPECT_NE(drawn.errors.find("points.txt:2: column H: \"12O\""), std::string::npos) << drawn.errors;
  EXPECT_NE(drawn.errors.find("points.txt:3: "), std::string::npos) << drawn.errors;
  const Outcome plain = RunWithList(list, false);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.errors, "");
}

// A point listed again at another height is a conflict, as at another place:
// the line that uses it is refused, and nothing is drawn from either height.
TEST(DxfRun, APointListedAgainAtAnotherHeightNamesNoPoint) {
  const Outcome outcome = RunWithList("nr X Y H\n12 1000 2000 101.5\n12 1000 2000 101.7\n13 1100 2000\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(
      outcome.errors,
      "points.txt:3: point \"12\" listed again with other coordinates than at points.txt:2; no row may "
      "use it\n"
      "a.csv:2: column A: \"12\": listed with other coordinates at points.txt:2 and points.txt:3; correct "
      "the point list\n"
      "prosta-batch: rows rejected: 2, lines beyond the limit: 0\n");
  EXPECT_EQ(outcome.dxf.find("101.5"), std::string::npos);
  EXPECT_EQ(outcome.dxf.find("101.7"), std::string::npos);
}

}  // namespace
}  // namespace prosta::exchange
