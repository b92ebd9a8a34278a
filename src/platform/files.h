// Named files and the environment, for the companion program that reads and
// writes whole files. The handles work with ReadFile and WriteFile of
// platform.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace prosta::platform {

// The failures a user can act on; anything else is Other with the system's code.
enum class FileError : std::uint8_t { None, NotFound, AccessDenied, IsDirectory, NoSpace, BrokenPipe, Other };

struct OpenResult {
  Handle handle = kInvalidHandle;
  FileError error = FileError::None;
  std::int32_t errorCode = 0;
};

// An existing file, for reading.
[[nodiscard]] OpenResult OpenForReading(const char* path);
// A new or emptied file, for writing.
[[nodiscard]] OpenResult CreateForWriting(const char* path);
void CloseFile(Handle handle);

// What a name or a handle stands for, so that two names of one file (a link,
// `./x` and `x`) can be told apart from two files.
enum class FileKind : std::uint8_t {
  Unknown,  // cannot be learnt; never equal to anything
  Missing,  // not there yet: known by its folder and its name in it
  Regular,
  Other,  // a device, a pipe, a terminal, a folder
};
struct FileIdentity {
  FileKind kind = FileKind::Unknown;
  std::uint64_t volume = 0;  // of the file, or of a missing file's folder
  std::uint64_t index = 0;
  std::string leaf;  // a missing file's name in its folder, as the system compares names
  friend bool operator==(const FileIdentity& left, const FileIdentity& right) = default;
};
// Follows symbolic links, as opening the name would.
[[nodiscard]] FileIdentity IdentifyPath(const char* path);
[[nodiscard]] FileIdentity IdentifyHandle(Handle handle);

// A file written beside its target, under a hidden name of its own, and put
// in the target's place only when it is complete, so that a run that fails
// leaves the target as it was.
struct Replacement {
  Handle handle = kInvalidHandle;
  FileError error = FileError::None;
  std::int32_t errorCode = 0;
  std::string temporary;
  std::string target;  // where a symbolic link leads, so that the link stays one
};
// For a regular file or a name not there yet. The new file gets the target's
// permissions, or those a file created under the name would get.
[[nodiscard]] Replacement CreateReplacement(const char* target);
// Writes the file through to the disk, closes it and moves it into place; 0,
// or the system's code when that failed (the temporary file is then removed).
[[nodiscard]] std::int32_t CommitReplacement(Replacement& file);
// Closes and removes the temporary file; the target is untouched.
void DiscardReplacement(Replacement& file);

// What a code from IoResult or OpenResult means for the user.
[[nodiscard]] FileError ClassifyError(std::int32_t errorCode);

// Whether the handle is a terminal (a console on Windows), where a progress
// line may be shown.
[[nodiscard]] bool IsTerminal(Handle handle);
// How a user ends what is typed on a terminal.
#if defined(_WIN32)
inline constexpr bool kTerminalEndsWithControlZ = true;  // Ctrl-Z, then Enter
#else
inline constexpr bool kTerminalEndsWithControlZ = false;  // Ctrl-D
#endif
// A clock that only goes forward, in milliseconds from an unspecified start.
[[nodiscard]] std::uint64_t MonotonicMilliseconds();

// The value of an environment variable, or nullptr when it is not set.
[[nodiscard]] const char* GetEnvironment(const char* name);

// The user's interface language as a locale name, for where the environment
// names none (a Windows user has no LANG): "pl_PL.UTF-8" where the console
// shows UTF-8, "pl_PL" where it does not, "en" for any other language; nullptr
// where the system keeps it in the environment only.
[[nodiscard]] const char* InterfaceLocale();

}  // namespace prosta::platform
