// Letter case of ASCII names only: column names, keys and file suffixes are
// compared without regard to case, and never through the C locale.
#pragma once

#include <cstddef>
#include <string_view>

namespace prosta::text {

[[nodiscard]] constexpr char LowerAscii(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

[[nodiscard]] constexpr bool SameIgnoringCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (LowerAscii(left[i]) != LowerAscii(right[i])) return false;
  }
  return true;
}

[[nodiscard]] constexpr bool EndsIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && SameIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace prosta::text
