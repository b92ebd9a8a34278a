// Processor faults become failures of their own classes, reported like any
// other failure, after the output written before them.
#include <gtest/gtest.h>

#include <iostream>

#include "process_runner.h"
#include "report_check.h"
#include "target.h"

namespace prosta::testing {
namespace {

ProgramResult Trigger(const std::string& fault) {
  return RunToEnd(FaultTrigger(fault));
}

TEST(ProcessorFault, BecomesItsFailureClass) {
#if defined(PROSTA_SANITIZED)
  GTEST_SKIP() << "the sanitizers take these signals for themselves";
#endif
  struct Case {
    const char* fault;
    const char* failureClass;
    const char* secondLine;
    bool x86Only;
  };
  // The trap instruction is an illegal one on x86 (its signal, or the
  // system's code), a breakpoint on ARM.
  const char* const trapLine = kWindowsTarget ? "External exception C000001D."
                               : kArmTarget   ? "External exception 5."
                                              : "External exception 4.";
  const std::vector<Case> cases = {
      // ARM neither traps division by zero nor, in the emulator, unmasks floating-point traps.
      {"integer-divide", "EDivByZero", "Division by zero.", true},
      {"float-divide", "EZeroDivide", "Floating point division by zero.", true},
      {"float-invalid", "EInvalidOp", "Invalid floating point operation.", true},
      {"float-overflow", "EOverflow", "Floating point overflow.", true},
      {"stack", "EStackOverflow", "Stack overflow.", false},
      {"privileged", "EPrivilege", "Privileged instruction.", true},
      {"trap", "EExternalException", trapLine, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    if (c.x86Only && !kX86Target) {
      std::cout << c.fault << " skipped: the target's processor cannot make this fault\n";
      continue;
    }
    const ProgramResult result = Trigger(c.fault);
    EXPECT_EQ(result.output, "before\r\n");
    EXPECT_TRUE(IsReport(result.error, c.failureClass, c.secondLine, kTriggerModule));
    EXPECT_EQ(result.exitStatus, 1);
  }
}

TEST(ProcessorFault, AccessViolationNamesAddressModuleAndAccess) {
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
