// The host's x87 extended values and faults, for comparing the software
// arithmetic with the hardware. Tests, fuzz targets and benchmarks only: the
// program never computes with the host's floating point.
#pragma once

#include <cfenv>
#include <cfloat>
#include <cstring>

#include "numeric/extended.h"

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

}  // namespace prosta::testing

#endif
