// A double as its bit pattern: the tests of zero and of identity that the
// programs make on stored results, without the host's floating-point unit.
#pragma once

#include <cstdint>
#include <cstring>

namespace prosta::numeric {

[[nodiscard]] inline std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

[[nodiscard]] inline double DoubleFromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Either sign.
[[nodiscard]] inline bool IsZero(double value) {
  return (BitsOf(value) << 1) == 0;
}

// The sign bit set and not a zero: -0 counts as not negative.
[[nodiscard]] inline bool IsNegative(double value) {
  return (BitsOf(value) >> 63) != 0 && !IsZero(value);
}

// The same stored value, bit for bit (so +0 and -0 differ).
[[nodiscard]] inline bool SameBits(double left, double right) {
  return BitsOf(left) == BitsOf(right);
}

}  // namespace prosta::numeric
