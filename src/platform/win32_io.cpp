// The standard handles on Windows.
#include <windows.h>

#include "platform/platform.h"

namespace prosta::platform {

namespace {

HANDLE ToSystem(Handle handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// Requests are cut to what one call can move; the callers ask for little.
DWORD Clamp(std::size_t count) {
  return count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
}

std::int32_t LastError() {
  return static_cast<std::int32_t>(::GetLastError());
}

}  // namespace

Handle GetStdHandle(StandardHandle which) {
  // In the order of StandardHandle.
  constexpr DWORD kSelectors[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  const HANDLE handle = ::GetStdHandle(kSelectors[static_cast<int>(which)]);
  // A process started without the stream has no handle (null) for it; that is
  // a handle that cannot be obtained, as much as a failed call.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return kInvalidHandle;
  return reinterpret_cast<Handle>(handle);
}

IoResult ReadFile(Handle handle, char* buffer, std::size_t capacity) {
  DWORD count = 0;
  if (::ReadFile(ToSystem(handle), buffer, Clamp(capacity), &count, nullptr) != FALSE) {
    return IoResult{count, 0};
  }
  const std::int32_t error = LastError();
  // The writing end of a pipe has gone: that is the end of the input.
  if (error == ERROR_BROKEN_PIPE) return IoResult{0, 0};
  return IoResult{0, error};
}

IoResult WriteFile(Handle handle, const char* bytes, std::size_t count) {
  std::size_t written = 0;
  while (written < count) {
    DWORD result = 0;
    if (::WriteFile(ToSystem(handle), bytes + written, Clamp(count - written), &result, nullptr) == FALSE) {
      return IoResult{written, LastError()};
    }
    // A device that takes nothing would loop for ever.
    if (result == 0) return IoResult{written, ERROR_WRITE_FAULT};
    written += result;
  }
  return IoResult{written, 0};
}

FileType GetFileType(Handle handle) {
  // A handle of no known kind answers 0 without an error; only an error
  // means that the kind cannot be learnt.
  ::SetLastError(NO_ERROR);
  const DWORD type = ::GetFileType(ToSystem(handle));
  if (type == FILE_TYPE_CHAR) return FileType::Character;
  if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return FileType::Unknown;
  return FileType::Other;
}

}  // namespace prosta::platform
