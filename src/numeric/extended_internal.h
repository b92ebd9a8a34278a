// What the operations kept in files of their own share with extended.cpp: the
// wide integers, the unpacked form and the one rounding exit. Not for callers
// outside the numeric library.
#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace prosta::numeric::internal {

// ---------------------------------------------------------------------------
// 128-bit helpers.

struct U128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

[[nodiscard]] U128 MultiplyWide(std::uint64_t left, std::uint64_t right);
// (high:low) / divisor for a divisor with its top bit set and high < divisor,
// so the quotient fits in 64 bits.
[[nodiscard]] std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                       std::uint64_t& remainder);

// ---------------------------------------------------------------------------
// The unpacked form and the rounding.

enum class Kind : std::uint8_t { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

struct Unpacked {
  Kind kind = Kind::Zero;
  bool sign = false;
  int exponent = 0;               // biased, below 1 for subnormal values
  std::uint64_t significand = 0;  // integer bit set for finite values
};

[[nodiscard]] Unpacked Unpack(Extended value);

// The one exit of every finite result. The value is
// (significand + extra / 2^64) * 2^(exponent - bias - 63), with the integer
// bit of the significand set; extra holds the bits below the last place, its
// top bit the half and any other bit a non-zero remainder.
[[nodiscard]] Rounded RoundAndPack(bool sign, int exponent, std::uint64_t significand, std::uint64_t extra);

// The default NaN with the invalid fault.
[[nodiscard]] Rounded InvalidResult();
// The result of a one-operand operation on a NaN or an unsupported encoding.
[[nodiscard]] Rounded PropagateNaN(Extended operand, const Unpacked& unpacked);

}  // namespace prosta::numeric::internal
