// The reading of UTF-8 shared by the writers.
#include "exchange/shapes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace prosta::exchange {
namespace {

// Whatever is not well formed gives kReplacement with length 1, so a reader moves on by a single
// byte and can pick up a good sequence right after a bad one.
TEST(NextCodePoint, TakesWellFormedSequencesAndOneByteOfAnythingElse) {
  struct Case {
    const char* name;
    std::string_view text;
    std::uint32_t value;
    std::size_t length;
  };
  // The value joins the payload bits: C5 82 gives 5 * 64 + 2 = 0x142. The literal "\xC5" "a" is
  // split because a would otherwise be read as a further hex digit.
  const Case cases[] = {
      {"ASCII", "a", 'a', 1},
      {"two bytes", "\xC5\x82", 0x142, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"a lone continuation", "\x80", kReplacement, 1},
      {"cut short", "\xC5", kReplacement, 1},
      {"not continued",
       "\xC5"
       "a",
       kReplacement, 1},
      {"overlong", "\xC0\x80", kReplacement, 1},
      {"a surrogate", "\xED\xA0\x80", kReplacement, 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", kReplacement, 1},
      {"a byte of Windows-1250", "\xB3", kReplacement, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CodePoint code = NextCodePoint(c.text, 0);
    EXPECT_EQ(code.value, c.value);
    EXPECT_EQ(code.length, c.length);
  }
}

}  // namespace
}  // namespace prosta::exchange
