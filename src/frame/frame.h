// The program's entry and end: start-up, the one call of the program's body,
// the report of a failure and the exit status.
#pragma once

#include <cstddef>
#include <cstdint>

#include "failures/failures.h"

namespace prosta::frame {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitStartupOutOfMemory = 203;

// Starts up, calls body once and ends the process: status 0 when body
// returns, 1 after the report of a failure.
[[noreturn]] void RunProgram(void (*body)());

// Writes the report of a failure to standard error and ends the process with
// status 1. Pending standard output goes out first; when that send fails, the
// report names the failed send instead.
[[noreturn]] void ReportFailure(const Exception& failure);

inline constexpr std::size_t kReportCapacity = 1024;

// The report's text, cut at 1023 characters:
// "Exception <class> in module <module> at <address>.\r\n<message><.>\r\n".
std::size_t ComposeReport(const Exception& failure, const char* moduleName, std::uintptr_t relativeAddress,
                          char (&out)[kReportCapacity]);

// The line of a failure before the catalogue is in force:
// "Runtime error nnn at XXXXXXXX", its terminating zero byte, then CR LF.
std::size_t ComposeFallbackLine(int errorNumber, std::uintptr_t address, char (&out)[64]);

}  // namespace prosta::frame
