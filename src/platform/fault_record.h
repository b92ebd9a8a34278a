// What the system tells of a processor or system fault: plain data, shared by
// the platform layer that records it and the failures made of it.
#pragma once

#include <cstdint>

namespace prosta::platform {

// The system's codes of processor and system faults; other systems map their
// own signals onto these.
namespace fault_code {
inline constexpr std::uint32_t kAccessViolation = 0xC0000005;
inline constexpr std::uint32_t kArrayBoundsExceeded = 0xC000008C;
inline constexpr std::uint32_t kFloatDenormalOperand = 0xC000008D;
inline constexpr std::uint32_t kFloatDivideByZero = 0xC000008E;
inline constexpr std::uint32_t kFloatInexactResult = 0xC000008F;
inline constexpr std::uint32_t kFloatInvalidOperation = 0xC0000090;
inline constexpr std::uint32_t kFloatOverflow = 0xC0000091;
inline constexpr std::uint32_t kFloatStackCheck = 0xC0000092;
inline constexpr std::uint32_t kFloatUnderflow = 0xC0000093;
inline constexpr std::uint32_t kIntegerDivideByZero = 0xC0000094;
inline constexpr std::uint32_t kIntegerOverflow = 0xC0000095;
inline constexpr std::uint32_t kPrivilegedInstruction = 0xC0000096;
inline constexpr std::uint32_t kStackOverflow = 0xC00000FD;
inline constexpr std::uint32_t kControlCExit = 0xC000013A;
}  // namespace fault_code

// What the system tells of a processor or system fault.
struct FaultRecord {
  std::uint32_t code = 0;           // one of fault_code, or the system's own number
  std::uintptr_t faultAddress = 0;  // the faulting instruction
  std::uint32_t accessFlag = 0;     // access violation: 0 for a read, otherwise a write
  std::uintptr_t accessedAddress = 0;
};

}  // namespace prosta::platform
