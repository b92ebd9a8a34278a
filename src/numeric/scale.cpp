// Decimal scaling in at most three rounded steps, in the fixed order that the
// readers and writers of numbers depend on bit for bit.
#include "numeric/scale.h"

#include "numeric/power_tables.h"

namespace prosta::numeric {
namespace {

constexpr std::int32_t kScaleLimit = 5120;

// Division for a negative exponent, never a product with a reciprocal: the
// table holds no negative powers and the two would round differently.
Rounded ApplyStep(Extended value, Extended power, bool divide) {
  return divide ? Divide(value, power) : Multiply(value, power);
}

}  // namespace

Rounded ScaleByPowerOfTen(Extended x, std::int32_t n) {
  if (n == 0) {
    return {x};
  }
  if (n >= kScaleLimit) {
    return {kPositiveInfinity};
  }
  if (n <= -kScaleLimit) {
    return {kPositiveZero};
  }
  const bool divide = n < 0;
  const std::int32_t magnitude = divide ? -n : n;
  const std::int32_t medium = (magnitude / 32) % 16;
  const std::int32_t large = magnitude / 512;
  Rounded result = ApplyStep(x, kSmallPowersOfTen[magnitude % 32], divide);
  if (result.fault == Fault::None && medium != 0) {
    result = ApplyStep(result.value, kMediumPowersOfTen[medium], divide);
  }
  if (result.fault == Fault::None && large != 0) {
    result = ApplyStep(result.value, kLargePowersOfTen[large], divide);
  }
  return result;
}

}  // namespace prosta::numeric
