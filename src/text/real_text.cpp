#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/scale.h"
#include "text/number_text.h"

namespace prosta::text {

namespace {

using numeric::Extended;
using numeric::Fault;

// Every exponent from 5120 + 64 up scales to +infinity, and every one from
// -5120 down to +0, whatever the fraction digits take off; holding the
// exponent at this bound gives those results for any number of exponent
// digits without overflowing the integer that holds it.
constexpr std::int32_t kExponentBound = 1'000'000;

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

int DigitValue(char byte) {
  return byte - '0';
}

// The mantissa m of the digits taken so far, built by m := m * 10, then
// m := m + d, in extended arithmetic. While m stays below 2^64 both steps are
// exact, so an integer gives the same bits far faster; the rounded steps take
// over from the first digit that could leave that range.
class Mantissa {
 public:
  // Takes the digits from `next` on; returns how many, held at the exponent
  // bound like the exponent itself, and leaves `next` on the first non-digit.
  std::int32_t TakeDigits(const char*& next, const char* end) {
    const char* const start = next;
    const char* p = next;
    while (p != end && IsDigit(*p) && exact_ && whole_ < kExactLimit) {
      whole_ = whole_ * 10 + static_cast<std::uint64_t>(DigitValue(*p));
      ++p;
    }
    for (; p != end && IsDigit(*p); ++p) TakeRounded(DigitValue(*p));
    next = p;
    const std::ptrdiff_t taken = p - start;
    return taken < kExponentBound ? static_cast<std::int32_t>(taken) : kExponentBound;
  }

  [[nodiscard]] Extended Value() const { return exact_ ? numeric::FromUnsigned(whole_) : rounded_; }
  [[nodiscard]] bool Overflowed() const { return overflow_; }

 private:
  // Below this, m * 10 + 9 still fits in 64 bits.
  static constexpr std::uint64_t kExactLimit = 1'844'674'407'370'955'161;

  void TakeRounded(int digit) {
    if (exact_) {
      rounded_ = numeric::FromUnsigned(whole_);
      exact_ = false;
    }
    const numeric::Rounded product = numeric::Multiply(rounded_, numeric::FromInteger(10));
    const numeric::Rounded sum = numeric::Add(product.value, numeric::FromInteger(digit));
    // Only a text far beyond the stream's limit can get here.
    if (product.fault == Fault::Overflow || sum.fault == Fault::Overflow) overflow_ = true;
    rounded_ = sum.value;
  }

  bool exact_ = true;
  bool overflow_ = false;
  std::uint64_t whole_ = 0;
  Extended rounded_ = numeric::kPositiveZero;
};

// The value that goes with code 106: the digits taken so far, unscaled and
// unsigned. The caller stores it as a double before it checks the code, so it
// must lie within the double range. A text of at most 64 bytes holds fewer
// than 10^64, far below that range; only a longer text, which the stream
// never takes, needs the fallback to zero.
RealConversion NoMatch(const Mantissa& mantissa) {
  const Extended value = mantissa.Value();
  const bool fits = !mantissa.Overflowed() && numeric::ToDouble(value).fault == Fault::None;
  return RealConversion{fits ? value : numeric::kPositiveZero, false, false};
}

}  // namespace

RealConversion ConvertRealText(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  Mantissa mantissa;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p == end) return NoMatch(mantissa);

  // A mantissa needs no digit: "." and "E5" are both zero.
  mantissa.TakeDigits(p, end);
  std::int32_t fractionDigits = 0;
  if (p != end && *p == '.') {
    ++p;
    fractionDigits = mantissa.TakeDigits(p, end);
  }

  std::int32_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponentNegative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exponentNegative = *p == '-';
      ++p;
    }
    if (p == end || !IsDigit(*p)) return NoMatch(mantissa);
    for (; p != end && IsDigit(*p); ++p) {
      if (exponent < kExponentBound) exponent = exponent * 10 + DigitValue(*p);
    }
    if (exponent > kExponentBound) exponent = kExponentBound;
    if (exponentNegative) exponent = -exponent;
  }
  if (p != end) return NoMatch(mantissa);

  // Both terms are held within the bound, so the difference fits easily.
  const std::int32_t scale = exponent - fractionDigits;
  const numeric::Rounded scaled = numeric::ScaleByPowerOfTen(mantissa.Value(), scale);
  const Extended value = negative ? numeric::Negate(scaled.value) : scaled.value;
  const bool overflow = mantissa.Overflowed() || scaled.fault == Fault::Overflow;
  return RealConversion{value, true, overflow};
}

}  // namespace prosta::text
