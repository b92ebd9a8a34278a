// Named files in a web page: the page has no file system. The files a user
// chooses and the ones offered for download are bytes in memory, kept by the
// page's entry (src/web) above this layer; a name given to this layer is
// never there.
#include <emscripten/emscripten.h>

#include "platform/files.h"

namespace {

// The code of a name that is not there, as POSIX has it (ENOENT).
constexpr std::int32_t kNotFoundCode = 2;
// The code of a file that cannot be written (EACCES).
constexpr std::int32_t kAccessCode = 13;

// The browser's first language, "pl…" or anything else. The macro's body is
// JavaScript, which clang-format would take for C++ and break.
// clang-format off
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): the macro's own form
EM_JS(int, prostaWebPolish, (), {
  var language = (typeof navigator === "object" && navigator.language) ? navigator.language : "";
  return language.toLowerCase().indexOf("pl") === 0 ? 1 : 0;
});
// clang-format on

}  // namespace

namespace prosta::platform {

OpenResult OpenForReading(const char* /*path*/) {
  return OpenResult{kInvalidHandle, FileError::NotFound, kNotFoundCode};
}

OpenResult CreateForWriting(const char* /*path*/) {
  return OpenResult{kInvalidHandle, FileError::AccessDenied, kAccessCode};
}

void CloseFile(Handle /*handle*/) {}

FileIdentity IdentifyPath(const char* /*path*/) {
  return FileIdentity{};
}

FileIdentity IdentifyHandle(Handle /*handle*/) {
  return FileIdentity{};
}

Replacement CreateReplacement(const char* target) {
  Replacement file;
  file.error = FileError::AccessDenied;
  file.errorCode = kAccessCode;
  file.target = target;
  return file;
}

std::int32_t CommitReplacement(Replacement& /*file*/) {
  return kAccessCode;
}

void DiscardReplacement(Replacement& /*file*/) {}

FileError ClassifyError(std::int32_t errorCode) {
  switch (errorCode) {
    case 0: return FileError::None;
    case kNotFoundCode: return FileError::NotFound;
    case kAccessCode: return FileError::AccessDenied;
    default: return FileError::Other;
  }
}

bool IsTerminal(Handle /*handle*/) {
  return false;
}

std::uint64_t MonotonicMilliseconds() {
  // The browser's clock is a double of milliseconds; only its whole part is used.
  return static_cast<std::uint64_t>(emscripten_get_now());
}

const char* GetEnvironment(const char* /*name*/) {
  return nullptr;
}

const char* InterfaceLocale() {
  return prostaWebPolish() != 0 ? "pl_PL.UTF-8" : "en";
}

}  // namespace prosta::platform
