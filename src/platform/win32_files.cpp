// Named files and the environment on Windows.
#include <windows.h>

#include <cstdlib>

#include "platform/files.h"

namespace prosta::platform {

namespace {

OpenResult Open(const char* path, DWORD access, DWORD disposition) {
  const HANDLE handle =
      ::CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return OpenResult{reinterpret_cast<Handle>(handle), FileError::None, 0};
  const auto code = static_cast<std::int32_t>(::GetLastError());
  return OpenResult{kInvalidHandle, ClassifyError(code), code};
}

bool IsFolder(const char* path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Opening a folder needs a flag no one passes here, and fails as access
// denied; say what it is instead.
OpenResult OpenForReading(const char* path) {
  if (IsFolder(path)) return OpenResult{kInvalidHandle, FileError::IsDirectory, ERROR_DIRECTORY};
  return Open(path, GENERIC_READ, OPEN_EXISTING);
}

OpenResult CreateForWriting(const char* path) {
  if (IsFolder(path)) return OpenResult{kInvalidHandle, FileError::IsDirectory, ERROR_DIRECTORY};
  return Open(path, GENERIC_WRITE, CREATE_ALWAYS);
}

void CloseFile(Handle handle) {
  (void)::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

FileError ClassifyError(std::int32_t errorCode) {
  switch (static_cast<DWORD>(errorCode)) {
    case 0: return FileError::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT: return FileError::AccessDenied;
    case ERROR_DIRECTORY: return FileError::IsDirectory;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileError::NoSpace;
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:  // a pipe whose reader has gone, as some systems say it
    case ERROR_NO_DATA: return FileError::BrokenPipe;
    default: return FileError::Other;
  }
}

bool IsTerminal(Handle handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

std::uint64_t MonotonicMilliseconds() {
  return ::GetTickCount64();
}

const char* GetEnvironment(const char* name) {
  return std::getenv(name);
}

}  // namespace prosta::platform
