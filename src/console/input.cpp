#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/state.h"
#include "platform/platform.h"
#include "text/number_text.h"

namespace prosta::console {

namespace {

// Ctrl-Z: wherever it comes up, input ends there for good.
constexpr char kEndOfInputByte = 26;
// What a take yields instead of a byte.
constexpr int kEndOfInput = -1;
constexpr int kLineFeed = '\n';
constexpr int kCarriageReturn = '\r';

detail::InputStream& input = detail::state.input;

bool Open() {
  const platform::Handle handle = platform::GetStdHandle(platform::StandardHandle::Input);
  if (handle == platform::kInvalidHandle) {
    detail::state.pendingIOError = kInputNotOpen;
    return false;
  }
  input.open = true;
  input.handle = handle;
  input.count = 0;
  input.end = 0;
  input.position = 0;
  return true;
}

// The bytes that a take may yield end at the first end-of-input byte.
void SetEnd(std::size_t count) {
  input.count = count;
  input.end = std::min(std::string_view(input.buffer.data(), count).find(kEndOfInputByte), count);
}

// False when the stream has to yield end of input.
bool Refill() {
  SetEnd(0);
  input.position = 0;
  const platform::IoResult result =
      platform::ReadFile(input.handle, input.buffer.data(), input.buffer.size());
  if (result.errorCode != 0) {
    // The buffer stays empty, so the next take reads again.
    detail::state.pendingIOError = result.errorCode;
    return false;
  }
  if (result.count == 0) {
    input.buffer[0] = kEndOfInputByte;
    SetEnd(1);
    return false;
  }
  SetEnd(std::min(result.count, input.buffer.size()));
  return true;
}

// The one primitive of every read: the bytes buffered from the position up to
// the end of what a take may yield, read from the handle when none are left.
// Empty at end of input and after a failed read.
std::string_view Buffered() {
  if (!input.open && !Open()) return {};
  if (input.position == input.count && !Refill()) return {};
  return {input.buffer.data() + input.position, input.end - input.position};
}

// The next byte (0 to 255), or kEndOfInput.
int Take() {
  const std::string_view bytes = Buffered();
  if (bytes.empty()) return kEndOfInput;
  ++input.position;
  return static_cast<unsigned char>(bytes.front());
}

// Only the byte that the last take returned can be given back, and it is
// still in the buffer: nothing is read between a take and its give-back.
void GiveBack() {
  --input.position;
}

bool IsBlank(char byte) {
  // The end-of-input byte never reaches here: Buffered stops before it.
  return static_cast<unsigned char>(byte) <= ' ';
}

// False at end of input; otherwise the first non-blank byte is next.
bool SkipBlanks() {
  for (;;) {
    const std::string_view bytes = Buffered();
    if (bytes.empty()) return false;
    const auto blanks =
        static_cast<std::size_t>(std::find_if_not(bytes.begin(), bytes.end(), IsBlank) - bytes.begin());
    input.position += blanks;
    if (blanks < bytes.size()) return true;
  }
}

// Takes at most `limit` non-blank bytes; a blank that ends the text stays in
// the stream for SkipLine, and so do the bytes beyond the limit. A text that
// ends inside the buffered bytes is handed out where it lies; only one that
// runs past them is gathered into `text`.
std::string_view TakeNumberText(char* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit) {
    const std::string_view bytes = Buffered();
    if (bytes.empty()) break;
    const std::string_view part = bytes.substr(0, limit - length);
    const auto taken =
        static_cast<std::size_t>(std::find_if(part.begin(), part.end(), IsBlank) - part.begin());
    input.position += taken;
    const bool ends = taken < part.size() || taken == limit;  // a blank or the limit
    if (length == 0 && ends) return part.substr(0, taken);
    std::copy_n(part.begin(), taken, text + length);
    length += taken;
    if (ends) break;
  }
  return {text, length};
}

}  // namespace

RealAnswer ReadReal() {
  if (!SkipBlanks()) return RealAnswer{numeric::kPositiveZero, false};
  std::array<char, text::kRealTextLimit> digits{};  // only a text split across reads is gathered here
  const text::RealConversion conversion = text::ConvertRealText(TakeNumberText(digits.data(), digits.size()));
  if (!conversion.matches) detail::state.pendingIOError = kInvalidNumber;
  return RealAnswer{conversion.value, conversion.overflow};
}

std::int32_t ReadInteger() {
  if (!SkipBlanks()) return 0;
  std::array<char, text::kIntegerTextLimit> digits{};  // as in ReadReal
  const text::IntegerConversion conversion =
      text::ConvertIntegerText(TakeNumberText(digits.data(), digits.size()));
  if (!conversion.matches) detail::state.pendingIOError = kInvalidNumber;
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
