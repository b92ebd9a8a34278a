// Unsigned 128-bit helpers of the extended arithmetic. The portable road
// keeps the 32-bit targets exact; the compiler's 128-bit type, and on x86-64
// the divide instruction, are only faster roads to the same results. Every
// road that the compiler offers is built, so that a test can hold them against
// each other; defining PROSTA_PORTABLE_WIDE_ARITHMETIC (the CMake option of
// that name) makes the arithmetic take the portable one.
#pragma once

#include <cstdint>

namespace prosta::numeric::wide {

using u64 = std::uint64_t;

struct U128 {
  u64 high = 0;
  u64 low = 0;

  friend constexpr bool operator==(const U128&, const U128&) = default;
};

// A quotient that fits in 64 bits and its remainder.
struct Division {
  u64 quotient = 0;
  u64 remainder = 0;

  friend constexpr bool operator==(const Division&, const Division&) = default;
};

namespace portable {

inline constexpr u64 kLow32 = 0xFFFFFFFFU;

inline U128 MultiplyWide(u64 left, u64 right) {
  const u64 leftLow = left & kLow32;
  const u64 leftHigh = left >> 32;
  const u64 rightLow = right & kLow32;
  const u64 rightHigh = right >> 32;
  const u64 lowLow = leftLow * rightLow;
  const u64 lowHigh = leftLow * rightHigh;
  const u64 highLow = leftHigh * rightLow;
  const u64 highHigh = leftHigh * rightHigh;
  const u64 middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kLow32)};
}

// Long division in 32-bit digits; each estimated digit is at most two too
// large because the divisor is normalised.
inline Division DivideWide(u64 high, u64 low, u64 divisor) {
  const u64 divisorHigh = divisor >> 32;
  const u64 divisorLow = divisor & kLow32;
  const u64 digits[2] = {low >> 32, low & kLow32};
  u64 partial = high;
  u64 quotient = 0;
  for (const u64 digit : digits) {
    u64 estimate = partial / divisorHigh;
    u64 rest = partial - estimate * divisorHigh;
    while (estimate > kLow32 || estimate * divisorLow > ((rest << 32) | digit)) {
      --estimate;
      rest += divisorHigh;
      if (rest > kLow32) {
        break;
      }
    }
    // Wraps modulo 2^64, but the true value is below the divisor.
    partial = ((partial << 32) | digit) - estimate * divisor;
    quotient = (quotient << 32) | estimate;
  }
  return {quotient, partial};
}

}  // namespace portable

#if defined(__SIZEOF_INT128__)
#define PROSTA_HAVE_NATIVE_WIDE 1
namespace native {

__extension__ using NativeU128 = unsigned __int128;

inline U128 MultiplyWide(u64 left, u64 right) {
  const NativeU128 product = static_cast<NativeU128>(left) * right;
  return {static_cast<u64>(product >> 64), static_cast<u64>(product)};
}

inline Division DivideWide(u64 high, u64 low, u64 divisor) {
  const NativeU128 dividend = (static_cast<NativeU128>(high) << 64) | low;
  const auto quotient = static_cast<u64>(dividend / divisor);
  return {quotient, static_cast<u64>(dividend - static_cast<NativeU128>(quotient) * divisor)};
}

}  // namespace native
#endif

#if defined(__x86_64__)
#define PROSTA_HAVE_DIVIDE_INSTRUCTION 1
namespace instruction {

// The compiler's 128-bit division is a library call that cannot know the
// quotient fits in 64 bits; the instruction can be told.
inline Division DivideWide(u64 high, u64 low, u64 divisor) {
  Division result;
  __asm__("divq %[divisor]"
          : "=a"(result.quotient), "=d"(result.remainder)
          : [divisor] "rm"(divisor), "a"(low), "d"(high));
  return result;
}

}  // namespace instruction
#endif

inline U128 MultiplyWide(u64 left, u64 right) {
#if defined(PROSTA_HAVE_NATIVE_WIDE) && !defined(PROSTA_PORTABLE_WIDE_ARITHMETIC)
  return native::MultiplyWide(left, right);
#else
  return portable::MultiplyWide(left, right);
#endif
}

// (high:low) / divisor for a divisor with its top bit set and high < divisor,
// so the quotient fits in 64 bits.
inline Division DivideWide(u64 high, u64 low, u64 divisor) {
#if defined(PROSTA_HAVE_DIVIDE_INSTRUCTION) && !defined(PROSTA_PORTABLE_WIDE_ARITHMETIC)
  return instruction::DivideWide(high, low, divisor);
#elif defined(PROSTA_HAVE_NATIVE_WIDE) && !defined(PROSTA_PORTABLE_WIDE_ARITHMETIC)
  return native::DivideWide(high, low, divisor);
#else
  return portable::DivideWide(high, low, divisor);
#endif
}

// Shifts (high:low) right by count, folding every bit shifted out into the
// lowest bit so that the rounding still sees a non-zero remainder.
inline U128 ShiftRightJam(U128 value, int count) {
  if (count <= 0) {
    return value;
  }
  if (count < 64) {
    const bool lost = (value.low << (64 - count)) != 0;
    return {value.high >> count, (value.high << (64 - count)) | (value.low >> count) | (lost ? 1U : 0U)};
  }
  if (count == 64) {
    return {0, value.high | (value.low != 0 ? 1U : 0U)};
  }
  if (count < 128) {
    const bool lost = (value.high << (128 - count)) != 0 || value.low != 0;
    return {0, (value.high >> (count - 64)) | (lost ? 1U : 0U)};
  }
  return {0, (value.high | value.low) != 0 ? 1U : 0U};
}

inline U128 ShiftLeft(U128 value, int count) {
  if (count == 0) {
    return value;
  }
  if (count < 64) {
    return {(value.high << count) | (value.low >> (64 - count)), value.low << count};
  }
  if (count < 128) {
    return {value.low << (count - 64), 0};
  }
  return {0, 0};
}

}  // namespace prosta::numeric::wide
