// The software arithmetic against the host's x87 unit, bit for bit and fault
// for fault, over pseudo-random operands that favour the awkward encodings.
// Only where long double is the x87 extended format; the unit runs in its
// default mode there, which is the program's mode with every fault masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "numeric/sqrt.h"
#include "splitmix.h"
#include "x87_host.h"

namespace prosta::numeric {
namespace {

#if defined(PROSTA_HOST_HAS_X87)
using testing::BinaryOperation;
using testing::FromHost;
using testing::HostBinary;
using testing::HostCompare;
using testing::HostRoundToIntegral;
using testing::HostSquareRoot;
using testing::HostToDouble;
using testing::OperationName;
using testing::SoftwareBinary;
#endif

#if defined(PROSTA_HOST_HAS_X87)

// 100,000 cases an operation in every run; PROSTA_ORACLE_CASES asks for a
// longer campaign outside CI.
int CasesPerOperation() {
  const char* requested = std::getenv("PROSTA_ORACLE_CASES");
  const long cases = requested != nullptr ? std::strtol(requested, nullptr, 10) : 0;
  return cases > 0 ? static_cast<int>(std::min(cases, 2000000000L)) : 100000;
}
const int kCasesPerOperation = CasesPerOperation();

class Generator : public testing::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;

  unsigned Below(unsigned bound) { return static_cast<unsigned>(Next() % bound); }

  std::uint64_t Significand() {
    std::uint64_t bits = 0;
    switch (Below(6)) {
      case 0:  // few bits, so sums and products land on ties
        bits = Extended::kIntegerBit | (Next() >> Below(64)) << Below(64);
        break;
      case 1:  // runs of ones that carry when rounded
        bits = ~std::uint64_t{0} << Below(64);
        break;
      case 2: bits = Extended::kIntegerBit | (Next() & 0xFFU); break;
      default: bits = Next() | Extended::kIntegerBit; break;
    }
    if (Below(40) == 0) {
      bits &= ~Extended::kIntegerBit;  // unnormals, pseudo-NaNs, subnormals
    }
    return bits;
  }

  int Exponent() {
    switch (Below(10)) {
      case 0: return 0;
      case 1: return Extended::kMaxBiasedExponent;
      case 2: return static_cast<int>(1 + Below(70));  // just above the subnormals
      case 3: return static_cast<int>(Extended::kMaxBiasedExponent - 1 - Below(70));  // near overflow
      case 4: return static_cast<int>(Below(Extended::kMaxBiasedExponent + 1U));
      default: return static_cast<int>(Extended::kExponentBias - 80 + Below(160));
    }
  }

  Extended Value() {
    const auto sign = static_cast<std::uint16_t>(Below(2) << 15);
    const int exponent = Exponent();
    std::uint64_t significand = Significand();
    if (Below(30) == 0) {
      significand = exponent == 0 ? 0 : Extended::kIntegerBit;  // zeros and infinities
    }
    return Extended{static_cast<std::uint16_t>(sign | exponent), significand};
  }

  // A second operand close in magnitude to the first, where cancellation,
  // carries and the subnormal boundary are most delicate.
  Extended Near(Extended first) {
    if (Below(3) == 0) {
      return Value();
    }
    const int shift = static_cast<int>(Below(70)) - 2;
    const int exponent = std::max(0, std::min(first.BiasedExponent() - shift, 0x7FFE));
    const auto sign = static_cast<std::uint16_t>(Below(2) << 15);
    return Extended{static_cast<std::uint16_t>(sign | exponent),
                    Below(2) == 0 ? first.significand ^ (Next() >> Below(64)) : Significand()};
  }
};

TEST(ExtendedOracleTest, BinaryOperationsMatchTheX87) {
  for (const BinaryOperation operation : testing::kBinaryOperations) {
    SCOPED_TRACE(OperationName(operation));
    Generator generator(0x5EED0000U + static_cast<unsigned>(operation));
    int failures = 0;
    for (int i = 0; i < kCasesPerOperation && failures < 10; ++i) {
      const Extended left = generator.Value();
      const Extended right = generator.Near(left);
      const Rounded expected = HostBinary(operation, left, right);
      const Rounded actual = SoftwareBinary(operation, left, right);
      if (!(actual == expected)) {
        ++failures;
        ADD_FAILURE() << ::testing::PrintToString(left) << " , " << ::testing::PrintToString(right)
                      << ": expected " << ::testing::PrintToString(expected) << ", got "
                      << ::testing::PrintToString(actual);
      }
    }
  }
}

TEST(ExtendedOracleTest, NarrowingToDoubleMatchesTheX87) {
  Generator generator(0xD0B1E);
  int failures = 0;
  for (int i = 0; i < kCasesPerOperation && failures < 10; ++i) {
    Extended value = generator.Value();
    if (i % 2 == 0) {  // around the double range and its subnormals
      const int offset = static_cast<int>(generator.Below(140)) - 70;
      const int exponent = (i % 4 == 0 ? 16383 + 1024 : 16383 - 1022 - 52) + offset;
      value.signAndExponent =
          static_cast<std::uint16_t>((value.signAndExponent & 0x8000U) | static_cast<unsigned>(exponent));
    }
    const NarrowedDouble expected = HostToDouble(value);
    const NarrowedDouble actual = ToDouble(value);
    if (actual.bits != expected.bits || actual.fault != expected.fault) {
      ++failures;
      ADD_FAILURE() << ::testing::PrintToString(value) << ": expected " << std::hex << expected.bits << " "
                    << FaultName(expected.fault) << ", got " << actual.bits << " " << FaultName(actual.fault);
    }
  }
}

TEST(ExtendedOracleTest, WideningFromDoubleMatchesTheX87) {
  Generator generator(0xF10A7);
  for (int i = 0; i < kCasesPerOperation; ++i) {
    std::uint64_t bits = generator.Next();
    if (i % 3 == 0) {  // subnormals, zeros, infinities and NaNs
      bits &= i % 2 == 0 ? 0x800FFFFFFFFFFFFFU >> generator.Below(52) : ~std::uint64_t{0};
      bits |= i % 2 == 0 ? 0 : 0x7FF0000000000000U;
    }
    if ((bits & 0x7FF0000000000000U) == 0x7FF0000000000000U && (bits & 0x000FFFFFFFFFFFFFU) != 0) {
      bits |= 0x0008000000000000U;  // the load of a signalling NaN is the host's own business
    }
    double source = 0;
    std::memcpy(&source, &bits, sizeof source);
    volatile double hostSource = source;
    volatile long double widened = hostSource;
    const Extended expected = FromHost(widened);
    ASSERT_EQ(FromDoubleBits(bits), expected) << std::hex << bits;
  }
}

// A one-operand operation against the host's over the generator's values,
// each made by `operand` (the case's index at hand); at most ten mismatches
// are reported.
template <typename MakeOperand>
void ExpectUnaryMatchesHost(std::uint64_t seed, MakeOperand operand, Rounded (*software)(Extended),
                            Rounded (*host)(Extended)) {
  Generator generator(seed);
  int failures = 0;
  for (int i = 0; i < kCasesPerOperation && failures < 10; ++i) {
    const Extended value = operand(generator, i);
    const Rounded expected = host(value);
    const Rounded actual = software(value);
    if (!(actual == expected)) {
      ++failures;
      ADD_FAILURE() << ::testing::PrintToString(value) << ": expected " << ::testing::PrintToString(expected)
                    << ", got " << ::testing::PrintToString(actual);
    }
  }
}

TEST(ExtendedOracleTest, RoundingToIntegralMatchesTheX87) {
  const auto operand = [](Generator& generator, int i) {
    Extended value = generator.Value();
    if (i % 2 == 0) {  // the exponents where a fraction remains
      value.signAndExponent =
          static_cast<std::uint16_t>((value.signAndExponent & 0x8000U) | (16383U - 3U + generator.Below(70)));
    }
    return value;
  };
  ExpectUnaryMatchesHost(0x121, operand, RoundToIntegral, HostRoundToIntegral);
}

TEST(ExtendedOracleTest, SquareRootMatchesTheX87) {
  const auto operand = [](Generator& generator, int i) {
    const Extended value = generator.Value();
    return i % 4 != 0 ? Abs(value) : value;  // mostly operands that have a root
  };
  ExpectUnaryMatchesHost(0x5C47, operand, SquareRoot, HostSquareRoot);
}

TEST(ExtendedOracleTest, ComparisonMatchesTheX87) {
  Generator generator(0xC0);
  for (int i = 0; i < kCasesPerOperation; ++i) {
    const Extended left = generator.Value();
    const Extended right = i % 8 == 0 ? left : generator.Near(left);
    ASSERT_EQ(Compare(left, right), HostCompare(left, right))
        << ::testing::PrintToString(left) << " , " << ::testing::PrintToString(right);
  }
}

#else

TEST(ExtendedOracleTest, NeedsAnX87Host) {
  GTEST_SKIP() << "long double is not the x87 format here";
}

#endif

}  // namespace
}  // namespace prosta::numeric
