/*
 * Checks the text of the final failure report, which ComposeReport writes into a fixed buffer from
 * a failure, a module name and an address. The result has two lines, each ended by CR LF.
 */
#include <gtest/gtest.h>

#include <string>

#include "failures/report_internal.h"

namespace prosta::failures {
namespace {

using detail::ComposeReport;
using detail::kReportCapacity;

std::string Report(const Exception& failure, const char* module, std::uintptr_t address) {
  char text[kReportCapacity];
  // The returned length bounds the copy, so the string does not depend on the terminator.
  const std::size_t length = ComposeReport(failure, module, address, text);
  return std::string(text, length);
}

// An empty message stays empty and gets no lone full stop.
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

TEST(Report, OfRunningOutOfMemory) {
  EXPECT_EQ(Report(OutOfMemoryFailure(), "prosta", 0x1F),
            "Exception EOutOfMemory in module prosta at 0000001F.\r\nOut of memory.\r\n");
}

// The long module name fills the buffer, so the message is lost. The last place, 1023, is kept for
// the terminator.
TEST(Report, IsCutAt1023Characters) {
  const std::string module(2000, 'm');
  char text[kReportCapacity];
  const std::size_t length = ComposeReport(EInOutError("x", 1), module.c_str(), 0, text);
  EXPECT_EQ(length, 1023U);
  EXPECT_EQ(text[1023], '\0');
  EXPECT_EQ(std::string(text, 30), "Exception EInOutError in modul");
}

}  // namespace
}  // namespace prosta::failures
