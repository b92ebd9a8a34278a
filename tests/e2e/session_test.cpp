// Whole runs of the program with ordinary input, checked byte for byte.
#include <gtest/gtest.h>

#include "process_runner.h"
#include "target.h"
#include "transcript.h"
#include "vectors.h"

namespace prosta::testing {
namespace {

// Runs the program on whole inputs and compares what it writes and its exit status with expected
// values. RunWith passes the input through ProgramUnderTest to RunToEnd, and NormalRun spells out
// the expected output from the points' coordinates as text. One example is tried on three kinds of
// output, then the shape of the input and the count are varied, and last come the sessions read
// from sessions.tsv.
ProgramResult RunWith(const std::string& input, OutputKind output = OutputKind::Pipe) {
  ProgramRun run = ProgramUnderTest(input);
  run.outputKind = output;
  return RunToEnd(run);
}

// A is (100, 200), B is (300, 200), the measured length 200, then one point at distance 50; the
// empty line answers the closing prompt. The point's X is 100 + 50 * (300 - 100) / 200 = 150, and
// Y stays 200.
const std::string kExampleInput = "100\n200\n300\n200\n200\n1\n50\n\n";
// NormalRun reads the strings of transcript.h while this one is initialised, so that include must
// stay above.
const std::string kExampleOutput = NormalRun({{"150.00", "200.00"}});

class ExampleRun : public ::testing::TestWithParam<OutputKind> {};

TEST_P(ExampleRun, GivesTheSameBytesOnPipeFileAndTerminal) {
  if (GetParam() == OutputKind::Terminal && kWindowsTarget) {
    GTEST_SKIP() << "the emulator draws its own console on a terminal";
  }
  const ProgramResult result = RunWith(kExampleInput, GetParam());
  EXPECT_EQ(result.output, kExampleOutput);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.exitStatus, 0);
}

INSTANTIATE_TEST_SUITE_P(Session, ExampleRun,
                         ::testing::Values(OutputKind::Pipe, OutputKind::File, OutputKind::Terminal),
                         [](const ::testing::TestParamInfo<OutputKind>& run) {
                           // The names become part of the test names and must differ. Another kind
                           // added to the list above needs its own case here, or it would be
                           // called Terminal too.
                           switch (run.param) {
                             case OutputKind::Pipe: return "Pipe";
                             case OutputKind::File: return "File";
                             default: return "Terminal";
                           }
                         });

TEST(Session, InputShapes) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  };
  const std::string noPoints = NormalRun({});
  // Where a rule were broken, the output would change: if a lone CR ended a line, "1\r9" would
  // give two answers and the count would be 5 instead of 0. With byte 26 after the 5, the distance
  // is 5 and not 50, hence 105.00. That literal is split because "\x1a0" would be read as one
  // escape. The NUL is added as a char, since a literal turned into a string stops at its first
  // NUL.
  const std::vector<Case> cases = {
      {"CR LF line ends", "100\r\n200\r\n300\r\n200\r\n200\r\n1\r\n50\r\n\r\n", kExampleOutput},
      {"last line without line end", "100\n200\n300\n200\n200\n1\n50", kExampleOutput},
      {"input ends before the closing line", "100\n200\n300\n200\n200\n1\n50\n", kExampleOutput},
      {"blanks, tabs, NUL and empty lines around answers",
       std::string("\n\n  100\t\n\t200\n\n300 \n") + '\0' + "200\n200\n1\n50\n\n", kExampleOutput},
      {"second number on a line is discarded", "100 999\n200 7\n300\n200\n200\n1 5\n50 0\nanything\n",
       kExampleOutput},
      {"byte 26 ends the input mid-line",
       "100\n200\n300\n200\n200\n1\n5\x1a"
       "0\n\n",
       NormalRun({{"105.00", "200.00"}})},
      {"a lone CR does not end a line", "1\r9\n2\n3\n4\n5\n0\n", noPoints},
      {"input ends early: zeros for the rest", "100\n200\n", noPoints},
      {"no input at all", "", noPoints},
      {"count 0", "1\n2\n3\n4\n5\n0\n", noPoints},
      {"count 256 is 0", "1\n2\n3\n4\n5\n256\n", noPoints},
      {"count -256 is 0", "1\n2\n3\n4\n5\n-256\n", noPoints},
      {"count in hexadecimal", "0\n0\n10\n0\n10\n$2\n1\n2\n",
       NormalRun({{" 1.00", " 0.00"}, {" 2.00", " 0.00"}})},
      {"negative and beyond B", "0\n0\n10\n-10\n10\n2\n-5\n25\n",
       NormalRun({{"-5.00", " 5.00"}, {"25.00", "-25.00"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = RunWith(c.input);
    EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

TEST(Session, CountIsTakenModulo256) {
  struct Case {
    const char* count;
    int passes;
  };
  // 300 - 256 is 44, -1 + 256 is 255, and 1000 - 3 * 256 is 232.
  for (const Case& c : {Case{"300", 44}, Case{"-1", 255}, Case{"1000", 232}}) {
    SCOPED_TRACE(c.count);
    // The distances are missing, so each reads as zero and every point is A.
    const ProgramResult result = RunWith(std::string("100\n200\n300\n200\n200\n") + c.count + "\n");
    // Round brackets make this vector hold that many copies of the pair; NormalRun still numbers
    // each pass from 1.
    EXPECT_EQ(result.output, NormalRun(std::vector<std::pair<std::string, std::string>>(
                                 static_cast<std::size_t>(c.passes), {"100.00", "200.00"})));
    EXPECT_EQ(result.exitStatus, 0);
  }
}

// The independent model's sessions: standard output, failure class and the
// report's second line.
TEST(Session, ModelSessions) {
  int failures = 0;
  // Fields 0 and 1 are the input and the output in hex, field 2 the failure class or "-" for a
  // normal end, field 3 the report's second line.
  for (const VectorRow& row : LoadVectors("sessions.tsv", 4)) {
    SCOPED_TRACE("sessions.tsv line " + std::to_string(row.line));
    const ProgramResult result = RunWith(DecodeHex(row.fields[0]));
    const std::string& failureClass = row.fields[2];
    std::string expectedError;
    if (failureClass != "-") {
      const std::string head = "Exception " + failureClass + " in module " + kProgramModule + " at ";
      // The address depends on the code's layout; everything else is fixed.
      if (result.error.size() > head.size() + 8) {
        // Takes the eight characters of the address from the actual report, so they match whatever
        // they are; only the text around them is tested.
        expectedError = head + result.error.substr(head.size(), 8) + ".\r\n" + row.fields[3] + "\r\n\r\n";
      } else {
        // A report this short cannot be equal to the longer text built here, so the row fails and
        // no substr goes past the end.
        expectedError = head + "XXXXXXXX.\r\n" + row.fields[3] + "\r\n\r\n";
      }
    }
    const bool same = result.output == DecodeHex(row.fields[1]) && result.error == expectedError &&
                      result.exitStatus == (failureClass == "-" ? 0 : 1);
    EXPECT_TRUE(same) << "stderr: " << result.error << "\nstatus: " << result.exitStatus;
    // The count goes up only for a row that differs, and FAIL leaves the test at the tenth.
    if (!same && ++failures == 10) FAIL() << "stopping after ten differences";
  }
}

}  // namespace
}  // namespace prosta::testing
