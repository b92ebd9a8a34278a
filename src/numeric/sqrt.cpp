// The square root: an integer square root of the significand, widened to 128
// bits so that the root has the 64 bits of the result, then the common
// rounding exit.
#include "numeric/sqrt.h"

#include <cstdint>

#include "numeric/extended.h"
#include "numeric/extended_internal.h"

namespace prosta::numeric {
namespace {

using internal::Kind;
using internal::U128;
using u64 = std::uint64_t;

// floor(sqrt(radicand)) for a radicand in [2^126, 2^128), so the root lies in
// [2^63, 2^64). Newton's step from above, r := (r + radicand / r) / 2, never
// goes below the root and stops falling once it reaches it.
u64 IntegerSquareRoot(U128 radicand) {
  u64 root = ~u64{0};
  while (true) {
    // A quotient that would not fit in 64 bits exceeds the root, and the
    // root can only be that small once it is the floor.
    if (radicand.high >= root) return root;
    u64 remainder = 0;
    const u64 quotient = internal::DivideWide(radicand.high, radicand.low, root, remainder);
    if (quotient >= root) return root;
    // (root + quotient) / 2 without losing the carry.
    const u64 next = (root >> 1) + (quotient >> 1) + (root & quotient & 1U);
    if (next >= root) return root;
    root = next;
  }
}

}  // namespace

Rounded SquareRoot(Extended x) {
  const internal::Unpacked unpacked = internal::Unpack(x);
  switch (unpacked.kind) {
    case Kind::QuietNaN:
    case Kind::SignallingNaN:
    case Kind::Unsupported: return internal::PropagateNaN(x, unpacked);
    case Kind::Zero: return {x};
    case Kind::Infinity: return unpacked.sign ? internal::InvalidResult() : Rounded{x};
    case Kind::Finite: break;
  }
  if (unpacked.sign) return internal::InvalidResult();
  // The value is significand * 2^(power - 63). The radicand, in [2^126, 2^128),
  // is the significand shifted left by 64 for an odd power and by 63 for an
  // even one, so that what remains of the power is even:
  // value = radicand * 2^(2 * half).
  const int power = unpacked.exponent - Extended::kExponentBias;
  const bool evenPower = (power & 1) == 0;
  const U128 radicand =
      evenPower ? U128{unpacked.significand >> 1, unpacked.significand << 63} : U128{unpacked.significand, 0};
  const int half = (power - 63 - (evenPower ? 63 : 64)) / 2;
  const u64 root = IntegerSquareRoot(radicand);
  // The remainder radicand - root^2 lies in [0, 2 * root]. The exact root is
  // never halfway between two integers, so it rounds up exactly when the
  // remainder exceeds root (radicand > (root + 1/2)^2).
  const U128 square = internal::MultiplyWide(root, root);
  const u64 remainderLow = radicand.low - square.low;
  const u64 remainderHigh = radicand.high - square.high - (radicand.low < square.low ? 1U : 0U);
  u64 extra = 0;
  if (remainderHigh != 0 || remainderLow > root) {
    extra = 0xC000000000000000U;
  } else if (remainderLow != 0) {
    extra = 1U;
  }
  return internal::RoundAndPack(false, half + 63 + Extended::kExponentBias, root, extra);
}

}  // namespace prosta::numeric
