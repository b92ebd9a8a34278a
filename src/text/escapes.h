// The pieces every escaping writer shares: the hexadecimal digits and the
// entities of the characters that markup reserves.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/ascii_case.h"

namespace prosta::text {

inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";
[[nodiscard]] constexpr char HexDigit(unsigned nibble) {
  return kHexDigits[nibble & 0xFU];
}
[[nodiscard]] constexpr char LowerHexDigit(unsigned nibble) {
  return LowerAscii(HexDigit(nibble));
}

// HTML 4 knows no &apos;, so the form writes the apostrophe by its number.
enum class Markup : std::uint8_t { Html, Xml };

// The entity that stands for a character markup reserves (& < > " '), or
// nothing for any other byte.
[[nodiscard]] constexpr std::string_view MarkupEntity(char byte, Markup markup) {
  switch (byte) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return markup == Markup::Html ? "&#39;" : "&apos;";
    default: return {};
  }
}

}  // namespace prosta::text
