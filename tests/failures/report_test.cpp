#include <gtest/gtest.h>

#include <string>

#include "frame/frame.h"

namespace prosta::frame {
namespace {

std::string Report(const Exception& failure, const char* module, std::uintptr_t address) {
  char text[kReportCapacity];
  const std::size_t length = ComposeReport(failure, module, address, text);
  return std::string(text, length);
}

TEST(Report, AddsAFullStopOnlyWhereTheMessageLacksOne) {
  struct Case {
    const char* message;
    const char* secondLine;
  };
  for (const Case& c : {Case{"Invalid numeric input", "Invalid numeric input."},
                        Case{"Ends with one.", "Ends with one."}, Case{"", ""}}) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Report(EInOutError(c.message, 106), "prosta", 0x2DA1),
              std::string("Exception EInOutError in module prosta at 00002DA1.\r\n") + c.secondLine + "\r\n");
  }
}

TEST(Report, IsCutAt1023Characters) {
  const std::string module(2000, 'm');
  char text[kReportCapacity];
  const std::size_t length = ComposeReport(EInOutError("x", 1), module.c_str(), 0, text);
  EXPECT_EQ(length, 1023U);
  EXPECT_EQ(text[1023], '\0');
  EXPECT_EQ(std::string(text, 30), "Exception EInOutError in modul");
}

TEST(FallbackLine, IsTwentyNineCharactersAZeroByteAndALineEnd) {
  struct Case {
    int number;
    std::uintptr_t address;
    std::string line;
  };
  for (const Case& c : {Case{203, 0x40A1B2, std::string("Runtime error 203 at 0040A1B2") + '\0' + "\r\n"},
                        Case{5, 0xDEADBEEF, std::string("Runtime error   5 at DEADBEEF") + '\0' + "\r\n"},
                        Case{42, 0, std::string("Runtime error  42 at 00000000") + '\0' + "\r\n"}}) {
    SCOPED_TRACE(c.number);
    char text[64];
    const std::size_t length = ComposeFallbackLine(c.number, c.address, text);
    EXPECT_EQ(std::string(text, length), c.line);
  }
}

}  // namespace
}  // namespace prosta::frame
