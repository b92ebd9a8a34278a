// The program's entry and end: start-up, the one call of the program's body
// and the exit status.
#pragma once

namespace prosta::frame {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitStartupOutOfMemory = 203;

// Starts up, calls body once and ends the process: status 0 when body
// returns, 1 after the report of a failure.
[[noreturn]] void RunProgram(void (*body)());

}  // namespace prosta::frame
