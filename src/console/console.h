// The two console streams: answers read from standard input, the dialogue
// written to standard output. No operation raises a failure: a fault leaves
// its code pending, and the caller takes it and turns it into a failure.
#pragma once

#include <cstdint>
#include <string_view>

#include "numeric/extended.h"

namespace prosta::console {

inline constexpr std::int32_t kInputNotOpen = 104;
inline constexpr std::int32_t kOutputNotOpen = 105;
inline constexpr std::int32_t kInvalidNumber = 106;

// Puts both streams back into the not-open state of process start, with no
// code pending.
void ResetConsole();

// The code of the last fault of a console operation, 0 when there is none.
// Operations only ever set it; TakeIOError also clears it.
[[nodiscard]] std::int32_t PeekIOError();
[[nodiscard]] std::int32_t TakeIOError();

// --- input -----------------------------------------------------------------

struct RealAnswer {
  numeric::Extended value;
  // The scaling by the exponent went beyond the extended range: the caller
  // must fail with a floating-point overflow at once; value means nothing.
  bool overflow = false;
};

// The next number of standard input by the real grammar; +0 at end of input.
// With code 106 the value is finite and within the double range.
[[nodiscard]] RealAnswer ReadReal();
// The next number of standard input by the integer grammar; 0 at end of input.
[[nodiscard]] std::int32_t ReadInteger();
// Discards input up to and including the next LF or CR LF.
void SkipLine();

// --- output ----------------------------------------------------------------

void WriteText(std::string_view text);
void WriteInteger(std::int32_t value);
void WriteChar(char byte);
// Fixed-point text with `decimals` decimals (at most 216 count), filled with
// leading blanks to `width`; from a magnitude of 2^120 up, the exponent form.
void WriteFixed(numeric::Extended value, std::int32_t width, std::int32_t decimals);
// CR LF, then what FlushOutput does.
void EndLine();
// Sends the buffer when standard output is a character device.
void FlushOutput();
// Sends the buffer whatever the device.
void DrainOutput();

}  // namespace prosta::console
