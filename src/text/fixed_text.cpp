// The text of a real for WriteFixed. The value is brought to 1 <= S < 16 by
// powers of ten and turned into 19 decimal digits; everything after those is
// written as zeros, and rounding looks at one digit only. All arithmetic is in
// the software extended format, so the digits do not depend on the host.
//
// Most values the programs write need no digit beyond D18: coordinates and
// lengths with a few decimals. They take a short path that spells the 19
// digits by pairs straight into the caller's buffer; the general path spells
// and pads the whole digit area and is kept for everything else.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "numeric/extended.h"
#include "numeric/scale.h"
#include "text/fixed_text_internal.h"
#include "text/number_text.h"
#include "text/text_builder.h"

namespace prosta::text {

namespace {

using numeric::Extended;
using text::TextBuilder;

constexpr int kDigitCount = 19;
// Powers of ten from 10^36 up are written in the exponent form.
constexpr int kLargestFixedExponent = 35;
constexpr std::uint64_t kTenTo17 = 100000000000000000ULL;
constexpr std::uint64_t kTenTo18 = 1000000000000000000ULL;
// Digits of the fixed form are looked up beyond D18 up to the last decimal:
// 37 integer digits and 216 decimals at most.
constexpr int kDigitArea = 2 + kLargestFixedExponent + kMaxDecimals + 2;
constexpr int kMinExponentDigits = 2;
constexpr int kMaxExponentDigits = 18;
// Sign, point, "E+" and four exponent digits around the significant digits.
constexpr int kExponentFormExtra = 8;

struct Decimal {
  int exponent = 0;         // E: the value is about S * 10^E
  std::uint64_t whole = 0;  // N: S * 10^17 rounded to an integer
};

constexpr Extended kTen{Extended::kExponentBias + 3, 0xA000000000000000};
constexpr Extended kOne{Extended::kExponentBias, Extended::kIntegerBit};

// a >= b for non-negative finite encodings, which order as (exponent, significand).
constexpr bool AtLeast(Extended a, Extended b) {
  return a.signAndExponent != b.signAndExponent ? a.signAndExponent > b.signAndExponent
                                                : a.significand >= b.significand;
}

// The scaling loop and the digit string, for a finite magnitude.
Decimal Decompose(Extended magnitude) {
  Decimal result;
  Extended scaled = magnitude;
  if (AtLeast(magnitude, kTen)) {
    while (true) {
      const int binary = numeric::BinaryExponent(scaled);
      // floor(binary * log10(2)) with log10(2) as 19728 / 2^16; >> on a
      // negative int keeps the sign, which C++20 guarantees.
      const int k = (binary * 19728) >> 16;
      if (k == 0) break;
      result.exponent += k;
      scaled = numeric::ScaleByPowerOfTen(scaled, -k).value;
    }
  }
  if (AtLeast(scaled, kOne)) {
    // Below 16 here, so the product stays below 2^64.
    result.whole = numeric::RoundedProductToUnsigned(scaled, kTenTo17);
  } else {
    const Extended product = numeric::Multiply(scaled, numeric::FromUnsigned(kTenTo17)).value;
    result.whole = numeric::IntegralToUnsigned(numeric::RoundToIntegral(product).value);
  }
  return result;
}

// N as D0 ... D18, most significant first, then zeros.
void SpellDigits(std::uint64_t whole, char (&digits)[kDigitArea]) {
  text::TextBuilder spelled(digits);
  spelled.AppendUnsigned(whole, kDigitCount);
  std::fill(digits + kDigitCount, digits + kDigitArea, '0');
}

// Adds one in the last place of digits[0..last]; returns true when the carry
// runs out of digits[0].
bool IncrementAt(char* digits, int last) {
  for (int i = last; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

void BuildFixed(bool negative, const Decimal& decimal, int decimals, TextBuilder& text) {
  char digits[kDigitArea];
  SpellDigits(decimal.whole, digits);
  const int last = decimal.exponent + 1 + decimals;
  if (last < kDigitCount - 1 && digits[last + 1] >= '5') {
    // N <= 1.6 * 10^18: when D0 is 1, D1 is at most 6 and stops the carry.
    static_cast<void>(IncrementAt(digits, last));
  }
  if (negative) text.AppendChar('-');
  const int integerStart = digits[0] == '0' ? 1 : 0;
  const int integerEnd = decimal.exponent + 2;  // one past D(E+1)
  text.Append({digits + integerStart, static_cast<std::size_t>(integerEnd - integerStart)});
  if (decimals > 0) {
    text.AppendChar('.');
    text.Append({digits + integerEnd, static_cast<std::size_t>(decimals)});
  }
}

void BuildExponent(bool negative, const Decimal& decimal, int width, TextBuilder& text) {
  const int significant = std::clamp(width - kExponentFormExtra, kMinExponentDigits, kMaxExponentDigits);
  int exponent = decimal.exponent;
  // G: N without leading zeros, then zeros. S >= 1 makes N at least 10^17.
  char digits[kDigitArea];
  SpellDigits(decimal.whole, digits);
  char* g = digits + 1;
  if (decimal.whole >= kTenTo18) {
    g = digits;
    ++exponent;
  }
  if (g[significant] >= '5' && IncrementAt(g, significant - 1)) {
    g[0] = '1';
    ++exponent;
  }
  text.AppendChar(negative ? '-' : ' ');
  text.AppendChar(g[0]);
  text.AppendChar('.');
  text.Append({g + 1, static_cast<std::size_t>(significant - 1)});
  text.Append("E+");
  text.AppendUnsigned(static_cast<std::uint64_t>(exponent), 4);
}

// "00" to "99", for spelling two digits a step.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr std::array<std::uint64_t, kDigitCount> kPowersOfTen = [] {
  std::array<std::uint64_t, kDigitCount> powers{};
  std::uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// Writes the last `count` decimal digits of value so that they end at `end`;
// returns where they begin.
char* SpellBackwards(std::uint64_t value, int count, char* end) {
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<std::size_t>(value % 100);
    value /= 100;
    *--end = kDigitPairs[2 * pair + 1];
    *--end = kDigitPairs[2 * pair];
  }
  if (count == 1) *--end = static_cast<char>('0' + value % 10);
  return end;
}

// The fixed form when the rounding digit D(last + 1) is among the 19 of N, so
// that nothing beyond them is read: D0 ... D(last) as an integer, one added
// when the next digit is 5 or more, then split at the point. Same digits as
// BuildFixed; the integer part keeps D0 only when it is not zero.
std::size_t ShortFixed(bool negative, const Decimal& decimal, int decimals, int field,
                       char (&out)[kFixedTextCapacity]) {
  const int last = decimal.exponent + 1 + decimals;
  const std::uint64_t dropped = kPowersOfTen[static_cast<std::size_t>(kDigitCount - 1 - last)];
  std::uint64_t kept = decimal.whole / dropped;
  if (decimal.whole % dropped / (dropped / 10) >= 5) ++kept;
  const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(decimals)];
  const std::uint64_t integer = kept / unit;
  const int integerDigits =
      decimal.exponent + (integer >= kPowersOfTen[static_cast<std::size_t>(decimal.exponent) + 1] ? 2 : 1);
  char text[kDigitCount + 3];
  char* const end = text + sizeof text;
  char* first = end;
  if (decimals > 0) {
    first = SpellBackwards(kept % unit, decimals, first);
    *--first = '.';
  }
  first = SpellBackwards(integer, integerDigits, first);
  if (negative) *--first = '-';
  const auto length = static_cast<int>(end - first);
  const int blanks = field > length ? field - length : 0;
  std::copy(first, end, std::fill_n(out, blanks, ' '));
  return static_cast<std::size_t>(blanks) + static_cast<std::size_t>(length);
}

bool IsUnnormal(Extended value) {
  // An unnormal (integer bit clear above the smallest exponent) is no number
  // to the extended unit, which makes NaNs of such operands.
  return value.IsFinite() && value.BiasedExponent() != 0 &&
         (value.significand & numeric::Extended::kIntegerBit) == 0;
}

}  // namespace

std::size_t FormatFixed(Extended value, std::int32_t width, std::int32_t decimals,
                        char (&out)[kFixedTextCapacity]) {
  if (value.IsFinite() && !IsUnnormal(value)) {
    const Decimal decimal = Decompose(numeric::Abs(value));
    const int limitedDecimals = std::clamp(decimals, 0, kMaxDecimals);
    // The rounding digit D(E + 2 + decimals) must be D18 at most.
    if (decimal.exponent + limitedDecimals + 2 < kDigitCount) {
      const int field = std::clamp(width, 0, static_cast<std::int32_t>(kFixedTextCapacity));
      return ShortFixed(value.SignBit(), decimal, limitedDecimals, field, out);
    }
  }
  return FormatFixedGeneral(value, width, decimals, out);
}

std::size_t FormatFixedGeneral(Extended value, std::int32_t width, std::int32_t decimals,
                               char (&out)[kFixedTextCapacity]) {
  // Blanks beyond 255 are the stream's, and the exponent form needs no more.
  const int limitedWidth = std::clamp(width, 0, static_cast<std::int32_t>(kFixedTextCapacity));
  char body[kFixedTextCapacity + 1];  // and the builder's terminating zero
  TextBuilder text(body);
  if (value.IsNaN() || IsUnnormal(value)) {
    text.Append("Nan");
  } else if (value.IsInfinite()) {
    text.Append(value.SignBit() ? "-Inf" : "+Inf");
  } else {
    const Decimal decimal = Decompose(numeric::Abs(value));
    if (decimal.exponent > kLargestFixedExponent) {
      BuildExponent(value.SignBit(), decimal, limitedWidth, text);
    } else {
      BuildFixed(value.SignBit(), decimal, std::clamp(decimals, 0, kMaxDecimals), text);
    }
  }
  const std::size_t length = text.Length();
  const auto field = static_cast<std::size_t>(limitedWidth);
  const std::size_t blanks = field > length ? field - length : 0;
  std::fill_n(out, blanks, ' ');
  std::copy_n(body, length, out + blanks);
  return blanks + length;
}

}  // namespace prosta::text
