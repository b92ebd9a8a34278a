// The square root in 64-bit fixed point: 1/sqrt from the chord of a table's
// interval, one Newton step taken on it and on the root at once, a correction
// from the exact remainder of that root, and an exact test of the last bit
// only where the correction cannot tell on which side of a halfway point the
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
using i64 = std::int64_t;

// 2^31/sqrt(a) (1 + e) for a, the significand scaled into [1, 2) for an even
// power and into [2, 4) for an odd one: the chord of the table's interval,
// above the curve by less than 2^-19.4 or below it by less than 2^-31,
// truncated, which lowers it by less than a unit: e lies in
// (-2^-29.4, 2^-19.4). At most 2^31.
u64 ReciprocalSquareRootChord(u64 significand, u64 oddPower) {
  constexpr int kIndexShift = 63 - internal::kSquareRootIndexBits;
  constexpr int kPositionBits = 24;
  constexpr u64 kPositionMask = (u64{1} << kPositionBits) - 1;
  // The integer bit is set: the top bits are the interval's number plus 256.
  const u64 index = (significand >> kIndexShift) - (u64{1} << internal::kSquareRootIndexBits);
  const u64 position = (significand >> (kIndexShift - kPositionBits)) & kPositionMask;
  const u64 left = internal::kReciprocalSquareRootEnds[index][oddPower];
  const u64 right = internal::kReciprocalSquareRootEnds[index + 1][oddPower];
  return left - (((left - right) * position) >> kPositionBits);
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

TruncatedRoot RootOf(U128 radicand, u64 significand, u64 oddPower) {
  // The root s = sqrt(a) * 2^63 for a = radicand.high / 2^62, which lies
  // below radicand / 2^126 by less than 2^-63. For y0 from the chord, the
  // Newton step y0 (3 - a y0^2) / 2 on 1/sqrt(a) has the relative error
  // -(3/2) e^2 - e^3 / 2 for either sign of e: it lands below, by at most
  // 2^-38.25. The same factor on the root estimate a y0 is the step on the
  // root, below s by as much. Both are taken from y0 side by side.
  const u64 a = radicand.high;
  const u64 y0 = ReciprocalSquareRootChord(significand, oddPower);
  const u64 aySquared = wide::MultiplyWide(a, y0 * y0).high;  // a y0^2 * 2^60, within 2^41.6 of 2^60
  // The factor is 1 + tau / 2^61 for tau = (1 - a y0^2) * 2^60, taken below
  // its exact value (the truncation of a y0^2 lies within a unit) as
  // 2^60 - 1 - aySquared. Shifted left by 4, aySquared - 2^60 fills a signed
  // word; its complement is tau, here divided by 2^10 and rounded down, so
  // that its products with 32-bit values fit in a signed word.
  const i64 tauShort = ~(static_cast<i64>(aySquared << 4) >> 14);  // |tau| / 2^10 < 2^31.6
  const u64 yShifted = y0 << 32;                                   // 2^63/sqrt(a) (1 + e)
  // 2^63/sqrt(a) (1 - (3/2) e^2 - e^3 / 2), less a margin that keeps it below
  // 2^63 / sqrt(radicand / 2^126) too: the steps' truncations lower it by
  // less than 2^-50.9 (relative).
  constexpr u64 kMargin = 2;
  const u64 y = yShifted + static_cast<u64>((static_cast<i64>(y0) * tauShort) >> 19) - kMargin;
  // The root step from r0 = a y0 / 2^32 = sqrt(a) (1 + e) * 2^61:
  // 4 r0 + r0 tau / 2^59, with r0 cut to its top 32 bits in the product. That
  // cut raises the product by less than 2^14.6 where tau is negative; the
  // margin takes it back, so that g lies below s, by less than
  // 2^25.75 + 2^15.4 < 2^26. The sum wraps where 4 r0 passes 2^64.
  const u64 rootEstimate = wide::MultiplyWide(a, yShifted).high;  // below 2^63.001
  constexpr u64 kRootMargin = u64{1} << 15;
  const u64 g = (rootEstimate << 2) +
                static_cast<u64>((static_cast<i64>(rootEstimate >> 32) * tauShort) >> 17) - kRootMargin;
  // The exact remainder e = radicand - g^2 = d (2s - d), for the shortfall
  // d = s - g < 2^26, lies below 2^91: the shift keeps all of it but its
  // lowest 28 bits.
  const U128 square = wide::MultiplyWide(g, g);
  const u64 remainderLow = radicand.low - square.low;
  const u64 remainderHigh = radicand.high - square.high - (radicand.low < square.low ? 1U : 0U);
  // d = e / (s + g) = e / (2s) + d^2 / (2s) (1 + ...), and e / (2s) =
  // e * y / 2^127 if y were exact: the correction, with 35 bits below the
  // unit, never exceeds d and falls short of it by less than 2^-11 (the d^2
  // term, below 2^-12.4; y's shortfall times d, below 2^-12.4; the
  // truncations).
  constexpr int kFractionBits = 35;
  constexpr int kRemainderShift = 28;
  const u64 remainderBits = (remainderHigh << (64 - kRemainderShift)) | (remainderLow >> kRemainderShift);
  const u64 correction = wide::MultiplyWide(remainderBits, y).high;
  const u64 root = g + (correction >> kFractionBits);
  const u64 fraction = correction << (64 - kFractionBits);  // as RoundAndPack weighs it
  // s lies in [root + fraction, root + fraction + 2^-11). The fraction's bits
  // round s correctly wherever that interval does not hold root + 1/2: a
  // fraction of at least one half rounds up even where s has reached
  // root + 1, since both give root + 1, and the lowest bit set keeps a
  // fraction of exactly one half from reading as a tie, which a root never
  // is. Only the exact remainder can tell in [1/2 - 2^-10, 1/2), where the
  // top ten bits of the fraction are 0111111111.
  constexpr int kUncertainShift = 64 - 10;
  constexpr u64 kJustBelowHalf = (u64{1} << 9) - 1;
  constexpr u64 kAboveHalf = 0xC000000000000000U;
  TruncatedRoot result{root, fraction | 1U};
  if ((fraction >> kUncertainShift) == kJustBelowHalf) [[unlikely]] {
    result.extra = RemainderExceedsRoot(radicand, root) ? kAboveHalf : 1U;
  }
  return result;
}

// The root of a positive finite value significand * 2^(power - 63), with
// the integer bit of the significand set and the biased exponent
// power + bias below 1 for a subnormal value. Inline in both callers, so that
// the common case takes no call.
[[gnu::always_inline]] inline Rounded RootOfPositive(int exponent, u64 significand) {
  // The bias is odd, so the power is odd where the biased exponent is even.
  // The radicand, in [2^126, 2^128), is the significand shifted left by 64
  // for an odd power and by 63 for an even one; its root carries the power
  // floor(power / 2), biased (exponent + bias) / 2 since exponent + bias > 0.
  // Shifts, not a branch: the parity of survey values is anyone's guess.
  const u64 evenPower = static_cast<u64>(exponent) & 1U;
  const U128 radicand{significand >> evenPower, (significand & evenPower) << 63};
  const TruncatedRoot root = RootOf(radicand, significand, evenPower ^ 1U);
  return internal::RoundAndPack(false, (exponent + Extended::kExponentBias) >> 1, root.root, root.extra);
}

// Zeros, infinities, NaNs, unsupported encodings, negative and subnormal
// operands: out of line, so that the common case keeps its registers.
[[gnu::noinline]] Rounded RootOfSpecialOperand(Extended x) {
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
  return RootOfPositive(unpacked.exponent, unpacked.significand);
}

}  // namespace

Rounded SquareRoot(Extended x) {
  // A positive normal operand, the common case, needs no unpacking: its sign
  // bit is clear, its exponent neither 0 nor the top one, its integer bit set.
  if (static_cast<unsigned>(x.signAndExponent) - 1U >= Extended::kMaxBiasedExponent - 1U ||
      (x.significand & Extended::kIntegerBit) == 0) [[unlikely]] {
    return RootOfSpecialOperand(x);
  }
  return RootOfPositive(x.BiasedExponent(), x.significand);
}

}  // namespace prosta::numeric
