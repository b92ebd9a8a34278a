// The report's text apart from its sending; for report.cpp and its tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "failures/failures.h"

namespace prosta::failures::detail {

inline constexpr std::size_t kReportCapacity = 1024;

// The report's text, cut at 1023 characters:
// "Exception <class> in module <module> at <address>.\r\n<message><.>\r\n".
std::size_t ComposeReport(const Exception& failure, const char* moduleName, std::uintptr_t relativeAddress,
                          char (&out)[kReportCapacity]);

}  // namespace prosta::failures::detail
