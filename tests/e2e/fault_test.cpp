// Processor faults become failures of their own classes, reported like any
// other failure, after the output written before them.
#include <gtest/gtest.h>

#include "process_runner.h"
#include "report_check.h"

namespace prosta::testing {
namespace {

ProgramResult Trigger(const std::string& fault) {
  ProgramRun run;
  run.program = PROSTA_FAULT_TRIGGER;
  run.arguments = {fault};
  return RunToEnd(run);
}

TEST(ProcessorFault, BecomesItsFailureClass) {
#if defined(PROSTA_SANITIZED)
  GTEST_SKIP() << "the sanitizers take these signals for themselves";
#endif
  struct Case {
    const char* fault;
    const char* failureClass;
    const char* secondLine;
  };
  const std::vector<Case> cases = {
      {"integer-divide", "EDivByZero", "Division by zero."},
      {"float-divide", "EZeroDivide", "Floating point division by zero."},
      {"float-invalid", "EInvalidOp", "Invalid floating point operation."},
      {"float-overflow", "EOverflow", "Floating point overflow."},
      {"stack", "EStackOverflow", "Stack overflow."},
#if defined(__x86_64__) || defined(__i386__)
      {"privileged", "EPrivilege", "Privileged instruction."},
#endif
      {"trap", "EExternalException", "External exception 4."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const ProgramResult result = Trigger(c.fault);
    EXPECT_EQ(result.output, "before\r\n");
    EXPECT_TRUE(IsReport(result.error, c.failureClass, c.secondLine, "prosta_fault_trigger"));
    EXPECT_EQ(result.exitStatus, 1);
  }
}

TEST(ProcessorFault, AccessViolationNamesAddressModuleAndAccess) {
#if defined(PROSTA_SANITIZED)
  GTEST_SKIP() << "the sanitizers take these signals for themselves";
#endif
  for (const std::string access : {"Read", "Write"}) {
    SCOPED_TRACE(access);
    const ProgramResult result = Trigger(access == "Read" ? "read" : "write");
    EXPECT_EQ(result.output, "before\r\n");
    EXPECT_EQ(result.exitStatus, 1);
    // "Access violation at address <absolute> in module '<module>'. <access> of address 00000000."
    const std::string second = result.error.substr(result.error.find("\r\n") + 2);
    const std::string start = "Access violation at address ";
    const std::string end = " in module 'prosta_fault_trigger'. " + access + " of address 00000000.\r\n\r\n";
    ASSERT_GT(second.size(), start.size() + end.size());
    EXPECT_EQ(second.substr(0, start.size()), start);
    EXPECT_EQ(second.substr(second.size() - end.size()), end);
    const std::string address = second.substr(start.size(), second.size() - start.size() - end.size());
    EXPECT_GE(address.size(), 8U);
    EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
    EXPECT_TRUE(IsReport(result.error, "EAccessViolation", second.substr(0, second.size() - 4),
                         "prosta_fault_trigger"));
  }
}

}  // namespace
}  // namespace prosta::testing
