/*
 * Runs a program's body with the fault handler, console and module list set up, and ends the
 * process with a status. Exceptions that body throws and processor faults both end in
 * ReportFailure; running out of memory during the setup gives one plain line instead. RunProgram
 * does not return on any of these paths.
 */
#include "frame/frame.h"

#include <new>
#include <variant>

#include "console/console.h"
#include "failures/failures.h"
#include "failures/fault_failure.h"
#include "failures/report.h"
#include "frame/fallback_line.h"
#include "platform/platform.h"
#include "text/text_builder.h"

namespace prosta::frame {

std::size_t detail::ComposeFallbackLine(int errorNumber, std::uintptr_t address, char (&out)[64]) {
  text::TextBuilder text(out);
  text.Append("Runtime error ");
  // Pads the number to three columns: 7 gets two blanks, 42 one and 203 none.
  for (int column = errorNumber < 10 ? 2 : errorNumber < 100 ? 1 : 0; column > 0; --column)
    text.AppendChar(' ');
  text.AppendSigned(errorNumber);
  text.Append(" at ");
  text.AppendAddress(address);
  // The zero byte that ends the text goes out with it, then the line end.
  std::size_t length = text.Length() + 1;
  // With eight address digits the text has 29 characters: the zero byte is at 29, CR at 30, LF at
  // 31, and 32 is returned.
  out[length++] = '\r';
  out[length++] = '\n';
  return length;
}

namespace {

void OnProcessorFault(const platform::FaultRecord& record) {
  const platform::ModuleInfo module = platform::FindModule(record.faultAddress);
  failures::FaultFailure failure =
      failures::MakeFaultFailure(record, module.found ? module.fileName : nullptr);
  // ReportFailure reads the address from the failure, so it is set first.
  std::visit(
      [&record](auto& concrete) {
        concrete.SetFailureAddress(record.faultAddress);
        failures::ReportFailure(concrete);
      },
      failure);
}

// Kept out of line so that the return address lies in RunProgram.
[[noreturn, gnu::noinline]] void ReportStartupFailure(int errorNumber) {
  char line[64];
  const std::size_t length = detail::ComposeFallbackLine(
      errorNumber, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)), line);
  const platform::Handle output = platform::GetStdHandle(platform::StandardHandle::Output);
  if (output != platform::kInvalidHandle) (void)platform::WriteFile(output, line, length);
  platform::ExitProcess(kExitStartupOutOfMemory);
}

}  // namespace

void RunProgram(void (*body)()) {
  try {
    platform::IgnoreBrokenPipe();
    platform::InstallFaultHandler(OnProcessorFault);
    console::ResetConsole();
    platform::CaptureModules();
    (void)failures::OutOfMemoryFailure();
  } catch (const std::bad_alloc&) {
    ReportStartupFailure(kExitStartupOutOfMemory);
  }

  try {
    body();
    // The last output goes out here. Unlike a failure of the dialogue's own
    // sends, a failure of this one would otherwise lose output unnoticed.
    console::DrainOutput();
    // Comes after the drain, to see an error of that last send, and inside the try, so that its
    // failure is reported.
    failures::IOCheck();
  } catch (const failures::Exception& failure) {
    failures::ReportFailure(failure);
  } catch (const std::bad_alloc&) {
    failures::ReportFailure(failures::OutOfMemoryFailure());
  }
  // Reached only on success, since ReportFailure does not return.
  platform::ExitProcess(kExitNormal);
}

}  // namespace prosta::frame
