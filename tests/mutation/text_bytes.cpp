/*
 * Converts between UTF-8, a small part of Windows-1250 and UTF-16 LE. One strict decoder carries
 * every function that reads UTF-8 by characters; it moves on by at least one byte even on bad
 * input, so their loops end. The functions that read Windows-1250 bytes take them one at a time
 * through the tables and write through one UTF-8 encoder. Input that cannot be converted ends
 * differently in each: kept as it is, replaced by a mark, or refused with an empty optional.
 */
#include "text_bytes.h"

#include <array>
#include <optional>
#include <utility>

namespace prosta::mutation {

namespace {

// The Polish letters and the no-break space in Windows-1250.
constexpr std::array<std::pair<std::uint32_t, unsigned char>, 19> kPolish = {{
    {0x0104, 0xA5}, {0x0105, 0xB9}, {0x0106, 0xC6}, {0x0107, 0xE6}, {0x0118, 0xCA},
    {0x0119, 0xEA}, {0x0141, 0xA3}, {0x0142, 0xB3}, {0x0143, 0xD1}, {0x0144, 0xF1},
    {0x00D3, 0xD3}, {0x00F3, 0xF3}, {0x015A, 0x8C}, {0x015B, 0x9C}, {0x0179, 0x8F},
    {0x017A, 0x9F}, {0x017B, 0xAF}, {0x017C, 0xBF}, {0x00A0, 0xA0},
}};

// The rest of Windows-1250's upper half that a double decoding meets, as code
// points: enough for the bytes of UTF-8's Polish letters and the no-break
// space (lead bytes C2 to C5 and the continuation bytes 80 to BF).
constexpr std::array<std::uint32_t, 64> kUpper80 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C};
// Indexed by the byte less 0xC2, so C5 picks the last entry, U+0139.
constexpr std::array<std::uint32_t, 4> kLeads = {0x00C2, 0x0102, 0x00C4, 0x0139};  // C2 to C5

// When valid is false, codePoint holds the raw byte and length is 1, so a caller steps over that
// one byte and tries again at the next.
struct Decoded {
  std::uint32_t codePoint = 0;
  std::size_t length = 1;
  bool valid = false;
};

// Needs at to be below text.size(). The lead byte gives the length and the top bits, and each
// continuation byte adds six more: C5 82 gives 5, then 5 * 64 + 2 = 0x142, the letter ł.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return Decoded{byte, 1, true};
  std::size_t length = 0;
  std::uint32_t value = 0;
  // C0 and C1 are left out because they could only start an overlong form of an ASCII character.
  // That is why two-byte sequences need no further test for shortness below.
  if (byte >= 0xC2 && byte <= 0xDF) {
    length = 2;
    value = byte & 0x1FU;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    length = 3;
    value = byte & 0x0FU;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    length = 4;
    value = byte & 0x07U;
  } else {
    return Decoded{byte, 1, false};
  }
  // Checked before the loop, which would otherwise read past the end of a text cut inside a
  // character.
  if (at + length > text.size()) return Decoded{byte, 1, false};
  for (std::size_t next = 1; next < length; ++next) {
    const auto continuation = static_cast<unsigned char>(text[at + next]);
    if ((continuation & 0xC0U) != 0x80U) return Decoded{byte, 1, false};
    value = (value << 6U) | (continuation & 0x3FU);
  }
  // Refuses a value written with more bytes than it needs: E0 80 AF decodes to 0x2F, which belongs
  // in one byte.
  const bool shortest = (length == 2) || (length == 3 && value >= 0x800) || (length == 4 && value >= 0x10000);
  // Surrogates are code units of UTF-16, not characters, and nothing lies above 0x10FFFF.
  const bool scalar = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  if (!shortest || !scalar) return Decoded{byte, 1, false};
  return Decoded{value, length, true};
}

// The reverse of DecodeAt: U+0142 gives C0 | 5 and 80 | 2, the bytes C5 82. It does not check its
// argument, so a caller must pass a real code point.
void AppendUtf8(std::string& text, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0U | (codePoint >> 6U));
    text += static_cast<char>(0x80U | (codePoint & 0x3FU));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0U | (codePoint >> 12U));
    text += static_cast<char>(0x80U | ((codePoint >> 6U) & 0x3FU));
    text += static_cast<char>(0x80U | (codePoint & 0x3FU));
  } else {
    text += static_cast<char>(0xF0U | (codePoint >> 18U));
    text += static_cast<char>(0x80U | ((codePoint >> 12U) & 0x3FU));
    text += static_cast<char>(0x80U | ((codePoint >> 6U) & 0x3FU));
    text += static_cast<char>(0x80U | (codePoint & 0x3FU));
  }
}

}  // namespace

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += DecodeAt(text, at).length) ++count;
  return count;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (!decoded.valid) return false;
    at += decoded.length;
  }
  return true;
}

// Zero can mean no match because no entry of the table has the byte 0. ASCII is not in the table
// either, so callers deal with it before they ask.
char Windows1250Byte(std::uint32_t codePoint) {
  for (const auto& [letter, byte] : kPolish) {
    if (letter == codePoint) return static_cast<char>(byte);
  }
  return 0;
}

bool FitsWindows1250(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (!decoded.valid) return false;
    if (decoded.codePoint >= 0x80 && Windows1250Byte(decoded.codePoint) == 0) return false;
    at += decoded.length;
  }
  return true;
}

std::string ToWindows1250Text(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    // Both cases copy exactly one byte, which matches the decoded length of 1.
    if (!decoded.valid || decoded.codePoint < 0x80) {
      bytes += text[at];
    } else {
      // What a save in the code page makes of a character it has not.
      const char byte = Windows1250Byte(decoded.codePoint);
      // One mark for each character, not for each byte: é takes two bytes in UTF-8 and becomes a
      // single '?'.
      bytes += byte == 0 ? '?' : byte;
    }
    at += decoded.length;
  }
  return bytes;
}

std::string FromWindows1250Text(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Starts from the replacement character, and a match in the table overrides it: B3 becomes
    // U+0142. The table holds no byte below 0x80, so ASCII passes unchanged.
    std::uint32_t codePoint = byte < 0x80 ? byte : 0xFFFD;
    for (const auto& [letter, polish] : kPolish) {
      if (polish == byte) codePoint = letter;
    }
    AppendUtf8(text, codePoint);
  }
  return text;
}

// Writes no byte order mark; Bytes in survey.cpp puts FF FE in front itself.
std::string ToUtf16Le(std::string_view text) {
  std::string bytes;
  // Low byte first: 0x0142 is written as 42 01.
  const auto unit = [&bytes](std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFFU);
    bytes += static_cast<char>((value >> 8U) & 0xFFU);
  };
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = DecodeAt(text, at);
    if (!decoded.valid) {
      unit(0xFFFD);
    } else if (decoded.codePoint >= 0x10000) {
      // The 20 bits left after the subtraction are split into two tens. U+1F600 leaves 0xF600,
      // which gives the pair D83D DE00.
      const std::uint32_t value = decoded.codePoint - 0x10000;
      unit(0xD800 + (value >> 10U));
      unit(0xDC00 + (value & 0x3FFU));
    } else {
      // Cannot be taken for half of a pair, since DecodeAt refuses the surrogate range.
      unit(decoded.codePoint);
    }
    at += decoded.length;
  }
  return bytes;
}

// Works byte by byte without decoding, so each byte of a letter becomes a character of its own.
// The letter ł, C5 82, comes out as U+0139 and U+201A.
std::optional<std::string> Utf8ReadAsWindows1250(std::string_view text) {
  std::string result;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    std::uint32_t codePoint = byte;
    if (byte >= 0x80 && byte < 0xC0) {
      codePoint = kUpper80[byte - 0x80];
    } else if (byte >= 0xC2 && byte <= 0xC5) {
      codePoint = kLeads[byte - 0xC2];
    } else if (byte >= 0xC0) {
      // Reached by C0, C1 and everything from C6 up, for which the tables have no entry.
      return std::nullopt;
    }
    // A zero in kUpper80 marks a byte without a character. Ń is C5 83, and 83 is such a byte, so a
    // text with that letter gives no result at all.
    if (codePoint == 0) return std::nullopt;
    AppendUtf8(result, codePoint);
  }
  return result;
}

}  // namespace prosta::mutation
