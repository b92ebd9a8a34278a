// On a terminal every prompt reaches the screen before the program waits for
// its answer: each answer here is typed only after its prompt has appeared.
#include <gtest/gtest.h>

#include "process_runner.h"
#include "report_check.h"
#include "target.h"
#include "transcript.h"

namespace prosta::testing {
namespace {

// The Windows emulator puts a console of its own between the program and a
// terminal, with cursor controls around every line.
#define PROSTA_SKIP_ON_EMULATED_CONSOLE()                                     \
  do {                                                                        \
    if (kWindowsTarget) GTEST_SKIP() << "the emulator draws its own console"; \
  } while (false)

TEST(Terminal, EachPromptAppearsBeforeItsAnswerIsRead) {
  PROSTA_SKIP_ON_EMULATED_CONSOLE();
  TerminalSession session(PROSTA_PROGRAM, Launcher());
  const std::vector<std::pair<std::string, std::string>> exchange = {
      {kPromptXA, "100\n"},
      {kPromptYA, "200\r\n"},
      {kPromptYA + "\r\n" + kPromptXB, "300\n"},
      {kPromptYB, "200\n"},
      {kPromptYB + "\r\n" + kPromptLength, "200\n"},
      {kPromptCount, "1\n"},
      {"\r\n\r\n" + DistancePrompt(1), "50\n"},
      {kClosingPrompt, "\n"},
  };
  for (const auto& [prompt, answer] : exchange) {
    ASSERT_TRUE(session.WaitForOutput(prompt))
        << "waiting for \"" << prompt << "\", have \"" << session.Output() << "\"";
    session.Type(answer);
  }
  const ProgramResult result = session.Finish();
  EXPECT_EQ(result.output, NormalRun({{"150.00", "200.00"}}));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(Terminal, ClosingPromptWaitsForOneLine) {
  PROSTA_SKIP_ON_EMULATED_CONSOLE();
  TerminalSession session(PROSTA_PROGRAM, Launcher());
  session.Type("0\n0\n0\n0\n1\n0\n");
  ASSERT_TRUE(session.WaitForOutput(kClosingPrompt));
  session.Type("dowolny tekst\n");
  const ProgramResult result = session.Finish();
  EXPECT_EQ(result.output, NormalRun({}));
  EXPECT_EQ(result.exitStatus, 0);
}

TEST(Terminal, FailureAfterOutputOnTheScreen) {
  PROSTA_SKIP_ON_EMULATED_CONSOLE();
  TerminalSession session(PROSTA_PROGRAM, Launcher());
  ASSERT_TRUE(session.WaitForOutput(kPromptXA));
  session.Type("12,5\n");
  const ProgramResult result = session.Finish();
  EXPECT_EQ(result.output, kPromptXA);
  EXPECT_TRUE(IsReport(result.error, "EInOutError", "Invalid numeric input."));
  EXPECT_EQ(result.exitStatus, 1);
}

}  // namespace
}  // namespace prosta::testing
