// Number texts and their values, apart from the streams so that they can be
// tested and fuzzed on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/extended.h"

namespace prosta::text {

inline constexpr std::size_t kRealTextLimit = 64;
inline constexpr std::size_t kIntegerTextLimit = 32;

struct RealConversion {
  numeric::Extended value;
  bool matches = true;    // false: the text is no number (code 106); value is finite, within double range
  bool overflow = false;  // the scaling went beyond the extended range
};
[[nodiscard]] RealConversion ConvertRealText(std::string_view text);

struct IntegerConversion {
  std::int32_t value = 0;
  bool matches = true;  // false: no integer, or out of the 32-bit range (code 106)
};
[[nodiscard]] IntegerConversion ConvertIntegerText(std::string_view text);

// The longest text FormatFixed makes: a sign, 37 integer digits, the point and 216 decimals.
inline constexpr std::size_t kFixedTextCapacity = 255;
inline constexpr std::int32_t kMaxDecimals = 216;

// Writes the text of WriteFixed into `out`, including leading blanks up to
// min(width, 255) characters, and returns its length. Blanks beyond 255 are
// the stream's business.
[[nodiscard]] std::size_t FormatFixed(numeric::Extended value, std::int32_t width, std::int32_t decimals,
                                      char (&out)[kFixedTextCapacity]);

}  // namespace prosta::text
