/*
 * Checks ConvertRealText, which turns a text into an extended value with one flag for a match and
 * one for overflow. A reference table covers the value both as read and after narrowing to a
 * double, and a list in the code covers the accepted forms and the odd exponents. Two further
 * tests look at the ends of the extended range and at the value left behind by a mismatch. Values
 * are compared as hexadecimal text through the Bits helpers, so a failure shows the exact bits.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "numeric/extended.h"
#include "text/number_text.h"
#include "vectors.h"

namespace prosta::text {
namespace {

using numeric::Extended;
using numeric::Fault;

// The table's way of writing an extended value: the sign-and-exponent word,
// then the significand, in 20 upper-case hexadecimal digits.
std::string Bits(Extended value) {
  // Four digits for the sign-and-exponent word, sixteen for the significand and one terminator
  // make 21. In a smaller buffer snprintf would cut the last digits without any sign of it in the
  // comparison.
  char text[21];
  std::snprintf(text, sizeof text, "%04X%016" PRIX64, static_cast<unsigned>(value.signAndExponent),
                value.significand);
  return text;
}

// The counterpart for a narrowed result: the 64 bits of a double as 16 digits, the form of the
// table's third column.
std::string Bits(std::uint64_t doubleBits) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIX64, doubleBits);
  return text;
}

// Values that a double holds exactly, widened without rounding.
Extended Exact(double value) {
  // Widening cannot bring back bits that the double has already lost. 0.0015 has no exact double,
  // so the 1.5E-3 row below gives its 64-bit significand directly instead of calling this.
  return numeric::FromDouble(value);
}

bool WithinDoubleRange(Extended value) {
  return numeric::ToDouble(value).fault == Fault::None;
}

TEST(RealTextTest, AgreesWithTheReferenceTable) {
  for (const auto& row : testing::LoadVectors("read_real.tsv", 3)) {
    const std::string& text = row.fields[0];
    const std::string& read = row.fields[1];
    const std::string& stored = row.fields[2];
    SCOPED_TRACE("line " + std::to_string(row.line) + ": " + text);
    const RealConversion conversion = ConvertRealText(text);
    // This code cannot be mistaken for a value, since a value in this column has 20 digits.
    if (read == "106") {
      EXPECT_FALSE(conversion.matches);
      EXPECT_FALSE(conversion.overflow);
      // Even a rejected text must leave a value that narrows to a double without a fault.
      EXPECT_TRUE(WithinDoubleRange(conversion.value)) << Bits(conversion.value);
      continue;
    }
    EXPECT_TRUE(conversion.matches);
    if (read == "EOverflow") {
      EXPECT_TRUE(conversion.overflow);
      continue;
    }
    EXPECT_FALSE(conversion.overflow);
    EXPECT_EQ(Bits(conversion.value), read);
    // The third column is checked on the value just read, because a text can fit the extended
    // range and still overflow a double: 1E4932 is finite here but far above the double limit of
    // about 1.8 * 10^308.
    const numeric::NarrowedDouble narrowed = numeric::ToDouble(conversion.value);
    if (stored == "EOverflow") {
      EXPECT_EQ(narrowed.fault, Fault::Overflow);
    } else {
      EXPECT_EQ(narrowed.fault, Fault::None);
      EXPECT_EQ(Bits(narrowed.bits), stored);
    }
  }
}

// Overflow is a kind of match: the text has the right form, so both matches and overflow are
// expected to be true.
enum class Outcome : std::uint8_t { Value, NoMatch, Overflow };

struct RealCase {
  const char* name;
  std::string text;
  Outcome outcome;
  Extended value;  // for Outcome::Value
};

TEST(RealTextTest, AcceptsExactlyTheRealForms) {
  const Extended zero = numeric::kPositiveZero;
  const Extended infinity = numeric::kPositiveInfinity;
  // The exponent counts after the fraction digits are taken off. From 5120 upwards the result is
  // infinity without the overflow flag, even for 0E5120, while 1E5119 is flagged. So .000001E5125
  // becomes 5125 - 6 = 5119 and overflows, and .1E5120 does the same. The rows beyond 32 bits
  // guard against wrapping: 4294967296 cut to 32 bits would be 0 and give 1, and -2147483648 less
  // one fraction digit would turn into a large positive exponent.
  const RealCase cases[] = {
      {"fraction", "12.5", Outcome::Value, Exact(12.5)},
      {"whole number with a point", "3.0", Outcome::Value, Exact(3.0)},
      {"point first", ".5", Outcome::Value, Exact(0.5)},
      {"point last", "5.", Outcome::Value, Exact(5.0)},
      {"point alone", ".", Outcome::Value, zero},
      {"exponent alone", "E5", Outcome::Value, zero},
      {"point and exponent", ".e5", Outcome::Value, zero},
      {"sign and exponent", "+E5", Outcome::Value, zero},
      {"negative exponent", "1.5E-3", Outcome::Value,
       Extended{0x3FF5, 0xC49BA5E353F7CED9} /* 15 / 10^4, rounded once */},
      {"exponent with leading zeros", "1e0005", Outcome::Value, Exact(100000.0)},
      {"leading zeros", "007", Outcome::Value, Exact(7.0)},
      {"plus sign", "+7", Outcome::Value, Exact(7.0)},
      {"minus sign", "-7", Outcome::Value, Exact(-7.0)},
      {"minus zero", "-0", Outcome::Value, numeric::kNegativeZero},
      {"largest 32-bit integer", "2147483647", Outcome::Value, Exact(2147483647.0)},
      {"beyond 32 bits", "-2147483649", Outcome::Value, Exact(-2147483649.0)},
      {"zero with a large exponent", "0E4000", Outcome::Value, zero},
      {"zero at the infinite exponent", "0E5120", Outcome::Value, infinity},
      {"one at the infinite exponent", "1E5120", Outcome::Value, infinity},
      {"negative at the infinite exponent", "-1E5120", Outcome::Value, numeric::kNegativeInfinity},
      {"one at the vanishing exponent", "1E-5120", Outcome::Value, zero},
      {"product beyond the range", "2E4932", Outcome::Overflow, {}},
      {"power beyond the range", "1E5119", Outcome::Overflow, {}},
      {"fraction digits lower the exponent", ".000001E5125", Outcome::Overflow, {}},
      {"fraction digits below the infinite exponent", ".1E5120", Outcome::Overflow, {}},
      {"decimal comma", "12,5", Outcome::NoMatch, {}},
      {"letter e alone", "e", Outcome::NoMatch, {}},
      {"exponent without digits", "1e", Outcome::NoMatch, {}},
      {"exponent sign without digits", "1e+", Outcome::NoMatch, {}},
      {"fractional exponent", "1e5.5", Outcome::NoMatch, {}},
      {"two points in a row", "1..2", Outcome::NoMatch, {}},
      {"two points", "1.2.3", Outcome::NoMatch, {}},
      {"plus alone", "+", Outcome::NoMatch, {}},
      {"minus alone", "-", Outcome::NoMatch, {}},
      {"two signs", "--1", Outcome::NoMatch, {}},
      {"two exponent signs", "1e++5", Outcome::NoMatch, {}},
      {"unit glued on", "12.5m", Outcome::NoMatch, {}},
      {"hexadecimal", "$FF", Outcome::NoMatch, {}},
      {"hexadecimal with 0x", "0x10", Outcome::NoMatch, {}},
      {"a word for infinity", "inf", Outcome::NoMatch, {}},
      {"empty", "", Outcome::NoMatch, {}},
      // Exponents that no 32-bit integer holds still match and saturate.
      {"exponent just beyond 32 bits", "1e2147483648", Outcome::Value, infinity},
      {"exponent that wraps to zero in 32 bits", "1e4294967296", Outcome::Value, infinity},
      {"negative exponent beyond 32 bits", "1e-4294967296", Outcome::Value, zero},
      {"largest 32-bit exponent", "1e2147483647", Outcome::Value, infinity},
      {"smallest 32-bit exponent with fraction digits", "1.5e-2147483648", Outcome::Value, zero},
      {"62 exponent digits", "1e" + std::string(62, '9'), Outcome::Value, infinity},
      {"negative text, 63 exponent digits", "-e" + std::string(62, '9'), Outcome::Value,
       numeric::kNegativeInfinity},
      {"negative text, negative exponent beyond 32 bits", "-1e-" + std::string(60, '9'), Outcome::Value,
       numeric::kNegativeZero},
      {"63 exponent digits", "e" + std::string(63, '7'), Outcome::Value, infinity},
      {"fraction digits with a huge negative exponent", "9.99e-" + std::string(58, '9'), Outcome::Value,
       zero},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.text);
    const RealConversion conversion = ConvertRealText(c.text);
    EXPECT_EQ(conversion.matches, c.outcome != Outcome::NoMatch);
    EXPECT_EQ(conversion.overflow, c.outcome == Outcome::Overflow);
    if (c.outcome == Outcome::Value) {
      // Comparing the bits keeps the two zeros apart, which the "-0" row relies on.
      EXPECT_EQ(Bits(conversion.value), Bits(c.value));
    }
    if (c.outcome == Outcome::NoMatch) {
      EXPECT_TRUE(WithinDoubleRange(conversion.value));
    }
  }
}

TEST(RealTextTest, KeepsResultsAtTheEdgesOfTheExtendedRange) {
  // 10^-4940 lies below the smallest normal extended value, about 3.4 * 10^-4932. It must come out
  // with biased exponent 0 and a nonzero significand, not be flushed to zero.
  const RealConversion tiny = ConvertRealText("1E-4940");
  EXPECT_TRUE(tiny.matches);
  EXPECT_FALSE(tiny.overflow);
  EXPECT_EQ(tiny.value.BiasedExponent(), 0) << "subnormal";
  EXPECT_NE(tiny.value.significand, 0U);

  // The largest extended value is about 1.19 * 10^4932, so this power just fits, while 2E4932 in
  // the list above overflows.
  const RealConversion huge = ConvertRealText("1E4932");
  EXPECT_TRUE(huge.matches);
  EXPECT_FALSE(huge.overflow);
  EXPECT_TRUE(huge.value.IsFinite());
  EXPECT_EQ(numeric::BinaryExponent(huge.value), 16383);  // 10^4932 lies above 2^16383
}

// Each text goes wrong only near its end, after the digits have been taken in. 63 nines still fit
// a double, 309 and 400 do not, and 5000 exceed even the extended range.
TEST(RealTextTest, ValueOfAMismatchStaysWithinTheDoubleRange) {
  // Only a text far longer than the stream takes can accumulate more than a
  // double holds before it stops matching.
  for (const std::string& text : {std::string(63, '9') + "x", std::string(400, '9') + "x",
                                  std::string(5000, '9') + ".5.", "-" + std::string(309, '9') + "e"}) {
    // The length stands in for the text, which can run to 5003 characters; the four lengths
    // differ, so it still tells the cases apart.
    SCOPED_TRACE(text.size());
    const RealConversion conversion = ConvertRealText(text);
    EXPECT_FALSE(conversion.matches);
    EXPECT_TRUE(WithinDoubleRange(conversion.value)) << Bits(conversion.value);
  }
}

}  // namespace
}  // namespace prosta::text
