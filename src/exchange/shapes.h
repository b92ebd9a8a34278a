// What the GIS and CAD files share: a point of the grid and the code points
// of the texts taken from the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace prosta::exchange {

struct GridPoint {
  double X = 0;  // north
  double Y = 0;  // east
};

// One character of a UTF-8 text. A byte that does not start a well-formed
// sequence (overlong, surrogate, beyond U+10FFFF, cut short) is taken alone
// as U+FFFD, so that every file written stays valid whatever the input's
// encoding was.
struct CodePoint {
  std::uint32_t value = 0;
  std::size_t length = 0;  // bytes taken, at least 1
};
inline constexpr std::uint32_t kReplacement = 0xFFFD;
[[nodiscard]] CodePoint NextCodePoint(std::string_view text, std::size_t at);

}  // namespace prosta::exchange
