/*
 * Checks how error numbers and fault codes become typed failures with a class name, a message and
 * the original code. I/O numbers go through MakeIOFailure directly, or through IOCheck, which
 * throws for the code the console left pending. Fault records go through MakeFaultFailure, which
 * returns a variant whose alternatives share the base EExternal, while ArithmeticCheck throws
 * failures that are caught as EMathError. The tests that read the console's pending code must
 * start from a fresh fake process. The expected texts for system codes differ by platform, so that
 * part is compiled in two forms.
 */
#include "failures/failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>
#include <string>
#include <variant>

#include "console/console.h"
#include "failures/fault_failure.h"
#include "fake_platform.h"

namespace prosta::failures {
namespace {

// The code is signed, as negative numbers must also be reported as they are.
struct IOCase {
  std::int32_t code;
  const char* message;
};

// Whatever text is chosen, the failure keeps its number and its class, so a handler can tell codes
// apart even where the message is generic.
void ExpectIOFailures(std::initializer_list<IOCase> cases) {
  for (const IOCase& c : cases) {
    SCOPED_TRACE(c.code);
    const EInOutError failure = MakeIOFailure(c.code);
    EXPECT_STREQ(failure.Message(), c.message);
    EXPECT_EQ(failure.IOCode, c.code);
    EXPECT_STREQ(failure.ClassName(), "EInOutError");
  }
}

// Of these, 106 alone has a text of its own and the rest fall back to the number. INT32_MIN is the
// edge case for the formatting, as its positive counterpart does not fit in 32 bits.
TEST(IOFailure, ProgramsOwnCodes) {
  ExpectIOFailures({{104, "I/O error 104"},
                    {105, "I/O error 105"},
                    {106, "Invalid numeric input"},
                    {-7, "I/O error -7"},
                    {INT32_MIN, "I/O error -2147483648"}});
}

#if defined(_WIN32)

// A number outside the catalogue keeps the generic form, even next to a known one: 101 gives "Disk
// full" but 112 gives "I/O error 112".
TEST(IOFailure, SystemCodesAreLookedUpByNumber) {
  ExpectIOFailures({{2, "File not found"},
                    {3, "Invalid filename"},
                    {4, "Too many open files"},
                    {5, "File access denied"},
                    {6, "I/O error 6"},
                    {100, "Read beyond end of file"},
                    {101, "Disk full"},
                    {112, "I/O error 112"},
                    {233, "I/O error 233"},
                    {32, "I/O error 32"}});
}

#else

// Every code a read or write of a standard stream can leave here, and the
// numbers the catalogue uses on the other system, which mean other faults here.
TEST(IOFailure, SystemCodesNameTheirOwnFault) {
  // The inputs are errno names, but the expected texts hold Linux numbers. ESRCH, EINTR and EIO
  // are 3, 4 and 5 here, which on Windows would read as a bad filename, too many open files and
  // denied access. The four faults with a text, such as ENOSPC, are matched by meaning.
  ExpectIOFailures(
      {{EIO, "I/O error 5"},          {EINTR, "I/O error 4"},         {ESRCH, "I/O error 3"},
       {EBADF, "I/O error 9"},        {EAGAIN, "I/O error 11"},       {EFAULT, "I/O error 14"},
       {EISDIR, "I/O error 21"},      {EINVAL, "I/O error 22"},       {EFBIG, "I/O error 27"},
       {ENOSPC, "Disk full"},         {EPIPE, "I/O error 32"},        {EPERM, "I/O error 1"},
       {EDQUOT, "I/O error 122"},     {ENXIO, "I/O error 6"},         {EDESTADDRREQ, "I/O error 89"},
       {ECONNRESET, "I/O error 104"}, {ENOTCONN, "I/O error 107"},    {ETIMEDOUT, "I/O error 110"},
       {ENOENT, "File not found"},    {EACCES, "File access denied"}, {EMFILE, "Too many open files"},
       {100, "I/O error 100"},        {101, "I/O error 101"}});
}

#endif

TEST(IOCheck, RaisesOnlyWhenACodeIsPendingAndTakesIt) {
  // Clears what earlier tests may have left, otherwise the first IOCheck could find their code and
  // throw.
  testing::FreshProcess();
  EXPECT_NO_THROW(IOCheck());

  testing::Fake().input = "x\n";
  (void)console::ReadInteger();  // leaves code 106
  try {
    IOCheck();
    FAIL() << "no failure raised";
  } catch (const EInOutError& failure) {
    EXPECT_EQ(failure.IOCode, 106);
    EXPECT_STREQ(failure.what(), "Invalid numeric input");
    EXPECT_NE(failure.FailureAddress(), 0U);
  }
  // Raising the failure also clears the pending code, so a second IOCheck would not report the
  // same fault again. PeekIOError looks without taking.
  EXPECT_EQ(console::PeekIOError(), 0);
}

TEST(FaultFailure, FollowsTheFaultTable) {
  struct Case {
    std::uint32_t code;
    const char* className;
    const char* message;
  };
  // Several codes share a class, as the three that give EInvalidOp do. Division by zero has two
  // classes, EZeroDivide for floating point and EDivByZero for integers. A code outside the table
  // is printed in hex without padding, so 4 stays "4".
  const Case cases[] = {
      {0xC000008E, "EZeroDivide", "Floating point division by zero"},
      {0xC0000090, "EInvalidOp", "Invalid floating point operation"},
      {0xC0000091, "EOverflow", "Floating point overflow"},
      {0xC0000092, "EInvalidOp", "Invalid floating point operation"},
      {0xC000008F, "EInvalidOp", "Invalid floating point operation"},
      {0xC0000093, "EUnderflow", "Floating point underflow"},
      {0xC000008D, "EUnderflow", "Floating point underflow"},
      {0xC0000094, "EDivByZero", "Division by zero"},
      {0xC000008C, "ERangeError", "Range check error"},
      {0xC0000095, "EIntOverflow", "Integer overflow"},
      {0xC0000096, "EPrivilege", "Privileged instruction"},
      {0xC00000FD, "EStackOverflow", "Stack overflow"},
      {0xC000013A, "EControlC", "Control-C hit"},
      {0xC0000135, "EExternalException", "External exception C0000135"},
      {4, "EExternalException", "External exception 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    platform::FaultRecord record;
    record.code = c.code;
    const FaultFailure failure = MakeFaultFailure(record, "prosta");
    // The class chosen is the variant's alternative. The generic lambda accepts whichever it is
    // and reads it through the common base, so the table needs no type per row.
    std::visit(
        [&c](const auto& concrete) {
          const EExternal& external = concrete;
          EXPECT_STREQ(external.ClassName(), c.className);
          EXPECT_STREQ(external.Message(), c.message);
          EXPECT_EQ(external.Record().code, c.code);
        },
        failure);
  }
}

TEST(FaultFailure, AccessViolationComposesItsMessage) {
  platform::FaultRecord record;
  record.code = 0xC0000005;
  record.faultAddress = 0x401A2B;
  record.accessedAddress = 0x10;
  // The failure is a temporary, so its message is copied into a string before it is destroyed. The
  // record is captured by reference, which lets the flag changed below reach the second call.
  const auto message = [&record](const char* module) {
    return std::string(std::get<EAccessViolation>(MakeFaultFailure(record, module)).Message());
  };
  EXPECT_EQ(message("prosta"),
            "Access violation at address 00401A2B in module 'prosta'. Read of address 00000010");
  // A flag of 1 turns "Read" into "Write". A null module drops the words "in module" and the name,
  // leaving the sentence whole. Addresses are padded to eight hex digits.
  record.accessFlag = 1;
  EXPECT_EQ(message(nullptr), "Access violation at address 00401A2B. Write of address 00000010");
}

// These faults come from a computed result and not from the system, yet they must carry the same
// classes and texts as the matching rows of the fault table.
TEST(ArithmeticFault, RaisesTheFailureOfItsKind) {
  struct Case {
    numeric::Fault fault;
    const char* className;
    const char* message;
  };
  for (const Case& c :
       {Case{numeric::Fault::DivisionByZero, "EZeroDivide", "Floating point division by zero"},
        Case{numeric::Fault::InvalidOperation, "EInvalidOp", "Invalid floating point operation"},
        Case{numeric::Fault::Overflow, "EOverflow", "Floating point overflow"}}) {
    SCOPED_TRACE(c.className);
    try {
      ArithmeticCheck(c.fault);
      // Unlike FAIL, this does not leave the test, so the remaining kinds are still tried.
      ADD_FAILURE() << "no failure raised";
    } catch (const EMathError& failure) {
      EXPECT_STREQ(failure.ClassName(), c.className);
      EXPECT_STREQ(failure.Message(), c.message);
      EXPECT_NE(failure.FailureAddress(), 0U);
      // The address is held twice, in the failure and in its record, and the two must agree.
      EXPECT_EQ(failure.FailureAddress(), failure.Record().faultAddress);
    }
  }
}

TEST(ArithmeticFault, NoneRaisesNothing) {
  EXPECT_NO_THROW(ArithmeticCheck(numeric::Fault::None));
}

}  // namespace
}  // namespace prosta::failures
