// The shape of a failure report on standard error.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "target.h"

namespace prosta::testing {

// "Exception <class> in module <module> at <8 hex digits>.\r\n<second line>\r\n\r\n"
inline ::testing::AssertionResult IsReport(const std::string& error, const std::string& failureClass,
                                           const std::string& secondLine,
                                           const std::string& module = kProgramModule) {
  // Checks a failure report in two steps: the text on both sides of the address must match byte
  // for byte, then the eight characters between must be upper-case hex digits. Either failure
  // quotes the whole report.
  const std::string head = "Exception " + failureClass + " in module " + module + " at ";
  const std::string tail = ".\r\n" + secondLine + "\r\n\r\n";
  // The size is compared first, so that both compares and the loop below stay inside the string;
  // compare throws when its start lies past the end.
  if (error.size() != head.size() + 8 + tail.size() || error.compare(0, head.size(), head) != 0 ||
      error.compare(head.size() + 8, tail.size(), tail) != 0) {
    return ::testing::AssertionFailure() << "report is \"" << error << "\"";
  }
  for (std::size_t i = head.size(); i < head.size() + 8; ++i) {
    const char digit = error[i];
    if (!(std::isdigit(static_cast<unsigned char>(digit)) || (digit >= 'A' && digit <= 'F'))) {
      return ::testing::AssertionFailure() << "address is not eight upper-case hex digits: " << error;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace prosta::testing
