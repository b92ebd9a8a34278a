// Named files and the environment on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>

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

FileIdentity Identify(const struct stat& status) {
  FileIdentity identity;
  identity.kind = S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
  identity.volume = static_cast<std::uint64_t>(status.st_dev);
  identity.index = static_cast<std::uint64_t>(status.st_ino);
  return identity;
}

// The folder a name lies in, as a name that can be opened.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string_view LeafOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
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

FileIdentity IdentifyPath(const char* path) {
  struct stat status {};
  if (stat(path, &status) == 0) return Identify(status);
  // A link that leads nowhere is not a name that is free.
  if (errno != ENOENT || lstat(path, &status) == 0) return FileIdentity{};
  if (stat(FolderOf(path).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return FileIdentity{};
  FileIdentity identity = Identify(status);
  identity.kind = FileKind::Missing;
  identity.leaf = LeafOf(path);
  return identity;
}

FileIdentity IdentifyHandle(Handle handle) {
  struct stat status {};
  if (fstat(static_cast<int>(handle), &status) != 0) return FileIdentity{};
  return Identify(status);
}

Replacement CreateReplacement(const char* target) {
  Replacement file;
  // Through a symbolic link to the file it names, so that the link stays.
  if (char* resolved = realpath(target, nullptr)) {
    file.target = resolved;
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,hicpp-no-malloc): realpath's own allocation.
    std::free(resolved);
  } else {
    file.target = target;
  }
  struct stat status {};
  mode_t mode = 0;
  if (stat(file.target.c_str(), &status) == 0) {
    // A file the user may not write is not replaced either.
    if (access(file.target.c_str(), W_OK) != 0) {
      file.errorCode = errno;
      file.error = ClassifyError(errno);
      return file;
    }
    // Read, write and run for each; a set-user or set-group mark is not
    // passed on to a file this program made.
    mode = status.st_mode & 0777U;
  } else {
    // What creating the file would give; the program has one thread.
    const mode_t mask = umask(0);
    (void)umask(mask);
    mode = 0666U & ~mask;
  }
  const std::string folder = FolderOf(file.target);
  file.temporary =
      (folder == "/" ? std::string() : folder) + "/." + std::string(LeafOf(file.target)) + ".XXXXXX";
  const int descriptor = mkstemp(file.temporary.data());
  if (descriptor < 0) {
    const int code = errno;
    file.temporary.clear();
    file.error = ClassifyError(code);
    file.errorCode = code;
    return file;
  }
  (void)fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  // A file system without permissions refuses this, and has nothing to keep.
  (void)fchmod(descriptor, mode);
  file.handle = descriptor;
  return file;
}

std::int32_t CommitReplacement(Replacement& file) {
  const int descriptor = static_cast<int>(file.handle);
  file.handle = kInvalidHandle;
  int code = 0;
  while (fsync(descriptor) != 0) {
    if (errno == EINTR) continue;
    // Some file systems cannot sync; the data is then as safe as they make it.
    if (errno != EINVAL && errno != ENOTSUP) code = errno;
    break;
  }
  // A file system over a network may report a failed write only here.
  if (close(descriptor) != 0 && code == 0 && errno != EINTR) code = errno;
  if (code == 0 && rename(file.temporary.c_str(), file.target.c_str()) != 0) code = errno;
  if (code != 0) (void)unlink(file.temporary.c_str());
  return code;
}

void DiscardReplacement(Replacement& file) {
  if (file.handle == kInvalidHandle) return;
  (void)close(static_cast<int>(file.handle));
  file.handle = kInvalidHandle;
  (void)unlink(file.temporary.c_str());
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

const char* InterfaceLocale() {
  return nullptr;
}

const char* GetEnvironment(const char* name) {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has one thread.
  return std::getenv(name);
}

}  // namespace prosta::platform
