// What the row loop puts back between files and between rows: a line ends
// with its file, the warning of a table's axes that look exchanged, their
// order stated, is said once a file, and the group of rows that name one
// missing control point is said before any row that is not of it. Each case
// fails when its reset is taken out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemoryFiles;
using testing::MemorySink;

struct Case {
  const char* name;
  std::map<std::string, std::string> files;
  std::vector<std::string_view> inputs;
  bool pointList;
  bool axesStated;  // --axes ne: the table's X is the northing, as the table has it
  std::string errors;
  std::string output;
  int status;
  std::string formSummary;  // the form's summary line, when the case writes one
};

const std::string kPoints = "12 0 0\n13 0 100\n";
const std::string kNoSuchPoint = ": column B: \"99\": no such point in the point list (rows 2-3)\n";
const std::string kNoSuchPointAgain =
    ": column B: \"99\" (from line 2): no such point in the point list (rows 5-6)\n";
const std::string kRejectedFive = "prosta-batch: rows rejected: 5, lines beyond the limit: 0\n";
const std::string kGross =
    ": line 12-13: f_d = 10.000 m beyond the gross limit of 2.300 m: no measuring error; check L and the "
    "coordinates of A and B\n";
const std::string kExchangedStated =
    ": warning: XA, YA and XB, YB look exchanged (PL-2000: X reads as an easting, Y as a northing); in "
    "Polish "
    "geodesy X is the northing: check the table's columns\n";

// The rows 2 and 3 and 5 and 6 name a missing B, and row 4 is another's.
std::string Interrupted(const std::string& row) {
  return "nr;A;B;L;d\n1;12;99;100;1\n2;;;;2\n" + row + "\n4;;;;4\n5;;;;5\n";
}

std::vector<Case> Cases() {
  return {
      // Without the reset the second file's rows join the first file's line: its
      // points are withheld under a line that names the other file, and unsaid.
      {"the same line in two files is two lines, each judged and said",
       {{"p.txt", kPoints},
        {"a.csv", "nr;A;B;L;d\nP1;12;13;110;10\n"},
        {"b.csv", "nr;A;B;L;d\nQ1;12;13;110;20\n"}},
       {"a.csv", "b.csv"},
       true,
       false,
       "a.csv:2" + kGross + "b.csv:2" + kGross +
           "prosta-batch: rows rejected: 0, lines beyond the limit: 2, points withheld: 2 (--write-flagged "
           "writes them)\n",
       "nr;X;Y\n",
       kStatusRejected,
       "Summary: lines: 2, points written: 0, withheld: 2, rows rejected: 0"},
      {"the same line within its check in two files is two lines",
       {{"p.txt", kPoints},
        {"a.csv", "nr;A;B;L;d\nP1;12;13;100;10\n"},
        {"b.csv", "nr;A;B;L;d\nQ1;12;13;100;20\n"}},
       {"a.csv", "b.csv"},
       true,
       false,
       "",
       "nr;X;Y\nP1;0.00;10.00\nQ1;0.00;20.00\n",
       kStatusClean,
       "Summary: lines: 2, points written: 2, withheld: 0, rows rejected: 0"},
      // Without the reset the warning of the first file stands for both. Unstated, the order
      // withholds each line's points with a message of its own: the reset is that of a stated one.
      {"exchanged axes in each of two files are said for each",
       {{"a.csv", "nr;XA;YA;XB;YB;L;d\nP1;7500000;5800000;7500100;5800000;100;10\n"},
        {"b.csv", "nr;XA;YA;XB;YB;L;d\nQ1;7500000;5800000;7500200;5800000;200;20\n"}},
       {"a.csv", "b.csv"},
       false,
       true,
       "a.csv:2" + kExchangedStated + "b.csv:2" + kExchangedStated,
       "nr;X;Y\nP1;7500010.00;5800000.00\nQ1;7500020.00;5800000.00\n",
       kStatusClean,
       ""},
      // Without the flush the group's message comes after the row's and claims it.
      {"a missing point's rows are said before a row wider than the header",
       {{"p.txt", kPoints}, {"t.csv", Interrupted("3;;;;3;4;5")}},
       {"t.csv"},
       true,
       false,
       "t.csv:2" + kNoSuchPoint + "t.csv:4: the row has 7 cells, the header only 5\nt.csv:5" +
           kNoSuchPointAgain + kRejectedFive,
       "nr;X;Y\n",
       kStatusRejected,
       ""},
      {"a missing point's rows are said before a line too long to read",
       {{"p.txt", kPoints}, {"t.csv", Interrupted("3;;;;" + std::string(std::size_t{1} << 20, '9'))}},
       {"t.csv"},
       true,
       false,
       "t.csv:2" + kNoSuchPoint + "t.csv:4: line longer than 1048576 bytes, skipped\nt.csv:5" +
           kNoSuchPointAgain + kRejectedFive,
       "nr;X;Y\n",
       kStatusRejected,
       ""},
      {"a missing point's rows are said before a row with a quote left open",
       {{"p.txt", kPoints}, {"t.csv", Interrupted("3;;;;\"3")}},
       {"t.csv"},
       true,
       false,
       "t.csv:2" + kNoSuchPoint + "t.csv:4: a quote is not closed\nt.csv:5" + kNoSuchPointAgain +
           kRejectedFive,
       "nr;X;Y\n",
       kStatusRejected,
       ""},
      {"a missing point's rows are said before a row with text after a quote",
       {{"p.txt", kPoints}, {"t.csv", Interrupted("3;;;;\"3\"x")}},
       {"t.csv"},
       true,
       false,
       "t.csv:2" + kNoSuchPoint + "t.csv:4: text after the closing quote of a cell\nt.csv:5" +
           kNoSuchPointAgain + kRejectedFive,
       "nr;X;Y\n",
       kStatusRejected,
       ""},
  };
}

TEST(RowLoopResets, KeepFilesAndGroupsApart) {
  for (const Case& test : Cases()) {
    SCOPED_TRACE(test.name);
    MemoryFiles files;
    for (const auto& [name, text] : test.files) files.inputs[name] = text;
    Options options;
    options.inputs = test.inputs;
    if (test.pointList) options.points = {"p.txt"};
    options.tableOrderGiven = test.axesStated;
    if (!test.formSummary.empty()) options.report = "form.txt";
    std::string errors;
    MemorySink sink(errors);
    const int status = RunBatch(options, Language::English, files, sink, batch_app::ProgramOutputs());
    EXPECT_EQ(errors, test.errors);
    EXPECT_EQ(files.outputs["-"], test.output);
    EXPECT_EQ(status, test.status);
    if (test.formSummary.empty()) continue;
    // The summary stands above the signature lines.
    const std::string& form = files.outputs["form.txt"];
    const std::size_t summary = form.find("\nSummary: ");
    ASSERT_NE(summary, std::string::npos) << form;
    EXPECT_EQ(form.substr(summary + 1, form.find('\n', summary + 1) - summary - 1), test.formSummary) << form;
  }
}

}  // namespace
}  // namespace prosta::batch
