#include "text/windows1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prosta::text {
namespace {

std::string Written(std::string_view utf8) {
  std::string bytes;
  WriteWindows1250(utf8, [&](char byte) { bytes += byte; });
  return bytes;
}

// What was read from Windows-1250 goes back byte for byte, the five bytes
// the code page leaves undefined included.
TEST(Windows1250Test, EveryByteReadGoesBack) {
  for (int byte = 0x01; byte < 0x100; ++byte) {
    SCOPED_TRACE(byte);
    std::string utf8;
    const std::uint32_t code =
        byte < 0x80 ? static_cast<std::uint32_t>(byte) : FromWindows1250(static_cast<unsigned char>(byte));
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    EXPECT_TRUE(FitsWindows1250(utf8));
    EXPECT_EQ(Written(utf8), std::string(1, static_cast<char>(byte)));
  }
}

TEST(Windows1250Test, WhatTheCodePageCannotHold) {
  struct Case {
    const char* utf8;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"\xC5\xBC-1 \xC5\x82\xC4\x85ka", true},                       // ż-1 łąka
      {"\xE2\x80\x9E\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC", true},  // „” – €
      {"\xE2\x88\x9A"
       "2",
       false},                  // √
      {"\xE2\x9C\x93", false},  // ✓
      {"\xC3\x98"
       "110",
       false},                  // Ø, which Latin-1 has and Windows-1250 not
      {"\xC2\xB2", false},      // ²
      {"\xC2\x80", false},      // U+0080, no stand-in of an undefined byte
      {"\xEF\xBF\xBD", false},  // U+FFFD
      {"\xB3", false},          // no UTF-8 at all
      {"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(FitsWindows1250(c.utf8), c.fits);
  }
  EXPECT_EQ(Written("\xC5\xBC-1 \xC5\x82\xC4\x85ka"), "\xBF-1 \xB3\xB9ka");
}

}  // namespace
}  // namespace prosta::text
