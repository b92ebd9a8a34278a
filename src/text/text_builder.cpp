#include "text/text_builder.h"

namespace prosta::frame {

void TextBuilder::AppendChar(char c) noexcept {
  if (length_ + 1 >= capacity_) return;
  buffer_[length_++] = c;
  buffer_[length_] = '\0';
}

void TextBuilder::Append(const char* text) noexcept {
  for (; *text != '\0'; ++text) AppendChar(*text);
}

void TextBuilder::AppendSigned(std::int64_t value) noexcept {
  // Works on the magnitude as unsigned so that the most negative value has one.
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    AppendChar('-');
    magnitude = ~magnitude + 1;
  }
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) AppendChar(digits[--count]);
}

namespace {

void AppendHexDigits(TextBuilder& text, std::uint64_t value, int minimumDigits) {
  char digits[16];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  for (int pad = count; pad < minimumDigits; ++pad) text.AppendChar('0');
  while (count > 0) text.AppendChar(digits[--count]);
}

}  // namespace

void TextBuilder::AppendHex(std::uint64_t value) noexcept {
  AppendHexDigits(*this, value, 1);
}

void TextBuilder::AppendAddress(std::uintptr_t value) noexcept {
  AppendHexDigits(*this, value, 8);
}

}  // namespace prosta::frame
