/*
 * Tests scaling by a power of ten in two ways: by a table of edge cases with exact expected
 * encodings, and by rows of a shared vector file. For the latter, plain numbers are split into
 * digits and exponent, the digits are accumulated in extended arithmetic, and one scaling has to
 * give the listed extended value. That value is then narrowed and compared with the listed double.
 * Two further tests fix the choice of steps inside the scaling: which fault survives, and that
 * negative powers divide.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "numeric/power_tables.h"
#include "numeric/scale.h"
#include "vectors.h"

namespace prosta::numeric {
namespace {

const Extended kOne = FromUnsigned(1);
const Extended kTwo = FromUnsigned(2);
const Extended kSignallingNaN{0x7FFF, 0x8000000000000001};

struct ScaleCase {
  const char* name;
  Extended x;
  std::int32_t n;
  Extended value;
  Fault fault;
};

// The exponent is expected to take effect before the operand is looked at. n = 0 returns even a
// signalling NaN unchanged and without fault, and from 5120 or -5120 outward the result is
// +infinity or +0 whatever the operand or its sign. Just inside, at 5119, the ordinary rules hold:
// overflow is reported and the sign is kept.
TEST(ScaleByPowerOfTenTest, EdgeCases) {
  const ScaleCase cases[] = {
      {"n = 0 leaves a value alone", FromUnsigned(1234), 0, FromUnsigned(1234), Fault::None},
      {"n = 0 leaves a subnormal alone", Extended{0x0000, 5}, 0, Extended{0x0000, 5}, Fault::None},
      {"n = 0 leaves a NaN alone", kSignallingNaN, 0, kSignallingNaN, Fault::None},
      {"exact small power", FromUnsigned(3), 5, FromUnsigned(300000), Fault::None},
      {"exact small division", FromUnsigned(300000), -5, FromUnsigned(3), Fault::None},
      {"5120 is infinity for one", kOne, 5120, kPositiveInfinity, Fault::None},
      {"5120 is +infinity for a negative value", Negate(kOne), 5120, kPositiveInfinity, Fault::None},
      {"5120 is infinity for zero", kPositiveZero, 5120, kPositiveInfinity, Fault::None},
      {"5120 is infinity for a NaN", kSignallingNaN, 5120, kPositiveInfinity, Fault::None},
      {"beyond 5120", kOne, 2000000000, kPositiveInfinity, Fault::None},
      {"-5120 is +0 for one", kOne, -5120, kPositiveZero, Fault::None},
      {"-5120 is +0 for a negative value", Negate(kOne), -5120, kPositiveZero, Fault::None},
      {"-5120 is +0 for infinity", kNegativeInfinity, -5120, kPositiveZero, Fault::None},
      {"lowest n", kOne, INT32_MIN, kPositiveZero, Fault::None},
      {"1E5119 overflows", kOne, 5119, kPositiveInfinity, Fault::Overflow},
      {"1E4932 fits", kOne, 4932, ParseExtended("7FFED72CB2A95C7EF6CD"), Fault::None},
      {"2E4932 overflows", kTwo, 4932, kPositiveInfinity, Fault::Overflow},
      {"-2E4932 overflows to -infinity", Negate(kTwo), 4932, kNegativeInfinity, Fault::Overflow},
      {"1E-4940 is subnormal", kOne, -4940, ParseExtended("00000000000663278E62"), Fault::None},
      {"1E-5119 underflows to zero quietly", kOne, -5119, kPositiveZero, Fault::None},
      {"-1E-5119 keeps its sign", Negate(kOne), -5119, kNegativeZero, Fault::None},
      {"0E4000", kPositiveZero, 4000, kPositiveZero, Fault::None},
      {"-0E4000", kNegativeZero, 4000, kNegativeZero, Fault::None},
      {"0E-4000", kPositiveZero, -4000, kPositiveZero, Fault::None},
      {"infinity scaled up", kPositiveInfinity, 4000, kPositiveInfinity, Fault::None},
      {"infinity scaled down", kNegativeInfinity, -4000, kNegativeInfinity, Fault::None},
      {"a signalling NaN faults", kSignallingNaN, 7, Extended{0x7FFF, 0xC000000000000001},
       Fault::InvalidOperation},
  };
  for (const ScaleCase& row : cases) {
    SCOPED_TRACE(row.name);
    const Rounded result = ScaleByPowerOfTen(row.x, row.n);
    // Value and fault are checked apart because the same infinity is expected with Overflow at
    // 5119 and with none at 5120.
    EXPECT_EQ(result.value, row.value);
    EXPECT_EQ(result.fault, row.fault);
  }
}

TEST(ScaleByPowerOfTenTest, KeepsTheFaultOfTheFirstOverflowingStep) {
  // 544 = 512 + 32: the 10^32 step overflows, and the 10^512 step after it
  // would turn the infinity into a fault-free infinity.
  const Extended largest{0x7FFE, 0xFFFFFFFFFFFFFFFF};
  const Rounded result = ScaleByPowerOfTen(largest, 544);
  EXPECT_EQ(result.value, kPositiveInfinity);
  EXPECT_EQ(result.fault, Fault::Overflow);
}

TEST(ScaleByPowerOfTenTest, DividesRatherThanMultipliesByAReciprocal) {
  // 9 / 10 is the extended value nearest to 0.9; the product of 9 and the
  // extended 0.1 rounds twice and misses it.
  const Extended nine = FromUnsigned(9);
  const Rounded tenth = Divide(kOne, FromUnsigned(10));
  const Rounded byReciprocal = Multiply(nine, tenth.value);
  const Rounded scaled = ScaleByPowerOfTen(nine, -1);
  // The first check fixes the correctly rounded quotient, and the second shows that this operand
  // really tells the two methods apart.
  EXPECT_EQ(scaled.value, Divide(nine, FromUnsigned(10)).value);
  EXPECT_NE(scaled.value, byReciprocal.value);
}

// The reader builds a mantissa digit by digit, m := m * 10 + d, each step
// rounded; for rows whose text is only digits and an exponent, that and one
// scaling give the value of the table.
Rounded ReadDigitsAndScale(const std::string& digits, std::int32_t exponent) {
  const Extended ten = FromUnsigned(10);
  Extended mantissa = kPositiveZero;
  for (const char digit : digits) {
    // Faults of these steps are dropped; only the one from the final scaling is returned. Digits
    // beyond what 64 bits hold are rounded step by step, so the order of multiplying and adding
    // matters for the last bit.
    mantissa = Multiply(mantissa, ten).value;
    mantissa = Add(mantissa, FromUnsigned(static_cast<std::uint64_t>(digit - '0'))).value;
  }
  return ScaleByPowerOfTen(mantissa, exponent);
}

// Accepts unsigned digits, an exponent marker and an optionally signed exponent: "12e-3" gives
// "12" and -3. Signs before the digits, decimal points and spaces are refused. The outputs count
// only when it returns true, as digits may already be written on a refusal.
bool SplitPlainNumber(const std::string& text, std::string& digits, std::int32_t& exponent) {
  const std::size_t marker = text.find_first_of("eE");
  if (marker == std::string::npos || marker == 0 || marker + 1 >= text.size()) {
    return false;
  }
  digits = text.substr(0, marker);
  if (digits.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  std::string exponentText = text.substr(marker + 1);
  bool negative = false;
  if (exponentText[0] == '+' || exponentText[0] == '-') {
    negative = exponentText[0] == '-';
    exponentText.erase(0, 1);
  }
  // Six digits at most keep the number within 32 bits and std::stol from throwing. The emptiness
  // check catches a lone sign, as in "1e+".
  if (exponentText.empty() || exponentText.size() > 6 ||
      exponentText.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  exponent = static_cast<std::int32_t>(std::stol(exponentText)) * (negative ? -1 : 1);
  return true;
}

// The reader table holds some 700 rows of digits and an exponent alone.
constexpr int kPlainRowsAtLeast = 500;

TEST(ScaleByPowerOfTenTest, AgreesWithTheReaderTableOnPlainNumbers) {
  int checked = 0;
  for (const auto& row : prosta::testing::LoadVectors("read_real.tsv", 3)) {
    std::string digits;
    std::int32_t exponent = 0;
    if (!SplitPlainNumber(row.fields[0], digits, exponent)) {
      continue;
    }
    ++checked;
    SCOPED_TRACE("read_real.tsv line " + std::to_string(row.line) + ": " + row.fields[0]);
    const Rounded scaled = ReadDigitsAndScale(digits, exponent);
    // An overflow in extended precision leaves no value to compare or narrow.
    if (row.fields[1] == "EOverflow") {
      EXPECT_EQ(scaled.fault, Fault::Overflow);
      continue;
    }
    // Four digits of sign and exponent plus sixteen of significand. ParseExtended does not report
    // short text, so the length is checked first, and a wrong one ends the test.
    ASSERT_EQ(row.fields[1].size(), 20U);
    EXPECT_EQ(scaled.fault, Fault::None);
    EXPECT_EQ(scaled.value, ParseExtended(row.fields[1].c_str()));
    const NarrowedDouble stored = ToDouble(scaled.value);
    // The double column has its own overflow, since a number may fit the extended range and still
    // exceed that of a double.
    if (row.fields[2] == "EOverflow") {
      EXPECT_EQ(stored.fault, Fault::Overflow);
    } else {
      EXPECT_EQ(stored.fault, Fault::None);
      EXPECT_EQ(stored.bits, prosta::testing::ParseHex64(row.fields[2]));
    }
  }
  // The filter must leave the table's plain numbers in: a filter that let
  // none through would pass without checking anything.
  EXPECT_GE(checked, kPlainRowsAtLeast);
}

}  // namespace
}  // namespace prosta::numeric
