// The program under test: built here, or built for another target and
// started through an emulator. What differs between targets is decided by
// their systems, not by the program, and is named here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "process_runner.h"

namespace prosta::testing {

// The module names that reports give: the file names of the programs.
#if defined(PROSTA_PROGRAM_MODULE)
inline const std::string kProgramModule = PROSTA_PROGRAM_MODULE;
inline const std::string kTriggerModule = PROSTA_TRIGGER_MODULE;
#else
inline const std::string kProgramModule = "prosta";
inline const std::string kTriggerModule = "prosta_fault_trigger";
#endif

// The target's system and processor, which decide what faults can be made
// and which codes the system gives.
inline constexpr std::string_view kTarget = PROSTA_TARGET;
inline constexpr bool kWindowsTarget = kTarget == "win64";
inline constexpr bool kX86Target = kTarget == "x86-64" || kTarget == "x86-32" || kTarget == "win64";
inline constexpr bool kArmTarget = kTarget == "aarch64";

// The emulator command that starts the programs under test, if any.
inline std::vector<std::string> Launcher() {
  return LauncherWords(PROSTA_LAUNCHER);
}

inline ProgramRun ProgramUnderTest(const std::string& input) {
  ProgramRun run;
  run.launcher = Launcher();
  run.program = PROSTA_PROGRAM;
  run.input = input;
  return run;
}

inline ProgramRun FaultTrigger(const std::string& fault) {
  ProgramRun run;
  run.launcher = Launcher();
  run.program = PROSTA_FAULT_TRIGGER;
  run.arguments = {fault};
  return run;
}

}  // namespace prosta::testing
