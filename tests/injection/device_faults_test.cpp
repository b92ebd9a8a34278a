// The built program with its reads and writes made to fail, to deliver part
// of a request or to be interrupted, by a preloaded library. Whatever the
// devices do, every byte written before a failure arrives, the report names
// the system's code, and without failures the output is whole.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "report_check.h"
#include "shim_run.h"
#include "transcript.h"

namespace prosta::testing {
namespace {

// Three points, so that the output spans several 128-byte blocks.
const std::string kInput = "0\n0\n10\n-10\n10\n3\n1\n2\n3\n\n";
const std::string kOutput = NormalRun({{" 1.00", "-1.00"}, {" 2.00", "-2.00"}, {" 3.00", "-3.00"}});

class DeviceFaults : public ::testing::Test {
 protected:
  // Runs the program with the shim preloaded and the given settings in its environment.
  static ProgramResult Run(const std::map<std::string, std::string>& settings,
                           OutputKind output = OutputKind::Pipe) {
    ProgramRun run;
    run.program = PROSTA_PROGRAM;
    run.input = kInput;
    run.outputKind = output;
    return RunWithShim(run, settings);
  }
};

TEST_F(DeviceFaults, PartialAndInterruptedTransfersLoseNothing) {
  struct Case {
    std::map<std::string, std::string> settings;
    OutputKind output = OutputKind::Pipe;
  };
  const Case cases[] = {
      {{}},
      {{{"PROSTA_SHIM_WRITE_CHUNK", "1"}}},
      {{{"PROSTA_SHIM_WRITE_CHUNK", "7"}}},
      {{{"PROSTA_SHIM_WRITE_CHUNK", "127"}}},
      {{{"PROSTA_SHIM_READ_CHUNK", "1"}}},
      {{{"PROSTA_SHIM_INTERRUPT", "1"}}},
      {{{"PROSTA_SHIM_INTERRUPT", "1"}, {"PROSTA_SHIM_READ_CHUNK", "3"}, {"PROSTA_SHIM_WRITE_CHUNK", "5"}}},
      // A terminal gets every statement on its own, each in several pieces.
      {{{"PROSTA_SHIM_INTERRUPT", "1"}, {"PROSTA_SHIM_WRITE_CHUNK", "3"}}, OutputKind::Terminal},
  };
  for (const Case& c : cases) {
    std::string name = c.output == OutputKind::Terminal ? "terminal " : "pipe ";
    for (const auto& [key, value] : c.settings) name += key + "=" + value + " ";
    SCOPED_TRACE(name);
    const ProgramResult result = Run(c.settings, c.output);
    EXPECT_EQ(result.output, kOutput);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

// The second line of the report for a system code: of the codes used here,
// only a full device has a text of its own.
std::string SecondLine(int code) {
  return code == 28 ? "Disk full." : "I/O error " + std::to_string(code) + ".";
}

// The bytes of a failed send are lost. The statement that sent them goes on
// into the emptied buffer, and the frame sends that rest before its report.
TEST_F(DeviceFaults, AFailedWriteKeepsEverythingBeforeItAndIsReported) {
  struct Case {
    int call;
    int code;
    const char* chunk;
    std::size_t delivered;  // bytes that reached standard output before the failing call
    const char* rest;       // what the failing statement put after the lost bytes
  };
  // Output goes out in blocks of 128 bytes; with a chunk size each block takes several calls.
  const Case cases[] = {
      {1, 5, "0", 0, "\r\n"},        // an I/O error on the first block, inside the fourth prompt
      {2, 28, "0", 128, "1: \r\n"},  // no space left, inside the first distance prompt
      {3, 32, "0", 256, "2: \r\n"},  // the reader has gone
      {5, 5, "50", 178, "1: \r\n"},  // the second call of the second block
      {11, 6, "100", 640, ""},       // the last 84 bytes, sent at the end of the run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.call) + " code " + std::to_string(c.code));
    const ProgramResult result =
        Run({{"PROSTA_SHIM_WRITE_FAIL", std::to_string(c.call) + ":" + std::to_string(c.code)},
             {"PROSTA_SHIM_WRITE_CHUNK", c.chunk}});
    EXPECT_EQ(result.output, kOutput.substr(0, c.delivered) + c.rest);
    EXPECT_TRUE(IsReport(result.error, "EInOutError", SecondLine(c.code)));
    EXPECT_EQ(result.exitStatus, 1);
  }
}

TEST_F(DeviceFaults, AFailedReadIsReportedAfterTheOutputBeforeIt) {
  struct Case {
    int call;
    int code;
    std::string output;  // what was written before the failed read's statement ended
  };
  const std::string twoPrompts = kPromptXA + kPromptYA + "\r\n" + kPromptXB;
  const Case cases[] = {
      {1, 5, kPromptXA},  // the first answer cannot be read
      {1, 6, kPromptXA},  // the handle is not valid
      // Reads of 2 bytes: the third read is at the third answer, the sixth in the fourth.
      {3, 28, twoPrompts},
      {6, 5, twoPrompts + kPromptYB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.call) + " code " + std::to_string(c.code));
    const ProgramResult result =
        Run({{"PROSTA_SHIM_READ_FAIL", std::to_string(c.call) + ":" + std::to_string(c.code)},
             {"PROSTA_SHIM_READ_CHUNK", "2"},
             {"PROSTA_SHIM_INTERRUPT", "1"}});
    EXPECT_EQ(result.output, c.output);
    EXPECT_TRUE(IsReport(result.error, "EInOutError", SecondLine(c.code)));
    EXPECT_EQ(result.exitStatus, 1);
  }
}

}  // namespace
}  // namespace prosta::testing
