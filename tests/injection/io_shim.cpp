// Preloaded into the program by the injection tests, never linked into it:
// makes the reads of descriptor 0 and the writes to descriptor 1 fail,
// deliver part of a request, or be interrupted, as environment variables say.
//   PROSTA_SHIM_READ_FAIL=n:code   the n-th read of descriptor 0 (from 1) fails with errno code
//   PROSTA_SHIM_WRITE_FAIL=n:code  the n-th write to descriptor 1 (from 1) fails with errno code
//   PROSTA_SHIM_READ_CHUNK=k       a read of descriptor 0 delivers at most k bytes
//   PROSTA_SHIM_WRITE_CHUNK=k      a write to descriptor 1 takes at most k bytes
//   PROSTA_SHIM_INTERRUPT=1        every such call is first interrupted by a signal (EINTR)
// Interrupted calls are not counted.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);

struct Failure {
  long call = 0;  // 0: none
  int code = 0;
};

struct Plan {
  Failure readFailure;
  Failure writeFailure;
  size_t readChunk = 0;  // 0: whole requests
  size_t writeChunk = 0;
  bool interrupt = false;
  long reads = 0;
  long writes = 0;
  bool readInterrupted = false;
  bool writeInterrupted = false;
};

Plan plan;

Failure ParseFailure(const char* name) {
  Failure failure;
  if (const char* text = std::getenv(name)) {
    if (std::sscanf(text, "%ld:%d", &failure.call, &failure.code) != 2) failure = Failure{};
  }
  return failure;
}

size_t ParseSize(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? static_cast<size_t>(std::strtoul(text, nullptr, 10)) : 0;
}

__attribute__((constructor)) void ReadPlan() {
  plan.readFailure = ParseFailure("PROSTA_SHIM_READ_FAIL");
  plan.writeFailure = ParseFailure("PROSTA_SHIM_WRITE_FAIL");
  plan.readChunk = ParseSize("PROSTA_SHIM_READ_CHUNK");
  plan.writeChunk = ParseSize("PROSTA_SHIM_WRITE_CHUNK");
  plan.interrupt = ParseSize("PROSTA_SHIM_INTERRUPT") != 0;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// True when this call is to fail with EINTR: every other call when asked for.
bool Interrupts(bool& interrupted) {
  if (!plan.interrupt) return false;
  interrupted = !interrupted;
  return interrupted;
}

size_t Limit(size_t count, size_t chunk) {
  return chunk != 0 && count > chunk ? chunk : count;
}

}  // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
  static const ReadFunction next = Next<ReadFunction>("read");
  if (descriptor != STDIN_FILENO) return next(descriptor, buffer, count);
  if (Interrupts(plan.readInterrupted)) {
    errno = EINTR;
    return -1;
  }
  if (++plan.reads == plan.readFailure.call) {
    errno = plan.readFailure.code;
    return -1;
  }
  return next(descriptor, buffer, Limit(count, plan.readChunk));
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
  static const WriteFunction next = Next<WriteFunction>("write");
  if (descriptor != STDOUT_FILENO) return next(descriptor, bytes, count);
  if (Interrupts(plan.writeInterrupted)) {
    errno = EINTR;
    return -1;
  }
  if (++plan.writes == plan.writeFailure.call) {
    errno = plan.writeFailure.code;
    return -1;
  }
  return next(descriptor, bytes, Limit(count, plan.writeChunk));
}
