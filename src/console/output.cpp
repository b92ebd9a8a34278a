// The output stream on standard output: one 128-byte buffer, sent to the
// device when a text fills it, at the end of a statement on a console, and
// when the process frame drains it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/state.h"
#include "platform/platform.h"
#include "text/number_text.h"
#include "text/text_builder.h"

namespace prosta::console {

namespace {

constexpr std::size_t kBufferSize = detail::kOutputBufferSize;
// Blanks beyond the 255 characters of a real's text go out in runs of this size.
constexpr std::int32_t kBlankRun = 64;

detail::OutputStream& output = detail::state.output;

bool EnsureOpen() {
  if (output.open) return true;
  const platform::Handle handle = platform::GetStdHandle(platform::StandardHandle::Output);
  if (handle == platform::kInvalidHandle) {
    detail::state.pendingIOError = kOutputNotOpen;
    return false;
  }
  const platform::FileType type = platform::GetFileType(handle);
  if (type == platform::FileType::Unknown) {
    detail::state.pendingIOError = kOutputNotOpen;
    return false;
  }
  output.handle = handle;
  output.characterDevice = type == platform::FileType::Character;
  output.count = 0;
  output.open = true;
  return true;
}

// One request for the whole buffer. The bytes are gone afterwards either way;
// false tells the caller to stop putting the rest of its bytes.
bool Send() {
  if (output.count == 0) return true;
  const platform::IoResult result = platform::WriteFile(output.handle, output.buffer, output.count);
  output.count = 0;
  if (result.errorCode != 0) {
    detail::state.pendingIOError = result.errorCode;
    return false;
  }
  return true;
}

// Puts a text into an open stream. A buffer left full by WriteChar goes first,
// and a text never leaves the buffer full.
bool PutText(const char* bytes, std::size_t length) {
  if (output.count == kBufferSize && !Send()) return false;
  while (length > 0) {
    const std::size_t part = std::min(length, kBufferSize - output.count);
    std::copy_n(bytes, part, output.buffer + output.count);
    output.count += part;
    bytes += part;
    length -= part;
    if (output.count == kBufferSize && !Send()) return false;
  }
  return true;
}

bool PutBlanks(std::int32_t count) {
  constexpr char kBlanks[kBlankRun] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                       ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  return PutText(kBlanks, static_cast<std::size_t>(count));
}

}  // namespace

void WriteText(std::string_view text) {
  if (!EnsureOpen()) return;
  PutText(text.data(), text.size());
}

void WriteInteger(std::int32_t value) {
  if (!EnsureOpen()) return;
  char digits[12];  // "-2147483648" and the builder's terminating zero
  text::TextBuilder spelled(digits);
  spelled.AppendSigned(value);
  PutText(digits, spelled.Length());
}

void WriteChar(char byte) {
  if (!EnsureOpen()) return;
  // Only a WriteChar may leave the buffer full, so it is the one to check first.
  if (output.count == kBufferSize && !Send()) return;
  output.buffer[output.count++] = byte;
}

void WriteFixed(numeric::Extended value, std::int32_t width, std::int32_t decimals) {
  if (!EnsureOpen()) return;
  char formatted[text::kFixedTextCapacity];
  const std::size_t length = text::FormatFixed(value, width, decimals, formatted);
  constexpr auto kTextLimit = static_cast<std::int32_t>(text::kFixedTextCapacity);
  if (width > kTextLimit) {
    std::int32_t blanks = width - kTextLimit;
    while (blanks > kBlankRun) {
      PutBlanks(kBlankRun);
      blanks -= kBlankRun;
      // The one place where a pending code changes what an operation writes.
      if (detail::state.pendingIOError != 0) {
        blanks = 0;
        break;
      }
    }
    if (blanks > 0) PutBlanks(blanks);
  }
  PutText(formatted, length);
}

void EndLine() {
  if (!EnsureOpen()) return;
  PutText("\r\n", 2);
  // The push runs even when putting the line end failed.
  FlushOutput();
}

void FlushOutput() {
  if (output.open && output.characterDevice) Send();
}

void DrainOutput() {
  if (output.open) Send();
}

}  // namespace prosta::console
