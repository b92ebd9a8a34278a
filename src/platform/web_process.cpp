// The process services in a web page. A processor fault there is a trap of
// the WebAssembly machine, which the browser turns into an exception for the
// page's script to catch: there is no handler to install and no module to
// place an address in.
#include <cstdlib>

#include "platform/platform.h"

namespace prosta::platform {

void IgnoreBrokenPipe() {}

void InstallFaultHandler(FaultHandler /*handler*/) {}

void CaptureModules() {}

ModuleInfo FindModule(std::uintptr_t /*address*/) {
  return ModuleInfo{};
}

void OfferFailure(std::uintptr_t /*failureAddress*/) {}

void ConvertForConsole(char* /*text*/) {}

void ExitProcess(int status) {
  std::_Exit(status);
}

}  // namespace prosta::platform
