// prosta-batch with the writes to its standard output split, interrupted or
// failed by the preloaded library: without a failure the output is whole;
// with one, everything before it is there byte for byte, the failure is
// reported and the status is 1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shim_run.h"

namespace prosta::testing {
namespace {

constexpr int kRows = 12000;  // several blocks of output

std::string Table() {
  std::string text = "nr;XA;YA;XB;YB;L;d;h\n";
  for (int i = 0; i < kRows; ++i) {
    text += 'P';
    text += std::to_string(i);
    text += ";1000;2000;1000;3000;1000;";
    text += std::to_string(i % 1000);
    text += i % 3 == 0 ? ";1.5\n" : ";\n";
  }
  return text;
}

// Offsets of 1.5 to the right of a line heading east are to the south.
std::string ExpectedOutput() {
  std::string text = "nr;X;Y\n";
  for (int i = 0; i < kRows; ++i) {
    text += 'P';
    text += std::to_string(i);
    text += i % 3 == 0 ? ";998.50;" : ";1000.00;";
    text += std::to_string(2000 + i % 1000);
    text += ".00\n";
  }
  return text;
}

// prosta-batch reading the table from standard input.
ProgramResult RunTable(const std::map<std::string, std::string>& settings) {
  ProgramRun run;
  run.program = PROSTA_BATCH_PROGRAM;
  run.input = Table();
  run.arguments = {"-"};
  return RunWithShim(run, settings);
}

TEST(BatchOutputFaults, PartialAndInterruptedWritesLoseNothing) {
  const std::map<std::string, std::string> cases[] = {
      {},
      {{"PROSTA_SHIM_WRITE_CHUNK", "1"}},
      {{"PROSTA_SHIM_WRITE_CHUNK", "4093"}},
      {{"PROSTA_SHIM_INTERRUPT", "1"}},
      {{"PROSTA_SHIM_INTERRUPT", "1"}, {"PROSTA_SHIM_WRITE_CHUNK", "7"}, {"PROSTA_SHIM_READ_CHUNK", "5"}},
  };
  const std::string expected = ExpectedOutput();
  for (const auto& settings : cases) {
    std::string name;
    for (const auto& [key, value] : settings) name += key + "=" + value + " ";
    SCOPED_TRACE(name);
    const ProgramResult result = RunTable(settings);
    EXPECT_TRUE(result.output == expected) << "output of " << result.output.size() << " bytes";
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.exitStatus, 0);
  }
}

TEST(BatchOutputFaults, AFailedWriteKeepsEveryRowBeforeItAndIsReported) {
  struct Case {
    const char* fail;  // call:code
    const char* chunk;
    const char* message;
  };
  const Case cases[] = {
      {"1:28", "0", "no space left on the device"},
      {"2:5", "0", "system error 5"},
      {"3:32", "0", "the reader has closed the pipe"},
      {"9:28", "1000", "no space left on the device"},  // inside the first block
      {"40:5", "1000", "system error 5"},               // inside a later block
  };
  const std::string expected = ExpectedOutput();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fail) + " chunk " + c.chunk);
    const ProgramResult result = RunTable({{"PROSTA_SHIM_WRITE_FAIL", c.fail},
                                           {"PROSTA_SHIM_WRITE_CHUNK", c.chunk},
                                           {"PROSTA_SHIM_INTERRUPT", "1"}});
    ASSERT_LT(result.output.size(), expected.size());
    EXPECT_TRUE(result.output == expected.substr(0, result.output.size()))
        << "output of " << result.output.size() << " bytes is not the start of the whole";
    if (std::string(c.chunk) == "0") {
      // Blocks of whole rows: the output ends at a row's end.
      EXPECT_TRUE(result.output.empty() || result.output.back() == '\n');
    }
    EXPECT_EQ(result.error, std::string("prosta-batch: <stdout>: cannot write: ") + c.message + "\n");
    EXPECT_EQ(result.exitStatus, 1);
  }
}

}  // namespace
}  // namespace prosta::testing
