/*
 * Checks the extended-precision arithmetic against exact encodings: operations, conversions,
 * rounding and comparison run over tables of named rows, and results are compared by value and,
 * where the operation reports one, by fault. The four binary operations share one row type and one
 * checking loop; the other tables have their own row types and loops. A trace carries the row name
 * into a failure message, and non-fatal expectations let later rows still run. The one-step
 * rounded product is instead compared with the two-step calculation on seeded random operands,
 * followed by a few fixed values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

#include "extended_printers.h"
#include "numeric/extended.h"

namespace prosta::numeric {
namespace {

// Named encodings; powers of two are written by their biased exponent.
constexpr Extended kOne{0x3FFF, 0x8000000000000000};
// The sign is bit 15 of the first word, so 0xBFFF is 0x3FFF with that bit set and the significand
// stays the same.
constexpr Extended kMinusOne{0xBFFF, 0x8000000000000000};
constexpr Extended kTwo{0x4000, 0x8000000000000000};
constexpr Extended kMinusTwo{0xC000, 0x8000000000000000};
// The significand holds its integer bit explicitly in bit 63. Here it reads 1.5, and the exponent
// 0x4000 - 0x3FFF = 1 doubles it to 3.
constexpr Extended kThree{0x4000, 0xC000000000000000};
constexpr Extended kOneAndAHalf{0x3FFF, 0xC000000000000000};
constexpr Extended kOneHalf{0x3FFE, 0x8000000000000000};
constexpr Extended kOnePlusUlp{0x3FFF, 0x8000000000000001};         // 1 + 2^-63
constexpr Extended kJustBelowTwo{0x3FFF, 0xFFFFFFFFFFFFFFFF};       // 2 - 2^-63
constexpr Extended kHalfUlpOfOne{0x3FBF, 0x8000000000000000};       // 2^-64
constexpr Extended kAboveHalfUlpOfOne{0x3FBF, 0x8000000000000001};  // 2^-64 (1 + 2^-63)
// 0x3FC0 - 0x3FFF = -63, which is one ulp of 1. Multiplying the smallest normal by it lands
// exactly on the smallest subnormal.
constexpr Extended kTwoToMinus63{0x3FC0, 0x8000000000000000};
constexpr Extended kTwoTo63{0x403E, 0x8000000000000000};
constexpr Extended kMinSubnormal{0x0000, 0x0000000000000001};  // 2^-16445
constexpr Extended kMinusMinSubnormal{0x8000, 0x0000000000000001};
// With a zero exponent field and the integer bit clear this is one step below kMinNormal, so
// adding kMinSubnormal must carry into the normal range.
constexpr Extended kMaxSubnormal{0x0000, 0x7FFFFFFFFFFFFFFF};
constexpr Extended kMinNormal{0x0001, 0x8000000000000000};       // 2^-16382
// The exponent field is zero but the integer bit is set. The encoding is accepted as an operand,
// yet arithmetic results must come out in the normal form, kMinNormal.
constexpr Extended kPseudoDenormal{0x0000, 0x8000000000000000};  // also 2^-16382
constexpr Extended kMaxFinite{0x7FFE, 0xFFFFFFFFFFFFFFFF};
constexpr Extended kMinusMaxFinite{0xFFFE, 0xFFFFFFFFFFFFFFFF};
// The ulp of the largest finite value has biased exponent 0x7FFE - 63 = 0x7FBF, so half of it has
// 0x7FBE. Adding it makes a tie whose even neighbour lies past the finite range.
constexpr Extended kHalfUlpOfMax{0x7FBE, 0x8000000000000000};
constexpr Extended kBelowHalfUlpOfMax{0x7FBD, 0xFFFFFFFFFFFFFFFF};
// Bit 62 separates the two kinds of NaN: clear here, set in the quieted form below. Quieting sets
// that bit and keeps the rest of the payload, here the lowest bit.
constexpr Extended kSignallingNaN{0x7FFF, 0x8000000000000001};
constexpr Extended kQuietedSignallingNaN{0x7FFF, 0xC000000000000001};
constexpr Extended kQuietNaN{0x7FFF, 0xC000000000000002};
constexpr Extended kNegativeQuietNaN{0xFFFF, 0xC000000000000002};
// The larger significand is paired with a negative sign on purpose for the selection rows: it must
// win over kQuietNaN by significand, although the sign rule for equal significands would favour
// the positive one.
constexpr Extended kLargerQuietNaN{0xFFFF, 0xC000000000000005};
// A nonzero exponent field with the integer bit clear is an unsupported encoding, as are the two
// below with the maximum exponent. Operations answer these with the default NaN and an
// invalid-operation fault.
constexpr Extended kUnnormal{0x3FFF, 0x4000000000000000};
constexpr Extended kPseudoInfinity{0x7FFF, 0x0000000000000000};
constexpr Extended kPseudoNaN{0x7FFF, 0x4000000000000001};

enum class Op { Add, Subtract, Multiply, Divide };

// One row for a two-operand operation. The value and fault are the expected results, and both are
// checked, because an infinity or a NaN may be right with or without a fault.
struct BinaryCase {
  const char* name;
  Op op;
  Extended left;
  Extended right;
  Extended value;
  Fault fault;
};

// Lets rows name their operation as data, so that one loop serves three tests. A new enumerator
// needs a case here, or its rows would be checked against the empty result below.
Rounded Apply(Op op, Extended left, Extended right) {
  switch (op) {
    case Op::Add: return Add(left, right);
    case Op::Subtract: return Subtract(left, right);
    case Op::Multiply: return Multiply(left, right);
    case Op::Divide: return Divide(left, right);
  }
  // Reached only if op holds none of the four enumerators, since each case returns.
  return {};
}

// Walks the half-open range from begin to end, so an empty range checks nothing and passes. Both
// pointers must belong to the same array.
void CheckBinaryCases(const BinaryCase* begin, const BinaryCase* end) {
  for (const BinaryCase* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->name);
    const Rounded result = Apply(row->op, row->left, row->right);
    // Rows that expect a NaN need an equality that matches a NaN with itself. Compare could not
    // serve here, as it reports a NaN as unordered even with itself.
    EXPECT_EQ(result.value, row->value);
    EXPECT_EQ(result.fault, row->fault);
  }
}

constexpr Fault kNone = Fault::None;
constexpr Fault kInvalid = Fault::InvalidOperation;
constexpr Fault kZeroDivide = Fault::DivisionByZero;
constexpr Fault kOverflow = Fault::Overflow;

// Covers signed zeros, rounding, cancellation, overflow and NaN selection. An exact cancellation
// such as 1 + -1 gives +0, while -0 + -0 keeps its sign. For a tie, take 1 + 2^-63 plus 2^-64: it
// lies midway between significands ending in 1 and 2, so it goes to the even 2.
TEST(ExtendedAdditionTest, EdgeCases) {
  // The last rows fix an order of precedence: an unsupported encoding beats a NaN, a quiet NaN
  // beats a signalling one, then the larger significand wins, then the positive sign. The choice
  // of operand does not hide a fault: a signalling NaN that loses to a quiet one still reports
  // InvalidOperation.
  const BinaryCase cases[] = {
      {"+0 + +0", Op::Add, kPositiveZero, kPositiveZero, kPositiveZero, kNone},
      {"-0 + -0 stays negative", Op::Add, kNegativeZero, kNegativeZero, kNegativeZero, kNone},
      {"-0 + +0", Op::Add, kNegativeZero, kPositiveZero, kPositiveZero, kNone},
      {"-0 - +0", Op::Subtract, kNegativeZero, kPositiveZero, kNegativeZero, kNone},
      {"-0 - -0", Op::Subtract, kNegativeZero, kNegativeZero, kPositiveZero, kNone},
      {"1 + -1 is +0", Op::Add, kOne, kMinusOne, kPositiveZero, kNone},
      {"-1 - -1 is +0", Op::Subtract, kMinusOne, kMinusOne, kPositiveZero, kNone},
      {"-1 + -0 keeps the value", Op::Add, kMinusOne, kNegativeZero, kMinusOne, kNone},
      {"tie goes down to the even 1", Op::Add, kOne, kHalfUlpOfOne, kOne, kNone},
      {"tie goes up to the even neighbour", Op::Add, kOnePlusUlp, kHalfUlpOfOne,
       Extended{0x3FFF, 0x8000000000000002}, kNone},
      {"above the tie rounds up", Op::Add, kOne, kAboveHalfUlpOfOne, kOnePlusUlp, kNone},
      {"rounding carries into the exponent", Op::Add, kJustBelowTwo, kHalfUlpOfOne, kTwo, kNone},
      {"a far smaller addend vanishes", Op::Add, kOne, kMinSubnormal, kOne, kNone},
      {"a far smaller subtrahend vanishes", Op::Subtract, kOne, kMinSubnormal, kOne, kNone},
      {"cancellation down to the smallest subnormal", Op::Subtract, kMinNormal, kMaxSubnormal, kMinSubnormal,
       kNone},
      {"subnormals add exactly", Op::Add, kMinSubnormal, kMinSubnormal, Extended{0x0000, 2}, kNone},
      {"subnormals carry into the normal range", Op::Add, kMaxSubnormal, kMinSubnormal, kMinNormal, kNone},
      {"a pseudo-denormal comes out normal", Op::Add, kPseudoDenormal, kPositiveZero, kMinNormal, kNone},
      {"1 - (2 - 2^-63) is exact", Op::Subtract, kOne, kJustBelowTwo, Extended{0xBFFE, 0xFFFFFFFFFFFFFFFE},
       kNone},
      {"largest + largest overflows", Op::Add, kMaxFinite, kMaxFinite, kPositiveInfinity, kOverflow},
      {"negative overflow", Op::Subtract, kMinusMaxFinite, kMaxFinite, kNegativeInfinity, kOverflow},
      {"largest + half an ulp ties up and overflows", Op::Add, kMaxFinite, kHalfUlpOfMax, kPositiveInfinity,
       kOverflow},
      {"largest + less than half an ulp stays", Op::Add, kMaxFinite, kBelowHalfUlpOfMax, kMaxFinite, kNone},
      {"inf + inf", Op::Add, kPositiveInfinity, kPositiveInfinity, kPositiveInfinity, kNone},
      {"inf - -inf", Op::Subtract, kPositiveInfinity, kNegativeInfinity, kPositiveInfinity, kNone},
      {"inf + -inf is invalid", Op::Add, kPositiveInfinity, kNegativeInfinity, kDefaultNaN, kInvalid},
      {"inf - inf is invalid", Op::Subtract, kPositiveInfinity, kPositiveInfinity, kDefaultNaN, kInvalid},
      {"finite - inf", Op::Subtract, kMaxFinite, kPositiveInfinity, kNegativeInfinity, kNone},
      {"a signalling NaN is quieted and faults", Op::Add, kSignallingNaN, kOne, kQuietedSignallingNaN,
       kInvalid},
      {"a quiet NaN passes without fault", Op::Add, kOne, kQuietNaN, kQuietNaN, kNone},
      {"subtraction keeps the sign of a NaN", Op::Subtract, kOne, kNegativeQuietNaN, kNegativeQuietNaN,
       kNone},
      {"the quiet NaN beats the signalling one", Op::Add, kSignallingNaN, kQuietNaN, kQuietNaN, kInvalid},
      {"the larger significand wins", Op::Add, kQuietNaN, kLargerQuietNaN, kLargerQuietNaN, kNone},
      {"equal significands: the positive NaN wins", Op::Add, kNegativeQuietNaN, kQuietNaN, kQuietNaN, kNone},
      {"an unnormal is invalid", Op::Add, kUnnormal, kOne, kDefaultNaN, kInvalid},
      {"an unnormal beats a NaN", Op::Add, kQuietNaN, kUnnormal, kDefaultNaN, kInvalid},
      {"a pseudo-infinity is invalid", Op::Subtract, kOne, kPseudoInfinity, kDefaultNaN, kInvalid},
      {"a pseudo-NaN is invalid", Op::Add, kPseudoNaN, kOne, kDefaultNaN, kInvalid},
  };
  // The bounds come from the array itself, so rows can be added or removed without keeping a
  // count.
  CheckBinaryCases(std::begin(cases), std::end(cases));
}

// Rounding is checked on products that fall exactly between neighbours. (1 + 3 ulp) * 1.5 is 1.5 +
// 4.5 ulp, which ties down to the even 4, while 1.5 + 1.5 ulp ties up to 2. Near the bottom of the
// range rounding happens at the subnormal step, so half of the smallest subnormal becomes zero and
// 1.5 of it becomes 2 steps.
TEST(ExtendedMultiplicationTest, EdgeCases) {
  // Underflow to zero or to a subnormal is expected without a fault, and a zero result keeps the
  // sign of the product. Zero times infinity is invalid in either order, but a quiet NaN times
  // zero just passes the NaN on.
  const BinaryCase cases[] = {
      {"signs of a zero product", Op::Multiply, kNegativeZero, kThree, kNegativeZero, kNone},
      {"exact product", Op::Multiply, kThree, kMinusTwo, Extended{0xC001, 0xC000000000000000}, kNone},
      {"1.5 ulp ties up to 2", Op::Multiply, kOnePlusUlp, kOneAndAHalf, Extended{0x3FFF, 0xC000000000000002},
       kNone},
      {"4.5 ulp ties down to 4", Op::Multiply, Extended{0x3FFF, 0x8000000000000003}, kOneAndAHalf,
       Extended{0x3FFF, 0xC000000000000004}, kNone},
      {"just below two squared", Op::Multiply, kJustBelowTwo, kJustBelowTwo,
       Extended{0x4000, 0xFFFFFFFFFFFFFFFE}, kNone},
      {"down to the smallest subnormal exactly", Op::Multiply, kMinNormal, kTwoToMinus63, kMinSubnormal,
       kNone},
      {"half the smallest subnormal ties to zero", Op::Multiply, kMinNormal, kHalfUlpOfOne, kPositiveZero,
       kNone},
      {"above half the smallest subnormal rounds up", Op::Multiply, kMinNormal, kAboveHalfUlpOfOne,
       kMinSubnormal, kNone},
      {"1.5 of the smallest subnormal ties to 2", Op::Multiply, kMinSubnormal, kOneAndAHalf,
       Extended{0x0000, 2}, kNone},
      {"subnormal squared underflows to a signed zero", Op::Multiply, kMinSubnormal, kMinusMinSubnormal,
       kNegativeZero, kNone},
      {"subnormal doubled becomes normal", Op::Multiply, kMaxSubnormal, kTwo,
       Extended{0x0001, 0xFFFFFFFFFFFFFFFE}, kNone},
      {"pseudo-denormal times one", Op::Multiply, kPseudoDenormal, kOne, kMinNormal, kNone},
      {"overflow", Op::Multiply, kMaxFinite, kTwo, kPositiveInfinity, kOverflow},
      {"negative overflow", Op::Multiply, kMaxFinite, kMinusTwo, kNegativeInfinity, kOverflow},
      {"largest times one is no overflow", Op::Multiply, kMaxFinite, kOne, kMaxFinite, kNone},
      {"infinity times a finite value", Op::Multiply, kPositiveInfinity, kMinusTwo, kNegativeInfinity, kNone},
      {"0 * inf is invalid", Op::Multiply, kPositiveZero, kPositiveInfinity, kDefaultNaN, kInvalid},
      {"inf * -0 is invalid", Op::Multiply, kNegativeInfinity, kNegativeZero, kDefaultNaN, kInvalid},
      {"NaN * 0 is the NaN", Op::Multiply, kQuietNaN, kPositiveZero, kQuietNaN, kNone},
      {"a signalling NaN times infinity", Op::Multiply, kPositiveInfinity, kSignallingNaN,
       kQuietedSignallingNaN, kInvalid},
      {"an unnormal times zero", Op::Multiply, kUnnormal, kPositiveZero, kDefaultNaN, kInvalid},
      // Operands that look normal by one test of two: the short path for two
      // normal operands must leave them to the unpacking.
      {"a finite value times an unnormal", Op::Multiply, kThree, kUnnormal, kDefaultNaN, kInvalid},
      {"a pseudo-denormal doubled", Op::Multiply, kPseudoDenormal, kTwo, Extended{0x0002, 0x8000000000000000},
       kNone},
  };
  CheckBinaryCases(std::begin(cases), std::end(cases));
}

// The quotient has to take account of the remainder, not only of the next bit. 1 / (2 - 2^-63) is
// 0.5 * (1 + 2^-64 + 2^-128 + ...), just over half an ulp above 0.5, so it must round up; dropping
// the tail would look like a tie and give 0.5.
TEST(ExtendedDivisionTest, EdgeCases) {
  // A zero divisor gives DivisionByZero only for a finite nonzero dividend. 0 / 0 is invalid,
  // infinity / 0 is an infinity without fault, and a NaN / 0 follows the NaN rules. The sign of
  // the zero counts: 1 / -0 is negative infinity.
  const BinaryCase cases[] = {
      {"1 / 3", Op::Divide, kOne, kThree, Extended{0x3FFD, 0xAAAAAAAAAAAAAAAB}, kNone},
      {"2 / 3", Op::Divide, kTwo, kThree, Extended{0x3FFE, 0xAAAAAAAAAAAAAAAB}, kNone},
      {"-3 / 2 is exact", Op::Divide, Negate(kThree), kTwo, Negate(kOneAndAHalf), kNone},
      {"1 / (2 - 2^-63) lies just above a tie", Op::Divide, kOne, kJustBelowTwo,
       Extended{0x3FFE, 0x8000000000000001}, kNone},
      {"0 / 0 is invalid", Op::Divide, kPositiveZero, kNegativeZero, kDefaultNaN, kInvalid},
      {"inf / inf is invalid", Op::Divide, kNegativeInfinity, kPositiveInfinity, kDefaultNaN, kInvalid},
      {"1 / 0", Op::Divide, kOne, kPositiveZero, kPositiveInfinity, kZeroDivide},
      {"-1 / 0", Op::Divide, kMinusOne, kPositiveZero, kNegativeInfinity, kZeroDivide},
      {"1 / -0", Op::Divide, kOne, kNegativeZero, kNegativeInfinity, kZeroDivide},
      {"a subnormal / 0", Op::Divide, kMinSubnormal, kPositiveZero, kPositiveInfinity, kZeroDivide},
      {"inf / 0 is no fault", Op::Divide, kPositiveInfinity, kPositiveZero, kPositiveInfinity, kNone},
      {"-inf / -0 is no fault", Op::Divide, kNegativeInfinity, kNegativeZero, kPositiveInfinity, kNone},
      {"0 / inf", Op::Divide, kPositiveZero, kNegativeInfinity, kNegativeZero, kNone},
      {"1 / inf", Op::Divide, kOne, kPositiveInfinity, kPositiveZero, kNone},
      {"-0 / 3", Op::Divide, kNegativeZero, kThree, kNegativeZero, kNone},
      {"a quiet NaN / 0", Op::Divide, kQuietNaN, kPositiveZero, kQuietNaN, kNone},
      {"a signalling NaN / 0", Op::Divide, kSignallingNaN, kPositiveZero, kQuietedSignallingNaN, kInvalid},
      {"0 / a pseudo-NaN", Op::Divide, kPositiveZero, kPseudoNaN, kDefaultNaN, kInvalid},
      {"overflow", Op::Divide, kMaxFinite, kOneHalf, kPositiveInfinity, kOverflow},
      {"down to the smallest subnormal exactly", Op::Divide, kMinNormal, kTwoTo63, kMinSubnormal, kNone},
      {"half the smallest subnormal ties to zero", Op::Divide, kMinNormal,
       Extended{0x403F, 0x8000000000000000}, kPositiveZero, kNone},
      {"a third of the smallest normal", Op::Divide, kMinNormal, kThree, Extended{0x0000, 0x2AAAAAAAAAAAAAAB},
       kNone},
      {"a subnormal divided up into the normal range", Op::Divide, kMinSubnormal, kTwoToMinus63, kMinNormal,
       kNone},
  };
  CheckBinaryCases(std::begin(cases), std::end(cases));
}

// A row for narrowing to double, with the expected result as an integer.
struct NarrowCase {
  const char* name;
  Extended value;
  // A raw pattern can tell -0 from +0 and one NaN payload from another, which comparing doubles
  // cannot.
  std::uint64_t bits;
  Fault fault;
};

// Narrowing keeps 53 of the 64 significand bits, so one double step is 0x800 and half a step is
// 0x400. An excess of 0x400 over 1 ties down to 1, 0x401 rounds up, and 0xC00, which is 1.5 steps,
// ties up to 2 steps.
TEST(ExtendedToDoubleTest, EdgeCases) {
  // Overflow is decided after rounding: with exponent 0x43FE, a significand ending in FBFF still
  // gives the largest double, while FC00 ties up to 2^1024 and becomes infinity. At the other end
  // the step is fixed at 2^-1074, biased 0x3BCD here, and rounding has to happen once at that
  // step. NaN payloads are shifted down by 11 bits, so 0x800 arrives as 1.
  const NarrowCase cases[] = {
      {"+0", kPositiveZero, 0, kNone},
      {"-0", kNegativeZero, 0x8000000000000000, kNone},
      {"1", kOne, 0x3FF0000000000000, kNone},
      {"+inf narrows without fault", kPositiveInfinity, 0x7FF0000000000000, kNone},
      {"-inf narrows without fault", kNegativeInfinity, 0xFFF0000000000000, kNone},
      {"tie goes down to the even 1", Extended{0x3FFF, 0x8000000000000400}, 0x3FF0000000000000, kNone},
      {"tie goes up to the even neighbour", Extended{0x3FFF, 0x8000000000000C00}, 0x3FF0000000000002, kNone},
      {"above the tie rounds up", Extended{0x3FFF, 0x8000000000000401}, 0x3FF0000000000001, kNone},
      {"rounding carries into the exponent", Extended{0x3FFF, 0xFFFFFFFFFFFFFC00}, 0x4000000000000000, kNone},
      {"the largest double", Extended{0x43FE, 0xFFFFFFFFFFFFF800}, 0x7FEFFFFFFFFFFFFF, kNone},
      {"below the overflow tie rounds to the largest double", Extended{0x43FE, 0xFFFFFFFFFFFFFBFF},
       0x7FEFFFFFFFFFFFFF, kNone},
      {"the overflow tie overflows", Extended{0x43FE, 0xFFFFFFFFFFFFFC00}, 0x7FF0000000000000, kOverflow},
      {"2^1024 overflows", Extended{0x43FF, 0x8000000000000000}, 0x7FF0000000000000, kOverflow},
      {"the largest extended overflows", kMinusMaxFinite, 0xFFF0000000000000, kOverflow},
      {"the smallest subnormal double", Extended{0x3BCD, 0x8000000000000000}, 1, kNone},
      {"half of it ties to zero", Extended{0x3BCC, 0x8000000000000000}, 0, kNone},
      {"above half of it rounds up", Extended{0x3BCC, 0x8000000000000001}, 1, kNone},
      {"a quarter of it is zero", Extended{0xBBCB, 0xFFFFFFFFFFFFFFFF}, 0x8000000000000000, kNone},
      {"1.5 subnormal steps tie to 2", Extended{0x3BCD, 0xC000000000000000}, 2, kNone},
      {"2.5 subnormal steps tie to 2", Extended{0x3BCE, 0xA000000000000000}, 2, kNone},
      {"the largest subnormal double", Extended{0x3C00, 0xFFFFFFFFFFFFF000}, 0x000FFFFFFFFFFFFF, kNone},
      {"a subnormal tie carries into the normal range", Extended{0x3C00, 0xFFFFFFFFFFFFF800},
       0x0010000000000000, kNone},
      {"an extended subnormal is zero", kMinSubnormal, 0, kNone},
      {"a negative one is -0", kMinusMinSubnormal, 0x8000000000000000, kNone},
      {"a quiet NaN keeps its top payload bits", Extended{0xFFFF, 0xC000000000000800}, 0xFFF8000000000001,
       kNone},
      {"a signalling NaN is quieted and faults", Extended{0x7FFF, 0x8000000000000800}, 0x7FF8000000000001,
       kInvalid},
      {"an unsupported encoding is invalid", kPseudoNaN, 0xFFF8000000000000, kInvalid},
  };
  for (const NarrowCase& row : cases) {
    SCOPED_TRACE(row.name);
    const NarrowedDouble result = ToDouble(row.value);
    // The pattern is repeated in hexadecimal because the integer is otherwise printed in decimal,
    // where the fields of a double are hard to recognise.
    EXPECT_EQ(result.bits, row.bits) << std::hex << result.bits;
    EXPECT_EQ(result.fault, row.fault);
  }
}

// There is no fault column, since widening returns a bare value.
struct WidenCase {
  const char* name;
  std::uint64_t bits;
  Extended value;
};

// A double has fewer significand and exponent bits than the extended format, so no finite value
// needs rounding. Subnormal doubles become normal: pattern 1 is 2^-1074, which has biased exponent
// 16383 - 1074 = 0x3BCD and only the integer bit set.
TEST(ExtendedFromDoubleTest, ConversionsAreExact) {
  const WidenCase cases[] = {
      {"+0", 0, kPositiveZero},
      {"-0", 0x8000000000000000, kNegativeZero},
      {"1", 0x3FF0000000000000, kOne},
      {"-2", 0xC000000000000000, kMinusTwo},
      {"the largest double", 0x7FEFFFFFFFFFFFFF, Extended{0x43FE, 0xFFFFFFFFFFFFF800}},
      {"the smallest subnormal", 1, Extended{0x3BCD, 0x8000000000000000}},
      {"the largest subnormal", 0x000FFFFFFFFFFFFF, Extended{0x3C00, 0xFFFFFFFFFFFFF000}},
      {"the smallest normal", 0x0010000000000000, Extended{0x3C01, 0x8000000000000000}},
      {"infinity", 0xFFF0000000000000, kNegativeInfinity},
      {"a signalling NaN comes in quiet", 0x7FF0000000000001, Extended{0x7FFF, 0xC000000000000800}},
      {"the default NaN", 0xFFF8000000000000, kDefaultNaN},
  };
  for (const WidenCase& row : cases) {
    SCOPED_TRACE(row.name);
    // The input goes in as an integer pattern, so the test itself does no floating-point operation
    // that might quiet the signalling NaN first.
    EXPECT_EQ(FromDoubleBits(row.bits), row.value);
  }
  // Ties the entry point for a double to the one for bit patterns, using a value that is inexact
  // in binary and so fills the fraction.
  EXPECT_EQ(FromDouble(0.1), FromDoubleBits(0x3FB999999999999A));
}

// Integers of up to 64 bits fit the significand exactly, and zero has to come out as +0.
TEST(ExtendedFromIntegerTest, ConversionsAreExact) {
  EXPECT_EQ(FromInteger(0), kPositiveZero);
  EXPECT_EQ(FromInteger(-1), kMinusOne);
  EXPECT_EQ(FromInteger(3), kThree);
  // The magnitude 2^63 has no positive counterpart in the signed type, so a plain signed negation
  // would overflow. The expected exponent field is the sign bit plus 0x3FFF + 63.
  EXPECT_EQ(FromInteger(std::numeric_limits<std::int64_t>::min()), (Extended{0xC03E, 0x8000000000000000}));
  // 2^63 - 1 has only 63 bits. Normalising shifts it left by one, which leaves the lowest bit zero
  // and the exponent at 62.
  EXPECT_EQ(FromInteger(std::numeric_limits<std::int64_t>::max()), (Extended{0x403D, 0xFFFFFFFFFFFFFFFE}));
  EXPECT_EQ(FromUnsigned(0), kPositiveZero);
  EXPECT_EQ(FromUnsigned(std::numeric_limits<std::uint64_t>::max()), (Extended{0x403E, 0xFFFFFFFFFFFFFFFF}));
}

struct IntegralCase {
  const char* name;
  Extended value;
  // Rows that give just a value leave the fault at its default; the signalling NaN and the
  // unnormal name one.
  Rounded rounded;
};

// Halves go to the even integer, and a result of zero keeps the operand's sign, so -0.5 becomes
// -0. At exponent 62 the lowest significand bit is worth 0.5: 2^62 + 1.5 ends in binary 11 and
// ties up to 2^62 + 2, which ends in 100. From exponent 63 on there is no fraction to round.
TEST(ExtendedRoundToIntegralTest, EdgeCases) {
  const IntegralCase cases[] = {
      {"0.5 ties to +0", kOneHalf, {kPositiveZero}},
      {"-0.5 ties to -0", Negate(kOneHalf), {kNegativeZero}},
      {"just below 0.5", Extended{0x3FFD, 0xFFFFFFFFFFFFFFFF}, {kPositiveZero}},
      {"just above 0.5", Extended{0x3FFE, 0x8000000000000001}, {kOne}},
      {"1.5 ties to 2", kOneAndAHalf, {kTwo}},
      {"2.5 ties to 2", Extended{0x4000, 0xA000000000000000}, {kTwo}},
      {"-2.5 ties to -2", Extended{0xC000, 0xA000000000000000}, {kMinusTwo}},
      {"2 - 2^-63 rounds to 2", kJustBelowTwo, {kTwo}},
      {"2^62 + 0.5 ties to 2^62",
       Extended{0x403D, 0x8000000000000001},
       {Extended{0x403D, 0x8000000000000000}}},
      {"2^62 + 1.5 ties to 2^62 + 2",
       Extended{0x403D, 0x8000000000000003},
       {Extended{0x403D, 0x8000000000000004}}},
      {"no fraction left", Extended{0x403E, 0xFFFFFFFFFFFFFFFF}, {Extended{0x403E, 0xFFFFFFFFFFFFFFFF}}},
      {"a subnormal", kMinusMinSubnormal, {kNegativeZero}},
      {"-0", kNegativeZero, {kNegativeZero}},
      {"infinity", kNegativeInfinity, {kNegativeInfinity}},
      {"a quiet NaN", kQuietNaN, {kQuietNaN}},
      {"a signalling NaN", kSignallingNaN, {kQuietedSignallingNaN, kInvalid}},
      {"an unnormal", kUnnormal, {kDefaultNaN, kInvalid}},
  };
  for (const IntegralCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Compares value and fault together through the equality for Rounded that comes with the
    // printers.
    EXPECT_EQ(RoundToIntegral(row.value), row.rounded);
  }
}

// The one-step product and rounding against the steps it stands for. Ties of
// the first rounding need the significand's low bits to be one 1 followed by
// zeros, so each draw sets its lowest j bits so, for every j.
TEST(ExtendedRoundedProductTest, AgreesWithMultiplyThenRoundToIntegral) {
  // The seed is fixed and this generator's sequence is set by the standard, so a failure repeats
  // on another platform. The draws below are reduced with a plain remainder, because the library's
  // distributions may differ between implementations.
  std::mt19937_64 random(20261215);
  // The last factor takes the first draw, so moving or removing it changes the operands that
  // follow. Setting its lowest bit makes it odd and keeps it from being zero.
  const std::uint64_t factors[] = {
      1, 3, 10, 100000000000000000, 1000000000000000000, (std::uint64_t{1} << 40) + 1, random() | 1};
  for (const std::uint64_t factor : factors) {
    // Bounds the operand so that products reach up to about 2^64 and only some pass it. Factor 10
    // has 4 bits, so the power goes up to 60: values below 2^61 give products below 1.25 * 2^64.
    const int maxPower = 64 - static_cast<int>(std::bit_width(factor));
    for (int j = 0; j <= 64; ++j) {
      for (int draw = 0; draw < 300; ++draw) {
        std::uint64_t significand = random() | Extended::kIntegerBit;
        // For j = 3 the low three bits become 100, and the random bits above them stay. j = 0
        // leaves the draw as it is, and j = 64 leaves only the top bit, an exact power of two.
        if (j > 0) {
          // Shifting a 64-bit value by 64 is undefined, so the full mask is written out for j =
          // 64.
          const std::uint64_t low = j == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << j) - 1;
          significand =
              (significand & ~low) | (std::uint64_t{1} << (j - 1)) | (j == 64 ? Extended::kIntegerBit : 0);
        }
        // The power runs from 0 to maxPower inclusive, so the operand is a normal value of at
        // least 1.
        const int power = static_cast<int>(random() % static_cast<std::uint64_t>(maxPower + 1));
        const Extended value{static_cast<std::uint16_t>(Extended::kExponentBias + power), significand};
        // The reference result rounds twice, first to a 64-bit significand and then to an integer.
        // The one-step function must reproduce that double rounding, not the correctly rounded
        // exact product.
        const Extended integral = RoundToIntegral(Multiply(value, FromUnsigned(factor)).value).value;
        // Must come before the conversions below, since such a value has no 64-bit unsigned result
        // to compare.
        if (integral.BiasedExponent() > Extended::kExponentBias + 63) continue;  // 2^64 or more
        SCOPED_TRACE(::testing::Message() << factor << " * " << ::testing::PrintToString(value));
        // A fatal assertion stops at the first mismatch; the loops make up to 7 * 65 * 300 =
        // 136500 draws, and a systematic error would flood the output.
        ASSERT_EQ(RoundedProductToUnsigned(value, factor), IntegralToUnsigned(integral));
      }
    }
  }
  // Named ties: 1.5 and 2.5 go to the even neighbour.
  EXPECT_EQ(RoundedProductToUnsigned(kOneAndAHalf, 1), 2U);
  EXPECT_EQ(RoundedProductToUnsigned(Extended{0x4000, 0xA000000000000000}, 1), 2U);
  EXPECT_EQ(RoundedProductToUnsigned(kOne, 100000000000000000), 100000000000000000U);
  // Rounding 2 - 2^-63 carries out of all the significand bits, so the result needs one more
  // integer bit than the operand had.
  EXPECT_EQ(RoundedProductToUnsigned(kJustBelowTwo, 1), 2U);
}

// The inputs are already integers, so the test says nothing about fractions. 2^63 and 2^64 - 1
// need the top bit of the result and would not pass through a signed 64-bit conversion.
TEST(ExtendedIntegralToUnsignedTest, WholeRange) {
  EXPECT_EQ(IntegralToUnsigned(kPositiveZero), 0U);
  EXPECT_EQ(IntegralToUnsigned(kOne), 1U);
  EXPECT_EQ(IntegralToUnsigned(FromUnsigned(1234567890123)), 1234567890123U);
  EXPECT_EQ(IntegralToUnsigned(kTwoTo63), std::uint64_t{1} << 63);
  EXPECT_EQ(IntegralToUnsigned(Extended{0x403E, 0xFFFFFFFFFFFFFFFF}),
            std::numeric_limits<std::uint64_t>::max());
}

// The exponent is that of the leading set bit, not the stored field, and the sign has no effect.
// With a zero field, bit 63 stands for 2^-16382, so bit 62 gives -16383 and bit 0 gives -16382 -
// 63 = -16445.
TEST(ExtendedBinaryExponentTest, NormalsAndSubnormals) {
  EXPECT_EQ(BinaryExponent(kOne), 0);
  EXPECT_EQ(BinaryExponent(kJustBelowTwo), 0);
  EXPECT_EQ(BinaryExponent(Extended{0xBFFE, 0xC000000000000000}), -1);
  EXPECT_EQ(BinaryExponent(kMaxFinite), 16383);
  EXPECT_EQ(BinaryExponent(kMinNormal), -16382);
  EXPECT_EQ(BinaryExponent(kPseudoDenormal), -16382);
  EXPECT_EQ(BinaryExponent(kMaxSubnormal), -16383);
  EXPECT_EQ(BinaryExponent(kMinusMinSubnormal), -16445);
}

// A row for comparison; the ordering describes left relative to right.
struct CompareCase {
  const char* name;
  Extended left;
  Extended right;
  Ordering ordering;
};

// Order follows the value and not the encoding: the two zeros are equal, and so are a
// pseudo-denormal and the smallest normal despite different fields. For negative operands a larger
// magnitude is less. NaNs and unsupported encodings have no order.
TEST(ExtendedCompareTest, EdgeCases) {
  const CompareCase cases[] = {
      {"+0 and -0 are equal", kPositiveZero, kNegativeZero, Ordering::Equal},
      {"1 < 2", kOne, kTwo, Ordering::Less},
      {"-1 > -2", kMinusOne, kMinusTwo, Ordering::Greater},
      {"-0 < the smallest subnormal", kNegativeZero, kMinSubnormal, Ordering::Less},
      {"-subnormal < +0", kMinusMinSubnormal, kPositiveZero, Ordering::Less},
      {"a pseudo-denormal equals the smallest normal", kPseudoDenormal, kMinNormal, Ordering::Equal},
      {"the largest finite < inf", kMaxFinite, kPositiveInfinity, Ordering::Less},
      {"-inf < the lowest finite", kNegativeInfinity, kMinusMaxFinite, Ordering::Less},
      {"inf equals itself", kNegativeInfinity, kNegativeInfinity, Ordering::Equal},
      {"a NaN is unordered, even with itself", kQuietNaN, kQuietNaN, Ordering::Unordered},
      {"a NaN and a number", kOne, kSignallingNaN, Ordering::Unordered},
      {"an unnormal is unordered", kUnnormal, kOne, Ordering::Unordered},
  };
  for (const CompareCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Compare(row.left, row.right), row.ordering);
  }
}

}  // namespace
}  // namespace prosta::numeric
