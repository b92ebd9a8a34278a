/*
 * Checks the computation of a point on a line through A and B, first by value and then by failure
 * class, and afterwards the whole dialogue that asks for its inputs. The dialogue tests script the
 * fake platform through Fake(): they set the input, the kind of output and the failures of chosen
 * calls, then run the dialogue and look at what was sent. The fake's state outlives a single run,
 * so it has to be renewed before each scenario.
 */
#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/console.h"
#include "failures/failures.h"
#include "fake_platform.h"

namespace prosta::dialogue {
namespace {

using testing::Fake;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ComputeAuxiliaryPoint, DividesByTheMeasuredLength) {
  struct Case {
    const char* name;
    double XA, YA, XB, YB, length, distance;
    double XP, YP;
  };
  // The expected coordinate is A + (B - A) / length * distance. In the example X is 100 + 200 /
  // 200 * 50 = 150, and Y stays 200 because its difference is 0.
  const Case cases[] = {
      {"example", 100, 200, 300, 200, 200, 50, 150, 200},
      // The measured length, not the length from the coordinates (5), is the divisor.
      {"length differs from coordinates", 0, 0, 3, 4, 10, 5, 1.5, 2},
      {"beyond B and before A", 0, 0, 10, -10, 10, -5, -5, 5},
      // The quotient 1 / 1e-320 lies beyond the double range but stays extended.
      {"subnormal length and distance", 0, 0, 1, 0, 1e-320, 1e-320, 1, 0},
      {"infinite coordinate of B", 0, 0, 1, kInfinity, 1, 1, 1, kInfinity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AuxiliaryPoint point = ComputeAuxiliaryPoint(c.XA, c.YA, c.XB, c.YB, c.length, c.distance);
    // Compared exactly, so a change in the order or precision of the steps shows up, and an
    // expected infinity still matches itself.
    EXPECT_EQ(point.XP, c.XP);
    EXPECT_EQ(point.YP, c.YP);
  }
}

TEST(ComputeAuxiliaryPoint, FailsAtTheStepThatFaults) {
  struct Case {
    const char* name;
    double XA, YA, XB, YB, length, distance;
    const char* failureClass;
  };
  // The class depends on which step faults first. With length 0, a difference of 200 gives 200 /
  // 0, a division by zero, while equal X values give 0 / 0, an invalid operation, before the 700 /
  // 0 of Y is reached.
  const Case cases[] = {
      {"difference of X beyond the double range", -1e308, 0, 1e308, 0, 1, 1, "EOverflow"},
      {"difference of Y beyond the double range", 0, -1e308, 0, 1e308, 1, 1, "EOverflow"},
      {"infinities of equal sign", kInfinity, 0, kInfinity, 0, 1, 1, "EInvalidOp"},
      {"zero length, X differs", 100, 200, 300, 200, 0, 50, "EZeroDivide"},
      {"zero length, X equal, Y differs", 100, 200, 100, 900, 0, 50, "EInvalidOp"},
      {"zero length, negative zero difference", 0, 0, -0.0, 0, 0, 1, "EInvalidOp"},
      {"sum beyond the double range", 1e308, 0, 1.5e308, 0, 1, 10, "EOverflow"},
      {"infinity divided by infinity", 0, 0, kInfinity, 0, kInfinity, 1, "EInvalidOp"},
      {"zero times infinity", 0, 0, 1, 0, 1, kInfinity, "EInvalidOp"},
      {"Y fails after X", 0, 0, 1, 1e308, 1e-300, 1, "EOverflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)ComputeAuxiliaryPoint(c.XA, c.YA, c.XB, c.YB, c.length, c.distance);
      // Reached only when nothing was thrown; without it a case that computes a result would pass
      // unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const failures::EMathError& failure) {
      EXPECT_STREQ(failure.ClassName(), c.failureClass);
    }
  }
}

// The dialogue over the in-memory standard handles.
class Dialogue : public ::testing::Test {
 protected:
  // Tests that run the dialogue a second time call this again themselves, since the framework
  // calls it just once per test.
  void SetUp() override { testing::FreshProcess(); }

  // Runs the dialogue and returns the failure's class and message, or "" for a normal end.
  static std::string Run() {
    try {
      RunDialogue();
      // Drained inside the try, so a send that fails at the very end is returned as the run's
      // failure too.
      console::DrainOutput();
      return "";
    } catch (const failures::Exception& failure) {
      console::DrainOutput();
      return std::string(failure.ClassName()) + ": " + failure.Message();
    }
  }
};

const std::string kPromptXA = "Podaj wspolrzedna X punktu A: \r\n";
const std::string kPromptYA = "Podaj wspolrzedna Y punktu A: \r\n";

TEST_F(Dialogue, OnATerminalEveryStatementReachesTheScreen) {
  Fake().input = "100\n200\n300\n200\n200\n1\n50\n\n";
  Fake().outputType = platform::FileType::Character;
  EXPECT_EQ(Run(), "");
  // Stops the test before the indexing below could go past the end of the sends.
  ASSERT_GE(Fake().sends.size(), 3U);
  EXPECT_EQ(Fake().sends[0], kPromptXA);
  EXPECT_EQ(Fake().sends[1], kPromptYA);
  EXPECT_EQ(Fake().sends[2], "\r\n");
  EXPECT_EQ(Fake().sends.back(), "*Nacisnij Enter, aby wyjsc z programu*");
  EXPECT_NE(Fake().delivered.find("X= 150.00m\r\nY= 200.00m\r\n"), std::string::npos);
}

TEST_F(Dialogue, ElsewhereOutputGoesInBlocks) {
  Fake().input = "100\n200\n300\n200\n200\n1\n50\n\n";
  EXPECT_EQ(Run(), "");
  // 3 * 128 = 384 bytes go out in full blocks, which leaves 30 for the final drain.
  ASSERT_EQ(Fake().sends.size(), 4U);  // 414 bytes: three full blocks and the rest at the end
  for (int block = 0; block < 3; ++block)
    EXPECT_EQ(Fake().sends[static_cast<std::size_t>(block)].size(), 128U);
}

TEST_F(Dialogue, ReadFailuresCarryTheSystemsCode) {
  struct Case {
    std::int32_t code;
    const char* failure;
  };
#if defined(_WIN32)
  const char* const accessDenied = "EInOutError: File access denied";
#else
  const char* const accessDenied = "EInOutError: I/O error 5";  // the system's EIO
#endif
  for (const Case& c : {Case{5, accessDenied}, Case{6, "EInOutError: I/O error 6"}}) {
    SCOPED_TRACE(c.code);
    SetUp();
    Fake().input = "100\n200\n";
    Fake().readBlock = 4;  // "100\n", then "200\n", then the failing read
    // Keyed by the read's index from 0, so the third read fails, after the third prompt was
    // written.
    Fake().readFailures[2] = c.code;
    EXPECT_EQ(Run(), c.failure);
    EXPECT_EQ(Fake().delivered, kPromptXA + kPromptYA + "\r\n" + "Podaj wspolrzedna X punktu B: \r\n");
  }
}

TEST_F(Dialogue, AnswerBeyondTheDoubleRangeFailsBeforeItsCheck) {
  // The store fails first, although the read also left code 106 behind.
  Fake().input = "1e400\n";
  EXPECT_EQ(Run(), "EOverflow: Floating point overflow");
  SetUp();
  Fake().input = "1e-400\n";
  // A value too small for a double is accepted, and the answers missing after it do not fail
  // either: the run ends normally.
  Fake().readBlock = 1;
  EXPECT_EQ(Run(), "");
}

TEST_F(Dialogue, MissingStandardHandles) {
  Fake().inputAvailable = false;
  EXPECT_EQ(Run(), "EInOutError: I/O error 104");
  // The prompt comes before the read, so it is delivered even though the input is missing.
  EXPECT_EQ(Fake().delivered, kPromptXA);

  SetUp();
  Fake().outputAvailable = false;
  EXPECT_EQ(Run(), "EInOutError: I/O error 105");
  EXPECT_EQ(Fake().delivered, "");
}

TEST_F(Dialogue, FailedSendEndsTheRunAtItsStatement) {
  Fake().input = "100\n200\n300\n200\n200\n1\n50\n\n";
  Fake().outputType = platform::FileType::Character;
  Fake().readBlock = 4;
  Fake().writeFailures[1] = 6;  // the second prompt
  EXPECT_EQ(Run(), "EInOutError: I/O error 6");
  EXPECT_EQ(Fake().delivered, kPromptXA);
  EXPECT_EQ(Fake().inputPosition, 4U);  // only the first answer was read
}

}  // namespace
}  // namespace prosta::dialogue
