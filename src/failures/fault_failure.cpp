/*
 * Turns a platform fault record into the failure object that stands for it. The code selects the
 * class and its text, and the record travels along inside the object. An access violation and an
 * unlisted code have their messages built from the record, the others use fixed texts.
 */
#include "failures/fault_failure.h"

#include "text/text_builder.h"

namespace prosta::failures {

namespace {

using namespace platform::fault_code;  // NOLINT(google-build-using-namespace)

FaultFailure MakeAccessViolation(const FaultRecord& record, const char* moduleName) noexcept {
  char text[kMessageCapacity] = {};
  text::TextBuilder message(text);
  message.Append("Access violation at address ");
  message.AppendAddress(record.faultAddress);
  // Without a module name the clause is dropped and the sentence runs on from the address.
  if (moduleName != nullptr) {
    message.Append(" in module '");
    message.Append(moduleName);
    message.Append("'");
  }
  message.Append(". ");
  // Flag 0 is a read; every other value is reported as a write.
  message.Append(record.accessFlag == 0 ? "Read" : "Write");
  message.Append(" of address ");
  message.AppendAddress(record.accessedAddress);
  // The local buffer may end here, since the Exception constructor copies the text into the
  // object's own.
  return EAccessViolation(text, record);
}

}  // namespace

FaultFailure MakeFaultFailure(const FaultRecord& record, const char* moduleName) noexcept {
  switch (record.code) {
    case kFloatDivideByZero: return EZeroDivide(message::kZeroDivide, record);
    // Codes without a class of their own share the nearest one; the original code remains readable
    // through Record().
    case kFloatInvalidOperation:
    case kFloatStackCheck:
    case kFloatInexactResult: return EInvalidOp(message::kInvalidOp, record);
    case kFloatOverflow: return EOverflow(message::kOverflow, record);
    case kFloatUnderflow:
    case kFloatDenormalOperand: return EUnderflow(message::kUnderflow, record);
    case kIntegerDivideByZero: return EDivByZero("Division by zero", record);
    case kArrayBoundsExceeded: return ERangeError("Range check error", record);
    case kIntegerOverflow: return EIntOverflow("Integer overflow", record);
    case kAccessViolation: return MakeAccessViolation(record, moduleName);
    case kPrivilegedInstruction: return EPrivilege("Privileged instruction", record);
    case kStackOverflow: return EStackOverflow("Stack overflow", record);
    case kControlCExit: return EControlC("Control-C hit", record);
    default: break;
  }
  // Reached only by codes not listed above, so the message carries the code itself in hexadecimal.
  char text[kMessageCapacity] = {};
  text::TextBuilder message(text);
  message.Append("External exception ");
  message.AppendHex(record.code);
  return EExternalException(text, record);
}

}  // namespace prosta::failures
