// Windows-1250, the ANSI code page of Central Europe, in which Polish
// spreadsheets save CSV and CAD programs read a drawing's texts.
#pragma once

#include <cstdint>

namespace prosta::text {

// The code point of a byte from 0x80 on. The five bytes the code page leaves
// undefined keep their own code points (U+0081 and so on), so that no two
// bytes decode alike.
[[nodiscard]] std::uint32_t FromWindows1250(unsigned char byte);
// The byte of a code point from U+0080 on, or 0 where the code page has none
// (the five undefined bytes' stand-ins included).
[[nodiscard]] char ToWindows1250(std::uint32_t codePoint);

}  // namespace prosta::text
