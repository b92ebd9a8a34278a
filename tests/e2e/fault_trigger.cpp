// A test-only program: the frame around a body that makes the processor
// fault in the way its argument names. The shipped program has no such body.
#include <cfenv>
#include <cfloat>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "frame/frame.h"

#if defined(_WIN32)
#include <float.h>
#endif

namespace {

// Unmasks the processor's trap for one floating-point exception.
void EnableTrap(int exception) {
#if defined(_WIN32)
  unsigned int mask = 0;
  if (exception == FE_DIVBYZERO) mask = _EM_ZERODIVIDE;
  if (exception == FE_INVALID) mask = _EM_INVALID;
  if (exception == FE_OVERFLOW) mask = _EM_OVERFLOW;
  _clearfp();
  _controlfp(_controlfp(0, 0) & ~mask, _MCW_EM);
#else
  feenableexcept(exception);
#endif
}

// The exit statuses of the probe of floating-point traps.
constexpr int kTrapDelivered = 10;
constexpr int kNoTrap = 11;

const char* chosenFault = "";  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Deep enough to run into the stack's guard, unless told to stop.
int Recurse(int depth, const volatile int& limit) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth == limit) return frame[0];
  return Recurse(depth + 1, limit) + frame[0];
}

void Fault() {
  // Output written before the fault must reach standard output before the report.
  prosta::console::WriteText("before");
  prosta::console::EndLine();
  const auto is = [](const char* name) { return std::strcmp(chosenFault, name) == 0; };
  volatile int zero = 0;
  volatile double zeroReal = 0;
  volatile double largest = DBL_MAX;
  volatile int* volatile nowhere = nullptr;
  volatile int seven = 7;
  if (is("integer-divide")) zero = seven / zero;
  if (is("float-divide")) {
    EnableTrap(FE_DIVBYZERO);
    zeroReal = 1.0 / zeroReal;
  }
  if (is("float-invalid")) {
    EnableTrap(FE_INVALID);
    zeroReal = zeroReal / zeroReal;
  }
  if (is("float-overflow")) {
    EnableTrap(FE_OVERFLOW);
    largest = largest * 2;
#if defined(__i386__)
    // The x87 unit finds the overflow in the store and delivers it at its next instruction.
    asm volatile("fwait");
#endif
  }
  if (is("read")) zero = *nowhere;
  if (is("write")) *nowhere = 1;
  if (is("stack")) {
    const volatile int unreachable = -1;
    zero = Recurse(0, unreachable);
  }
#if defined(__x86_64__) || defined(__i386__)
  if (is("privileged")) asm volatile("hlt");
#endif
  if (is("trap")) __builtin_trap();
}

// Outside the frame: tells whether the processor as it runs here (an
// emulator may not) delivers an unmasked floating-point trap at all.
[[noreturn]] void ProbeFloatTrap() {
  std::signal(SIGFPE, [](int) { std::_Exit(kTrapDelivered); });
  EnableTrap(FE_DIVBYZERO);
  volatile double zeroReal = 0;
  zeroReal = 1.0 / zeroReal;
#if defined(__i386__)
  asm volatile("fwait");
#endif
  std::_Exit(kNoTrap);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) chosenFault = argv[1];
  if (std::strcmp(chosenFault, "probe-float-trap") == 0) ProbeFloatTrap();
  prosta::frame::RunProgram(Fault);
}
