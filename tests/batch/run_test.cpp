// Whole runs over files in memory: what reaches each output when a file is
// missing or a write fails part of the way.
#include "batch/run.h"

#include <gtest/gtest.h>

#include <string>

#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemoryFiles;
using testing::MemorySink;

struct Outcome {
  int status;
  std::string output;
  std::string errors;
};

Outcome RunInMemory(MemoryFiles& files, Options options) {
  std::string errors;
  MemorySink sink(errors);
  const int status = RunBatch(options, Language::English, files, sink, batch_app::ProgramOutputs());
  return Outcome{status, files.outputs["-"], errors};
}

// n points on the line (0,0)-(0,1000), or as long as it takes to hold them
// all: point i at chainage i, numbered from a prefix, so that two files of a
// run can keep their numbers apart.
std::string Survey(int points, const std::string& prefix = "P") {
  const std::string length = std::to_string(points > 1000 ? points : 1000);
  std::string text = "nr;XA;YA;XB;YB;L;d\n" + prefix + "0;0;0;0;" + length + ";" + length + ";0\n";
  for (int i = 1; i < points; ++i) text += prefix + std::to_string(i) + ";;;;;;" + std::to_string(i) + "\n";
  return text;
}

std::string ExpectedRow(int i, const std::string& prefix = "P") {
  return prefix + std::to_string(i) + ";0.00;" + std::to_string(i) + ".00\n";
}

TEST(Run, AFailedWriteEndsTheRunAfterEveryWholeRowBeforeIt) {
  MemoryFiles files;
  files.inputs["a.csv"] = Survey(30000);
  files.FailOutputAfter("-", 100000);
  Options options;
  options.inputs = {"a.csv"};
  const Outcome outcome = RunInMemory(files, options);
  EXPECT_EQ(outcome.status, kStatusRejected);
  EXPECT_EQ(outcome.errors.rfind("prosta-batch: <stdout>: cannot write: ", 0), 0U) << outcome.errors;
  EXPECT_EQ(outcome.errors.find('\n'), outcome.errors.size() - 1) << "one message only";
  // The output is the header and rows in order, all whole up to the block that failed.
  const std::string& output = outcome.output;
  ASSERT_EQ(output.size(), 100000U);
  std::string expected = "nr;X;Y\n";
  for (int i = 0; expected.size() < output.size(); ++i) expected += ExpectedRow(i);
  EXPECT_EQ(output, expected.substr(0, output.size()));
  // Nothing short of a whole block went out before the failure.
  EXPECT_GT(output.size(), 100000U - kBlockSize);
}

TEST(Run, AMissingFileIsReportedAndTheOthersAreRead) {
  MemoryFiles files;
  files.inputs["a.csv"] = Survey(2);
  files.inputs["c.csv"] = Survey(3, "Q");
  Options options;
  options.inputs = {"a.csv", "b.csv", "c.csv"};
  const Outcome outcome = RunInMemory(files, options);
  EXPECT_EQ(outcome.status, kStatusRejected);
  EXPECT_EQ(outcome.errors, "prosta-batch: b.csv: cannot open: no such file or folder\n");
  EXPECT_EQ(outcome.output, "nr;X;Y\n" + ExpectedRow(0) + ExpectedRow(1) + ExpectedRow(0, "Q") +
                                ExpectedRow(1, "Q") + ExpectedRow(2, "Q"));
}

TEST(Run, StandardInputWhenNoFileIsNamed) {
  MemoryFiles files;
  files.inputs["-"] = Survey(2);
  const Outcome outcome = RunInMemory(files, Options{});
  EXPECT_EQ(outcome.status, kStatusClean);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(outcome.output, "nr;X;Y\n" + ExpectedRow(0) + ExpectedRow(1));
}

// Only the form fails, so the run must see that its write failed, say so and
// stop reading, while the point list it did write stays whole; the form's
// file keeps what it had.
TEST(Run, AFailedReportEndsTheRunToo) {
  MemoryFiles files;
  files.inputs["a.csv"] = Survey(30000);
  files.outputs["form.txt"] = "the form of the run before\n";
  files.FailOutputAfter("form.txt", 3000);
  Options options;
  options.inputs = {"a.csv"};
  options.report = "form.txt";
  const Outcome outcome = RunInMemory(files, options);
  EXPECT_EQ(outcome.status, kStatusRejected);
  EXPECT_EQ(outcome.errors, "prosta-batch: form.txt: cannot write: no space left on the device\n");
  EXPECT_EQ(files.outputs["form.txt"], "the form of the run before\n");
  const std::string& output = outcome.output;
  std::string expected = "nr;X;Y\n";
  for (int i = 0; expected.size() < output.size(); ++i) expected += ExpectedRow(i);
  EXPECT_EQ(output, expected);
  EXPECT_LT(output.size(), (Survey(30000).size() * 2) / 3) << "the run went on after the form failed";
}

// The line's cells are read once and reused by the rows that repeat them; a
// second file with its line on the same line numbers must read its own.
TEST(Run, EachFileReadsItsOwnLineOnTheSameLineNumbers) {
  MemoryFiles files;
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d\nP;0;0;0;1000;1000;1\nQ;;;;;;2\n";
  files.inputs["b.csv"] = "nr;XA;YA;XB;YB;L;d\nR;10;0;10;1000;1000;1\nS;;;;;;2\n";
  files.inputs["c.csv"] = "nr;XA;YA;XB;YB;L;d\nT;;;;;;1\n";
  files.inputs["points.txt"] = "1 0 0\n2 0 1000\n3 20 0\n4 20 1000\n";
  files.inputs["d.csv"] = "nr;A;B;L;d\nU;1;2;1000;1\nV;;;;2\n";
  files.inputs["e.csv"] = "nr;A;B;L;d\nW;3;4;1000;1\nZ;;;;2\n";
  Options options;
  options.inputs = {"a.csv", "b.csv", "c.csv", "d.csv", "e.csv"};
  options.points = {"points.txt"};
  const Outcome outcome = RunInMemory(files, options);
  EXPECT_EQ(outcome.status, kStatusRejected);
  EXPECT_EQ(outcome.errors,
            "c.csv:2: column XA: empty, and no row above to repeat\n"
            "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n")
      << outcome.errors;
  EXPECT_EQ(outcome.output,
            "nr;X;Y\nP;0.00;1.00\nQ;0.00;2.00\nR;10.00;1.00\nS;10.00;2.00\n"
            "U;0.00;1.00\nV;0.00;2.00\nW;20.00;1.00\nZ;20.00;2.00\n");
}

// Each reading of the clock is 600 ms after the one before.
class SteppingClock final : public Clock {
 public:
  std::uint64_t Milliseconds() override { return now_ += 600; }

 private:
  std::uint64_t now_ = 0;
};

TEST(Run, AProgressLineAfterASecondErasedBeforeMessagesAndAtTheEnd) {
  struct Case {
    const char* name;
    Language language;
    std::string expected;
  };
  // The clock is read at the start and once in 1024 rows:
  // 0.6 s at row 1024 shows nothing, 1.2 s at 2048 and 1.8 s at 3072 do.
  const std::string erase = "\r" + std::string(36, ' ') + "\r";
  const Case cases[] = {
      {"English", Language::English,
       "\rrows: 2048, 1706 rows/s, rejected: 0\rrows: 3072, 1706 rows/s, rejected: 0" + erase +
           "a.csv:3502: column d: \"x\": not a number\n"
           "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n"},
      {"Polish", Language::Polish,
       "\rwiersze: 2048, 1706 wierszy/s, odrzucone: 0\rwiersze: 3072, 1706 wierszy/s, odrzucone: 0\r" +
           std::string(43, ' ') + "\ra.csv:3502: kolumna d: \"x\": to nie jest liczba\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryFiles files;
    files.inputs["a.csv"] = Survey(3500) + "bad;;;;;;x\n";
    Options options;
    options.inputs = {"a.csv"};
    std::string errors;
    MemorySink sink(errors);
    SteppingClock clock;
    EXPECT_EQ(RunBatch(options, test.language, files, sink, batch_app::ProgramOutputs(), &clock),
              kStatusRejected);
    EXPECT_EQ(errors.substr(0, test.expected.size()), test.expected);
    EXPECT_EQ(errors.find('\r', test.expected.size()), std::string::npos) << "nothing after the end";
  }
}

TEST(Run, NoProgressLineWithoutAClock) {
  MemoryFiles files;
  files.inputs["a.csv"] = Survey(5000);
  Options options;
  options.inputs = {"a.csv"};
  const Outcome outcome = RunInMemory(files, options);
  EXPECT_EQ(outcome.status, kStatusClean);
  EXPECT_EQ(outcome.errors, "");
}

}  // namespace
}  // namespace prosta::batch
