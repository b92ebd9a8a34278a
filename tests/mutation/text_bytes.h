// The harness's own encoders, apart from the program's decoder so that the
// two cannot share a mistake: UTF-8 code points, the Polish letters of
// Windows-1250, and UTF-16 LE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prosta::mutation {

// Code points of a UTF-8 text; a byte that starts no valid sequence counts as one.
[[nodiscard]] std::size_t CountCharacters(std::string_view text);
[[nodiscard]] bool IsValidUtf8(std::string_view text);
// Whether every character is ASCII, a Polish letter or the no-break space,
// the characters a Polish spreadsheet saves in Windows-1250.
[[nodiscard]] bool FitsWindows1250(std::string_view text);
// A character the code page has not becomes '?', as a save in it makes it;
// a byte that is not UTF-8 stays as it is.
[[nodiscard]] std::string ToWindows1250Text(std::string_view text);
// A byte that is not UTF-8 becomes U+FFFD.
[[nodiscard]] std::string ToUtf16Le(std::string_view text);
// Each byte read as a Windows-1250 character and written in UTF-8: what a
// program that takes a UTF-8 file for the code page saves (ł becomes Ĺ‚);
// none for a byte the harness's part of the code page does not hold.
[[nodiscard]] std::optional<std::string> Utf8ReadAsWindows1250(std::string_view text);

// Windows-1250 bytes in UTF-8: ASCII and the Polish letters, any other byte
// beyond ASCII U+FFFD, so that a list written in another encoding reads wrong.
[[nodiscard]] std::string FromWindows1250Text(std::string_view bytes);

// The Windows-1250 byte of a Polish letter (0 for anything else), for a stray byte.
[[nodiscard]] char Windows1250Byte(std::uint32_t codePoint);

}  // namespace prosta::mutation
