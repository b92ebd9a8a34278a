// The standard handles on POSIX: descriptors 0, 1 and 2.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace prosta::platform {

Handle GetStdHandle(StandardHandle which) {
  // In the order of StandardHandle.
  constexpr int kDescriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
  const int descriptor = kDescriptors[static_cast<int>(which)];
  // A descriptor that is not open is a handle that cannot be obtained.
  if (fcntl(descriptor, F_GETFD) == -1) return kInvalidHandle;
  return descriptor;
}

IoResult ReadFile(Handle handle, char* buffer, std::size_t capacity) {
  for (;;) {
    const ssize_t count = read(static_cast<int>(handle), buffer, capacity);
    if (count >= 0) return IoResult{static_cast<std::size_t>(count), 0};
    if (errno != EINTR) return IoResult{0, errno};
  }
}

IoResult WriteFile(Handle handle, const char* bytes, std::size_t count) {
  std::size_t written = 0;
  while (written < count) {
    const ssize_t result = write(static_cast<int>(handle), bytes + written, count - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      return IoResult{written, errno};
    }
    if (result == 0) return IoResult{written, EIO};  // a device that takes nothing would loop for ever
    written += static_cast<std::size_t>(result);
  }
  return IoResult{written, 0};
}

FileType GetFileType(Handle handle) {
  struct stat status {};
  if (fstat(static_cast<int>(handle), &status) != 0) return FileType::Unknown;
  return S_ISCHR(status.st_mode) ? FileType::Character : FileType::Other;
}

}  // namespace prosta::platform
