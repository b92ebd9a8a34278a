// Windows-1250, the ANSI code page of Central Europe, in which Polish
// spreadsheets save CSV and CAD programs read a drawing's texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace prosta::text {

// The code point of a byte from 0x80 on. The five bytes the code page leaves
// undefined keep their own code points (U+0081 and so on), so that no two
// bytes decode alike.
[[nodiscard]] std::uint32_t FromWindows1250(unsigned char byte);
// The byte of a code point from U+0080 on, or 0 where the code page has none
// (the five undefined bytes' stand-ins included).
[[nodiscard]] char ToWindows1250(std::uint32_t codePoint);

// A UTF-8 text written back in Windows-1250, as a file read from it was:
// whether every character has its byte (the five undefined bytes' stand-ins
// go back to those bytes), and each byte in turn to `put`.
[[nodiscard]] bool FitsWindows1250(std::string_view utf8);
template <typename Put>
void WriteWindows1250(std::string_view utf8, Put&& put);
// The byte of the character at `at` and the character's length; false where
// the code page has no byte for it.
[[nodiscard]] bool Windows1250At(std::string_view utf8, std::size_t at, char& byte, std::size_t& length);

template <typename Put>
void WriteWindows1250(std::string_view utf8, Put&& put) {
  for (std::size_t at = 0; at < utf8.size();) {
    char byte = 0;
    std::size_t length = 1;
    // What FitsWindows1250 refused is never written: the callers refuse it first.
    if (Windows1250At(utf8, at, byte, length)) put(byte);
    at += length;
  }
}

}  // namespace prosta::text
