// Processor faults become failures of their own classes, reported like any
// other failure, after the output written before them.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

#include "process_runner.h"
#include "report_check.h"
#include "target.h"

namespace prosta::testing {
namespace {

ProgramResult Trigger(const std::string& fault) {
  return RunToEnd(FaultTrigger(fault));
}

// An emulator may run the floating-point instructions without ever raising
// an unmasked trap; the trigger's probe, outside the frame, tells.
bool FloatTrapsArrive() {
  constexpr int kNoTrap = 11;
  return Trigger("probe-float-trap").exitStatus != kNoTrap;
}

struct FaultCase {
  const char* fault;
  const char* failureClass;
  const char* secondLine;
  bool x86Only;
  bool floatTrap;
};

// The trap instruction is an illegal one on x86 (its signal, or the
// system's code), a breakpoint on ARM.
const char* const kTrapLine = kWindowsTarget ? "External exception C000001D."
                              : kArmTarget   ? "External exception 5."
                                             : "External exception 4.";

const FaultCase kFaultCases[] = {
    // ARM neither traps division by zero nor, in the emulator, unmasks floating-point traps.
    {"integer-divide", "EDivByZero", "Division by zero.", true, false},
    {"float-divide", "EZeroDivide", "Floating point division by zero.", true, true},
    {"float-invalid", "EInvalidOp", "Invalid floating point operation.", true, true},
    {"float-overflow", "EOverflow", "Floating point overflow.", true, true},
    {"stack", "EStackOverflow", "Stack overflow.", false, false},
    {"privileged", "EPrivilege", "Privileged instruction.", true, false},
    {"trap", "EExternalException", kTrapLine, false, false},
};

// Names the case in failure messages, in place of its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.fault;
}

class ProcessorFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ProcessorFault, BecomesItsFailureClass) {
#if defined(PROSTA_SANITIZED)
  GTEST_SKIP() << "the sanitizers take these signals for themselves";
#endif
  const FaultCase& c = GetParam();
  if (c.x86Only && !kX86Target) GTEST_SKIP() << "the target's processor cannot make this fault";
  if (c.floatTrap && !FloatTrapsArrive()) {
    GTEST_SKIP() << "the processor, as run here, raises no floating-point trap (an emulator's limit)";
  }
  const ProgramResult result = Trigger(c.fault);
  EXPECT_EQ(result.output, "before\r\n");
  EXPECT_TRUE(IsReport(result.error, c.failureClass, c.secondLine, kTriggerModule));
  EXPECT_EQ(result.exitStatus, 1);
}

// No prefix, so the tests keep the names ProcessorFault.BecomesItsFailureClass/<fault>.
INSTANTIATE_TEST_SUITE_P(, ProcessorFault, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& param) {
                           std::string name = param.param.fault;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// Not parameterised: the fixture only keeps the suite's name.
TEST_F(ProcessorFault, AccessViolationNamesAddressModuleAndAccess) {
#if defined(PROSTA_SANITIZED)
  GTEST_SKIP() << "the sanitizers take these signals for themselves";
#endif
  for (const std::string access : {"Read", "Write"}) {
    SCOPED_TRACE(access);
    if (access == "Write" && kArmTarget) {
      std::cout << "write skipped: the emulator gives no fault syndrome to tell a write\n";
      continue;
    }
    const ProgramResult result = Trigger(access == "Read" ? "read" : "write");
    EXPECT_EQ(result.output, "before\r\n");
    EXPECT_EQ(result.exitStatus, 1);
    // "Access violation at address <absolute> in module '<module>'. <access> of address 00000000."
    const std::string second = result.error.substr(result.error.find("\r\n") + 2);
    const std::string start = "Access violation at address ";
    const std::string end =
        " in module '" + kTriggerModule + "'. " + access + " of address 00000000.\r\n\r\n";
    ASSERT_GT(second.size(), start.size() + end.size());
    EXPECT_EQ(second.substr(0, start.size()), start);
    EXPECT_EQ(second.substr(second.size() - end.size()), end);
    const std::string address = second.substr(start.size(), second.size() - start.size() - end.size());
    EXPECT_GE(address.size(), 8U);
    EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
    EXPECT_TRUE(
        IsReport(result.error, "EAccessViolation", second.substr(0, second.size() - 4), kTriggerModule));
  }
}

}  // namespace
}  // namespace prosta::testing
