#include "failures/failures.h"

#include "console/console.h"
#include "text/text_builder.h"

namespace prosta::frame {

Exception::Exception(const char* message) noexcept {
  TextBuilder text(message_);
  text.Append(message);
}

const EOutOfMemory& OutOfMemoryFailure() noexcept {
  static const EOutOfMemory failure("Out of memory");
  return failure;
}

const EInvalidPointer& InvalidPointerFailure() noexcept {
  static const EInvalidPointer failure("Invalid pointer operation");
  return failure;
}

namespace {

const char* KnownIOMessage(std::int32_t code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return nullptr;
  }
}

}  // namespace

EInOutError MakeIOFailure() noexcept {
  const std::int32_t code = console::PendingIOError;
  console::PendingIOError = 0;
  char message[kMessageCapacity] = {};
  TextBuilder text(message);
  if (const char* known = KnownIOMessage(code)) {
    text.Append(known);
  } else {
    text.Append("I/O error ");
    text.AppendSigned(code);
  }
  return {message, code};
}

// Not inlined, so that the return address is the return point of this call
// in the statement that made it.
[[gnu::noinline]] void IOCheck() {
  if (console::PendingIOError == 0) return;
  throw RaisedAt(MakeIOFailure(), reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}

namespace {

using namespace platform::fault_code;  // NOLINT(google-build-using-namespace)

constexpr const char* kInvalidOpMessage = "Invalid floating point operation";
constexpr const char* kZeroDivideMessage = "Floating point division by zero";
constexpr const char* kOverflowMessage = "Floating point overflow";
constexpr const char* kUnderflowMessage = "Floating point underflow";

FaultFailure MakeAccessViolation(const FaultRecord& record, const char* moduleName) noexcept {
  char message[kMessageCapacity] = {};
  TextBuilder text(message);
  text.Append("Access violation at address ");
  text.AppendAddress(record.faultAddress);
  if (moduleName != nullptr) {
    text.Append(" in module '");
    text.Append(moduleName);
    text.Append("'");
  }
  text.Append(". ");
  text.Append(record.accessFlag == 0 ? "Read" : "Write");
  text.Append(" of address ");
  text.AppendAddress(record.accessedAddress);
  return EAccessViolation(message, record);
}

}  // namespace

FaultFailure MakeFaultFailure(const FaultRecord& record, const char* moduleName) noexcept {
  switch (record.code) {
    case kFloatDivideByZero: return EZeroDivide(kZeroDivideMessage, record);
    case kFloatInvalidOperation:
    case kFloatStackCheck:
    case kFloatInexactResult: return EInvalidOp(kInvalidOpMessage, record);
    case kFloatOverflow: return EOverflow(kOverflowMessage, record);
    case kFloatUnderflow:
    case kFloatDenormalOperand: return EUnderflow(kUnderflowMessage, record);
    case kIntegerDivideByZero: return EDivByZero("Division by zero", record);
    case kArrayBoundsExceeded: return ERangeError("Range check error", record);
    case kIntegerOverflow: return EIntOverflow("Integer overflow", record);
    case kAccessViolation: return MakeAccessViolation(record, moduleName);
    case kPrivilegedInstruction: return EPrivilege("Privileged instruction", record);
    case kStackOverflow: return EStackOverflow("Stack overflow", record);
    case kControlCExit: return EControlC("Control-C hit", record);
    default: break;
  }
  char message[kMessageCapacity] = {};
  TextBuilder text(message);
  text.Append("External exception ");
  text.AppendHex(record.code);
  return EExternalException(message, record);
}

namespace {

template <typename Failure>
[[noreturn]] void Raise(const char* message, const FaultRecord& record) {
  throw RaisedAt(Failure(message, record), record.faultAddress);
}

}  // namespace

[[gnu::noinline]] void RaiseArithmeticFault(numeric::Fault fault) {
  FaultRecord record;
  record.faultAddress = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  switch (fault) {
    case numeric::Fault::DivisionByZero:
      record.code = kFloatDivideByZero;
      Raise<EZeroDivide>(kZeroDivideMessage, record);
    case numeric::Fault::Overflow: record.code = kFloatOverflow; Raise<EOverflow>(kOverflowMessage, record);
    case numeric::Fault::InvalidOperation:
    case numeric::Fault::None: break;
  }
  record.code = kFloatInvalidOperation;
  Raise<EInvalidOp>(kInvalidOpMessage, record);
}

}  // namespace prosta::frame
