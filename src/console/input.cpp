#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "text/number_text.h"
#include "console/streams_internal.h"
#include "platform/platform.h"

namespace prosta::console {

namespace {

constexpr std::size_t kInputBufferSize = 128;
// Ctrl-Z: wherever it comes up, input ends there for good.
constexpr unsigned char kEndOfInputByte = 26;
// What a take yields instead of a byte.
constexpr int kEndOfInput = -1;
constexpr int kLineFeed = '\n';
constexpr int kCarriageReturn = '\r';

// Once a read has delivered nothing, the buffer holds a lone 26 and the
// position stays on it, so the stream is at end without a state of its own
// and the handle is never read again.
struct InputStream {
  bool open = false;
  platform::Handle handle = platform::kInvalidHandle;
  std::array<char, kInputBufferSize> buffer{};
  std::size_t count = 0;
  std::size_t position = 0;
};

InputStream input;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

bool Open() {
  const platform::Handle handle = platform::GetStdHandle(platform::StandardHandle::Input);
  if (handle == platform::kInvalidHandle) {
    PendingIOError = kInputNotOpen;
    return false;
  }
  input.open = true;
  input.handle = handle;
  input.count = 0;
  input.position = 0;
  return true;
}

// False when the take has to yield end of input.
bool Refill() {
  input.count = 0;
  input.position = 0;
  const platform::IoResult result =
      platform::ReadFile(input.handle, input.buffer.data(), input.buffer.size());
  if (result.errorCode != 0) {
    // The buffer stays empty, so the next take reads again.
    PendingIOError = result.errorCode;
    return false;
  }
  if (result.count == 0) {
    input.buffer[0] = static_cast<char>(kEndOfInputByte);
    input.count = 1;
    return false;
  }
  input.count = std::min(result.count, input.buffer.size());
  return true;
}

// The next byte (0 to 255), or kEndOfInput.
int Take() {
  if (!input.open && !Open()) return kEndOfInput;
  if (input.position == input.count && !Refill()) return kEndOfInput;
  const auto byte = static_cast<unsigned char>(input.buffer[input.position]);
  if (byte == kEndOfInputByte) return kEndOfInput;
  ++input.position;
  return byte;
}

// Only the byte that the last take returned can be given back, and it is
// still in the buffer: nothing is read between a take and its give-back.
void GiveBack() {
  --input.position;
}

bool IsBlank(int byte) {
  return byte >= 0 && byte <= ' ' && byte != kEndOfInputByte;
}

// False at end of input; otherwise the first non-blank byte is back in the
// stream.
bool SkipBlanks() {
  for (;;) {
    // As in TakeNumberText: the buffered bytes with a local position.
    if (input.open && input.position < input.count) {
      std::size_t position = input.position;
      while (position < input.count && IsBlank(static_cast<unsigned char>(input.buffer[position])))
        ++position;
      input.position = position;
      if (position < input.count) {
        return static_cast<unsigned char>(input.buffer[position]) != kEndOfInputByte;
      }
      continue;
    }
    const int byte = Take();
    if (byte == kEndOfInput) return false;
    if (!IsBlank(byte)) {
      GiveBack();
      return true;
    }
  }
}

// Takes at most `limit` non-blank bytes; a blank that ends the text stays in
// the stream for SkipLine, and so do the bytes beyond the limit.
std::string_view TakeNumberText(char* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit) {
    // What the buffer already holds is scanned with a local position: one
    // take per byte would chain every byte through the stream's position in
    // memory. A byte that ends the text stays where it is, as after GiveBack.
    if (input.open && input.position < input.count) {
      std::size_t position = input.position;
      const std::size_t stop = std::min(input.count, position + (limit - length));
      while (position < stop) {
        const auto byte = static_cast<unsigned char>(input.buffer[position]);
        if (byte == kEndOfInputByte || IsBlank(byte)) break;
        text[length++] = static_cast<char>(byte);
        ++position;
      }
      input.position = position;
      if (position < stop) break;
      continue;
    }
    const int byte = Take();
    if (byte == kEndOfInput) break;
    if (IsBlank(byte)) {
      GiveBack();
      break;
    }
    text[length++] = static_cast<char>(byte);
  }
  return {text, length};
}

}  // namespace

namespace detail {

void MarkInputNotOpen() {
  input = InputStream{};
}

}  // namespace detail

RealAnswer ReadReal() {
  if (!SkipBlanks()) return RealAnswer{numeric::kPositiveZero, false};
  std::array<char, kRealTextLimit> text{};
  const RealConversion conversion = ConvertRealText(TakeNumberText(text.data(), text.size()));
  if (!conversion.matches) PendingIOError = kInvalidNumber;
  return RealAnswer{conversion.value, conversion.overflow};
}

std::int32_t ReadInteger() {
  if (!SkipBlanks()) return 0;
  std::array<char, kIntegerTextLimit> text{};
  const IntegerConversion conversion = ConvertIntegerText(TakeNumberText(text.data(), text.size()));
  if (!conversion.matches) PendingIOError = kInvalidNumber;
  return conversion.value;
}

void SkipLine() {
  for (;;) {
    const int byte = Take();
    if (byte == kEndOfInput || byte == kLineFeed) return;
    if (byte == kCarriageReturn) {
      // CR LF, or a CR at end of input, ends the line; after a lone CR the
      // scan goes on from the byte that follows it.
      const int next = Take();
      if (next == kEndOfInput || next == kLineFeed) return;
      GiveBack();
    }
  }
}

}  // namespace prosta::console
