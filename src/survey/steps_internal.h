// The steps of one computation in the software extended format, shared by
// the files of src/survey. The first fault is kept and every later step
// gives zero without computing, so a formula reads as written and still
// stops where the dialogue's failure would.
#pragma once

#include <cstdint>

#include "numeric/extended.h"
#include "numeric/sqrt.h"

namespace prosta::survey::internal {

class Steps {
 public:
  [[nodiscard]] numeric::Fault FirstFault() const { return fault_; }

  static numeric::Extended Load(double value) { return numeric::FromDouble(value); }
  static numeric::Extended Whole(std::int64_t value) { return numeric::FromInteger(value); }

  numeric::Extended Add(numeric::Extended left, numeric::Extended right) {
    return Take(numeric::Add(left, right));
  }
  numeric::Extended Subtract(numeric::Extended left, numeric::Extended right) {
    return Take(numeric::Subtract(left, right));
  }
  numeric::Extended Multiply(numeric::Extended left, numeric::Extended right) {
    return Take(numeric::Multiply(left, right));
  }
  numeric::Extended Divide(numeric::Extended dividend, numeric::Extended divisor) {
    return Take(numeric::Divide(dividend, divisor));
  }
  numeric::Extended SquareRoot(numeric::Extended value) { return Take(numeric::SquareRoot(value)); }

  // Rounds to double as a store does; a value beyond the double range fails here.
  double Store(numeric::Extended value) {
    if (fault_ != numeric::Fault::None) return 0;
    const numeric::NarrowedDouble narrowed = numeric::ToDouble(value);
    if (narrowed.fault != numeric::Fault::None) {
      fault_ = narrowed.fault;
      return 0;
    }
    return numeric::ToDoubleValue(narrowed);
  }

 private:
  numeric::Extended Take(numeric::Rounded result) {
    if (fault_ != numeric::Fault::None) return numeric::kPositiveZero;
    if (result.fault != numeric::Fault::None) {
      fault_ = result.fault;
      return numeric::kPositiveZero;
    }
    return result.value;
  }

  numeric::Fault fault_ = numeric::Fault::None;
};

// store(to - from), kept as a double.
inline double Difference(Steps& steps, double to, double from) {
  return steps.Store(steps.Subtract(Steps::Load(to), Steps::Load(from)));
}

// store(sqrt(DeltaX^2 + DeltaY^2)), the sum of squares kept extended: the
// length of a line and the distance of a control measure alike.
inline double LengthFromDeltas(Steps& steps, double DeltaX, double DeltaY) {
  const numeric::Extended dx = Steps::Load(DeltaX);
  const numeric::Extended dy = Steps::Load(DeltaY);
  return steps.Store(steps.SquareRoot(steps.Add(steps.Multiply(dx, dx), steps.Multiply(dy, dy))));
}

// |value| in whole millimetres, halves rounded up, as the form and the
// messages write it to three decimals. A double times 1000 needs at most 63
// bits, so the product is exact in the extended format and so is its
// distance to the nearest integer.
inline numeric::Extended Millimetres(Steps& steps, double value) {
  const numeric::Extended scaled =
      steps.Multiply(numeric::Abs(Steps::Load(value)), numeric::FromUnsigned(1000));
  const numeric::Rounded nearest = numeric::RoundToIntegral(scaled);  // ties to even
  const numeric::Extended rest = steps.Subtract(scaled, nearest.value);
  constexpr numeric::Extended kHalf{0x3FFE, numeric::Extended::kIntegerBit};
  if (numeric::Compare(rest, kHalf) == numeric::Ordering::Equal) {
    return steps.Add(nearest.value, numeric::FromUnsigned(1));
  }
  return nearest.value;
}

}  // namespace prosta::survey::internal
