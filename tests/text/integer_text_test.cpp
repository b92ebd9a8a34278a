/*
 * Checks which texts ConvertIntegerText accepts and which 32-bit value it gives them. One test
 * walks a reference table loaded through LoadVectors, the other a list in the code that spells out
 * the accepted forms: signed decimal, and hexadecimal after $, x or 0x. Both compare the matches
 * flag for each text, and the value where a match is expected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "text/number_text.h"
#include "vectors.h"

namespace prosta::text {
namespace {

// In the table's value column, 106 stands for the code; no text of the table
// reads as the number 106.
constexpr const char* kNoMatchColumn = "106";

TEST(IntegerTextTest, AgreesWithTheReferenceTable) {
  for (const auto& row : testing::LoadVectors("read_integer.tsv", 2)) {
    const std::string& text = row.fields[0];
    SCOPED_TRACE("line " + std::to_string(row.line) + ": " + text);
    const IntegerConversion conversion = ConvertIntegerText(text);
    if (row.fields[1] == kNoMatchColumn) {
      EXPECT_FALSE(conversion.matches);
    } else {
      EXPECT_TRUE(conversion.matches);
      // EXPECT_TRUE does not leave the loop body, so the value is compared even after a wrong
      // mismatch. A column that is neither a number nor the code makes std::stol throw, and the
      // remaining rows are then not run.
      EXPECT_EQ(conversion.value, std::stol(row.fields[1]));
    }
  }
}

struct IntegerCase {
  const char* name;
  std::string text;
  bool matches;
  std::int32_t value;  // when it matches
};

TEST(IntegerTextTest, AcceptsExactlyTheIntegerForms) {
  // Decimal texts stop at the signed range, but hexadecimal ones may fill all 32 bits: $FFFFFFFF
  // is -1. A minus then negates within 32 bits, so -$FFFFFFFF is 1 and -$80000000 stays the
  // smallest value. Leading zeros do not count towards the eight digits: $0FFFFFFFF matches,
  // $100000000 does not.
  const IntegerCase cases[] = {
      {"plain", "7", true, 7},
      {"leading zeros", "007", true, 7},
      {"plus sign", "+7", true, 7},
      {"minus sign", "-7", true, -7},
      {"minus zero", "-0", true, 0},
      {"a fraction", "12.5", false, 0},
      {"a whole number with a point", "3.0", false, 0},
      {"decimal comma", "12,5", false, 0},
      {"point first", ".5", false, 0},
      {"exponent", "1e0005", false, 0},
      {"exponent alone", "E5", false, 0},
      {"sign alone", "+", false, 0},
      {"minus alone", "-", false, 0},
      {"two signs", "--1", false, 0},
      {"unit glued on", "12.5m", false, 0},
      {"letter after digits", "1a", false, 0},
      {"empty", "", false, 0},
      {"largest", "2147483647", true, 2147483647},
      {"one above the largest", "2147483648", false, 0},
      {"smallest", "-2147483648", true, -2147483647 - 1},
      {"one below the smallest", "-2147483649", false, 0},
      {"far beyond the range", "99999999999999999999999999999999", false, 0},
      {"thirty-two zeros", std::string(32, '0'), true, 0},
      {"dollar prefix", "$FF", true, 255},
      {"x prefix", "x10", true, 16},
      {"capital X, mixed-case digits", "X1f", true, 31},
      {"0x prefix", "0x10", true, 16},
      {"0X prefix", "0X10", true, 16},
      {"dollar alone", "$", false, 0},
      {"0x alone", "0x", false, 0},
      {"x alone", "x", false, 0},
      {"two zeros before x", "00x5", false, 0},
      {"sign after the prefix", "$+1", false, 0},
      {"signed prefix without digits", "-x", false, 0},
      {"hex digit out of range", "$1G", false, 0},
      {"all 32 bits set", "$FFFFFFFF", true, -1},
      {"leading zero before eight digits", "$0FFFFFFFF", true, -1},
      {"many leading zeros", "$00000000000000000000000000FF", true, 255},
      {"minus one in hex", "-$1", true, -1},
      {"minus all bits", "-$FFFFFFFF", true, 1},
      {"minus the sign bit alone", "-$80000000", true, -2147483647 - 1},
      {"sign bit alone", "$80000000", true, -2147483647 - 1},
      {"nine significant digits", "$100000000", false, 0},
      {"eight digits then a ninth", "$FFFFFFFF0", false, 0},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const IntegerConversion conversion = ConvertIntegerText(c.text);
    EXPECT_EQ(conversion.matches, c.matches);
    // The value after a mismatch is left open here; the 0 in those rows is only a filler.
    if (c.matches) {
      EXPECT_EQ(conversion.value, c.value);
    }
  }
}

}  // namespace
}  // namespace prosta::text
