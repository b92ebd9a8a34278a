// The software extended arithmetic beside the x87 unit on the same bit
// patterns: an array of operand pairs in, an array of results out.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

#include "numeric/extended.h"
#include "splitmix.h"
#include "x87_host.h"

namespace {

using prosta::numeric::Extended;

constexpr std::size_t kPairs = 1024;

struct Operands {
  std::vector<Extended> left;
  std::vector<Extended> right;
};

// Full 64-bit significands, both signs, magnitudes from about 1e-6 to 1e7:
// the operands of the point computation, and no special values.
const Operands& TheOperands() {
  static const Operands operands = [] {
    Operands made;
    prosta::testing::SplitMix64 random(20240611);
    for (std::size_t i = 0; i < 2 * kPairs; ++i) {
      const std::uint64_t bits = random.Next();
      const auto exponent = static_cast<unsigned>(Extended::kExponentBias - 20 + static_cast<int>(bits % 44));
      const unsigned sign = (bits & 0x100U) != 0 ? 0x8000U : 0U;
      const Extended value{static_cast<std::uint16_t>(sign | exponent),
                           random.Next() | Extended::kIntegerBit};
      (i % 2 == 0 ? made.left : made.right).push_back(value);
    }
    return made;
  }();
  return operands;
}

template <prosta::numeric::Rounded (*Operation)(Extended, Extended)>
void BM_Software(benchmark::State& state) {
  const Operands& operands = TheOperands();
  std::vector<Extended> results(kPairs);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i)
      results[i] = Operation(operands.left[i], operands.right[i]).value;
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

BENCHMARK_TEMPLATE(BM_Software, prosta::numeric::Add)->Name("BM_SoftwareAdd");
BENCHMARK_TEMPLATE(BM_Software, prosta::numeric::Multiply)->Name("BM_SoftwareMultiply");
BENCHMARK_TEMPLATE(BM_Software, prosta::numeric::Divide)->Name("BM_SoftwareDivide");

#if defined(PROSTA_HOST_HAS_X87)

// The operation is a template argument, so that the loop holds it alone.
template <prosta::testing::BinaryOperation kOperation>
void BM_Hardware(benchmark::State& state) {
  const Operands& operands = TheOperands();
  std::vector<long double> left;
  std::vector<long double> right;
  for (std::size_t i = 0; i < kPairs; ++i) {
    left.push_back(prosta::testing::ToHost(operands.left[i]));
    right.push_back(prosta::testing::ToHost(operands.right[i]));
  }
  std::vector<long double> results(kPairs);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i)
      results[i] = prosta::testing::HostApply(kOperation, left[i], right[i]);
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

BENCHMARK_TEMPLATE(BM_Hardware, prosta::testing::BinaryOperation::Add)->Name("BM_x87Add");
BENCHMARK_TEMPLATE(BM_Hardware, prosta::testing::BinaryOperation::Multiply)->Name("BM_x87Multiply");
BENCHMARK_TEMPLATE(BM_Hardware, prosta::testing::BinaryOperation::Divide)->Name("BM_x87Divide");

#endif

}  // namespace
