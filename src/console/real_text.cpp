#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/number_text.h"
#include "numeric/extended.h"

namespace prosta::console {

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

// The text as far as it has been scanned, and the mantissa accumulated from it.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  [[nodiscard]] bool AtEnd() const { return position_ == text_.size(); }
  [[nodiscard]] char Peek() const { return text_[position_]; }
  void Skip() { ++position_; }

  [[nodiscard]] bool TakeEither(char one, char other) {
    if (AtEnd() || (Peek() != one && Peek() != other)) return false;
    Skip();
    return true;
  }
  [[nodiscard]] bool Take(char byte) { return TakeEither(byte, byte); }

  // m := m * 10, then m := m + d, for each digit in turn; returns how many
  // were taken, held at the exponent bound like the exponent itself.
  std::int32_t TakeMantissaDigits() {
    const Extended ten = numeric::FromInteger(10);
    std::int32_t taken = 0;
    while (!AtEnd() && IsDigit(Peek())) {
      const numeric::Rounded product = numeric::Multiply(mantissa_, ten);
      const numeric::Rounded sum = numeric::Add(product.value, numeric::FromInteger(DigitValue(Peek())));
      // Only a text far beyond the stream's limit can get here.
      if (product.fault == Fault::Overflow || sum.fault == Fault::Overflow) overflow_ = true;
      mantissa_ = sum.value;
      Skip();
      if (taken < kExponentBound) ++taken;
    }
    return taken;
  }

  [[nodiscard]] Extended Mantissa() const { return mantissa_; }
  [[nodiscard]] bool MantissaOverflowed() const { return overflow_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  Extended mantissa_ = numeric::kPositiveZero;
  bool overflow_ = false;
};

// The value that goes with code 106: the digits taken so far, unscaled and
// unsigned. The caller stores it as a double before it checks the code, so it
// must lie within the double range. A text of at most 64 bytes holds fewer
// than 10^64, far below that range; only a longer text, which the stream
// never takes, needs the fallback to zero.
RealConversion NoMatch(const Scanner& scanner) {
  const Extended mantissa = scanner.Mantissa();
  const bool fits = !scanner.MantissaOverflowed() && numeric::ToDouble(mantissa).fault == Fault::None;
  return RealConversion{fits ? mantissa : numeric::kPositiveZero, false, false};
}

}  // namespace

RealConversion ConvertRealText(std::string_view text) {
  Scanner scanner(text);
  bool negative = false;
  if (!scanner.AtEnd() && (scanner.Peek() == '+' || scanner.Peek() == '-')) {
    negative = scanner.Peek() == '-';
    scanner.Skip();
  }
  if (scanner.AtEnd()) return NoMatch(scanner);

  // A mantissa needs no digit: "." and "E5" are both zero.
  scanner.TakeMantissaDigits();
  std::int32_t fractionDigits = 0;
  if (scanner.Take('.')) fractionDigits = scanner.TakeMantissaDigits();

  std::int32_t exponent = 0;
  if (scanner.TakeEither('E', 'e')) {
    bool exponentNegative = false;
    if (!scanner.AtEnd() && (scanner.Peek() == '+' || scanner.Peek() == '-')) {
      exponentNegative = scanner.Peek() == '-';
      scanner.Skip();
    }
    if (scanner.AtEnd() || !IsDigit(scanner.Peek())) return NoMatch(scanner);
    while (!scanner.AtEnd() && IsDigit(scanner.Peek())) {
      if (exponent < kExponentBound) exponent = exponent * 10 + DigitValue(scanner.Peek());
      scanner.Skip();
    }
    if (exponent > kExponentBound) exponent = kExponentBound;
    if (exponentNegative) exponent = -exponent;
  }
  if (!scanner.AtEnd()) return NoMatch(scanner);

  // Both terms are held within the bound, so the difference fits easily.
  const std::int32_t scale = exponent - fractionDigits;
  const numeric::Rounded scaled = numeric::ScaleByPowerOfTen(scanner.Mantissa(), scale);
  const Extended value = negative ? numeric::Negate(scaled.value) : scaled.value;
  const bool overflow = scanner.MantissaOverflowed() || scaled.fault == Fault::Overflow;
  return RealConversion{value, true, overflow};
}

}  // namespace prosta::console
