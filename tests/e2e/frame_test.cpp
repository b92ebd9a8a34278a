// How runs end: failure reports, exit statuses and the devices behind the
// standard streams.
#include <gtest/gtest.h>

#include "process_runner.h"
#include "report_check.h"
#include "target.h"
#include "transcript.h"

namespace prosta::testing {
namespace {

// The answers in order: A at 100 and 200, B at 300 and 200, the length 200, one point, the
// distance 50, and an empty line for the closing Enter. The point comes out at 150.00 and 200.00.
const std::string kExampleInput = "100\n200\n300\n200\n200\n1\n50\n\n";
// Everything a run writes up to the empty line after the first distance.
const std::string kUpToFirstDistance = Preamble() + DistancePrompt(1) + "\r\n";

ProgramRun Program(const std::string& input) {
  return ProgramUnderTest(input);
}

TEST(Failure, ReportsOfTheDialogue) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
    std::string failureClass;
    std::string secondLine;
  };
  // The output column shows how far a run gets. A malformed or oversized answer fails while it is
  // read, right after its prompt, whereas a zero length or an overflowing difference goes
  // unnoticed until the first distance has been given. A rejected count leaves out the preamble's
  // last four bytes. For the point beyond the range, 1e308 + 5e307 / 1 * 10 is 6e308, above the
  // double maximum of about 1.8e308.
  const std::vector<Case> cases = {
      {"comma as decimal separator", "12,5\n", kPromptXA, "EInOutError", "Invalid numeric input."},
      {"letter glued to the number", "12.5m\n", kPromptXA, "EInOutError", "Invalid numeric input."},
      {"count that is no integer", "1\n2\n3\n4\n5\n2.5\n", Preamble().substr(0, Preamble().size() - 4),
       "EInOutError", "Invalid numeric input."},
      {"zero length, X differs", "100\n200\n300\n200\n0\n1\n50\n", kUpToFirstDistance, "EZeroDivide",
       "Floating point division by zero."},
      {"zero length, X equal", "100\n200\n100\n900\n0\n1\n50\n", kUpToFirstDistance, "EInvalidOp",
       "Invalid floating point operation."},
      {"difference beyond the double range", "-1e308\n0\n1e308\n0\n1\n1\n1\n", kUpToFirstDistance,
       "EOverflow", "Floating point overflow."},
      {"point beyond the double range", "1e308\n0\n1.5e308\n0\n1\n1\n10\n", kUpToFirstDistance, "EOverflow",
       "Floating point overflow."},
      {"answer beyond the double range", "1e400\n", kPromptXA, "EOverflow", "Floating point overflow."},
      {"answer beyond the extended range", "0\n2E4932\n", kPromptXA + kPromptYA, "EOverflow",
       "Floating point overflow."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = RunToEnd(Program(c.input));
    EXPECT_EQ(result.output, c.output);
    EXPECT_TRUE(IsReport(result.error, c.failureClass, c.secondLine));
    EXPECT_EQ(result.exitStatus, 1);
  }
}

TEST(Failure, ZeroLengthWithoutPointsEndsNormally) {
  // The same kinds of input fail in the test above when a point is asked for. With a count of 0
  // nothing is computed, so neither the zero length nor the difference of 2e308 matters.
  for (const char* input : {"100\n200\n300\n200\n0\n0\n", "-1e308\n0\n1e308\n0\n1\n0\n"}) {
    SCOPED_TRACE(input);
    const ProgramResult result = RunToEnd(Program(input));
    EXPECT_EQ(result.output, NormalRun({}));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

TEST(Failure, OutputBeforeAFailureIsCompleteOnAFile) {
  // A is the origin, B lies at 10 on the X axis and the length is 10, so the distances 1 and 2
  // give X values 1.00 and 2.00. The third of the three distances is no number and ends the run.
  ProgramRun run = Program("0\n0\n10\n0\n10\n3\n1\n2\nx\n");
  run.outputKind = OutputKind::File;
  const ProgramResult result = RunToEnd(run);
  EXPECT_EQ(result.output,
            Preamble() + Pass(1, " 1.00", " 0.00") + Pass(2, " 2.00", " 0.00") + DistancePrompt(3));
  EXPECT_TRUE(IsReport(result.error, "EInOutError", "Invalid numeric input."));
  EXPECT_EQ(result.exitStatus, 1);
}

TEST(Failure, StandardStreamsThatFail) {
  struct Case {
    const char* name;
    InputKind input;
    OutputKind output;
    std::string secondLine;
    // What the test can read back afterwards. It is empty for the output kinds that keep nothing,
    // and holds the first prompt where only the input is at fault, since the prompt is written
    // before the read.
    std::string written;
  };
  // The codes are the system's. Under the Windows emulator a closed stream
  // is still a handle, one that no call can use.
  const std::vector<Case> cases = {
      {"standard input closed", InputKind::Closed, OutputKind::Pipe,
       kWindowsTarget ? "I/O error 1." : "I/O error 104.", kPromptXA},
      {"standard input a directory", InputKind::Directory, OutputKind::Pipe,
       kWindowsTarget ? "I/O error 1." : "I/O error 21.", kPromptXA},
      {"standard output closed", InputKind::File, OutputKind::Closed,
       kWindowsTarget ? "I/O error 6." : "I/O error 105.", ""},
      {"standard output a full device", InputKind::File, OutputKind::FullDevice,
       kWindowsTarget ? "I/O error 112." : "Disk full.", ""},
      // A full buffer goes out during the fourth prompt and finds no reader.
      {"standard output a pipe without reader", InputKind::File, OutputKind::BrokenPipe,
       kWindowsTarget ? "I/O error 233." : "I/O error 32.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = Program(kExampleInput);
    run.inputKind = c.input;
    run.outputKind = c.output;
    const ProgramResult result = RunToEnd(run);
    EXPECT_EQ(result.output, c.written);
    EXPECT_TRUE(IsReport(result.error, "EInOutError", c.secondLine));
    EXPECT_EQ(result.exitStatus, 1);
    // A broken pipe has to surface as an I/O error; death by SIGPIPE would show up here as a
    // signal instead.
    EXPECT_EQ(result.signal, 0);
  }
}

TEST(Failure, FailedSendOfTheReportsOwnDrainReplacesTheReport) {
  // Nothing has gone out when the answer fails; the send before the report
  // then finds no reader, and the report names that send.
  ProgramRun run = Program("12,5\n");
  // The first prompt is 32 bytes, less than a block of 128, so it is still buffered when the
  // answer is rejected.
  run.outputKind = OutputKind::BrokenPipe;
  const ProgramResult result = RunToEnd(run);
  EXPECT_TRUE(IsReport(result.error, "EInOutError", kWindowsTarget ? "I/O error 233." : "I/O error 32."));
  EXPECT_EQ(result.exitStatus, 1);
}

TEST(Failure, FailedFinalSendIsReported) {
  // The file may hold the three full blocks sent during the run, not the rest
  // that the end of the run sends.
  ProgramRun run = Program(kExampleInput);
  run.outputKind = OutputKind::File;
  // Three blocks of 128 bytes. The example's output is 414 bytes long, so the last send of 30
  // bytes is the one that crosses the limit.
  run.fileSizeLimit = 384;
  const ProgramResult result = RunToEnd(run);
  EXPECT_EQ(result.output, NormalRun({{"150.00", "200.00"}}).substr(0, 384));
  // The emulator reports the exceeded file size limit as a general failure.
  EXPECT_TRUE(IsReport(result.error, "EInOutError", kWindowsTarget ? "I/O error 31." : "I/O error 27."));
  EXPECT_EQ(result.exitStatus, 1);
}

TEST(Failure, StandardErrorClosedStillEndsWithStatusOne) {
  ProgramRun run = Program("12,5\n");
  // With nowhere to write the report, the exit status is the only sign of the failure left to
  // check.
  run.errorKind = ErrorKind::Closed;
  const ProgramResult result = RunToEnd(run);
  EXPECT_EQ(result.output, kPromptXA);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.signal, 0);
}

TEST(Frame, CommandLineAndWorkingDirectoryChangeNothing) {
  const ProgramResult plain = RunToEnd(Program("12,5\n"));
  ProgramRun elsewhere = Program("12,5\n");
  // Something like an option, a file name and an empty word, none of which may alter the output,
  // the report or the status.
  elsewhere.arguments = {"--help", "-x", "plik.txt", ""};
  elsewhere.workingDirectory = "/";
  const ProgramResult moved = RunToEnd(elsewhere);
  EXPECT_EQ(moved.output, plain.output);
  EXPECT_EQ(moved.error, plain.error);
  EXPECT_EQ(moved.exitStatus, 1);

  ProgramRun normal = Program(kExampleInput);
  // Numbers that could pass for answers; the results must still come from standard input.
  normal.arguments = {"1", "2", "3"};
  const ProgramResult result = RunToEnd(normal);
  EXPECT_EQ(result.output, NormalRun({{"150.00", "200.00"}}));
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(Frame, NormalRunToAFileKeepsEverything) {
  // The input ends right after the count, so the 255 distances are missing. They are expected to
  // count as 0, which puts each point on A, at 0.00 and 0.00.
  ProgramRun run = Program("0\n0\n1\n1\n1\n255\n");
  run.outputKind = OutputKind::File;
  const ProgramResult result = RunToEnd(run);
  EXPECT_EQ(result.output,
            NormalRun(std::vector<std::pair<std::string, std::string>>(255, {" 0.00", " 0.00"})));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.exitStatus, 0);
}

}  // namespace
}  // namespace prosta::testing
