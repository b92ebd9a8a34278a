#include "shim_run.h"

#include <cstdlib>

namespace prosta::testing {

ProgramResult RunWithShim(ProgramRun run, const std::map<std::string, std::string>& settings) {
  run.environment.insert(run.environment.end(), settings.begin(), settings.end());
  run.environment.emplace_back("LD_PRELOAD", PROSTA_IO_SHIM);
#if defined(PROSTA_SANITIZED)
  // The sanitizer runtime wants to be the first library loaded; the shim
  // only passes calls on to it, so its place before the runtime is harmless.
  const char* options = std::getenv("ASAN_OPTIONS");
  run.environment.emplace_back("ASAN_OPTIONS",
                               std::string(options != nullptr ? options : "") + ":verify_asan_link_order=0");
#endif
  return RunToEnd(run);
}

}  // namespace prosta::testing
