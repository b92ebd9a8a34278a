// Readable failure messages for the extended types: bit patterns in the
// layout the vector tables use, faults by name.
#pragma once

#include <cstdio>
#include <ostream>

#include "numeric/extended.h"

namespace prosta::numeric {

inline void PrintTo(const Extended& value, std::ostream* out) {
  char text[24];
  std::snprintf(text, sizeof text, "%04X%016llX", static_cast<unsigned>(value.signAndExponent),
                static_cast<unsigned long long>(value.significand));
  *out << text;
}

inline const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::None: return "None";
    case Fault::InvalidOperation: return "InvalidOperation";
    case Fault::DivisionByZero: return "DivisionByZero";
    case Fault::Overflow: return "Overflow";
  }
  return "?";
}

inline void PrintTo(Fault fault, std::ostream* out) {
  *out << FaultName(fault);
}

inline void PrintTo(const Rounded& rounded, std::ostream* out) {
  PrintTo(rounded.value, out);
  *out << " fault " << FaultName(rounded.fault);
}

inline bool operator==(const Rounded& left, const Rounded& right) {
  return left.value == right.value && left.fault == right.fault;
}

// "3FFF8000000000000000" -> 1.0; the form of the vector tables.
inline Extended ParseExtended(const char* hex) {
  unsigned word = 0;
  unsigned long long significand = 0;
  std::sscanf(hex, "%4x%16llx", &word, &significand);
  return Extended{static_cast<std::uint16_t>(word), significand};
}

}  // namespace prosta::numeric
