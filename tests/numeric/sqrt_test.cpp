#include "numeric/sqrt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "numeric/sqrt_table.h"
#include "numeric/wide.h"
#include "splitmix.h"
#include "vectors.h"

namespace prosta::numeric {
namespace {

TEST(SquareRootTest, MatchesTheModelTable) {
  for (const auto& row : testing::LoadVectors("batch_sqrt.tsv", 2)) {
    SCOPED_TRACE("batch_sqrt.tsv:" + std::to_string(row.line) + " " + row.fields[0]);
    const Extended operand = ParseExtended(row.fields[0].c_str());
    const Rounded actual = SquareRoot(operand);
    if (row.fields[1] == "EInvalidOp") {
      EXPECT_EQ(actual.fault, Fault::InvalidOperation);
    } else {
      EXPECT_EQ(actual, (Rounded{ParseExtended(row.fields[1].c_str()), Fault::None}));
    }
  }
}

// What the table cannot say: the value delivered with the invalid fault.
struct Case {
  const char* name;
  Extended operand;
  Extended value;
  Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class SquareRootCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(SquareRootCaseTest, GivesTheX87Result) {
  const Case& c = GetParam();
  EXPECT_EQ(SquareRoot(c.operand), (Rounded{c.value, c.fault}));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SquareRootCaseTest,
    ::testing::Values(
        Case{"Four", Extended{0x4001, 0x8000000000000000}, Extended{0x4000, 0x8000000000000000}, Fault::None},
        Case{"NegativeZero", kNegativeZero, kNegativeZero, Fault::None},
        Case{"NegativeOne", Extended{0xBFFF, 0x8000000000000000}, kDefaultNaN, Fault::InvalidOperation},
        Case{"NegativeSubnormal", Extended{0x8000, 1}, kDefaultNaN, Fault::InvalidOperation},
        Case{"NegativeInfinity", kNegativeInfinity, kDefaultNaN, Fault::InvalidOperation},
        Case{"NegativeQuietNaNPasses", Extended{0xFFFF, 0xC000000000000002},
             Extended{0xFFFF, 0xC000000000000002}, Fault::None},
        Case{"SignallingNaNIsQuieted", Extended{0x7FFF, 0x8000000000000001},
             Extended{0x7FFF, 0xC000000000000001}, Fault::InvalidOperation},
        Case{"Unnormal", Extended{0x3FFF, 0x4000000000000000}, kDefaultNaN, Fault::InvalidOperation},
        Case{"PseudoInfinity", Extended{0x7FFF, 0}, kDefaultNaN, Fault::InvalidOperation},
        // 2^-16382 written as a denormal: its root 2^-8191 is normal.
        Case{"PseudoDenormal", Extended{0x0000, 0x8000000000000000}, Extended{0x2000, 0x8000000000000000},
             Fault::None},
        // 2^-16445, an odd power: the root is sqrt(2) * 2^-8223, rounded down.
        Case{"SmallestSubnormal", Extended{0x0000, 1}, Extended{0x1FE0, 0xB504F333F9DE6484}, Fault::None},
        // sqrt(4 - 2^-62) * 2^8191 lies just below the halfway point to 2^8192.
        Case{"Largest", Extended{0x7FFE, 0xFFFFFFFFFFFFFFFF}, Extended{0x5FFE, 0xFFFFFFFFFFFFFFFF},
             Fault::None}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// The estimate table and the last bit, against a root taken one bit at a time.

using wide::U128;
using u64 = std::uint64_t;

bool NotAbove(U128 left, U128 right) {
  return left.high < right.high || (left.high == right.high && left.low <= right.low);
}

U128 Minus(U128 left, U128 right) {
  return {left.high - right.high - (left.low < right.low ? 1U : 0U), left.low - right.low};
}

// floor(sqrt(radicand)): each bit of the root from the top is kept when the
// square stays within the radicand.
u64 BitwiseIntegerRoot(U128 radicand) {
  u64 root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const u64 candidate = root | (u64{1} << bit);
    if (NotAbove(wide::portable::MultiplyWide(candidate, candidate), radicand)) root = candidate;
  }
  return root;
}

// The value significand * 2^-63, or twice it for an odd power of two: in
// [1, 4), so that the root lies in [1, 2).
Extended NearOne(u64 significand, bool oddPower) {
  return Extended{static_cast<std::uint16_t>(oddPower ? 0x4000 : 0x3FFF), significand};
}

// Its radicand in [2^126, 2^128), whose root lies in [2^63, 2^64).
U128 RadicandNearOne(u64 significand, bool oddPower) {
  return oddPower ? U128{significand, 0} : U128{significand >> 1, significand << 63};
}

// Its root rounded to nearest: up when the remainder exceeds the root, since
// the root is never halfway.
Extended BitwiseRootNearOne(u64 significand, bool oddPower) {
  const U128 radicand = RadicandNearOne(significand, oddPower);
  const u64 root = BitwiseIntegerRoot(radicand);
  const U128 remainder = Minus(radicand, wide::portable::MultiplyWide(root, root));
  if (NotAbove(remainder, U128{0, root})) return Extended{0x3FFF, root};
  return root == ~u64{0} ? Extended{0x4000, Extended::kIntegerBit} : Extended{0x3FFF, root + 1};
}

constexpr int kIntervals = 1 << internal::kSquareRootIndexBits;
constexpr int kIntervalShift =
    63 - internal::kSquareRootIndexBits;  // the significand bits within an interval

// Entry j of each range is round(2^31 / sqrt(a)) at a = 1 + j/N for an even
// power and a = 2 + 2j/N for an odd one, N intervals: the k for which
// (2k - 1)^2 <= 4 * 2^62 / a < (2k + 1)^2, with 4 * 2^62 / a written
// 2^64 N / (N + j) or 2^63 N / (N + j).
TEST(SquareRootEstimateTableTest, EveryEntryIsTheRoundedReciprocalRootAtItsEnd) {
  for (const bool oddPower : {false, true}) {
    const U128 scaledFour{u64{1} << (internal::kSquareRootIndexBits - (oddPower ? 1 : 0)), 0};
    for (int j = 0; j <= kIntervals; ++j) {
      SCOPED_TRACE((oddPower ? "odd power, entry " : "even power, entry ") + std::to_string(j));
      const u64 entry = internal::kReciprocalSquareRootEnds[j][oddPower ? 1 : 0];
      const auto timesEnd = [j](u64 odd) {  // odd^2 * (N + j)
        const U128 square = wide::portable::MultiplyWide(odd, odd);
        const U128 low = wide::portable::MultiplyWide(square.low, static_cast<u64>(kIntervals + j));
        return U128{square.high * static_cast<u64>(kIntervals + j) + low.high, low.low};
      };
      EXPECT_TRUE(NotAbove(timesEnd(2 * entry - 1), scaledFour));
      EXPECT_FALSE(NotAbove(timesEnd(2 * entry + 1), scaledFour));
    }
  }
}

// Significands at each interval's edges, where the chord changes, and at its
// middle, where the chord lies furthest from the curve.
TEST(SquareRootEstimateTableTest, RootsAtEveryIntervalEdgeAreCorrectlyRounded) {
  for (const bool oddPower : {false, true}) {
    for (int j = 0; j <= kIntervals; ++j) {
      const u64 edge = Extended::kIntegerBit + (static_cast<u64>(j) << kIntervalShift);  // 0 for the last
      const u64 middle = edge + (u64{1} << (kIntervalShift - 1));
      for (const u64 significand : {edge - 1, edge, edge + 1, middle}) {
        if ((significand & Extended::kIntegerBit) == 0) continue;
        const Extended operand = NearOne(significand, oddPower);
        EXPECT_EQ(SquareRoot(operand), (Rounded{BitwiseRootNearOne(significand, oddPower)}))
            << ::testing::PrintToString(operand);
      }
    }
  }
}

TEST(SquareRootEstimateTableTest, RandomSignificandsAreCorrectlyRounded) {
  testing::SplitMix64 random(0x5172);
  for (int i = 0; i < 20000; ++i) {
    const bool oddPower = (i & 1) != 0;
    const u64 significand = random.Next() | Extended::kIntegerBit;
    const Extended operand = NearOne(significand, oddPower);
    ASSERT_EQ(SquareRoot(operand), (Rounded{BitwiseRootNearOne(significand, oddPower)}))
        << ::testing::PrintToString(operand);
  }
}

// Exact squares, whose estimate may end a hair below the root, and
// radicands r^2 + r + k: for small even k the root lies within 2^-63 of the
// halfway point r + 1/2, below it for k <= 0 and above it for k > 0, where
// only the exact remainder can decide. k = 0 leaves a remainder equal to the
// root, which must round down.
struct LastBitCase {
  const char* name;
  Extended operand;
  Extended root;
};

void PrintTo(const LastBitCase& c, std::ostream* os) {
  *os << c.name;
}

class SquareRootLastBitTest : public ::testing::TestWithParam<LastBitCase> {};

TEST_P(SquareRootLastBitTest, IsCorrectlyRounded) {
  const LastBitCase& c = GetParam();
  const bool oddPower = c.operand.signAndExponent == 0x4000;
  EXPECT_EQ(BitwiseRootNearOne(c.operand.significand, oddPower), c.root) << "the case itself is wrong";
  EXPECT_EQ(SquareRoot(c.operand), (Rounded{c.root}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SquareRootLastBitTest,
    ::testing::Values(
        LastBitCase{"ExactSquareOne", {0x3FFF, 0x8000000000000000}, {0x3FFF, 0x8000000000000000}},
        LastBitCase{
            "ExactSquareEvenPowerLargest", {0x3FFF, 0xFFFFFFFD3D43B852}, {0x3FFF, 0xB504F33300000000}},
        LastBitCase{
            "ExactSquareOddPowerSmallest", {0x4000, 0x8000000008ABC290}, {0x3FFF, 0xB504F33400000000}},
        LastBitCase{"ExactSquareOddPowerLargest", {0x4000, 0xFFFFFFFE00000001}, {0x3FFF, 0xFFFFFFFF00000000}},
        LastBitCase{"AboveExactSquareOddPower", {0x4000, 0x8000000008ABC291}, {0x3FFF, 0xB504F33400000001}},
        LastBitCase{"BelowExactSquareOddPower", {0x4000, 0x8000000008ABC28F}, {0x3FFF, 0xB504F333FFFFFFFF}},
        LastBitCase{"BelowExactSquareOddPowerNearHalfway",
                    {0x4000, 0xFFFFFFFE00000000},
                    {0x3FFF, 0xFFFFFFFEFFFFFFFF}},
        LastBitCase{
            "EvenPowerBelowHalfwayKMinus2", {0x3FFF, 0x8000000000000003}, {0x3FFF, 0x8000000000000001}},
        LastBitCase{"EvenPowerBelowHalfwayK0", {0x3FFF, 0x8000000000000001}, {0x3FFF, 0x8000000000000000}},
        LastBitCase{"EvenPowerAboveHalfwayK2", {0x3FFF, 0x9AFF217C5D831DB3}, {0x3FFF, 0x8CDA5DB1CE4C605B}},
        LastBitCase{"EvenPowerAboveHalfwayK6", {0x3FFF, 0xCE3CF1DCDDF789DB}, {0x3FFF, 0xA279DF88F9ECB617}},
        LastBitCase{
            "OddPowerBelowHalfwayKMinus2", {0x4000, 0xFFFFFFFFFFFFFFFD}, {0x3FFF, 0xFFFFFFFFFFFFFFFE}},
        LastBitCase{"OddPowerBelowHalfwayK0", {0x4000, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
        LastBitCase{"OddPowerAboveHalfwayK2", {0x4000, 0xE6F077A8C3DC6DCA}, {0x3FFF, 0xF325A24E31B39FA6}},
        LastBitCase{"OddPowerAboveHalfwayK4", {0x4000, 0x9CED2B13E0BAF4AC}, {0x3FFF, 0xC86EB53FC108DD94}}),
    [](const ::testing::TestParamInfo<LastBitCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// Operands on which each step that keeps the estimate on the right side of
// the root is needed: each of these is rounded wrongly without it.

struct StepCase {
  const char* name;
  Extended operand;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name;
}

bool HasOddPower(Extended nearOne) {
  return nearOne.signAndExponent == 0x4000;
}

// Within 2^-13 of an interval's width from one of its ends, the chord nearly
// meets the curve, so the Newton step falls short of the root by very
// little, and cutting the root estimate to its top 32 bits where it meets
// the step's factor can lift the step above the root: the root step's
// margin keeps it below, as the exact remainder that follows needs.
class SquareRootNearAnIntervalEndTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SquareRootNearAnIntervalEndTest, IsCorrectlyRounded) {
  const StepCase& c = GetParam();
  const u64 width = u64{1} << kIntervalShift;
  const u64 position = c.operand.significand & (width - 1);
  EXPECT_LT(std::min(position, width - position), width >> 13) << "the case itself is wrong";
  EXPECT_EQ(SquareRoot(c.operand),
            (Rounded{BitwiseRootNearOne(c.operand.significand, HasOddPower(c.operand))}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SquareRootNearAnIntervalEndTest,
                         ::testing::Values(StepCase{"EvenPowerBelowAnEnd", {0x3FFF, 0x9DFFFFFFFF9A7731}},
                                           StepCase{"EvenPowerAboveAnEnd", {0x3FFF, 0xE100038AC11378A2}},
                                           StepCase{"OddPowerBelowAnEnd", {0x4000, 0xB9FFFFE49AA8C2BB}},
                                           StepCase{"OddPowerAboveAnEnd", {0x4000, 0x8400000001B94B0E}}),
                         [](const ::testing::TestParamInfo<StepCase>& row) {
                           return std::string(row.param.name);
                         });

// Near an interval's middle, where the chord lies furthest from the curve,
// the correction from the exact remainder falls furthest short of the root:
// by more than 2^-14 of a unit on these operands, whose roots lie above a
// halfway point by less than that. Their fractions read just below one half,
// and only the exact test of the last bit rounds them up.
class SquareRootJustAboveHalfwayTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(SquareRootJustAboveHalfwayTest, RoundsUp) {
  const StepCase& c = GetParam();
  // With r = floor(s) and s = r + 1/2 + delta, the remainder s^2 - r^2 is
  // r + 1/4 + delta (2r + 1) + delta^2: above r, by at most r / 2^10 for
  // delta below 2^-11.
  const U128 radicand = RadicandNearOne(c.operand.significand, HasOddPower(c.operand));
  const u64 root = BitwiseIntegerRoot(radicand);
  const U128 remainder = Minus(radicand, wide::portable::MultiplyWide(root, root));
  EXPECT_FALSE(NotAbove(remainder, U128{0, root})) << "the case itself is wrong";
  EXPECT_TRUE(NotAbove(Minus(remainder, U128{0, root}), U128{0, root >> 10})) << "the case itself is wrong";
  EXPECT_EQ(SquareRoot(c.operand), (Rounded{Extended{0x3FFF, root + 1}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SquareRootJustAboveHalfwayTest,
                         ::testing::Values(StepCase{"EvenPowerInterval5", {0x3FFF, 0x82C1ADD17692FC79}},
                                           StepCase{"EvenPowerInterval20", {0x3FFF, 0x8A44D740755EB266}},
                                           StepCase{"OddPowerInterval0", {0x4000, 0x8043879401B69703}},
                                           StepCase{"OddPowerInterval2", {0x4000, 0x8140698342BC69DB}}),
                         [](const ::testing::TestParamInfo<StepCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace prosta::numeric
