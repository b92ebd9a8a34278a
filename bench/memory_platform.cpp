/*
 * Implements the platform's file calls without the operating system: reads are served from one
 * text in memory, set beforehand through SetCircularInput, and writes report full success and drop
 * their bytes. The text and the read position are shared by the whole process.
 */
#include "memory_platform.h"

#include <algorithm>

#include "platform/platform.h"

namespace prosta::bench {

namespace {
std::string_view circularInput;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
std::size_t inputPosition = 0;   // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
}  // namespace

void SetCircularInput(std::string_view text) {
  circularInput = text;
  inputPosition = 0;
}

}  // namespace prosta::bench

namespace prosta::platform {

namespace {
constexpr Handle kInput = 0;
constexpr Handle kOutput = 1;
}  // namespace

Handle GetStdHandle(StandardHandle which) {
  return which == StandardHandle::Input ? kInput : kOutput;
}

IoResult ReadFile(Handle handle, char* buffer, std::size_t capacity) {
  using bench::circularInput;
  using bench::inputPosition;
  if (handle != kInput || circularInput.empty()) return IoResult{0, 0};
  // Wraps at the start of a read, never inside one: with 10 bytes, position 8 and capacity 4, this
  // read gives 2 bytes and the next starts at byte 0.
  if (inputPosition == circularInput.size()) inputPosition = 0;
  const std::size_t count = std::min(capacity, circularInput.size() - inputPosition);
  std::copy_n(circularInput.data() + inputPosition, count, buffer);
  inputPosition += count;
  return IoResult{count, 0};
}

IoResult WriteFile(Handle /*handle*/, const char* /*bytes*/, std::size_t count) {
  return IoResult{count, 0};
}

FileType GetFileType(Handle /*handle*/) {
  return FileType::Other;
}

}  // namespace prosta::platform
