// The host's x87 extended values and faults, for comparing the software
// arithmetic with the hardware. Tests, fuzz targets and benchmarks only: the
// program never computes with the host's floating point.
#pragma once

#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "numeric/extended.h"

namespace prosta::testing {

enum class BinaryOperation : std::uint8_t { Add, Subtract, Multiply, Divide };

inline constexpr BinaryOperation kBinaryOperations[] = {BinaryOperation::Add, BinaryOperation::Subtract,
                                                        BinaryOperation::Multiply, BinaryOperation::Divide};

inline const char* OperationName(BinaryOperation operation) {
  switch (operation) {
    case BinaryOperation::Add: return "Add";
    case BinaryOperation::Subtract: return "Subtract";
    case BinaryOperation::Multiply: return "Multiply";
    case BinaryOperation::Divide: return "Divide";
  }
  return "";
}

// The software's operation of that name.
inline numeric::Rounded SoftwareBinary(BinaryOperation operation, numeric::Extended left,
                                       numeric::Extended right) {
  switch (operation) {
    case BinaryOperation::Add: return numeric::Add(left, right);
    case BinaryOperation::Subtract: return numeric::Subtract(left, right);
    case BinaryOperation::Multiply: return numeric::Multiply(left, right);
    case BinaryOperation::Divide: return numeric::Divide(left, right);
  }
  return {};
}

}  // namespace prosta::testing

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && defined(__GNUC__)
#define PROSTA_HOST_HAS_X87 1

namespace prosta::testing {

// Both sides hold the same 80 bits: the significand, then sign and exponent.
inline long double ToHost(numeric::Extended value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value.significand, 8);
  std::memcpy(bytes + 8, &value.signAndExponent, 2);
  long double host = 0;
  std::memcpy(&host, bytes, sizeof host);
  return host;
}

inline numeric::Extended FromHost(long double host) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &host, sizeof host);
  numeric::Extended value;
  std::memcpy(&value.significand, bytes, 8);
  std::memcpy(&value.signAndExponent, bytes + 8, 2);
  return value;
}

// The fault that the software reports for the flags the hardware raised,
// in the same order of precedence.
inline numeric::Fault HostFault() {
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  if ((raised & FE_INVALID) != 0) return numeric::Fault::InvalidOperation;
  if ((raised & FE_DIVBYZERO) != 0) return numeric::Fault::DivisionByZero;
  return (raised & FE_OVERFLOW) != 0 ? numeric::Fault::Overflow : numeric::Fault::None;
}

// The host's operation on its own values.
inline long double HostApply(BinaryOperation operation, long double left, long double right) {
  switch (operation) {
    case BinaryOperation::Add: return left + right;
    case BinaryOperation::Subtract: return left - right;
    case BinaryOperation::Multiply: return left * right;
    case BinaryOperation::Divide: return left / right;
  }
  return 0;
}

// volatile keeps every host operation at run time, after the flags are cleared.
inline numeric::Rounded HostBinary(BinaryOperation operation, numeric::Extended left,
                                   numeric::Extended right) {
  const volatile long double a = ToHost(left);
  const volatile long double b = ToHost(right);
  std::feclearexcept(FE_ALL_EXCEPT);
  const volatile long double result = HostApply(operation, a, b);
  const numeric::Fault fault = HostFault();
  return {FromHost(result), fault};
}

inline numeric::NarrowedDouble HostToDouble(numeric::Extended value) {
  const volatile long double host = ToHost(value);
  std::feclearexcept(FE_ALL_EXCEPT);
  const volatile double narrowed = static_cast<double>(host);
  const numeric::Fault fault = HostFault();
  const double copy = narrowed;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &copy, sizeof bits);
  return {bits, fault};
}

inline numeric::Rounded HostRoundToIntegral(numeric::Extended value) {
  long double x = ToHost(value);
  std::feclearexcept(FE_ALL_EXCEPT);
  __asm__ volatile("frndint" : "+t"(x));
  const numeric::Fault fault = HostFault();
  return {FromHost(x), fault};
}

// The instruction itself: some C libraries' sqrtl answers a negative operand
// without it, and so without the invalid flag.
inline numeric::Rounded HostSquareRoot(numeric::Extended value) {
  long double x = ToHost(value);
  std::feclearexcept(FE_ALL_EXCEPT);
  __asm__ volatile("fsqrt" : "+t"(x));
  const numeric::Fault fault = HostFault();
  return {FromHost(x), fault};
}

inline numeric::Ordering HostCompare(numeric::Extended left, numeric::Extended right) {
  const volatile long double a = ToHost(left);
  const volatile long double b = ToHost(right);
  if (a < b) return numeric::Ordering::Less;
  if (a > b) return numeric::Ordering::Greater;
  return a == b ? numeric::Ordering::Equal : numeric::Ordering::Unordered;
}

}  // namespace prosta::testing

#endif
