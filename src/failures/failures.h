// The failures of a run: a class tree rooted in Exception, the catalogue of
// their message texts, IOCheck, which turns a pending I/O code into a failure,
// and ArithmeticCheck, which does the same for a fault of the arithmetic. Failure objects hold their texts in
// fixed buffers, so making one allocates nothing beyond the exception object itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include "numeric/extended.h"
#include "platform/fault_record.h"

namespace prosta::failures {

inline constexpr std::size_t kMessageCapacity = 400;

class Exception : public std::exception {
 public:
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  ~Exception() override = default;

  [[nodiscard]] const char* what() const noexcept override { return message_; }
  [[nodiscard]] const char* Message() const noexcept { return message_; }
  // The name of the most derived class, as the report spells it.
  [[nodiscard]] virtual const char* ClassName() const noexcept { return "Exception"; }

  // The code position the failure is reported at; 0 until it is raised.
  [[nodiscard]] std::uintptr_t FailureAddress() const noexcept { return failureAddress_; }
  void SetFailureAddress(std::uintptr_t address) noexcept { failureAddress_ = address; }

 protected:
  explicit Exception(const char* message) noexcept;

 private:
  char message_[kMessageCapacity] = {};
  std::uintptr_t failureAddress_ = 0;
};

// Declares a failure class whose only addition to its base is its name.
// The arguments are class names, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PROSTA_FAILURE_CLASS(Name, Base)                                            \
  class Name : public Base {                                                        \
   public:                                                                          \
    using Base::Base;                                                               \
    [[nodiscard]] const char* ClassName() const noexcept override { return #Name; } \
  }
// NOLINTEND(bugprone-macro-parentheses)

class EHeapException : public Exception {
 public:
  explicit EHeapException(const char* message) noexcept : Exception(message) {}
  [[nodiscard]] const char* ClassName() const noexcept override { return "EHeapException"; }
};
PROSTA_FAILURE_CLASS(EOutOfMemory, EHeapException);

class EInOutError : public Exception {
 public:
  EInOutError(const char* message, std::int32_t code) noexcept : Exception(message), IOCode(code) {}
  [[nodiscard]] const char* ClassName() const noexcept override { return "EInOutError"; }

  std::int32_t
      IOCode;  // NOLINT(misc-non-private-member-variables-in-classes): the code is the failure's data
};

using platform::FaultRecord;

class EExternal : public Exception {
 public:
  EExternal(const char* message, const FaultRecord& record) noexcept : Exception(message), record_(record) {}
  [[nodiscard]] const char* ClassName() const noexcept override { return "EExternal"; }
  [[nodiscard]] const FaultRecord& Record() const noexcept { return record_; }

 private:
  FaultRecord record_;
};
PROSTA_FAILURE_CLASS(EExternalException, EExternal);
PROSTA_FAILURE_CLASS(EIntError, EExternal);
PROSTA_FAILURE_CLASS(EDivByZero, EIntError);
PROSTA_FAILURE_CLASS(ERangeError, EIntError);
PROSTA_FAILURE_CLASS(EIntOverflow, EIntError);
PROSTA_FAILURE_CLASS(EMathError, EExternal);
PROSTA_FAILURE_CLASS(EInvalidOp, EMathError);
PROSTA_FAILURE_CLASS(EZeroDivide, EMathError);
PROSTA_FAILURE_CLASS(EOverflow, EMathError);
PROSTA_FAILURE_CLASS(EUnderflow, EMathError);
PROSTA_FAILURE_CLASS(EAccessViolation, EExternal);
PROSTA_FAILURE_CLASS(EPrivilege, EExternal);
PROSTA_FAILURE_CLASS(EStackOverflow, EExternal);
PROSTA_FAILURE_CLASS(EControlC, EExternal);

#undef PROSTA_FAILURE_CLASS

// Made once, so that running out of memory can be reported without memory.
const EOutOfMemory& OutOfMemoryFailure() noexcept;

// The failure with its failure address set, ready to be thrown.
template <typename Failure>
[[nodiscard]] Failure RaisedAt(Failure failure, std::uintptr_t address) noexcept {
  failure.SetFailureAddress(address);
  return failure;
}

// The failure of an I/O code, its message from the catalogue.
[[nodiscard]] EInOutError MakeIOFailure(std::int32_t code) noexcept;

// Raises an EInOutError when the console holds a pending I/O code, which it
// takes; the failure address is the return point of this call.
void IOCheck();

// The messages of the floating-point faults, shared by the faults of the
// processor and those of the software arithmetic.
namespace message {
inline constexpr const char* kInvalidOp = "Invalid floating point operation";
inline constexpr const char* kZeroDivide = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";
inline constexpr const char* kUnderflow = "Floating point underflow";
}  // namespace message

// Raises the failure of a fault of the software arithmetic, reported at the
// return point of this call: the step that met the fault. Returns when the
// fault is None.
void ArithmeticCheck(numeric::Fault fault);

}  // namespace prosta::failures
