// The operating system as the program sees it: the three standard handles and
// the few process services of the failure report. Nothing else in the program
// includes a system header. posix_*.cpp implements this for POSIX systems,
// win32_*.cpp for Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/fault_record.h"

namespace prosta::platform {

// A descriptor on POSIX; wide enough to hold a system handle elsewhere.
using Handle = std::intptr_t;
inline constexpr Handle kInvalidHandle = -1;

enum class StandardHandle : std::uint8_t { Input, Output, Error };

// The handle of a standard stream, or kInvalidHandle when the process has none.
[[nodiscard]] Handle GetStdHandle(StandardHandle which);

// errorCode 0 means success. A read of count 0 without error is end of input;
// a pipe whose writer has gone reads that way too.
struct IoResult {
  std::size_t count = 0;
  std::int32_t errorCode = 0;
};

// One read of at most capacity bytes; retried when a signal interrupts it.
[[nodiscard]] IoResult ReadFile(Handle handle, char* buffer, std::size_t capacity);

// Delivers the whole buffer: interrupted calls are retried and partial writes
// continued. On failure, count says how many bytes went out before it.
[[nodiscard]] IoResult WriteFile(Handle handle, const char* bytes, std::size_t count);

enum class FileType : std::uint8_t {
  Unknown,    // the kind cannot be learnt, as for a handle that is not open
  Character,  // a terminal or other character device
  Other,      // a disk file, a pipe, a socket
};
[[nodiscard]] FileType GetFileType(Handle handle);

// --- the process ----------------------------------------------------------

// Called on an alternate stack, with nothing else of the program safe to call
// but what is safe in a signal handler; it must not return.
using FaultHandler = void (*)(const FaultRecord& record);

// A reader of standard output that has gone must make the write fail, not
// end the process.
void IgnoreBrokenPipe();

// Routes processor faults (stack overflow included) to the handler.
void InstallFaultHandler(FaultHandler handler);

// Notes the loaded modules, so that a failure address can be placed later
// without allocating or calling anything unsafe in a signal handler.
void CaptureModules();

struct ModuleInfo {
  bool found = false;
  std::uintptr_t loadAddress = 0;
  const char* fileName = "";  // without directory
};
[[nodiscard]] ModuleInfo FindModule(std::uintptr_t address);

// Offers a failure raised at failureAddress to the system's last-chance
// filter (a debugger, say) before the program reports it. When the filter
// leaves the failure to the system, this does not return. A processor fault
// reaches the program only after the system has offered it, and is not
// offered again. Where the system has no such filter, this does nothing.
void OfferFailure(std::uintptr_t failureAddress);

// Converts the report's text in place to the character set of the console
// it goes to; nothing changes where that set is the program's own.
void ConvertForConsole(char* text);

[[noreturn]] void ExitProcess(int status);

}  // namespace prosta::platform
