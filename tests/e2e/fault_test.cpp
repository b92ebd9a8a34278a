// Processor faults become failures of their own classes, reported like any
// other failure, after the output written before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "process_runner.h"
#include "report_check.h"
#include "target.h"

namespace prosta::testing {
namespace {

ProgramResult Trigger(const std::string& fault) {
  return RunToEnd(FaultTrigger(fault));
}

#define PROSTA_SKIP_UNDER_SANITIZERS()                                   \
  do {                                                                   \
    if (kSanitized) GTEST_SKIP() << "the sanitizers take these signals"; \
  } while (false)

#if defined(PROSTA_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// An emulator may run the floating-point instructions without ever raising
// an unmasked trap; the trigger's probe, outside the frame, tells.
bool FloatTrapsArrive() {
  constexpr int kNoTrap = 11;
  return Trigger("probe-float-trap").exitStatus != kNoTrap;
}

struct FaultCase {
  const char* fault;
  const char* failureClass;
  const char* secondLine;  // null: the trap's, which depends on the target
  bool x86Only;
  bool floatTrap = false;  // an unmasked x87 exception
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.fault;
}

// The trap instruction is an illegal one on x86 (its signal, or the system's
// code), a breakpoint on ARM.
const char* TrapLine() {
  return kWindowsTarget ? "External exception C000001D."
         : kArmTarget   ? "External exception 5."
                        : "External exception 4.";
}

class ProcessorFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ProcessorFault, BecomesItsFailureClass) {
  PROSTA_SKIP_UNDER_SANITIZERS();
  const FaultCase& c = GetParam();
  if (c.x86Only && !kX86Target) GTEST_SKIP() << "the target's processor cannot make this fault";
  if (c.floatTrap && !FloatTrapsArrive()) {
    GTEST_SKIP() << "the processor, as run here, raises no floating-point trap (an emulator's limit)";
  }
  const ProgramResult result = Trigger(c.fault);
  EXPECT_EQ(result.output, "before\r\n");
  EXPECT_TRUE(IsReport(result.error, c.failureClass, c.secondLine != nullptr ? c.secondLine : TrapLine(),
                       kTriggerModule));
  EXPECT_EQ(result.exitStatus, 1);
}

// ARM neither traps division by zero nor, in the emulator, unmasks floating-point traps.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProcessorFault,
    ::testing::Values(
        FaultCase{"integer-divide", "EDivByZero", "Division by zero.", true},
        FaultCase{"float-divide", "EZeroDivide", "Floating point division by zero.", true, true},
        FaultCase{"float-invalid", "EInvalidOp", "Invalid floating point operation.", true, true},
        FaultCase{"float-overflow", "EOverflow", "Floating point overflow.", true, true},
        FaultCase{"stack", "EStackOverflow", "Stack overflow.", false},
        FaultCase{"privileged", "EPrivilege", "Privileged instruction.", true},
        FaultCase{"trap", "EExternalException", nullptr, false}),
    [](const ::testing::TestParamInfo<FaultCase>& run) {
      std::string name = run.param.fault;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

class AccessViolation : public ::testing::TestWithParam<std::string> {};

TEST_P(AccessViolation, NamesAddressModuleAndAccess) {
  PROSTA_SKIP_UNDER_SANITIZERS();
  const std::string& access = GetParam();
  if (access == "Write" && kArmTarget) GTEST_SKIP() << "the emulator gives no fault syndrome to tell a write";
  const ProgramResult result = Trigger(access == "Read" ? "read" : "write");
  EXPECT_EQ(result.output, "before\r\n");
  EXPECT_EQ(result.exitStatus, 1);
  // "Access violation at address <absolute> in module '<module>'. <access> of address 00000000."
  const std::string second = result.error.substr(result.error.find("\r\n") + 2);
  const std::string start = "Access violation at address ";
  const std::string end = " in module '" + kTriggerModule + "'. " + access + " of address 00000000.\r\n\r\n";
  ASSERT_GT(second.size(), start.size() + end.size());
  EXPECT_EQ(second.substr(0, start.size()), start);
  EXPECT_EQ(second.substr(second.size() - end.size()), end);
  const std::string address = second.substr(start.size(), second.size() - start.size() - end.size());
  EXPECT_GE(address.size(), 8U);
  EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
  EXPECT_TRUE(
      IsReport(result.error, "EAccessViolation", second.substr(0, second.size() - 4), kTriggerModule));
}

INSTANTIATE_TEST_SUITE_P(Accesses, AccessViolation, ::testing::Values("Read", "Write"),
                         [](const ::testing::TestParamInfo<std::string>& run) { return run.param; });

}  // namespace
}  // namespace prosta::testing
