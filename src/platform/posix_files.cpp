// Named files and the environment on POSIX.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/files.h"

namespace prosta::platform {

namespace {

OpenResult Open(const char* path, int flags) {
  for (;;) {
    const int descriptor = open(path, flags | O_CLOEXEC, 0666);
    if (descriptor >= 0) return OpenResult{descriptor, FileError::None, 0};
    if (errno != EINTR) return OpenResult{kInvalidHandle, ClassifyError(errno), errno};
  }
}

}  // namespace

OpenResult OpenForReading(const char* path) {
  return Open(path, O_RDONLY);
}

OpenResult CreateForWriting(const char* path) {
  return Open(path, O_WRONLY | O_CREAT | O_TRUNC);
}

void CloseFile(Handle handle) {
  // Nothing is left to do about a failed close of a file only read, and a
  // written file's data has already been checked by each write.
  (void)close(static_cast<int>(handle));
}

FileError ClassifyError(std::int32_t errorCode) {
  switch (errorCode) {
    case 0: return FileError::None;
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::AccessDenied;
    case EISDIR: return FileError::IsDirectory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::NoSpace;
    case EPIPE: return FileError::BrokenPipe;
    default: return FileError::Other;
  }
}

bool IsTerminal(Handle handle) {
  return isatty(static_cast<int>(handle)) == 1;
}

std::uint64_t MonotonicMilliseconds() {
  timespec now{};
  (void)clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000U + static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
}

const char* GetEnvironment(const char* name) {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has one thread.
  return std::getenv(name);
}

}  // namespace prosta::platform
