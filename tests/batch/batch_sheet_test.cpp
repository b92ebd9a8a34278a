// The spreadsheet round trip: a survey table written by a spreadsheet in
// Polish (';' and decimal commas) gives a point list in the same dialect,
// with the columns the computation does not read carried through unchanged;
// Python's csv module reads it back under that dialect and finds numbers.
// --excel gives what a spreadsheet opens by double-click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

const std::string kPoints = "1 0 0\n2 100 0\n";
// A quoted cell with the separator, one with a quote, one with the comment
// sign, Polish letters, an empty cell and the height H beside h.
const std::string kSurvey =
    "nr;A;B;L;d;h;opis;kod;H\n"
    "sł.1;1;2;100,00;10,5;0;ul. Łąkowa;K1;101,25\n"
    "sł.2;;;;50;-2,5;\"róg; płot\";\"K\"\"2\";\n"
    "sł.3;;;;80;1;\"Żółć #3\";;99,8\n";

// Reads the input and the point list with the csv module under one dialect:
// every X and Y is a number once its decimal comma is a point, and every
// carried cell is the input's. Arguments: input, output, encoding of the output.
const std::string kReader = R"(import csv, sys
def rows(name, encoding):
    with open(name, encoding=encoding, newline="") as f:
        return list(csv.reader(f, delimiter=";"))
survey, points = rows(sys.argv[1], "utf-8"), rows(sys.argv[2], sys.argv[3])
assert points[0] == ["nr", "X", "Y", "opis", "kod", "H"], points[0]
assert len(points) == len(survey), (len(points), len(survey))
for given, written in zip(survey[1:], points[1:]):
    for cell in written[1:3]:
        assert "." not in cell, cell
        float(cell.replace(",", "."))
    assert written[0] == given[0] and written[3:] == given[6:], (given, written)
print("ok")
)";

ProgramResult RunPython(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
  ProgramRun run;
  run.launcher = {"python3"};
  run.program = arguments.front();
  run.arguments.assign(arguments.begin() + 1, arguments.end());
  run.workingDirectory = folder.Path();
  return RunToEnd(run);
}

TEST(BatchSheet, TheSpreadsheetsDialectAndColumnsComeBack) {
  ScratchFolder folder;
  folder.Write("p.txt", kPoints);
  folder.Write("survey.csv", kSurvey);
  folder.Write("read.py", kReader);
  const std::string points =
      "nr;X;Y;opis;kod;H\n"
      "sł.1;10,50;0,00;ul. Łąkowa;K1;101,25\n"
      "sł.2;50,00;-2,50;\"róg; płot\";\"K\"\"2\";\n"
      "sł.3;80,00;1,00;\"Żółć #3\";;99,8\n";
  const ProgramResult plain = RunBatch(folder, {"-p", "p.txt", "-o", "points.csv", "survey.csv"});
  EXPECT_EQ(plain.error, "");
  EXPECT_EQ(plain.exitStatus, 0);
  EXPECT_EQ(folder.Read("points.csv"), points);
  // CR LF and the byte-order mark, the rest the same.
  std::string excel = "\xEF\xBB\xBF";
  for (const char byte : points) {
    if (byte == '\n') excel.push_back('\r');
    excel.push_back(byte);
  }
  const ProgramResult forExcel =
      RunBatch(folder, {"-p", "p.txt", "--excel", "-o", "excel.csv", "survey.csv"});
  EXPECT_EQ(forExcel.exitStatus, 0);
  EXPECT_EQ(folder.Read("excel.csv"), excel);

  if (RunPython(folder, {"-c", "import csv"}).exitStatus != 0) GTEST_SKIP() << "no python3";
  for (const auto& [file, encoding] :
       {std::pair{"points.csv", "utf-8"}, std::pair{"excel.csv", "utf-8-sig"}}) {
    SCOPED_TRACE(file);
    const ProgramResult read = RunPython(folder, {"read.py", "survey.csv", file, encoding});
    EXPECT_EQ(read.output, "ok\n") << read.error;
  }
}

// The first table decides the dialect; a later one fills the carried
// columns it shares by name, and its cells too go on unchanged.
TEST(BatchSheet, TheFirstTableDecidesAndTheOthersJoinByName) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
  };
  ScratchFolder folder;
  folder.Write("p.txt", kPoints);
  folder.Write("first.csv", "nr\tA\tB\tL\td\tuwagi\tkod\n1\t1\t2\t100\t10.5\tpierwsza\tK1\n");
  folder.Write("second.csv", "kod;nr;A;B;L;d;inne\nK2;2;1;2;100;20,25;x\n");
  folder.Write("integers.csv", "nr;A;B;L;d\n3;1;2;100;30\n");
  folder.Write("cr.csv", "nr;A;B;L;d;opis\n5;1;2;100;50;a\rb\n");
  folder.Write("inverse.csv", "opis;nr;A;B;X;Y\n\"a \"\"b\"\"\";4;1;2;20,5;3\n");
  const std::vector<Case> cases = {
      {"tab and points, then ';' and commas",
       {"first.csv", "second.csv"},
       "nr\tX\tY\tuwagi\tkod\n1\t10.50\t0.00\tpierwsza\tK1\n2\t20.25\t0.00\t\tK2\n"},
      {"';' and commas first",
       {"second.csv", "first.csv"},
       "nr;X;Y;kod;inne\n2;20,25;0,00;K2;x\n1;10,50;0,00;K1;\n"},
      {"integers show no mark: the point stays", {"integers.csv"}, "nr;X;Y\n3;30.00;0.00\n"},
      {"the options override",
       {"second.csv", "-s", "tab", "--decimal-point"},
       "nr\tX\tY\tkod\tinne\n2\t20.25\t0.00\tK2\tx\n"},
      {"a lone CR in a cell is quoted, or a reader would end the row there",
       {"cr.csv"},
       "nr;X;Y;opis\n5;50.00;0.00;\"a\rb\"\n"},
      {"the inverse carries after nr;d;h",
       {"-i", "inverse.csv"},
       "nr;d;h;opis\n4;20,50;3,00;\"a \"\"b\"\"\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"-p", "p.txt"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramResult result = RunBatch(folder, arguments);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

// The height goes to the GIS and CAD files as a number; a cell that is none
// is said, and the point keeps no height there rather than a wrong one.
TEST(BatchSheet, AHeightThatIsNoNumberIsSaid) {
  ScratchFolder folder;
  folder.Write("p.txt", kPoints);
  folder.Write("s.csv", "nr;A;B;L;d;h;H\n1;1;2;100;10;0;12O,5\n2;;;;20;0;\n");
  const ProgramResult result = RunBatch(folder, {"-p", "p.txt", "--dxf", "out.dxf", "s.csv"});
  EXPECT_EQ(result.output, "nr;X;Y;H\n1;10.00;0.00;12O,5\n2;20.00;0.00;\n");
  EXPECT_EQ(
      result.error,
      "s.csv:2: column H: \"12O,5\": not a number: the point has no height in the GeoJSON and DXF files\n");
  EXPECT_EQ(result.exitStatus, 0);
  // Without those files the height is not read.
  EXPECT_EQ(RunBatch(folder, {"-p", "p.txt", "s.csv"}).error, "");
}

}  // namespace
}  // namespace prosta::testing
