// The fixed-point and exponent texts of WriteFixed, against the independent
// model's table and against hand-checked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "console/console.h"
#include "fake_platform.h"
#include "numeric/extended.h"
#include "text/number_text.h"
#include "vectors.h"

namespace prosta::text {
namespace {

// The text is built from the returned length, with no terminating zero relied on. The area holds
// kFixedTextCapacity characters, so wider texts have to go through Written.
std::string Format(numeric::Extended value, std::int32_t width, std::int32_t decimals) {
  char out[kFixedTextCapacity];
  const std::size_t length = FormatFixed(value, width, decimals, out);
  return std::string(out, length);
}

// What WriteFixed puts on standard output, blanks beyond 255 included.
std::string Written(numeric::Extended value, std::int32_t width, std::int32_t decimals) {
  // The delivered text is compared whole, so it must hold this call's output alone. The drain has
  // to come before the read, since delivered shows what has left the console's buffer.
  testing::FreshProcess();
  console::WriteFixed(value, width, decimals);
  console::DrainOutput();
  EXPECT_EQ(console::PeekIOError(), 0);
  return testing::Fake().delivered;
}

TEST(FixedTextTest, MatchesTheModelTable) {
  for (const auto& row : testing::LoadVectors("write_fixed.tsv", 4)) {
    SCOPED_TRACE("write_fixed.tsv:" + std::to_string(row.line) + " " + row.fields[0]);
    // The table gives the value as the 64 bits of a double, so no decimal reading can shift it,
    // and negative zero and NaN patterns can be rows too.
    const numeric::Extended value = numeric::FromDoubleBits(testing::ParseHex64(row.fields[0]));
    const std::int32_t width = std::stoi(row.fields[1]);
    const std::int32_t decimals = std::stoi(row.fields[2]);
    const std::string& expected = row.fields[3];
    // A width equal to the capacity still fits the array in Format. Beyond it the padding would
    // not fit, and only the console path can write the row.
    if (width <= static_cast<std::int32_t>(kFixedTextCapacity)) {
      EXPECT_EQ(Format(value, width, decimals), expected);
    } else {
      EXPECT_EQ(Written(value, width, decimals), expected);
    }
  }
}

// The name becomes part of the gtest test name, so it may hold only letters, digits and
// underscores and must be unique within its suite instantiation.
struct Case {
  const char* name;
  double value;
  std::int32_t width;
  std::int32_t decimals;
  const char* text;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Case. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

class FixedTextCases : public ::testing::TestWithParam<Case> {};

// Widening a double to the extended format is exact, so the ties in the cases are those of the
// double itself. Halves round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13.
TEST_P(FixedTextCases, Text) {
  const Case& c = GetParam();
  EXPECT_EQ(Format(numeric::FromDouble(c.value), c.width, c.decimals), c.text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The dialogue writes coordinates with width 5 and 2 decimals.
INSTANTIATE_TEST_SUITE_P(
    DialogueCoordinates, FixedTextCases,
    ::testing::Values(
        Case{"Zero", 0.0, 5, 2, " 0.00"}, Case{"NegativeZero", -0.0, 5, 2, "-0.00"},
        Case{"OneAndAHalf", 1.5, 5, 2, " 1.50"}, Case{"MinusOneAndAHalf", -1.5, 5, 2, "-1.50"},
        Case{"TieRoundsUp", 0.125, 5, 2, " 0.13"}, Case{"NegativeTieRoundsUp", -0.125, 5, 2, "-0.13"},
        // The doubles lie just below these ties but read as ties at 17 places.
        Case{"JustBelowTieAt17Places", 0.015, 5, 2, " 0.02"},
        Case{"JustBelowTieCarries", 0.995, 5, 2, " 1.00"},
        // This one is 2.67499999999999982 at 17 places.
        Case{"BelowTieStaysDown", 2.675, 5, 2, " 2.67"}, Case{"NegativeRoundsToZero", -0.004, 5, 2, "-0.00"},
        Case{"CarryAddsAnIntegerDigit", 9.999, 5, 2, "10.00"},
        Case{"WiderThanTheWidth", 123.456, 5, 2, "123.46"},
        Case{"LargeTieRoundsUp", 5500000.125, 5, 2, "5500000.13"},
        Case{"DigitsPast18AreZeros", 1.2345678901234567e23, 5, 2, "123456789012345669000000.00"},
        Case{"TenTo36", 1e36, 5, 2, "1000000000000000042000000000000000000.00"},
        Case{"LargestFixed", 0x1.fffffffffffffp119, 5, 2, "1329227995784915725000000000000000000.00"},
        Case{"SmallestExponentForm", 0x1p120, 5, 2, " 1.3E+0036"},
        Case{"NegativeExponentForm", -1e300, 5, 2, "-1.0E+0300"},
        Case{"ExponentFormTieRoundsUp", 1.25e42, 5, 2, " 1.3E+0042"},
        Case{"PositiveInfinity", kInfinity, 5, 2, " +Inf"},
        Case{"NegativeInfinity", -kInfinity, 5, 2, " -Inf"}, Case{"NaN", kNaN, 5, 2, "  Nan"}),
    CaseName);

// In the exponent form the width, not the decimals, sets the number of digits: width less 8, held
// between 2 and 18. Width 12 gives 4 digits, "2.000", and width 30 would give 22 but stops at 18,
// with blanks filling the rest. Width 0 still gives two digits, so the text outgrows it. Rounding
// 9.96 to two digits yields 10.0, which is written as 1.0 with the exponent raised from 40 to 41.
INSTANTIATE_TEST_SUITE_P(OtherWidthsAndDecimals, FixedTextCases,
                         ::testing::Values(Case{"NoDecimalsTieUp", 2.5, 0, 0, "3"},
                                           Case{"NoDecimalsNegativeTie", -2.5, 0, 0, "-3"},
                                           Case{"NoDecimalsNegativeZero", -0.0, 0, 0, "-0"},
                                           Case{"TwentyDecimals", 0.1, 0, 20, "0.10000000000000001000"},
                                           Case{"FilledToWidth", 3.14159, 10, 3, "     3.142"},
                                           Case{"ExponentFormFourDigits", 2e36, 12, 2, " 2.000E+0036"},
                                           Case{"ExponentFormEighteenDigits", 2e36, 30, 2,
                                                "     2.00000000000000008E+0036"},
                                           Case{"NaNWithoutWidth", kNaN, 0, 2, "Nan"},
                                           // Limits of the arguments.
                                           Case{"DecimalsAbove216CountAs216", 1.0, 0, 1000,
                                                "1."
                                                "000000000000000000000000000000000000000000000000"
                                                "000000000000000000000000000000000000000000000000"
                                                "000000000000000000000000000000000000000000000000"
                                                "000000000000000000000000000000000000000000000000"
                                                "000000000000000000000000"},
                                           Case{"NegativeWidthAddsNothing", 1.0, -4, 1, "1.0"},
                                           Case{"NegativeDecimalsCountAsNone", 1.0, 0, -3, "1"},
                                           Case{"ExponentFormAtLeastTwoDigits", -2e36, 0, 0, "-2.0E+0036"},
                                           Case{"ExponentCarryOutOfFirstDigit", 9.96e40, 5, 0, " 1.0E+0041"}),
                         CaseName);

// The value is the largest double below 2^120, where the exponent form starts, and the minus sign
// adds the last character: 1 + 37 + 1 + 216 = 255. Raising kMaxDecimals or the fixed range means
// enlarging the capacity as well.
TEST(FixedTextTest, TheLongestFixedTextFillsTheArea) {
  // A sign, 37 integer digits, the point and 216 decimals.
  const std::string text = Format(numeric::FromDouble(-0x1.fffffffffffffp119), 0, kMaxDecimals);
  // This has to stop the test on failure, because substr(39) throws when the text is shorter than
  // 39 characters.
  ASSERT_EQ(text.size(), kFixedTextCapacity);
  EXPECT_EQ(text.substr(0, 39), "-1329227995784915725000000000000000000.");
  EXPECT_EQ(text.substr(39), std::string(216, '0'));
}

// The first field holds the sign and the biased exponent, the second the 64-bit significand.
// 0x7FFE less the bias 0x3FFF is 16383, so the value lies just under 2^16384, about 1.19E+4932. No
// double reaches that far, so the value is built from its fields. The leading blank stands in the
// place of the sign even at width 0.
TEST(FixedTextTest, TheLargestExtendedValueUsesAFourDigitExponent) {
  const numeric::Extended largest{0x7FFE, ~std::uint64_t{0}};
  EXPECT_EQ(Format(largest, 0, 0), " 1.2E+4932");
}

TEST(FixedTextTest, EncodingsThatAreNoNumberWriteNan) {
  // An unnormal, integer bit clear above the smallest exponent, once sent the
  // scaling round for ever; a pseudo-infinity is a NaN pattern as well.
  for (const numeric::Extended pattern : {numeric::Extended{0x4000, 0x4000000000000000},
                                          numeric::Extended{0xC3FF, 1}, numeric::Extended{0x7FFF, 0}}) {
    // The second pattern has its sign bit set, yet no minus is written. Three letters in width 5
    // leave two blanks in front.
    EXPECT_EQ(Format(pattern, 5, 2), "  Nan");
  }
}

}  // namespace
}  // namespace prosta::text
