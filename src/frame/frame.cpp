#include "frame/frame.h"

#include <new>
#include <variant>

#include "console/console.h"
#include "platform/platform.h"

namespace prosta::frame {

namespace {

void OnProcessorFault(const FaultRecord& record) {
  const platform::ModuleInfo module = platform::FindModule(record.faultAddress);
  FaultFailure failure = MakeFaultFailure(record, module.found ? module.fileName : nullptr);
  std::visit(
      [&record](auto& concrete) {
        concrete.SetFailureAddress(record.faultAddress);
        ReportFailure(concrete);
      },
      failure);
}

[[noreturn, gnu::noinline]] void ReportStartupFailure(int errorNumber) {
  char line[64];
  const std::size_t length =
      ComposeFallbackLine(errorNumber, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)), line);
  const platform::Handle output = platform::GetStdHandle(platform::StandardHandle::Output);
  if (output != platform::kInvalidHandle) (void)platform::WriteFile(output, line, length);
  platform::ExitProcess(kExitStartupOutOfMemory);
}

}  // namespace

void RunProgram(void (*body)()) {
  try {
    platform::IgnoreBrokenPipe();
    platform::InstallFaultHandler(OnProcessorFault);
    console::MarkStreamsNotOpen();
    platform::CaptureModules();
    (void)OutOfMemoryFailure();
    (void)InvalidPointerFailure();
  } catch (const std::bad_alloc&) {
    ReportStartupFailure(kExitStartupOutOfMemory);
  }

  try {
    body();
    // The last output goes out here. Unlike a failure of the dialogue's own
    // sends, a failure of this one would otherwise lose output unnoticed.
    console::DrainOutput();
    IOCheck();
  } catch (const Exception& failure) {
    ReportFailure(failure);
  } catch (const std::bad_alloc&) {
    ReportFailure(OutOfMemoryFailure());
  }
  platform::ExitProcess(kExitNormal);
}

}  // namespace prosta::frame
