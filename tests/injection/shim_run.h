// A run of a built program with the I/O shim preloaded under it.
#pragma once

#include <map>
#include <string>

#include "process_runner.h"

namespace prosta::testing {

// Runs the program with the shim preloaded and these shim settings
// (PROSTA_SHIM_... variables) in its environment.
ProgramResult RunWithShim(ProgramRun run, const std::map<std::string, std::string>& settings);

}  // namespace prosta::testing
