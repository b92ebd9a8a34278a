// The whole state of the console in one object: both streams and the pending
// code. Shared by the halves of the console; not for callers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace prosta::console::detail {

inline constexpr std::size_t kInputBufferSize = 128;
inline constexpr std::size_t kOutputBufferSize = 128;

// Once a read has delivered nothing, the buffer holds a lone end-of-input
// byte, so the stream is at end without a state of its own and the handle is
// never read again. `end` is where the bytes a take may yield stop: count, or
// an earlier end-of-input byte.
struct InputStream {
  bool open = false;
  platform::Handle handle = platform::kInvalidHandle;
  std::array<char, kInputBufferSize> buffer{};
  std::size_t count = 0;
  std::size_t end = 0;
  std::size_t position = 0;
};

struct OutputStream {
  bool open = false;
  bool characterDevice = false;
  platform::Handle handle = platform::kInvalidHandle;
  std::size_t count = 0;
  char buffer[kOutputBufferSize] = {};
};

struct ConsoleState {
  InputStream input;
  OutputStream output;
  std::int32_t pendingIOError = 0;
};

// The console of the process.
extern ConsoleState state;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace prosta::console::detail
