// The standard handles in a web page: there is no console. Standard input is
// empty, and what goes to standard output or error is handed to the page,
// which may show it or drop it; the page's own files are kept in memory
// above this layer.
#include <emscripten/emscripten.h>

#include "platform/platform.h"

namespace {

// Module.onStandardWrite(handle, text) when the page defines it. The body is
// JavaScript, which clang-format would take for C++ and break.
// clang-format off
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): the macro's own form
EM_JS(void, prostaWebWrite, (int handle, const char* bytes, int count), {
  if (typeof Module["onStandardWrite"] === "function") {
    Module["onStandardWrite"](handle, UTF8ToString(bytes, count));
  }
});
// clang-format on

}  // namespace

namespace prosta::platform {

Handle GetStdHandle(StandardHandle which) {
  return static_cast<Handle>(which);
}

IoResult ReadFile(Handle /*handle*/, char* /*buffer*/, std::size_t /*capacity*/) {
  return IoResult{0, 0};
}

IoResult WriteFile(Handle handle, const char* bytes, std::size_t count) {
  // The page takes a whole buffer at once; the limit keeps the count an int.
  constexpr std::size_t kPiece = 1U << 30U;
  std::size_t written = 0;
  while (written < count) {
    const std::size_t piece = count - written < kPiece ? count - written : kPiece;
    prostaWebWrite(static_cast<int>(handle), bytes + written, static_cast<int>(piece));
    written += piece;
  }
  return IoResult{written, 0};
}

FileType GetFileType(Handle handle) {
  return handle >= 0 && handle <= 2 ? FileType::Other : FileType::Unknown;
}

}  // namespace prosta::platform
