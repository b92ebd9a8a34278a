/*
 * Checks TextBuilder, which appends numbers and text to a character array owned by the caller. The
 * tests read the array directly after the last append, with no closing call, so the terminator
 * must already be in place.
 */
#include "text/text_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace prosta::text {
namespace {

TEST(TextBuilderTest, SpellsIntegersInEveryForm) {
  char buffer[128];
  TextBuilder text(buffer);
  text.AppendSigned(INT64_MIN);
  text.AppendChar(' ');
  text.AppendSigned(0);
  text.AppendChar(' ');
  text.AppendUnsigned(UINT64_MAX);
  text.AppendChar(' ');
  // The second argument is a minimum width filled with zeros: 42 becomes 0042.
  text.AppendUnsigned(42, 4);
  text.AppendChar(' ');
  text.AppendHex(0xC0000135);
  text.AppendChar(' ');
  text.AppendAddress(0x2DA1);
  EXPECT_STREQ(buffer, "-9223372036854775808 0 18446744073709551615 0042 C0000135 00002DA1");
  EXPECT_EQ(text.Length(), std::string(buffer).size());
}

TEST(TextBuilderTest, WritesWholeUnitsAsDecimals) {
  struct Case {
    std::int64_t value;
    int places;
    TrailingZeros zeros;
    const char* text;
  };
  // Drop removes the point along with the last zero, so -100 gives -1, yet the inner zero of 12.05
  // stays. The sign must survive a zero whole part, as in -0.05. INT64_MIN has no positive
  // counterpart in 64 bits, so it cannot simply be negated. 25 places give the same text as 19.
  const Case cases[] = {
      {1250, 2, TrailingZeros::Drop, "12.5"},
      {1205, 2, TrailingZeros::Drop, "12.05"},
      {-100, 2, TrailingZeros::Drop, "-1"},
      {-5, 2, TrailingZeros::Drop, "-0.05"},
      {0, 2, TrailingZeros::Drop, "0"},
      {1, 3, TrailingZeros::Drop, "0.001"},
      {500, 3, TrailingZeros::Drop, "0.5"},
      {-5602118420001, 6, TrailingZeros::Keep, "-5602118.420001"},
      {7, 6, TrailingZeros::Keep, "0.000007"},
      {1200, 2, TrailingZeros::Keep, "12.00"},
      {0, 6, TrailingZeros::Keep, "0.000000"},
      {42, 0, TrailingZeros::Keep, "42"},
      {INT64_MIN, 2, TrailingZeros::Drop, "-92233720368547758.08"},
      {INT64_MAX, 19, TrailingZeros::Keep, "0.9223372036854775807"},
      {INT64_MAX, 25, TrailingZeros::Keep, "0.9223372036854775807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    char buffer[64];
    TextBuilder text(buffer);
    text.AppendDecimal(c.value, c.places, c.zeros);
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(TextBuilderTest, CutsAtTheCapacityAndKeepsTheTerminator) {
  // Eight bytes hold seven characters and the terminator: "abc" leaves room for four, so -12345 is
  // cut to -123. The later appends change neither the text nor the length.
  char buffer[8];
  TextBuilder text(buffer);
  text.Append("abc");
  text.AppendSigned(-12345);
  text.Append("more");
  text.AppendChar('x');
  EXPECT_EQ(text.Length(), 7U);
  EXPECT_STREQ(buffer, "abc-123");
}

}  // namespace
}  // namespace prosta::text
