/*
 * Turns a failure into text on standard error and ends the process. ReportFailure composes the
 * whole report in a stack buffer, drains pending standard output, sends the report and calls
 * ExitProcess, so control does not come back to the caller.
 */
#include "failures/report.h"

#include <cstring>

#include "console/console.h"
#include "failures/report_internal.h"
#include "platform/platform.h"
#include "text/text_builder.h"

namespace prosta::failures {

std::size_t detail::ComposeReport(const Exception& failure, const char* moduleName,
                                  std::uintptr_t relativeAddress, char (&out)[kReportCapacity]) {
  text::TextBuilder text(out);
  text.Append("Exception ");
  text.Append(failure.ClassName());
  text.Append(" in module ");
  text.Append(moduleName);
  text.Append(" at ");
  text.AppendAddress(relativeAddress);
  text.Append(".\r\n");
  const char* message = failure.Message();
  text.Append(message);
  const std::size_t length = std::strlen(message);
  // The length is tested first, so an empty message does not read the byte before its start.
  if (length != 0 && message[length - 1] != '.') text.Append(".");
  text.Append("\r\n");
  return text.Length();
}

namespace {

void WriteToStandardError(const char* bytes, std::size_t count) {
  const platform::Handle handle = platform::GetStdHandle(platform::StandardHandle::Error);
  if (handle == platform::kInvalidHandle) return;
  // A report that cannot be written is lost without notice.
  (void)platform::WriteFile(handle, bytes, count);
}

}  // namespace

// Kept out of line so that the return address taken below lies in the caller.
[[gnu::noinline]] void ReportFailure(const Exception& failure) {
  platform::OfferFailure(failure.FailureAddress());
  char report[detail::kReportCapacity];
  const platform::ModuleInfo module = platform::FindModule(failure.FailureAddress());
  // An offset into the module does not depend on where it is loaded: 0x401234 in a module at
  // 0x400000 is reported as 0x1234.
  const std::uintptr_t relative = failure.FailureAddress() - module.loadAddress;
  const std::size_t length = detail::ComposeReport(failure, module.fileName, relative, report);

  // Everything written before the failure reaches standard output before the
  // report reaches standard error.
  console::DrainOutput();
  if (const std::int32_t code = console::TakeIOError(); code != 0) {
    // The buffer is empty now, so this goes no deeper.
    ReportFailure(
        RaisedAt(MakeIOFailure(code), reinterpret_cast<std::uintptr_t>(__builtin_return_address(0))));
  }

  // The length was taken before this conversion and is used after it, so the conversion has to
  // keep the byte count.
  platform::ConvertForConsole(report);
  WriteToStandardError(report, length);
  WriteToStandardError("\r\n", 2);
  console::DrainOutput();
  platform::ExitProcess(kExitFailure);
}

}  // namespace prosta::failures
