// What the operations kept in files of their own share with extended.cpp: the
// unpacked form and the one rounding exit. Not for callers outside the
// numeric library.
#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace prosta::numeric::internal {

enum class Kind : std::uint8_t { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

struct Unpacked {
  Kind kind = Kind::Zero;
  bool sign = false;
  int exponent = 0;               // biased, below 1 for subnormal values
  std::uint64_t significand = 0;  // integer bit set for finite values
};

[[nodiscard]] Unpacked Unpack(Extended value);

// Ties to even, the one place the rule is written: whether `kept` goes up by
// one, `rest` being the bits dropped below its last place and `half` the
// weight of half that place.
[[nodiscard]] constexpr bool RoundsUp(std::uint64_t kept, std::uint64_t rest, std::uint64_t half) {
  return rest > half || (rest == half && (kept & 1U) != 0);
}

// RoundAndPack below the normal range, out of line since it is rare.
[[nodiscard]] Rounded RoundAndPackSubnormal(bool sign, int exponent, std::uint64_t significand,
                                            std::uint64_t extra);

// The one exit of every finite result. The value is
// (significand + extra / 2^64) * 2^(exponent - bias - 63), with the integer
// bit of the significand set; extra holds the bits below the last place, its
// top bit the half and any other bit a non-zero remainder. Inline, so that
// an operation's common case needs no call to leave.
[[nodiscard]] inline Rounded RoundAndPack(bool sign, int exponent, std::uint64_t significand,
                                          std::uint64_t extra) {
  if (exponent <= 0) [[unlikely]] {
    return RoundAndPackSubnormal(sign, exponent, significand, extra);
  }
  if (RoundsUp(significand, extra, Extended::kIntegerBit)) {
    ++significand;
    if (significand == 0) {
      significand = Extended::kIntegerBit;
      ++exponent;
    }
  }
  if (exponent >= Extended::kMaxBiasedExponent) [[unlikely]] {
    return {sign ? kNegativeInfinity : kPositiveInfinity, Fault::Overflow};
  }
  return {Extended{static_cast<std::uint16_t>((sign ? 0x8000U : 0U) | static_cast<unsigned>(exponent)),
                   significand}};
}

// The default NaN with the invalid fault.
[[nodiscard]] Rounded InvalidResult();
// The result of a one-operand operation on a NaN or an unsupported encoding.
[[nodiscard]] Rounded PropagateNaN(Extended operand, const Unpacked& unpacked);

}  // namespace prosta::numeric::internal
