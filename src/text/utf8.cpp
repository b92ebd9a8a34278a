/*
 * Tells from a lead byte and the range allowed for the byte after it whether a well-formed
 * sequence starts at a position, and counts and cuts texts by that rule. Both loops advance by the
 * length found, or by one byte where there is none, so they always end. The position must lie
 * below the text's size, since the byte there is read unchecked.
 */
#include "text/utf8.h"

namespace prosta::text {

namespace {

// A byte counts as one character where no sequence starts.
std::size_t Step(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8SequenceLength(text, at);
  return length == 0 ? 1 : length;
}

}  // namespace

Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return Utf8Sequence{1, false};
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
    return Utf8Sequence{};
  }
  // The end is tested before each byte, so a sequence is reported as cut only if its bytes so far
  // fit: E0 alone is cut, E0 80 is refused.
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k == text.size()) return Utf8Sequence{0, true};
    const auto next = static_cast<unsigned char>(text[at + k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return Utf8Sequence{};
  }
  return Utf8Sequence{length, false};
}

std::uint32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) return lead;
  // The lead gives its low 5, 4 or 3 bits and each later byte 6 more: E2 82 AC goes 0x2, 0x82,
  // 0x20AC.
  std::uint32_t code = lead & (length == 2 ? 0x1FU : length == 3 ? 0x0FU : 0x07U);
  for (std::size_t k = 1; k < length; ++k)
    code = (code << 6U) | (static_cast<unsigned char>(text[at + k]) & 0x3FU);
  return code;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += Step(text, at)) ++count;
  return count;
}

std::string_view CutToBytes(std::string_view text, std::size_t bytes) {
  // With a limit of 3, "a" and a three-byte character give "a", as 1 + 3 exceeds it.
  std::size_t at = 0;
  while (at < text.size() && at + Step(text, at) <= bytes) at += Step(text, at);
  return text.substr(0, at);
}

}  // namespace prosta::text
