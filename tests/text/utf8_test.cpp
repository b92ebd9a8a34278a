#include "text/utf8.h"

#include <gtest/gtest.h>

namespace prosta::text {
namespace {

// What shows a file is UTF-8, and what a text in Windows-1250 makes too.
TEST(Utf8Test, CharactersThatSpeakForUtf8) {
  EXPECT_TRUE(SpeaksForUtf8(0x142));   // ł
  EXPECT_TRUE(SpeaksForUtf8(0xF3));    // ó
  EXPECT_TRUE(SpeaksForUtf8(0xA0));    // a no-break space
  EXPECT_TRUE(SpeaksForUtf8(0x2C7));   // ˇ
  EXPECT_TRUE(SpeaksForUtf8(0x301));   // a combining acute
  EXPECT_TRUE(SpeaksForUtf8(0x201E));  // „
  EXPECT_TRUE(SpeaksForUtf8(0x2500));  // ─
  EXPECT_FALSE(SpeaksForUtf8(0x41));
  EXPECT_FALSE(SpeaksForUtf8(0x4E3));   // ӣ: Ó and Ł of Windows-1250
  EXPECT_FALSE(SpeaksForUtf8(0x28C));   // ʌ: Ę and Ś
  EXPECT_FALSE(SpeaksForUtf8(0xA720));  // ę, ś and a no-break space
  EXPECT_FALSE(SpeaksForUtf8(0x1F600));
}

TEST(Utf8Test, TheReplacementCharacterMarksALostOne) {
  EXPECT_TRUE(HoldsReplacement("s\xEF\xBF\xBD.1"));
  EXPECT_FALSE(HoldsReplacement("s\xC5\x82.1"));
  EXPECT_FALSE(HoldsReplacement("\xEF\xBF"));
}

}  // namespace
}  // namespace prosta::text
