/*
 * Checks the exact bytes that ComposeFallbackLine writes, and the length it returns, for three
 * pairs of number and address.
 */
#include "frame/fallback_line.h"

#include <gtest/gtest.h>

#include <string>

namespace prosta::frame {
namespace {

TEST(FallbackLine, IsTwentyNineCharactersAZeroByteAndALineEnd) {
  struct Case {
    int number;
    std::uintptr_t address;
    std::string line;
  };
  // The zero byte is added as a char, because a string built from a literal would stop at it.
  for (const Case& c : {Case{203, 0x40A1B2, std::string("Runtime error 203 at 0040A1B2") + '\0' + "\r\n"},
                        Case{5, 0xDEADBEEF, std::string("Runtime error   5 at DEADBEEF") + '\0' + "\r\n"},
                        Case{42, 0, std::string("Runtime error  42 at 00000000") + '\0' + "\r\n"}}) {
    SCOPED_TRACE(c.number);
    char text[64];
    const std::size_t length = detail::ComposeFallbackLine(c.number, c.address, text);
    EXPECT_EQ(std::string(text, length), c.line);
  }
}

}  // namespace
}  // namespace prosta::frame
