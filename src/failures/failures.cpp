#include "failures/failures.h"

#include <cerrno>

#include "console/console.h"
#include "text/text_builder.h"

namespace prosta::failures {

Exception::Exception(const char* message) noexcept {
  text::TextBuilder text(message_);
  text.Append(message);
}

const EOutOfMemory& OutOfMemoryFailure() noexcept {
  static const EOutOfMemory failure("Out of memory");
  return failure;
}

namespace {

#if defined(_WIN32)

// The catalogue was written for this system's numbers.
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

#else

// Elsewhere the system's numbers mean other things (5 is an I/O error, 4 an
// interrupted call), so a catalogue text is given by the errno name whose
// meaning is that text's; every other system code reads "I/O error <n>".
// 104 to 106 are the program's own codes, which no read or write of a
// standard stream leaves as an errno here (a clash would not compile).

const char* KnownIOMessage(std::int32_t code) {
  switch (code) {
    case ENOENT: return "File not found";
    case EMFILE: return "Too many open files";
    case EACCES: return "File access denied";
    case ENOSPC: return "Disk full";
    case console::kInvalidNumber: return "Invalid numeric input";
    default: return nullptr;
  }
}

#endif

}  // namespace

EInOutError MakeIOFailure(std::int32_t code) noexcept {
  char message[kMessageCapacity] = {};
  text::TextBuilder text(message);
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
  const std::int32_t code = console::TakeIOError();
  if (code == 0) return;
  throw RaisedAt(MakeIOFailure(code), reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}

namespace {

using namespace platform::fault_code;  // NOLINT(google-build-using-namespace)

template <typename Failure>
[[noreturn]] void Raise(const char* message, std::uint32_t code, std::uintptr_t address) {
  platform::FaultRecord record;
  record.code = code;
  record.faultAddress = address;
  throw RaisedAt(Failure(message, record), address);
}

}  // namespace

[[gnu::noinline]] void ArithmeticCheck(numeric::Fault fault) {
  const auto address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  switch (fault) {
    case numeric::Fault::None: return;
    case numeric::Fault::DivisionByZero:
      Raise<EZeroDivide>(message::kZeroDivide, kFloatDivideByZero, address);
    case numeric::Fault::Overflow: Raise<EOverflow>(message::kOverflow, kFloatOverflow, address);
    case numeric::Fault::InvalidOperation:
      Raise<EInvalidOp>(message::kInvalidOp, kFloatInvalidOperation, address);
  }
}

}  // namespace prosta::failures
