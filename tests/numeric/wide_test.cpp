// The roads of the 128-bit helpers against each other, and against products
// and quotients that can be checked by hand: the arithmetic's tests run on one
// road only, so a fault of another would otherwise show on its target alone.
#include "numeric/wide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "splitmix.h"

namespace prosta::numeric::wide {
namespace {

// Known products and quotients pin the portable multiply and divide first, and the portable road
// then serves as the reference for the others. The comparison draws its operands from a seeded
// generator, shapes them into dividends whose quotient fits 64 bits, and asks each road compiled
// in for the same answer. ShiftRightJam has a table of its own. A U128 is written high word first
// throughout.
constexpr u64 kAllOnes = ~u64{0};
constexpr u64 kTop = u64{1} << 63;

struct MultiplyCase {
  const char* name;
  u64 left;
  u64 right;
  U128 product;
};

TEST(WideTest, PortableMultiplyGivesKnownProducts) {
  // The largest case by hand: (2^64 - 1)^2 = 2^128 - 2^65 + 1, so the high word is 2^64 - 2 and
  // the low word 1.
  const MultiplyCase cases[] = {
      {"zero", 0, kAllOnes, {0, 0}},
      {"one", 1, kAllOnes, {0, kAllOnes}},
      {"largest squared", kAllOnes, kAllOnes, {kAllOnes - 1, 1}},
      {"carries through the middle words",
       0xFFFFFFFF00000001U,
       0xFFFFFFFF00000001U,
       {0xFFFFFFFE00000002U, 0xFFFFFFFE00000001U}},
      {"top bits", kTop, kTop, {u64{1} << 62, 0}},
  };
  for (const MultiplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(portable::MultiplyWide(c.left, c.right), c.product);
  }
}

// The dividend is high * 2^64 + low, and expected holds the quotient, then the remainder. Each row
// keeps high below the divisor, or the quotient would need more than 64 bits, and gives the
// divisor its top bit.
struct DivideCase {
  const char* name;
  u64 high;
  u64 low;
  u64 divisor;
  Division expected;
};

TEST(WideTest, PortableDivideGivesKnownQuotients) {
  const DivideCase cases[] = {
      {"no high part", 0, kAllOnes, kTop, {1, kAllOnes - kTop}},
      {"largest quotient", kTop - 1, kAllOnes, kTop, {kAllOnes, kTop - 1}},
      {"largest dividend", kAllOnes - 1, kAllOnes, kAllOnes, {kAllOnes, kAllOnes - 1}},
      // Estimates of a 32-bit digit that are too large and need correcting.
      {"estimate corrected",
       0x7FFFFFFF80000000U,
       0,
       0x8000000080000000U,
       {0xFFFFFFFE00000001U, 0x7FFFFFFF80000000U}},
      {"exact", u64{1} << 62, 0, kTop, {kTop, 0}},
  };
  for (const DivideCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(portable::DivideWide(c.high, c.low, c.divisor), c.expected);
  }
}

// Seeded operands that favour carries and long runs of ones.
class Operands {
 public:
  u64 Next() {
    const u64 z = random_.Next();
    // The two lowest bits pick the shape: 0 fills the upper half with ones, 1 clears bits 8 to 31,
    // and 2 or 3 leave the draw as it is.
    switch (z & 3U) {
      case 0: return z | 0xFFFFFFFF00000000U;
      case 1: return z & 0xFFFFFFFF000000FFU;
      default: return z;
    }
  }

 private:
  // The seed is fixed, so a mismatch comes back at the same step in every run.
  testing::SplitMix64 random_{0x3D1CE};
};

TEST(WideTest, EveryRoadAgreesWithThePortableOne) {
#if defined(PROSTA_HAVE_NATIVE_WIDE) || defined(PROSTA_HAVE_DIVIDE_INSTRUCTION)
  Operands operands;
  for (int i = 0; i < 200000; ++i) {
    const u64 left = operands.Next();
    const u64 right = operands.Next();
    const u64 divisor = right | kTop;
    // The divisor is at least 2^63, so the remainder is left itself or left - divisor, and high
    // still takes large values.
    const u64 high = left % divisor;  // keeps the quotient within 64 bits
    const u64 low = operands.Next();
    // Called only when an assertion fails. The divisor and high follow from left and right, so
    // three numbers are enough to repeat a case.
    const auto operandsText = [&] {
      return std::to_string(left) + " " + std::to_string(right) + " " + std::to_string(low);
    };
    const Division expected = portable::DivideWide(high, low, divisor);
#if defined(PROSTA_HAVE_NATIVE_WIDE)
    ASSERT_EQ(native::MultiplyWide(left, right), portable::MultiplyWide(left, right)) << operandsText();
    ASSERT_EQ(native::DivideWide(high, low, divisor), expected) << operandsText();
#endif
#if defined(PROSTA_HAVE_DIVIDE_INSTRUCTION)
    ASSERT_EQ(instruction::DivideWide(high, low, divisor), expected) << operandsText();
#endif
  }
#else
  GTEST_SKIP() << "the compiler offers no other road here";
#endif
}

struct ShiftCase {
  const char* name;
  U128 value;
  int count;
  U128 expected;
};

TEST(WideTest, ShiftRightJamKeepsEveryLostBitInTheLowest) {
  // A lost bit is ORed into the lowest bit of the result: 0x21 >> 4 is 2 with a 1 dropped, which
  // gives 3, while 0x20 loses nothing and stays 2. Counts past 128 are valid and leave 1 for any
  // nonzero value.
  const ShiftCase cases[] = {
      {"no shift", {1, 2}, 0, {1, 2}},
      {"within the low word, exact", {0, 0x20}, 4, {0, 2}},
      {"within the low word, lost bits", {0, 0x21}, 4, {0, 3}},
      {"across the words", {1, 1}, 1, {0, kTop | 1}},
      {"a whole word", {4, 1}, 64, {0, 5}},
      {"beyond a word", {kTop, 0}, 127, {0, 1}},
      {"beyond a word, lost bits", {kTop | 1, 0}, 65, {0, (kTop >> 1) | 1}},
      {"everything", {0, 1}, 200, {0, 1}},
      {"nothing to keep", {0, 0}, 200, {0, 0}},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShiftRightJam(c.value, c.count), c.expected);
  }
}

}  // namespace
}  // namespace prosta::numeric::wide
