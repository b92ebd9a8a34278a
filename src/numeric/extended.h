// The 80-bit extended format, computed in software so that every platform and
// compiler gives the same bits. Every operation rounds to a 64-bit significand,
// to nearest with ties to even, and reports the three faults that the program
// treats as failures; underflow and inexact results are never faults.
#pragma once

#include <cstdint>

namespace prosta::numeric {

// The x87 layout: sign, 15-bit biased exponent, 64-bit significand whose top
// bit is the explicit integer bit. Equality is equality of the bit pattern.
struct Extended {
  std::uint16_t signAndExponent = 0;  // bit 15 the sign, bits 0-14 the biased exponent
  std::uint64_t significand = 0;      // bit 63 the integer bit

  static constexpr int kExponentBias = 16383;
  static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  [[nodiscard]] constexpr bool SignBit() const { return (signAndExponent & 0x8000U) != 0; }
  [[nodiscard]] constexpr int BiasedExponent() const { return signAndExponent & 0x7FFF; }
  [[nodiscard]] constexpr bool IsZero() const { return BiasedExponent() == 0 && significand == 0; }
  [[nodiscard]] constexpr bool IsInfinite() const {
    return BiasedExponent() == kMaxBiasedExponent && significand == kIntegerBit;
  }
  // Every pattern with the top exponent that is not an infinity, pseudo-NaNs included.
  [[nodiscard]] constexpr bool IsNaN() const {
    return BiasedExponent() == kMaxBiasedExponent && significand != kIntegerBit;
  }
  [[nodiscard]] constexpr bool IsFinite() const { return BiasedExponent() != kMaxBiasedExponent; }

  friend constexpr bool operator==(const Extended&, const Extended&) = default;
};

inline constexpr Extended kPositiveZero{0x0000, 0};
inline constexpr Extended kNegativeZero{0x8000, 0};
inline constexpr Extended kPositiveInfinity{0x7FFF, Extended::kIntegerBit};
inline constexpr Extended kNegativeInfinity{0xFFFF, Extended::kIntegerBit};
// What an invalid operation delivers when its fault is masked: negative, quiet, no payload.
inline constexpr Extended kDefaultNaN{0xFFFF, 0xC000000000000000};

enum class Fault : std::uint8_t {
  None,
  InvalidOperation,  // 0/0, inf/inf, 0*inf, inf-inf, a signalling or unsupported operand
  DivisionByZero,    // a finite non-zero number divided by zero
  Overflow,          // the rounded result exceeds the destination's largest finite value
};

// A rounded result and the fault that its operation met. On a fault the value
// is what the hardware delivers with that fault masked (a NaN or an infinity),
// so the result stays comparable with the hardware bit for bit.
struct Rounded {
  Extended value;
  Fault fault = Fault::None;
};

struct NarrowedDouble {
  std::uint64_t bits = 0;  // IEEE 754 binary64 layout
  Fault fault = Fault::None;
};

enum class Ordering : std::uint8_t { Less, Equal, Greater, Unordered };

// Exact conversions. A signalling NaN double becomes the quiet NaN with its payload.
[[nodiscard]] Extended FromDoubleBits(std::uint64_t bits);
[[nodiscard]] Extended FromDouble(double value);
[[nodiscard]] Extended FromInteger(std::int64_t value);
[[nodiscard]] Extended FromUnsigned(std::uint64_t value);

[[nodiscard]] Rounded Add(Extended left, Extended right);
[[nodiscard]] Rounded Subtract(Extended left, Extended right);
[[nodiscard]] Rounded Multiply(Extended left, Extended right);
[[nodiscard]] Rounded Divide(Extended dividend, Extended divisor);

// Narrowing to 53 bits, to nearest with ties to even: subnormal results are kept,
// a finite value beyond the double range is an overflow fault, an infinity stays one.
[[nodiscard]] NarrowedDouble ToDouble(Extended value);
[[nodiscard]] double ToDoubleValue(NarrowedDouble narrowed);

// Rounds to an integral value, to nearest with ties to even.
[[nodiscard]] Rounded RoundToIntegral(Extended value);
// An integral value from 0 to 2^64 - 1 as an integer; the caller guarantees the range.
[[nodiscard]] std::uint64_t IntegralToUnsigned(Extended integral);

// IntegralToUnsigned(RoundToIntegral(Multiply(value, FromUnsigned(factor)))),
// both roundings taken at once, for a normal value of at least 1 and a factor
// of at least 1 whose product is below 2^64 (the caller guarantees both).
[[nodiscard]] std::uint64_t RoundedProductToUnsigned(Extended value, std::uint64_t factor);

// floor(log2 |value|) for a finite non-zero value, subnormals included.
[[nodiscard]] int BinaryExponent(Extended value);

[[nodiscard]] constexpr Extended Negate(Extended value) {
  return Extended{static_cast<std::uint16_t>(value.signAndExponent ^ 0x8000U), value.significand};
}
[[nodiscard]] constexpr Extended Abs(Extended value) {
  return Extended{static_cast<std::uint16_t>(value.signAndExponent & 0x7FFFU), value.significand};
}

// Numeric comparison: -0 equals +0, a NaN is unordered with everything.
[[nodiscard]] Ordering Compare(Extended left, Extended right);

}  // namespace prosta::numeric
