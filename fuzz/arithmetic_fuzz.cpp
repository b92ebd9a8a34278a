// The software extended arithmetic against the host's x87 unit, bit for bit
// and fault for fault. Input: an operation byte, then two operands of ten
// bytes each (significand little-endian, then the sign-and-exponent word).
#include <cfenv>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numeric/extended.h"
#include "x87_host.h"

#if !((defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64)
#error "this target compares with the x87 unit and needs a host whose long double is its format"
#endif

namespace {

using prosta::numeric::Extended;
using prosta::numeric::Fault;
using prosta::numeric::Ordering;
using prosta::numeric::Rounded;

Extended Load(const std::uint8_t* bytes) {
  Extended value;
  std::memcpy(&value.significand, bytes, 8);
  std::memcpy(&value.signAndExponent, bytes + 8, 2);
  return value;
}

using prosta::testing::FromHost;
using prosta::testing::HostFault;
using prosta::testing::ToHost;

void Print(const char* label, Extended value) {
  std::fprintf(stderr, " %s %04X%016llX", label, static_cast<unsigned>(value.signAndExponent),
               static_cast<unsigned long long>(value.significand));
}

[[noreturn]] void Mismatch(const char* operation, Extended left, Extended right) {
  std::fprintf(stderr, "%s mismatch:", operation);
  Print("left", left);
  Print("right", right);
  std::fprintf(stderr, "\n");
  std::abort();
}

void Expect(const char* operation, Extended left, Extended right, Rounded expected, Rounded actual) {
  if (actual.value == expected.value && actual.fault == expected.fault) return;
  Print("x87", expected.value);
  std::fprintf(stderr, " fault %d;", static_cast<int>(expected.fault));
  Print("software", actual.value);
  std::fprintf(stderr, " fault %d\n", static_cast<int>(actual.fault));
  Mismatch(operation, left, right);
}

// volatile keeps every host operation at run time, after the flags are cleared.
void CheckBinary(unsigned which, Extended left, Extended right) {
  volatile long double a = ToHost(left);
  volatile long double b = ToHost(right);
  volatile long double result = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  Rounded actual;
  const char* name = "";
  switch (which) {
    case 0:
      result = a + b;
      actual = prosta::numeric::Add(left, right);
      name = "Add";
      break;
    case 1:
      result = a - b;
      actual = prosta::numeric::Subtract(left, right);
      name = "Subtract";
      break;
    case 2:
      result = a * b;
      actual = prosta::numeric::Multiply(left, right);
      name = "Multiply";
      break;
    default:
      result = a / b;
      actual = prosta::numeric::Divide(left, right);
      name = "Divide";
      break;
  }
  const Fault fault = HostFault();
  Expect(name, left, right, Rounded{FromHost(result), fault}, actual);
}

void CheckToDouble(Extended value) {
  volatile long double host = ToHost(value);
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile double narrowed = static_cast<double>(host);
  const Fault fault = HostFault();
  const double copy = narrowed;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &copy, sizeof bits);
  const prosta::numeric::NarrowedDouble actual = prosta::numeric::ToDouble(value);
  if (actual.bits != bits || actual.fault != fault) {
    std::fprintf(stderr, "x87 %016llX fault %d; software %016llX fault %d\n",
                 static_cast<unsigned long long>(bits), static_cast<int>(fault),
                 static_cast<unsigned long long>(actual.bits), static_cast<int>(actual.fault));
    Mismatch("ToDouble", value, value);
  }
}

void CheckRoundToIntegral(Extended value) {
  long double x = ToHost(value);
  std::feclearexcept(FE_ALL_EXCEPT);
  __asm__ volatile("frndint" : "+t"(x));
  const Fault fault = HostFault();
  Expect("RoundToIntegral", value, value, Rounded{FromHost(x), fault},
         prosta::numeric::RoundToIntegral(value));
}

void CheckCompare(Extended left, Extended right) {
  const volatile long double a = ToHost(left);
  const volatile long double b = ToHost(right);
  Ordering expected = Ordering::Unordered;
  if (a < b) {
    expected = Ordering::Less;
  } else if (a > b) {
    expected = Ordering::Greater;
  } else if (a == b) {
    expected = Ordering::Equal;
  }
  const Ordering actual = prosta::numeric::Compare(left, right);
  if (actual != expected) {
    std::fprintf(stderr, "x87 ordering %d; software %d\n", static_cast<int>(expected),
                 static_cast<int>(actual));
    Mismatch("Compare", left, right);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 21) return 0;
  const Extended left = Load(data + 1);
  const Extended right = Load(data + 11);
  switch (data[0] % 7) {
    case 4: CheckToDouble(left); break;
    case 5: CheckRoundToIntegral(left); break;
    case 6: CheckCompare(left, right); break;
    default: CheckBinary(data[0] % 7U, left, right); break;
  }
  return 0;
}
