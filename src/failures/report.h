// The report of a failure on standard error, and the end of the process after it.
#pragma once

#include "failures/failures.h"

namespace prosta::failures {

inline constexpr int kExitFailure = 1;

// Writes the report of a failure to standard error and ends the process with
// status 1. Pending standard output goes out first; when that send fails, the
// report names the failed send instead.
[[noreturn]] void ReportFailure(const Exception& failure);

}  // namespace prosta::failures
