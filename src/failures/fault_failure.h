// The failure that a processor fault becomes, for the frame's fault handler.
#pragma once

#include <variant>

#include "failures/failures.h"
#include "platform/fault_record.h"

namespace prosta::failures {

// Every failure that a processor fault can become, made without allocation.
using FaultFailure =
    std::variant<EExternalException, EDivByZero, ERangeError, EIntOverflow, EInvalidOp, EZeroDivide,
                 EOverflow, EUnderflow, EAccessViolation, EPrivilege, EStackOverflow, EControlC>;

// Maps a fault record to its failure. moduleName names the module whose
// memory holds the faulting instruction, or is null when none does.
[[nodiscard]] FaultFailure MakeFaultFailure(const platform::FaultRecord& record,
                                            const char* moduleName) noexcept;

}  // namespace prosta::failures
