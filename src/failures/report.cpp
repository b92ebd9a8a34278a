#include <cstring>

#include "console/console.h"
#include "frame/frame.h"
#include "text/text_builder.h"
#include "platform/platform.h"

namespace prosta::frame {

std::size_t ComposeReport(const Exception& failure, const char* moduleName, std::uintptr_t relativeAddress,
                          char (&out)[kReportCapacity]) {
  TextBuilder text(out);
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
  if (length != 0 && message[length - 1] != '.') text.Append(".");
  text.Append("\r\n");
  return text.Length();
}

std::size_t ComposeFallbackLine(int errorNumber, std::uintptr_t address, char (&out)[64]) {
  TextBuilder text(out);
  text.Append("Runtime error ");
  for (int column = errorNumber < 10 ? 2 : errorNumber < 100 ? 1 : 0; column > 0; --column)
    text.AppendChar(' ');
  text.AppendSigned(errorNumber);
  text.Append(" at ");
  text.AppendAddress(address);
  // The zero byte that ends the text goes out with it, then the line end.
  std::size_t length = text.Length() + 1;
  out[length++] = '\r';
  out[length++] = '\n';
  return length;
}

namespace {

void WriteToStandardError(const char* bytes, std::size_t count) {
  const platform::Handle handle = platform::GetStdHandle(platform::StandardHandle::Error);
  if (handle == platform::kInvalidHandle) return;
  // A report that cannot be written is lost without notice.
  (void)platform::WriteFile(handle, bytes, count);
}

}  // namespace

[[gnu::noinline]] void ReportFailure(const Exception& failure) {
  platform::OfferFailure(failure.FailureAddress());
  char report[kReportCapacity];
  const platform::ModuleInfo module = platform::FindModule(failure.FailureAddress());
  const std::uintptr_t relative = failure.FailureAddress() - module.loadAddress;
  const std::size_t length = ComposeReport(failure, module.fileName, relative, report);

  // Everything written before the failure reaches standard output before the
  // report reaches standard error.
  console::DrainOutput();
  if (console::PendingIOError != 0) {
    EInOutError sendFailure = MakeIOFailure();
    sendFailure.SetFailureAddress(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
    ReportFailure(sendFailure);  // the buffer is empty now, so this goes no deeper
  }

  platform::ConvertForConsole(report);
  WriteToStandardError(report, length);
  WriteToStandardError("\r\n", 2);
  console::DrainOutput();
  platform::ExitProcess(kExitFailure);
}

}  // namespace prosta::frame
