// The text of a real for WriteFixed. The value is brought to 1 <= S < 16 by
// powers of ten and turned into 19 decimal digits; everything after those is
// written as zeros, and rounding looks at one digit only. All arithmetic is in
// the software extended format, so the digits do not depend on the host.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/number_text.h"
#include "numeric/extended.h"

namespace prosta::console {

namespace {

using numeric::Extended;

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

// The scaling loop and the digit string, for a finite magnitude.
Decimal Decompose(Extended magnitude) {
  Decimal result;
  Extended scaled = magnitude;
  if (numeric::Compare(magnitude, numeric::FromUnsigned(10)) != numeric::Ordering::Less) {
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
  const Extended product = numeric::Multiply(scaled, numeric::FromUnsigned(kTenTo17)).value;
  result.whole = numeric::IntegralToUnsigned(numeric::RoundToIntegral(product).value);
  return result;
}

// N as D0 ... D18, most significant first.
void SpellDigits(std::uint64_t whole, char (&digits)[kDigitArea]) {
  std::fill_n(digits, kDigitArea, '0');
  for (int i = kDigitCount - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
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

class TextBuilder {
 public:
  explicit TextBuilder(char (&out)[kFixedTextCapacity]) : out_(out) {}
  void Put(char c) { out_[length_++] = c; }
  void Put(const char* text, std::size_t count) {
    std::copy_n(text, count, out_ + length_);
    length_ += count;
  }
  [[nodiscard]] std::size_t Length() const { return length_; }

 private:
  char (&out_)[kFixedTextCapacity];
  std::size_t length_ = 0;
};

void BuildFixed(bool negative, const Decimal& decimal, int decimals, TextBuilder& text) {
  char digits[kDigitArea];
  SpellDigits(decimal.whole, digits);
  const int last = decimal.exponent + 1 + decimals;
  if (last < kDigitCount - 1 && digits[last + 1] >= '5') {
    // N <= 1.6 * 10^18: when D0 is 1, D1 is at most 6 and stops the carry.
    static_cast<void>(IncrementAt(digits, last));
  }
  if (negative) text.Put('-');
  const int integerStart = digits[0] == '0' ? 1 : 0;
  const int integerEnd = decimal.exponent + 2;  // one past D(E+1)
  text.Put(digits + integerStart, static_cast<std::size_t>(integerEnd - integerStart));
  if (decimals > 0) {
    text.Put('.');
    text.Put(digits + integerEnd, static_cast<std::size_t>(decimals));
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
  text.Put(negative ? '-' : ' ');
  text.Put(g[0]);
  text.Put('.');
  text.Put(g + 1, static_cast<std::size_t>(significant - 1));
  text.Put('E');
  text.Put('+');
  char exponentDigits[4];
  for (int i = 3; i >= 0; --i) {
    exponentDigits[i] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  }
  text.Put(exponentDigits, 4);
}

}  // namespace

std::size_t FormatFixed(Extended value, std::int32_t width, std::int32_t decimals,
                        char (&out)[kFixedTextCapacity]) {
  // Blanks beyond 255 are the stream's, and the exponent form needs no more.
  const int limitedWidth = std::clamp(width, 0, static_cast<std::int32_t>(kFixedTextCapacity));
  char body[kFixedTextCapacity];
  TextBuilder text(body);
  // An unnormal (integer bit clear above the smallest exponent) is no number
  // to the extended unit, which makes NaNs of such operands.
  const bool unnormal = value.IsFinite() && value.BiasedExponent() != 0 &&
                        (value.significand & numeric::Extended::kIntegerBit) == 0;
  if (value.IsNaN() || unnormal) {
    text.Put("Nan", 3);
  } else if (value.IsInfinite()) {
    text.Put(value.SignBit() ? "-Inf" : "+Inf", 4);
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

}  // namespace prosta::console
