// Software model of the x87 extended arithmetic in the mode the program runs
// in: 64-bit precision, round to nearest even, every exception masked for the
// value delivered, with the invalid, zero-divide and overflow faults reported.
//
// Every finite result leaves through RoundAndPack. Operands are first unpacked
// into a sign, an unbounded biased exponent and a significand whose integer bit
// is set, so subnormal and pseudo-denormal operands need no special paths.
#include "numeric/extended.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <utility>

#include "numeric/double_bits.h"
#include "numeric/extended_internal.h"
#include "numeric/wide.h"

namespace prosta::numeric {
namespace {

using u64 = std::uint64_t;
using wide::U128;

constexpr u64 kQuietBit = u64{1} << 62;
constexpr int kBias = Extended::kExponentBias;
constexpr int kMaxExponent = Extended::kMaxBiasedExponent;

// ---------------------------------------------------------------------------
// Packing and rounding.

Extended Pack(bool sign, int biasedExponent, u64 significand) {
  return Extended{static_cast<std::uint16_t>((sign ? 0x8000U : 0U) | static_cast<unsigned>(biasedExponent)),
                  significand};
}

Extended SignedZero(bool sign) {
  return sign ? kNegativeZero : kPositiveZero;
}
Extended SignedInfinity(bool sign) {
  return sign ? kNegativeInfinity : kPositiveInfinity;
}

Extended Quieted(Extended nan) {
  return Extended{nan.signAndExponent, nan.significand | kQuietBit};
}

}  // namespace

namespace internal {

Rounded RoundAndPackSubnormal(bool sign, int exponent, u64 significand, u64 extra) {
  // Below the normal range the last place stays at 2^-16445.
  const U128 shifted = wide::ShiftRightJam({significand, extra}, 1 - exponent);
  u64 denormal = shifted.high;
  if (RoundsUp(denormal, shifted.low, Extended::kIntegerBit)) {
    ++denormal;  // may carry into the integer bit: the smallest normal
  }
  return {Pack(sign, (denormal & Extended::kIntegerBit) != 0 ? 1 : 0, denormal)};
}

// ---------------------------------------------------------------------------
// Unpacking and the operands that never reach the arithmetic.

Unpacked Unpack(Extended value) {
  Unpacked result;
  result.sign = value.SignBit();
  result.significand = value.significand;
  result.exponent = value.BiasedExponent();
  const bool integerBit = (value.significand & Extended::kIntegerBit) != 0;
  if (result.exponent == kMaxExponent) {
    if (!integerBit) {
      result.kind = Kind::Unsupported;  // pseudo-infinity and pseudo-NaN
    } else if (value.significand == Extended::kIntegerBit) {
      result.kind = Kind::Infinity;
    } else {
      result.kind = (value.significand & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
    }
  } else if (result.exponent == 0) {
    if (value.significand == 0) {
      result.kind = Kind::Zero;
    } else {
      // Subnormals and pseudo-denormals both scale as exponent 1.
      const int shift = std::countl_zero(value.significand);
      result.kind = Kind::Finite;
      result.significand = value.significand << shift;
      result.exponent = 1 - shift;
    }
  } else {
    result.kind = integerBit ? Kind::Finite : Kind::Unsupported;  // unnormals
  }
  return result;
}

Rounded InvalidResult() {
  return {kDefaultNaN, Fault::InvalidOperation};
}

Rounded PropagateNaN(Extended operand, const Unpacked& unpacked) {
  if (unpacked.kind == Kind::Unsupported) {
    return InvalidResult();
  }
  return {Quieted(operand), unpacked.kind == Kind::SignallingNaN ? Fault::InvalidOperation : Fault::None};
}

}  // namespace internal

namespace {

using internal::InvalidResult;
using internal::Kind;
using internal::PropagateNaN;
using internal::RoundAndPack;
using internal::Unpack;
using internal::Unpacked;

bool IsNaNOrUnsupported(const Unpacked& value) {
  return value.kind == Kind::QuietNaN || value.kind == Kind::SignallingNaN || value.kind == Kind::Unsupported;
}

// At least one operand is a NaN or unsupported. Of two NaNs the one with the
// larger significand wins (a quiet one beats a signalling one that way), the
// positive one on a tie.
Rounded PropagateNaN(Extended left, const Unpacked& a, Extended right, const Unpacked& b) {
  if (a.kind == Kind::Unsupported || b.kind == Kind::Unsupported) {
    return InvalidResult();
  }
  const bool leftNaN = a.kind != Kind::Zero && a.kind != Kind::Finite && a.kind != Kind::Infinity;
  const bool rightNaN = b.kind != Kind::Zero && b.kind != Kind::Finite && b.kind != Kind::Infinity;
  const Fault fault = (a.kind == Kind::SignallingNaN || b.kind == Kind::SignallingNaN)
                          ? Fault::InvalidOperation
                          : Fault::None;
  Extended chosen = leftNaN ? left : right;
  if (leftNaN && rightNaN) {
    if (right.significand > left.significand || (right.significand == left.significand && !right.SignBit())) {
      chosen = right;
    }
  }
  return {Quieted(chosen), fault};
}

// The operands of a binary operation, unpacked, and whether a NaN or an
// unsupported operand has already settled the result.
struct Operands {
  Unpacked a;
  Unpacked b;
  bool settled = false;
  Rounded result;
};

Operands UnpackOperands(Extended left, Extended right) {
  Operands operands{Unpack(left), Unpack(right), false, {}};
  if (IsNaNOrUnsupported(operands.a) || IsNaNOrUnsupported(operands.b)) {
    operands.settled = true;
    operands.result = PropagateNaN(left, operands.a, right, operands.b);
  }
  return operands;
}

// A finite unpacked value back through the rounding, which also turns a
// pseudo-denormal into its normal encoding.
Rounded Repack(const Unpacked& value) {
  return RoundAndPack(value.sign, value.exponent, value.significand, 0);
}

// ---------------------------------------------------------------------------
// The arithmetic on finite non-zero operands.

Rounded AddMagnitudes(bool sign, Unpacked a, Unpacked b) {
  if (a.exponent < b.exponent) {
    std::swap(a, b);
  }
  const U128 aligned = wide::ShiftRightJam({b.significand, 0}, a.exponent - b.exponent);
  u64 high = a.significand + aligned.high;
  u64 low = aligned.low;
  int exponent = a.exponent;
  if (high < a.significand) {  // carry out of the integer bit
    low = (low >> 1) | (high << 63) | (low & 1U);
    high = (high >> 1) | Extended::kIntegerBit;
    ++exponent;
  }
  return RoundAndPack(sign, exponent, high, low);
}

// a and b carry their effective signs, which differ.
Rounded SubtractMagnitudes(Unpacked a, Unpacked b) {
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    std::swap(a, b);
  }
  if (a.exponent == b.exponent && a.significand == b.significand) {
    return {kPositiveZero};  // an exact zero difference is +0 when rounding to nearest
  }
  // Jamming only happens for a distance of two or more, and then at most one
  // place of normalisation follows, so the jammed bit stays below the half.
  const U128 aligned = wide::ShiftRightJam({b.significand, 0}, a.exponent - b.exponent);
  U128 difference{a.significand - aligned.high - (aligned.low != 0 ? 1U : 0U), u64{0} - aligned.low};
  const int shift =
      difference.high != 0 ? std::countl_zero(difference.high) : 64 + std::countl_zero(difference.low);
  difference = wide::ShiftLeft(difference, shift);
  return RoundAndPack(a.sign, a.exponent - shift, difference.high, difference.low);
}

Rounded AddSigned(Extended left, Extended right, bool negateRight) {
  Operands operands = UnpackOperands(left, right);
  if (operands.settled) {
    return operands.result;
  }
  const Unpacked& a = operands.a;
  Unpacked& b = operands.b;
  b.sign = b.sign != negateRight;
  if (a.kind == Kind::Infinity) {
    if (b.kind == Kind::Infinity && a.sign != b.sign) {
      return InvalidResult();
    }
    return {SignedInfinity(a.sign)};
  }
  if (b.kind == Kind::Infinity) {
    return {SignedInfinity(b.sign)};
  }
  if (a.kind == Kind::Zero) {
    return b.kind == Kind::Zero ? Rounded{SignedZero(a.sign && b.sign)} : Repack(b);
  }
  if (b.kind == Kind::Zero) {
    return Repack(a);
  }
  return a.sign == b.sign ? AddMagnitudes(a.sign, a, b) : SubtractMagnitudes(a, b);
}

}  // namespace

// ---------------------------------------------------------------------------
// Conversions in.

Extended FromDoubleBits(std::uint64_t bits) {
  constexpr u64 kFractionMask = (u64{1} << 52) - 1;
  const bool sign = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FFU);
  const u64 fraction = bits & kFractionMask;
  if (exponent == 0x7FF) {
    if (fraction == 0) {
      return SignedInfinity(sign);
    }
    return Pack(sign, kMaxExponent, Extended::kIntegerBit | kQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) {
      return SignedZero(sign);
    }
    const int shift = std::countl_zero(fraction);
    return Pack(sign, kBias - 1011 - shift, fraction << shift);
  }
  return Pack(sign, exponent - 1023 + kBias, Extended::kIntegerBit | (fraction << 11));
}

Extended FromDouble(double value) {
  return FromDoubleBits(BitsOf(value));
}

Extended FromUnsigned(std::uint64_t value) {
  if (value == 0) {
    return kPositiveZero;
  }
  const int shift = std::countl_zero(value);
  return Pack(false, kBias + 63 - shift, value << shift);
}

Extended FromInteger(std::int64_t value) {
  const auto magnitude = value < 0 ? u64{0} - static_cast<u64>(value) : static_cast<u64>(value);
  const Extended unsignedValue = FromUnsigned(magnitude);
  return value < 0 ? Negate(unsignedValue) : unsignedValue;
}

// ---------------------------------------------------------------------------
// The four operations.

Rounded Add(Extended left, Extended right) {
  return AddSigned(left, right, false);
}

Rounded Subtract(Extended left, Extended right) {
  return AddSigned(left, right, true);
}

namespace {

// The product of two finite non-zero values whose biased exponents add up to
// exponentSum, unbounded (below 1 for subnormal operands).
Rounded MultiplySignificands(bool sign, int exponentSum, u64 left, u64 right) {
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  U128 product = wide::MultiplyWide(left, right);
  int exponent = exponentSum - kBias + 1;
  if ((product.high & Extended::kIntegerBit) == 0) {
    product = wide::ShiftLeft(product, 1);
    --exponent;
  }
  return RoundAndPack(sign, exponent, product.high, product.low);
}

Rounded MultiplyNumbers(const Unpacked& a, const Unpacked& b) {
  const bool sign = a.sign != b.sign;
  if (a.kind == Kind::Infinity || b.kind == Kind::Infinity) {
    if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
      return InvalidResult();
    }
    return {SignedInfinity(sign)};
  }
  if (a.kind == Kind::Zero || b.kind == Kind::Zero) {
    return {SignedZero(sign)};
  }
  return MultiplySignificands(sign, a.exponent + b.exponent, a.significand, b.significand);
}

// A finite number whose integer bit is set, with an exponent that is neither
// 0 nor the top one: an operand that needs no unpacking.
bool IsNormal(Extended value) {
  return static_cast<unsigned>(value.BiasedExponent()) - 1U < kMaxExponent - 1U &&
         (value.significand & Extended::kIntegerBit) != 0;
}

}  // namespace

Rounded Multiply(Extended left, Extended right) {
  if (IsNormal(left) && IsNormal(right)) {
    return MultiplySignificands(left.SignBit() != right.SignBit(),
                                left.BiasedExponent() + right.BiasedExponent(), left.significand,
                                right.significand);
  }
  const Operands operands = UnpackOperands(left, right);
  return operands.settled ? operands.result : MultiplyNumbers(operands.a, operands.b);
}

namespace {

Rounded DivideNumbers(const Unpacked& a, const Unpacked& b) {
  const bool sign = a.sign != b.sign;
  if (a.kind == Kind::Infinity) {
    // An infinite dividend is exact: infinity divided by zero is no fault.
    return b.kind == Kind::Infinity ? InvalidResult() : Rounded{SignedInfinity(sign)};
  }
  if (b.kind == Kind::Infinity) {
    return {SignedZero(sign)};
  }
  if (b.kind == Kind::Zero) {
    return a.kind == Kind::Zero ? InvalidResult() : Rounded{SignedInfinity(sign), Fault::DivisionByZero};
  }
  if (a.kind == Kind::Zero) {
    return {SignedZero(sign)};
  }
  // The dividend is placed so that the quotient lies in [2^63, 2^64).
  int exponent = a.exponent - b.exponent + kBias;
  wide::Division division;
  if (a.significand < b.significand) {
    division = wide::DivideWide(a.significand, 0, b.significand);
    --exponent;
  } else {
    division = wide::DivideWide(a.significand >> 1, a.significand << 63, b.significand);
  }
  const u64 quotient = division.quotient;
  const u64 remainder = division.remainder;
  // Only the comparison of the remainder with half the divisor matters for
  // the rounding, also after a shift into the subnormal range.
  u64 extra = 0;
  if (remainder != 0) {
    const u64 otherPart = b.significand - remainder;
    extra = remainder > otherPart ? 0xC000000000000000U : remainder == otherPart ? 0x8000000000000000U : 1U;
  }
  return RoundAndPack(sign, exponent, quotient, extra);
}

}  // namespace

Rounded Divide(Extended dividend, Extended divisor) {
  const Operands operands = UnpackOperands(dividend, divisor);
  return operands.settled ? operands.result : DivideNumbers(operands.a, operands.b);
}

// ---------------------------------------------------------------------------
// Narrowing to double.

namespace {

constexpr u64 kDoubleSignBit = u64{1} << 63;
constexpr u64 kDoubleExponentMask = u64{0x7FF} << 52;
constexpr u64 kDoubleQuietBit = u64{1} << 51;
constexpr u64 kDoubleFractionMask = (u64{1} << 52) - 1;

// The double of a value that is no finite number, or zero.
NarrowedDouble NarrowSpecial(Extended value, const Unpacked& unpacked) {
  const u64 sign = unpacked.sign ? kDoubleSignBit : 0;
  switch (unpacked.kind) {
    case Kind::Unsupported:
      return {kDoubleSignBit | kDoubleExponentMask | kDoubleQuietBit, Fault::InvalidOperation};
    case Kind::QuietNaN:
    case Kind::SignallingNaN:
      return {
          sign | kDoubleExponentMask | kDoubleQuietBit | ((value.significand >> 11) & kDoubleFractionMask),
          unpacked.kind == Kind::SignallingNaN ? Fault::InvalidOperation : Fault::None};
    case Kind::Infinity: return {sign | kDoubleExponentMask};
    case Kind::Zero:
    case Kind::Finite: break;
  }
  return {sign};
}

// The significand without its `dropped` lowest bits (1 to 64), rounded to
// nearest with ties to even.
u64 DropRounded(u64 significand, int dropped) {
  u64 kept = 0;
  u64 rest = significand;
  u64 half = u64{1} << 63;
  if (dropped < 64) {
    kept = significand >> dropped;
    rest = significand & ((u64{1} << dropped) - 1);
    half = u64{1} << (dropped - 1);
  }
  if (internal::RoundsUp(kept, rest, half)) {
    ++kept;
  }
  return kept;
}

NarrowedDouble NarrowFinite(const Unpacked& unpacked) {
  const u64 sign = unpacked.sign ? kDoubleSignBit : 0;
  int exponent = unpacked.exponent - kBias + 1023;
  // Bits of the 64-bit significand that fall below the last place of the double.
  const int dropped = exponent >= 1 ? 11 : 11 + 1 - exponent;
  if (dropped >= 65) {
    return {sign};  // below half the smallest subnormal
  }
  u64 kept = DropRounded(unpacked.significand, dropped);
  if (exponent < 1) {
    // A carry into bit 52 lands in the exponent field: the smallest normal.
    return {sign | kept};
  }
  if (kept == (u64{1} << 53)) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent >= 0x7FF) {
    return {sign | kDoubleExponentMask, Fault::Overflow};
  }
  return {sign | (static_cast<u64>(exponent) << 52) | (kept & kDoubleFractionMask)};
}

}  // namespace

NarrowedDouble ToDouble(Extended value) {
  const Unpacked unpacked = Unpack(value);
  return unpacked.kind == Kind::Finite ? NarrowFinite(unpacked) : NarrowSpecial(value, unpacked);
}

double ToDoubleValue(NarrowedDouble narrowed) {
  return DoubleFromBits(narrowed.bits);
}

// ---------------------------------------------------------------------------
// Integral values.

Rounded RoundToIntegral(Extended value) {
  const Unpacked unpacked = Unpack(value);
  if (IsNaNOrUnsupported(unpacked)) {
    return PropagateNaN(value, unpacked);
  }
  if (unpacked.kind != Kind::Finite) {
    return {value};
  }
  const int power = unpacked.exponent - kBias;
  if (power >= 63) {
    return {value};  // no fraction bits left
  }
  if (power < -1) {
    return {SignedZero(unpacked.sign)};  // below one half
  }
  // power is -1 .. 62, so 1 .. 64 bits are fraction.
  const u64 integral = DropRounded(unpacked.significand, 63 - power);
  if (integral == 0) {
    return {SignedZero(unpacked.sign)};
  }
  const Extended magnitude = FromUnsigned(integral);
  return {unpacked.sign ? Negate(magnitude) : magnitude};
}

std::uint64_t IntegralToUnsigned(Extended integral) {
  const Unpacked unpacked = Unpack(integral);
  if (unpacked.kind != Kind::Finite) {
    return 0;
  }
  const int power = unpacked.exponent - kBias;
  if (power < 0 || power > 63) {
    return 0;
  }
  return unpacked.significand >> (63 - power);
}

std::uint64_t RoundedProductToUnsigned(Extended value, std::uint64_t factor) {
  // value = significand * 2^(power - 63); the exact product is
  // (high:low) * 2^(power - 63).
  const int power = value.BiasedExponent() - kBias;
  const wide::U128 product = wide::MultiplyWide(value.significand, factor);
  // Multiply: the product to 64 significant bits, m * 2^dropped.
  u64 kept = product.low;
  int dropped = 0;
  if (product.high != 0) {
    dropped = 64 - std::countl_zero(product.high);
    u64 rest = product.low;
    u64 half = u64{1} << 63;
    if (dropped < 64) {
      kept = (product.high << (64 - dropped)) | (product.low >> dropped);
      rest = product.low & ((u64{1} << dropped) - 1);
      half = u64{1} << (dropped - 1);
    } else {
      kept = product.high;
    }
    if (internal::RoundsUp(kept, rest, half)) {
      ++kept;
      if (kept == 0) {  // carried out of 64 bits: 2^64 is 2^63 * 2
        kept = u64{1} << 63;
        ++dropped;
      }
    }
  }
  // RoundToIntegral: the value is kept * 2^(dropped + power - 63).
  const int fractionBits = 63 - dropped - power;
  if (fractionBits <= 0) {
    return kept << -fractionBits;
  }
  return DropRounded(kept, fractionBits);
}

int BinaryExponent(Extended value) {
  return Unpack(value).exponent - kBias;
}

// ---------------------------------------------------------------------------
// Comparison.

Ordering Compare(Extended left, Extended right) {
  const Unpacked a = Unpack(left);
  const Unpacked b = Unpack(right);
  if (IsNaNOrUnsupported(a) || IsNaNOrUnsupported(b)) {
    return Ordering::Unordered;
  }
  if (a.kind == Kind::Zero && b.kind == Kind::Zero) {
    return Ordering::Equal;
  }
  // Magnitudes order by (exponent, significand) once zero sits below all.
  const auto exponentOf = [](const Unpacked& value) {
    return value.kind == Kind::Zero ? INT_MIN : value.exponent;
  };
  if (a.sign != b.sign) {
    return a.sign ? Ordering::Less : Ordering::Greater;
  }
  const int aExponent = exponentOf(a);
  const int bExponent = exponentOf(b);
  Ordering magnitude = Ordering::Equal;
  if (aExponent != bExponent) {
    magnitude = aExponent < bExponent ? Ordering::Less : Ordering::Greater;
  } else if (a.significand != b.significand) {
    magnitude = a.significand < b.significand ? Ordering::Less : Ordering::Greater;
  }
  if (!a.sign || magnitude == Ordering::Equal) {
    return magnitude;
  }
  return magnitude == Ordering::Less ? Ordering::Greater : Ordering::Less;
}

}  // namespace prosta::numeric
