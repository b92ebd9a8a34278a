// The software extended arithmetic against the host's x87 unit, bit for bit
// and fault for fault. Input: an operation byte, then two operands of ten
// bytes each (significand little-endian, then the sign-and-exponent word).
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numeric/extended.h"
#include "x87_host.h"

#if !defined(PROSTA_HOST_HAS_X87)
#error "this target compares with the x87 unit and needs a host whose long double is its format"
#endif

namespace {

using prosta::numeric::Extended;
using prosta::numeric::Fault;
using prosta::numeric::Ordering;
using prosta::numeric::Rounded;

// memcpy, because the operands start at odd offsets in the input. Any ten bytes are taken, so
// encodings that arithmetic would never produce are tried as well.
Extended Load(const std::uint8_t* bytes) {
  Extended value;
  std::memcpy(&value.significand, bytes, 8);
  std::memcpy(&value.signAndExponent, bytes + 8, 2);
  return value;
}

using prosta::numeric::NarrowedDouble;
using prosta::testing::BinaryOperation;
using prosta::testing::HostBinary;
using prosta::testing::HostCompare;
using prosta::testing::HostRoundToIntegral;
using prosta::testing::HostToDouble;
using prosta::testing::OperationName;
using prosta::testing::SoftwareBinary;

// Sign and exponent first, then the significand, so 1.0 prints as 3FFF8000000000000000.
void Print(const char* label, Extended value) {
  std::fprintf(stderr, " %s %04X%016llX", label, static_cast<unsigned>(value.signAndExponent),
               static_cast<unsigned long long>(value.significand));
}

// The abort is what makes the fuzzer record the input as a failure. One-operand checks pass their
// value twice.
[[noreturn]] void Mismatch(const char* operation, Extended left, Extended right) {
  std::fprintf(stderr, "%s mismatch:", operation);
  Print("left", left);
  Print("right", right);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Returns silently only if value and fault both agree; a right value with another fault is a
// mismatch too. Both results are printed before Mismatch, which does not return.
void Expect(const char* operation, Extended left, Extended right, Rounded expected, Rounded actual) {
  if (actual.value == expected.value && actual.fault == expected.fault) return;
  Print("x87", expected.value);
  std::fprintf(stderr, " fault %d;", static_cast<int>(expected.fault));
  Print("software", actual.value);
  std::fprintf(stderr, " fault %d\n", static_cast<int>(actual.fault));
  Mismatch(operation, left, right);
}

void CheckBinary(BinaryOperation operation, Extended left, Extended right) {
  Expect(OperationName(operation), left, right, HostBinary(operation, left, right),
         SoftwareBinary(operation, left, right));
}

// Compares the bit patterns and not doubles: as doubles, a NaN would differ from itself, and the
// two zeros would count as equal.
void CheckToDouble(Extended value) {
  const NarrowedDouble expected = HostToDouble(value);
  const NarrowedDouble actual = prosta::numeric::ToDouble(value);
  if (actual.bits != expected.bits || actual.fault != expected.fault) {
    std::fprintf(stderr, "x87 %016llX fault %d; software %016llX fault %d\n",
                 static_cast<unsigned long long>(expected.bits), static_cast<int>(expected.fault),
                 static_cast<unsigned long long>(actual.bits), static_cast<int>(actual.fault));
    Mismatch("ToDouble", value, value);
  }
}

void CheckRoundToIntegral(Extended value) {
  Expect("RoundToIntegral", value, value, HostRoundToIntegral(value),
         prosta::numeric::RoundToIntegral(value));
}

// An ordering carries no fault, so this check does not go through Expect.
void CheckCompare(Extended left, Extended right) {
  const Ordering expected = HostCompare(left, right);
  const Ordering actual = prosta::numeric::Compare(left, right);
  if (actual != expected) {
    std::fprintf(stderr, "x87 ordering %d; software %d\n", static_cast<int>(expected),
                 static_cast<int>(actual));
    Mismatch("Compare", left, right);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One operation byte and two operands of ten. Operations on a single operand ask for the full 21
  // bytes too, and bytes beyond them are ignored.
  if (size < 21) return 0;
  const Extended left = Load(data + 1);
  const Extended right = Load(data + 11);
  // Remainders 4 to 6 have their own checks, so the default sees only 0 to 3 and indexes the table
  // of binary operations with them. A first byte of 9 gives 2, the table's third entry.
  switch (data[0] % 7) {
    case 4: CheckToDouble(left); break;
    case 5: CheckRoundToIntegral(left); break;
    case 6: CheckCompare(left, right); break;
    default: CheckBinary(prosta::testing::kBinaryOperations[data[0] % 7U], left, right); break;
  }
  return 0;
}
