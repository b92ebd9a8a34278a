// The operating system as the program sees it: the three standard handles and
// the few process services of the failure report. Nothing else in the program
// includes a system header. posix_*.cpp implements this for POSIX systems.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace prosta::platform
