#include "text/text_builder.h"

#include <algorithm>

namespace prosta::text {

// The one integer-to-text loop: digits from the last, then out in order. The
// base is a constant of each use, so the divisions stay cheap.
template <unsigned Base>
void TextBuilder::AppendDigits(std::uint64_t value, int minimumDigits) noexcept {
  char digits[64];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[value % Base];
    value /= Base;
  } while (value != 0);
  for (int pad = count; pad < minimumDigits; ++pad) AppendChar('0');
  while (count > 0) AppendChar(digits[--count]);
}

void TextBuilder::Append(std::string_view text) noexcept {
  const std::size_t room = capacity_ - 1 - length_;
  const std::size_t count = std::min(text.size(), room);
  std::copy_n(text.data(), count, buffer_ + length_);
  length_ += count;
  buffer_[length_] = '\0';
}

void TextBuilder::AppendChar(char c) noexcept {
  if (length_ + 1 >= capacity_) return;
  buffer_[length_++] = c;
  buffer_[length_] = '\0';
}

void TextBuilder::AppendSigned(std::int64_t value) noexcept {
  // The magnitude as unsigned, so that the most negative value has one.
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    AppendChar('-');
    magnitude = ~magnitude + 1;
  }
  AppendDigits<10>(magnitude, 1);
}

void TextBuilder::AppendUnsigned(std::uint64_t value, int minimumDigits) noexcept {
  AppendDigits<10>(value, minimumDigits);
}

void TextBuilder::AppendHex(std::uint64_t value) noexcept {
  AppendDigits<16>(value, 1);
}

void TextBuilder::AppendAddress(std::uintptr_t value) noexcept {
  AppendDigits<16>(value, 8);
}

}  // namespace prosta::text
