// The square root in 64-bit fixed point: 1/sqrt from the chord of a small
// table's interval and one Newton step, the root from it by a second step,
// a correction from the exact remainder, and an exact test of the last bit
// only where the estimate cannot tell on which side of a halfway point the
// root lies.
#include "numeric/sqrt.h"

#include <cstdint>

#include "numeric/extended.h"
#include "numeric/extended_internal.h"
#include "numeric/sqrt_table.h"
#include "numeric/wide.h"

namespace prosta::numeric {
namespace {

using internal::Kind;
using wide::U128;
using u64 = std::uint64_t;

// The 64 bits of a 128-bit product from bit `shift` (1 to 63) up.
u64 BitsFrom(U128 product, int shift) {
  return (product.high << (64 - shift)) | (product.low >> shift);
}

// One Newton step toward 1/sqrt(a), y' = y (3 - a y^2) / 2, with y scaled by
// 2^63 and a in [1, 4) by 2^62. A start within 2^-15 of 1/sqrt(a) has a
// relative error e of either sign; the step's is -(3/2) e^2 - e^3 / 2, so it
// lands below 1/sqrt(a), by at most 2^-30. Truncation lowers every product;
// only the truncated a y^2 raises y', by a few units of 2^-63.
u64 ReciprocalSquareRootStep(u64 y, u64 a) {
  constexpr u64 kThree = u64{3} << 62;
  const u64 ySquared = wide::MultiplyWide(y, y).high;                   // y^2 * 2^62
  const u64 aySquared = BitsFrom(wide::MultiplyWide(a, ySquared), 62);  // a y^2 * 2^62
  return BitsFrom(wide::MultiplyWide(y, kThree - aySquared), 63);
}

// 1/sqrt(a) * 2^63 for a = radicandHigh / 2^62, below it by at least 2^-57
// and at most 2^-29 (relative): the chord of the table's interval, within
// 2^-15, and one Newton step, less a margin that outweighs what the
// truncations can add.
u64 ReciprocalSquareRoot(u64 radicandHigh, bool oddPower) {
  constexpr int kIndexShift = 63 - internal::kSquareRootIndexBits;
  constexpr u64 kIndexMask = (u64{1} << internal::kSquareRootIndexBits) - 1;
  constexpr int kPositionBits = 24;
  constexpr u64 kPositionMask = (u64{1} << kPositionBits) - 1;
  constexpr u64 kMargin = 64;
  // The radicand's top bits are the significand's, after the integer bit.
  const u64 significandBits = oddPower ? radicandHigh : radicandHigh << 1;
  const u64 index = (significandBits >> kIndexShift) & kIndexMask;
  const u64 position = (significandBits >> (kIndexShift - kPositionBits)) & kPositionMask;
  const auto& ends = internal::kReciprocalSquareRootEnds[oddPower ? 1 : 0];
  const u64 left = ends[index];
  const u64 chord = left - (((left - ends[index + 1]) * position) >> kPositionBits);  // times 2^31
  return ReciprocalSquareRootStep(chord << 32, radicandHigh) - kMargin;
}

// Whether radicand - root^2, for root = floor(sqrt(radicand)), exceeds root:
// whether the exact root lies above root + 1/2, which it never equals.
bool RemainderExceedsRoot(U128 radicand, u64 root) {
  const U128 square = wide::MultiplyWide(root, root);
  const u64 remainderLow = radicand.low - square.low;
  const u64 remainderHigh = radicand.high - square.high - (radicand.low < square.low ? 1U : 0U);
  return remainderHigh != 0 || remainderLow > root;
}

// The root of a radicand in [2^126, 2^128) truncated to 64 bits, whether the
// exact root lies above that plus one half, and whether nothing was seen
// below the last place.
struct TruncatedRoot {
  u64 root = 0;
  bool aboveHalf = false;
  bool exact = false;
};

TruncatedRoot RootOf(U128 radicand, bool oddPower) {
  const u64 a = radicand.high;  // a * 2^62
  const u64 y = ReciprocalSquareRoot(a, oddPower);
  // The root s = a / sqrt(a) * 2^63. With y = (1 + e) / sqrt(a), g = a y
  // is s (1 + e) and r = 1 - g y is -2e - e^2, so g (1 + r / 2) is
  // s (1 - (3/2) e^2 - e^3 / 2): the step on y, taken on the root. It lies
  // below s by at most 2^5, or above it by less than a unit from the
  // truncated g y; the margin keeps it below.
  constexpr u64 kMargin = 4;
  const u64 g = BitsFrom(wide::MultiplyWide(a, y), 62);
  const u64 r = (u64{1} << 63) - BitsFrom(wide::MultiplyWide(g, y), 63);  // r * 2^63, ay^2 < 1
  const u64 estimate = g + wide::MultiplyWide(g, r).high - kMargin;
  // The exact remainder e = s^2 - estimate^2 = d (2s - d), for the estimate's
  // shortfall d in (0, 2^12), lies in [0, 2^77).
  const U128 square = wide::MultiplyWide(estimate, estimate);
  const u64 remainderLow = radicand.low - square.low;
  const u64 remainderHigh = radicand.high - square.high - (radicand.low < square.low ? 1U : 0U);
  // d = e / (2s) + d^2 / (2s), and e / (2s) = e * y / 2^127 if y were exact:
  // the correction, with 50 bits below the unit, falls short of d by less
  // than 2^-21 (y's shortfall times d, the d^2 term, the truncations).
  constexpr int kFractionBits = 50;
  constexpr int kRemainderShift = 13;
  const u64 remainderBits = (remainderHigh << (64 - kRemainderShift)) | (remainderLow >> kRemainderShift);
  const u64 correction = wide::MultiplyWide(remainderBits, y).high;
  TruncatedRoot result;
  result.root = estimate + (correction >> kFractionBits);
  const u64 fraction = correction & ((u64{1} << kFractionBits) - 1);
  // s lies in [root + fraction, root + fraction + 2^-21). A fraction of at
  // least one half settles the rounding upward, even where s has reached
  // root + 1, since both round to root + 1; below one half by more than the
  // error it settles it downward; in between only the exact remainder can
  // tell.
  constexpr u64 kHalf = u64{1} << (kFractionBits - 1);
  constexpr u64 kUncertain = u64{1} << (kFractionBits - 20);
  if (fraction >= kHalf) {
    result.aboveHalf = true;
  } else if (fraction >= kHalf - kUncertain) {
    result.aboveHalf = RemainderExceedsRoot(radicand, result.root);
  }
  result.exact = fraction == 0;
  return result;
}

// The root of a positive finite value significand * 2^(exponent - bias - 63),
// with the integer bit of the significand set and exponent below 1 for a
// subnormal value.
Rounded RootOfPositive(int exponent, u64 significand) {
  // The radicand, in [2^126, 2^128), is the significand shifted left by 64
  // for an odd power and by 63 for an even one, so that what remains of the
  // power is even: value = radicand * 2^(2 * half).
  const int power = exponent - Extended::kExponentBias;
  const bool oddPower = (power & 1) != 0;
  const U128 radicand = oddPower ? U128{significand, 0} : U128{significand >> 1, significand << 63};
  const int half = (power - 63 - (oddPower ? 64 : 63)) / 2;
  const TruncatedRoot root = RootOf(radicand, oddPower);
  // The root is never halfway, so the bits below the last place only need to
  // say on which side of the half it lies.
  u64 extra = 0;
  if (root.aboveHalf) {
    extra = 0xC000000000000000U;
  } else if (!root.exact) {
    extra = 1U;
  }
  return internal::RoundAndPack(false, half + 63 + Extended::kExponentBias, root.root, extra);
}

}  // namespace

Rounded SquareRoot(Extended x) {
  // A positive normal operand, the common case, needs no unpacking: its sign
  // bit is clear, its exponent neither 0 nor the top one, its integer bit set.
  int exponent = x.BiasedExponent();
  u64 significand = x.significand;
  if (static_cast<unsigned>(x.signAndExponent) - 1U >= Extended::kMaxBiasedExponent - 1U ||
      (significand & Extended::kIntegerBit) == 0) [[unlikely]] {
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
    exponent = unpacked.exponent;
    significand = unpacked.significand;
  }
  return RootOfPositive(exponent, significand);
}

}  // namespace prosta::numeric
