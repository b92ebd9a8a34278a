/*
 * Moves through text that may hold broken UTF-8, one character at a time. Utf8SequenceLength
 * judges the bytes at an offset, Step turns a verdict of 0 into an advance of one byte, and
 * counting and cutting both move by Step, so they agree on where characters begin.
 */
#include "text/utf8.h"

namespace prosta::text {

namespace {

bool Continuation(std::string_view text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U;
}

// A byte counts as one character where no sequence starts.
std::size_t Step(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8SequenceLength(text, at);
  return length == 0 ? 1 : length;
}

}  // namespace

// `at` must lie below text.size(), as the lead byte is read before any length is checked.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is none: a final E2 82 counts as two characters.
  if (at + length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[at + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!Continuation(text, at + i)) return 0;
  }
  return length;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += Step(text, at)) ++count;
  return count;
}

std::string_view CutToBytes(std::string_view text, std::size_t bytes) {
  // With 3 bytes allowed, "a€" is cut to "a", since 1 + 3 exceeds 3.
  std::size_t at = 0;
  while (at < text.size() && at + Step(text, at) <= bytes) at += Step(text, at);
  return text.substr(0, at);
}

}  // namespace prosta::text
