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

// 1/sqrt(a) * 2^63 for a = a62 / 2^62, the significand scaled into [1, 2)
// for an even power and into [2, 4) for an odd one, below it by at least
// 2^-57 and at most 2^-29 (relative): the chord of the table's interval,
// within 2^-15, and one Newton step, less a margin that outweighs what the
// truncations can add.
u64 ReciprocalSquareRoot(u64 significand, u64 a62, bool oddPower) {
  constexpr int kIndexShift = 63 - internal::kSquareRootIndexBits;
  constexpr u64 kIndexMask = (u64{1} << internal::kSquareRootIndexBits) - 1;
  constexpr int kPositionBits = 24;
  constexpr u64 kPositionMask = (u64{1} << kPositionBits) - 1;
  constexpr u64 kMargin = 64;
  const u64 index = (significand >> kIndexShift) & kIndexMask;
  const u64 position = (significand >> (kIndexShift - kPositionBits)) & kPositionMask;
  const auto& ends = internal::kReciprocalSquareRootEnds[oddPower ? 1 : 0];
  const u64 left = ends[index];
  const u64 chord = left - (((left - ends[index + 1]) * position) >> kPositionBits);  // times 2^31
  return ReciprocalSquareRootStep(chord << 32, a62) - kMargin;
}

// Whether radicand - root^2, for root = floor(sqrt(radicand)), exceeds root:
// whether the exact root lies above root + 1/2, which it never equals.
bool RemainderExceedsRoot(U128 radicand, u64 root) {
  const U128 square = wide::MultiplyWide(root, root);
  const u64 remainderLow = radicand.low - square.low;
  const u64 remainderHigh = radicand.high - square.high - (radicand.low < square.low ? 1U : 0U);
  return remainderHigh != 0 || remainderLow > root;
}

// The root of a radicand in [2^126, 2^128) truncated to 64 bits, and the
// bits below its last place as RoundAndPack takes them.
struct TruncatedRoot {
  u64 root = 0;
  u64 extra = 0;
};

TruncatedRoot RootOf(U128 radicand, u64 significand, bool oddPower) {
  const u64 a = radicand.high;  // a * 2^62
  const u64 y = ReciprocalSquareRoot(significand, a, oddPower);
  // The root s = sqrt(a) * 2^63 = a / sqrt(a) * 2^63. With
  // y = (1 + e) / sqrt(a), g = a y is s (1 + e) and r = 1 - g y is
  // -2e - e^2, so g (1 + r / 2) is s (1 - (3/2) e^2 - e^3 / 2): the step on
  // y, taken on the root. It lies below s by at most 2^5, or above it by
  // less than a unit from the truncated g y; the margin keeps it below.
  constexpr u64 kMargin = 4;
  const u64 g = BitsFrom(wide::MultiplyWide(a, y), 62);
  // y lies below 1/sqrt(a), so g y < 1 and r >= 0.
  const u64 r = (u64{1} << 63) - BitsFrom(wide::MultiplyWide(g, y), 63);  // r * 2^63
  const u64 estimate = g + wide::MultiplyWide(g, r).high - kMargin;
  // The exact remainder e = s^2 - estimate^2 = d (2s - d), for the estimate's
  // shortfall d in (0, 2^5], lies far inside the [0, 2^77) that the shift
  // below keeps (d < 2^12).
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
  const u64 root = estimate + (correction >> kFractionBits);
  const u64 fraction = correction & ((u64{1} << kFractionBits) - 1);
  // s lies in [root + fraction, root + fraction + 2^-21). The fraction's bits
  // round s correctly wherever that interval does not hold root + 1/2: a
  // fraction of at least one half rounds up even where s has reached
  // root + 1, since both give root + 1, and the lowest bit set keeps a
  // fraction of exactly one half from reading as a tie, which a root never
  // is. Just below one half only the exact remainder can tell.
  constexpr u64 kHalf = u64{1} << (kFractionBits - 1);
  constexpr u64 kUncertain = u64{1} << (kFractionBits - 20);
  constexpr u64 kAboveHalf = 0xC000000000000000U;
  TruncatedRoot result{root, (fraction << (64 - kFractionBits)) | 1U};
  if (fraction - (kHalf - kUncertain) < kUncertain) [[unlikely]] {
    result.extra = RemainderExceedsRoot(radicand, root) ? kAboveHalf : 1U;
  }
  return result;
}

// The root of a positive finite value significand * 2^(power - 63), with
// the integer bit of the significand set and the biased exponent
// power + bias below 1 for a subnormal value.
Rounded RootOfPositive(int exponent, u64 significand) {
  // The bias is odd, so the power is odd where the biased exponent is even.
  // The radicand, in [2^126, 2^128), is the significand shifted left by 64
  // for an odd power and by 63 for an even one; its root carries the power
  // floor(power / 2), biased (exponent + bias) / 2 since exponent + bias > 0.
  const bool oddPower = (exponent & 1) == 0;
  const U128 radicand = oddPower ? U128{significand, 0} : U128{significand >> 1, significand << 63};
  const TruncatedRoot root = RootOf(radicand, significand, oddPower);
  return internal::RoundAndPack(false, (exponent + Extended::kExponentBias) >> 1, root.root, root.extra);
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
