// Named files and the environment on Windows.
#include <windows.h>

#include <cstdlib>
#include <string_view>

#include "platform/files.h"

namespace prosta::platform {

namespace {

// Opens, identifies and replaces files by name through Win32 calls, and sorts system error codes
// into FileError. Both ways of opening check for a folder first and then share one helper. A
// replacement is written to a temporary file beside its target: CreateReplacement makes it, then
// CommitReplacement moves it over the target or DiscardReplacement deletes it. Both of these give
// up the handle, so a discard after a commit does nothing. A file is identified by volume and
// index; a name that is not there, by its folder's volume and index plus its last part in lower
// case.
OpenResult Open(const char* path, DWORD access, DWORD disposition) {
  const HANDLE handle =
      ::CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return OpenResult{reinterpret_cast<Handle>(handle), FileError::None, 0};
  const auto code = static_cast<std::int32_t>(::GetLastError());
  return OpenResult{kInvalidHandle, ClassifyError(code), code};
}

// A name whose attributes cannot be read is no folder here, which leaves the error to the open
// that follows. INVALID_FILE_ATTRIBUTES has all its bits set, so without the first test a missing
// file would pass for a folder.
bool IsFolder(const char* path) {
  const DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileIdentity Identify(HANDLE handle) {
  FileIdentity identity;
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || ::GetFileInformationByHandle(handle, &information) == 0) {
    identity.kind = FileKind::Other;
    return identity;
  }
  // A folder is Other too, but still gets its volume and index: IdentifyPath needs them for a
  // missing name.
  identity.kind =
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Other : FileKind::Regular;
  identity.volume = information.dwVolumeSerialNumber;
  // The high half is widened before the shift; shifting a 32-bit value by 32 is undefined.
  identity.index =
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32U) | information.nFileIndexLow;
  return identity;
}

// Where the folder part of a name ends: after its last separator, or after a drive's colon.
std::size_t LeafStart(std::string_view path) {
  // "C:/a/b.txt" gives 5, "C:b.txt" gives 2 and "b.txt" gives 0.
  const std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

// The folder a name lies in, as a name that can be opened.
std::string FolderOf(std::string_view path) {
  const std::size_t start = LeafStart(path);
  if (start == 0) return ".";
  std::string folder(path.substr(0, start));
  // A drive alone is its current folder; a root keeps its separator.
  if (folder.back() == ':') return folder + ".";
  // "C:/a/" becomes "C:/a"; "C:/" and "/" stay whole, as without the separator they would no
  // longer name the root.
  if (folder.size() > 1 && folder[folder.size() - 2] != ':') folder.pop_back();
  return folder;
}

// Without a writer's lock on the file, and a folder opens too.
HANDLE OpenToIdentify(const char* path) {
  return ::CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

// Opening a folder needs a flag no one passes here, and fails as access
// denied; say what it is instead.
OpenResult OpenForReading(const char* path) {
  if (IsFolder(path)) return OpenResult{kInvalidHandle, FileError::IsDirectory, ERROR_DIRECTORY};
  return Open(path, GENERIC_READ, OPEN_EXISTING);
}

OpenResult CreateForWriting(const char* path) {
  if (IsFolder(path)) return OpenResult{kInvalidHandle, FileError::IsDirectory, ERROR_DIRECTORY};
  return Open(path, GENERIC_WRITE, CREATE_ALWAYS);
}

void CloseFile(Handle handle) {
  (void)::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

// Two spellings of one file still to be created get the same identity: "C:/a/New.txt" and
// "c:/A/new.TXT" both give the folder's volume and index with the leaf "new.txt".
FileIdentity IdentifyPath(const char* path) {
  HANDLE handle = OpenToIdentify(path);
  if (handle != INVALID_HANDLE_VALUE) {
    FileIdentity identity = Identify(handle);
    (void)::CloseHandle(handle);
    return identity;
  }
  const DWORD code = ::GetLastError();
  // Only a missing last part goes on. A missing folder is ERROR_PATH_NOT_FOUND and, like other
  // failures, gives an empty identity.
  if (code != ERROR_FILE_NOT_FOUND) return FileIdentity{};
  const std::string_view name(path);
  handle = OpenToIdentify(FolderOf(name).c_str());
  if (handle == INVALID_HANDLE_VALUE) return FileIdentity{};
  FileIdentity identity = Identify(handle);
  (void)::CloseHandle(handle);
  // Replaces the kind Identify gave the folder; volume and index remain the folder's.
  identity.kind = FileKind::Missing;
  // The system's names ignore the case of their letters; those of ASCII are enough here.
  identity.leaf = name.substr(LeafStart(name));
  for (char& letter : identity.leaf) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  }
  return identity;
}

FileIdentity IdentifyHandle(Handle handle) {
  return Identify(reinterpret_cast<HANDLE>(handle));
}

// On success the result holds an open handle and the temporary name; on failure error and
// errorCode are set and the temporary name is empty. The target itself is not touched.
Replacement CreateReplacement(const char* target) {
  Replacement file;
  file.target = target;
  if (IsFolder(target)) {
    file.error = FileError::IsDirectory;
    file.errorCode = ERROR_DIRECTORY;
    return file;
  }
  // A read-only file is not to be written, and is not replaced either.
  const DWORD attributes = ::GetFileAttributesA(target);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    file.error = FileError::AccessDenied;
    file.errorCode = ERROR_ACCESS_DENIED;
    return file;
  }
  // The target's hidden and system marks go with its content.
  DWORD kept = FILE_ATTRIBUTE_NORMAL;
  // FILE_ATTRIBUTE_NORMAL is valid only alone, so it stands in just when no other mark is left.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (kept == 0) kept = FILE_ATTRIBUTE_NORMAL;
  }
  const std::string_view name(target);
  // The temporary file lies in the target's folder, because the final move does not allow a copy
  // to another volume. "C:/a/b.txt" gives "C:/a/.b.txt." and then 16 hexadecimal digits.
  const std::string prefix =
      std::string(name.substr(0, LeafStart(name))) + "." + std::string(name.substr(LeafStart(name))) + ".";
  static constexpr std::string_view kHex = "0123456789abcdef";
  const auto unique = (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32U) ^ ::GetTickCount64();
  static DWORD made = 0;  // makes each temporary name of the run its own
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The counter also rises between attempts, so a name already taken is followed by a different
    // one.
    const std::uint64_t value = unique + ++made;
    file.temporary = prefix;
    for (int shift = 60; shift >= 0; shift -= 4) {
      file.temporary += kHex[static_cast<std::size_t>((value >> static_cast<unsigned>(shift)) & 0xFU)];
    }
    // CREATE_NEW fails when the name exists, so no other file is overwritten.
    const HANDLE handle = ::CreateFileA(file.temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        CREATE_NEW, kept, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      file.handle = reinterpret_cast<Handle>(handle);
      return file;
    }
    const DWORD code = ::GetLastError();
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
    file.error = ClassifyError(static_cast<std::int32_t>(code));
    file.errorCode = static_cast<std::int32_t>(code);
    break;
  }
  // No error is set here only when all 100 names were taken.
  if (file.error == FileError::None) {
    file.error = FileError::Other;
    file.errorCode = ERROR_FILE_EXISTS;
  }
  file.temporary.clear();
  return file;
}

// Returns 0 or the first error met. The move is tried only after flush and close have succeeded;
// after any failure the temporary file is deleted.
std::int32_t CommitReplacement(Replacement& file) {
  const auto handle = reinterpret_cast<HANDLE>(file.handle);
  file.handle = kInvalidHandle;
  DWORD code = 0;
  if (::FlushFileBuffers(handle) == 0) code = ::GetLastError();
  // The close runs even after a failed flush, and must come before the move: the handle was opened
  // without FILE_SHARE_DELETE and would block the renaming.
  if (::CloseHandle(handle) == 0 && code == 0) code = ::GetLastError();
  if (code == 0 && ::MoveFileExA(file.temporary.c_str(), file.target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
    code = ::GetLastError();
  }
  if (code != 0) (void)::DeleteFileA(file.temporary.c_str());
  return static_cast<std::int32_t>(code);
}

void DiscardReplacement(Replacement& file) {
  if (file.handle == kInvalidHandle) return;
  (void)::CloseHandle(reinterpret_cast<HANDLE>(file.handle));
  file.handle = kInvalidHandle;
  (void)::DeleteFileA(file.temporary.c_str());
}

FileError ClassifyError(std::int32_t errorCode) {
  switch (static_cast<DWORD>(errorCode)) {
    case 0: return FileError::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT: return FileError::AccessDenied;
    case ERROR_DIRECTORY: return FileError::IsDirectory;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileError::NoSpace;
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:  // a pipe whose reader has gone, as some systems say it
    case ERROR_NO_DATA: return FileError::BrokenPipe;
    default: return FileError::Other;
  }
}

bool IsTerminal(Handle handle) {
  DWORD mode = 0;
  // The call succeeds only for a console, so a pipe or a redirected file answers false.
  return ::GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode) != 0;
}

std::uint64_t MonotonicMilliseconds() {
  return ::GetTickCount64();
}

const char* InterfaceLocale() {
  if (PRIMARYLANGID(::GetUserDefaultUILanguage()) != LANG_POLISH) return "en";
  // The suffix promises UTF-8 output, so it is given only when the console's code page is UTF-8.
  return ::GetConsoleOutputCP() == CP_UTF8 ? "pl_PL.UTF-8" : "pl_PL";
}

const char* GetEnvironment(const char* name) {
  return std::getenv(name);
}

}  // namespace prosta::platform
