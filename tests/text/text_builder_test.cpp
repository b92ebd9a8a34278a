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
  text.AppendUnsigned(42, 4);
  text.AppendChar(' ');
  text.AppendHex(0xC0000135);
  text.AppendChar(' ');
  text.AppendAddress(0x2DA1);
  EXPECT_STREQ(buffer, "-9223372036854775808 0 18446744073709551615 0042 C0000135 00002DA1");
  EXPECT_EQ(text.Length(), std::string(buffer).size());
}

TEST(TextBuilderTest, CutsAtTheCapacityAndKeepsTheTerminator) {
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
