// Named files and the environment, for the companion program that reads and
// writes whole files. The handles work with ReadFile and WriteFile of
// platform.h.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace prosta::platform {

// The failures a user can act on; anything else is Other with the system's code.
enum class FileError : std::uint8_t { None, NotFound, AccessDenied, IsDirectory, NoSpace, BrokenPipe, Other };

struct OpenResult {
  Handle handle = kInvalidHandle;
  FileError error = FileError::None;
  std::int32_t errorCode = 0;
};

// An existing file, for reading.
[[nodiscard]] OpenResult OpenForReading(const char* path);
// A new or emptied file, for writing.
[[nodiscard]] OpenResult CreateForWriting(const char* path);
void CloseFile(Handle handle);

// What a code from IoResult or OpenResult means for the user.
[[nodiscard]] FileError ClassifyError(std::int32_t errorCode);

// Whether the handle is a terminal (a console on Windows), where a progress
// line may be shown.
[[nodiscard]] bool IsTerminal(Handle handle);
// A clock that only goes forward, in milliseconds from an unspecified start.
[[nodiscard]] std::uint64_t MonotonicMilliseconds();

// The value of an environment variable, or nullptr when it is not set.
[[nodiscard]] const char* GetEnvironment(const char* name);

}  // namespace prosta::platform
