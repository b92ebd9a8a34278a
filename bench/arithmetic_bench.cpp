// The software extended arithmetic beside the x87 unit on the same bit
// patterns: an array of operands in, an array of results out. After the
// benchmarks, each software operation's time is printed as a ratio to the x87
// instruction's, from the medians when the run has repetitions.
//
// This file also holds prosta_bench's main, which installs that report.
#include <benchmark/benchmark.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/extended.h"
#include "numeric/sqrt.h"
#include "splitmix.h"
#include "x87_host.h"

namespace {

using prosta::numeric::Extended;

constexpr std::size_t kPairs = 1024;

struct Operands {
  std::vector<Extended> left;
  std::vector<Extended> right;
};

// A survey's magnitudes with full 64-bit significands: a plane coordinate
// (1e5 to 8e6) or a length (1 to 2000), the integer part drawn and the bits
// below it random, so that every result needs rounding.
Extended SurveyValue(prosta::testing::SplitMix64& random) {
  const std::uint64_t bits = random.Next();
  const bool coordinate = (bits & 1U) != 0;
  const std::uint64_t integer = coordinate ? 100000 + (bits >> 8) % 7900000 : 1 + (bits >> 8) % 2000;
  Extended value = prosta::numeric::FromUnsigned(integer);
  value.significand |= random.Next() >> (64 - std::countl_zero(integer));
  if ((bits & 2U) != 0) value = prosta::numeric::Negate(value);
  return value;
}

const Operands& TheOperands() {
  static const Operands operands = [] {
    Operands made;
    prosta::testing::SplitMix64 random(20240611);
    for (std::size_t i = 0; i < kPairs; ++i) {
      made.left.push_back(SurveyValue(random));
      made.right.push_back(SurveyValue(random));
    }
    return made;
  }();
  return operands;
}

// The square root's operands: the magnitudes of the left operands.
const std::vector<Extended>& TheRadicands() {
  static const std::vector<Extended> radicands = [] {
    std::vector<Extended> made;
    for (const Extended value : TheOperands().left) made.push_back(prosta::numeric::Abs(value));
    return made;
  }();
  return radicands;
}

// The result's value member by member, as the program's callers take it. A
// copy of the whole 16-byte value straight after the call would read the
// three smaller stores that returned it, which no store forwarding covers: it
// waits for them to reach the cache, and that wait, not the operation, then
// decides the time and makes it jump with the code's layout.
void Keep(Extended& slot, const prosta::numeric::Rounded& result) {
  slot.signAndExponent = result.value.signAndExponent;
  slot.significand = result.value.significand;
}

template <prosta::numeric::Rounded (*Operation)(Extended, Extended)>
void BM_Software(benchmark::State& state) {
  const Operands& operands = TheOperands();
  std::vector<Extended> results(kPairs);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) Keep(results[i], Operation(operands.left[i], operands.right[i]));
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}

BENCHMARK_TEMPLATE(BM_Software, prosta::numeric::Add)->Name("BM_SoftwareAdd");
BENCHMARK_TEMPLATE(BM_Software, prosta::numeric::Multiply)->Name("BM_SoftwareMultiply");
BENCHMARK_TEMPLATE(BM_Software, prosta::numeric::Divide)->Name("BM_SoftwareDivide");

void BM_SoftwareSquareRoot(benchmark::State& state) {
  const std::vector<Extended>& radicands = TheRadicands();
  std::vector<Extended> results(kPairs);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) Keep(results[i], prosta::numeric::SquareRoot(radicands[i]));
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}
BENCHMARK(BM_SoftwareSquareRoot);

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

// The instruction itself, as the oracle tests use it; the library's sqrtl
// may add a test of the operand's sign around it.
void BM_x87SquareRoot(benchmark::State& state) {
  std::vector<long double> radicands;
  for (const Extended value : TheRadicands()) radicands.push_back(prosta::testing::ToHost(value));
  std::vector<long double> results(kPairs);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      long double x = radicands[i];
      __asm__("fsqrt" : "+t"(x));
      results[i] = x;
    }
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kPairs));
}
BENCHMARK(BM_x87SquareRoot);

#endif

// The console report, then each BM_Software<operation> over BM_x87<operation>:
// CPU time a single operation, from the median of the repetitions when there
// are aggregates and from the mean of the runs otherwise.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const double nanoseconds = seconds * 1e9 / static_cast<double>(kPairs);
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = nanoseconds;
      } else {
        runs_[name].push_back(nanoseconds);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    bool headed = false;
    for (const char* operation : {"Add", "Multiply", "Divide", "SquareRoot"}) {
      const double software = TimeOf(std::string("BM_Software") + operation);
      const double hardware = TimeOf(std::string("BM_x87") + operation);
      if (software <= 0 || hardware <= 0) continue;
      if (!headed) {
        out << "\noperation     software ns   x87 ns   software / x87 (CPU time an operation)\n";
        headed = true;
      }
      char line[128];
      std::snprintf(line, sizeof line, "%-12s %12.2f %8.2f %10.2f\n", operation, software, hardware,
                    software / hardware);
      out << line;
    }
  }

 private:
  double TimeOf(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    const auto found = runs_.find(name);
    if (found == runs_.end() || found->second.empty()) return 0;
    double sum = 0;
    for (const double value : found->second) sum += value;
    return sum / static_cast<double>(found->second.size());
  }

  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> runs_;
};

// Another output format asked for on the command line keeps its own reporter.
bool AsksForAnotherFormat(int argc, char** argv) {
  constexpr std::string_view kFormat = "--benchmark_format=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(kFormat) && argument.substr(kFormat.size()) != "console") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool otherFormat = AsksForAnotherFormat(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (otherFormat) {
    benchmark::RunSpecifiedBenchmarks();
  } else {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
