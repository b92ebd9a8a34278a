// UTF-8 as the programs meet it in files: the length of a well-formed
// sequence, texts counted in characters and cut on a character's boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace prosta::text {

// The well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates,
// nothing beyond U+10FFFF): its length, 0 where none starts; `cut` where the
// text ends inside one that its next bytes could still complete. Every
// reader of UTF-8 asks this one rule.
struct Utf8Sequence {
  std::size_t length = 0;
  bool cut = false;
};
[[nodiscard]] Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t at);
[[nodiscard]] inline std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  return ReadUtf8Sequence(text, at).length;
}
// The code point of the well-formed sequence of `length` bytes at `at`.
[[nodiscard]] std::uint32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length);

// U+FFFD, the replacement character: what a decoder puts for a byte it
// cannot read. A text that holds it lost a character, to this program's
// decoder or to a program before it.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
[[nodiscard]] inline bool HoldsReplacement(std::string_view text) {
  return text.find(kReplacementCharacter) != std::string_view::npos;
}

// Whether a character found in UTF-8 shows that a file is UTF-8, as the
// letters of Central Europe, Latin-1's signs and letters, the combining
// accents of decomposed letters and the typographic marks (quotes, dashes,
// the euro, box drawing) do: the bytes of such a character do not occur in
// a text in Windows-1250, or only as letters no Polish text has side by
// side (Ă, Ĺ followed by a sign). The pairs that a capital of Windows-1250
// and a letter make (PÓŁ, RÓŻA, GĘŚ) read as Greek, Cyrillic or IPA, and the
// triples of its small letters (ęś and a no-break space) as CJK: those show
// nothing, since a file of either encoding can hold them.
[[nodiscard]] constexpr bool SpeaksForUtf8(std::uint32_t codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0x17F) || (codePoint >= 0x2C7 && codePoint <= 0x2DD) ||
         (codePoint >= 0x300 && codePoint <= 0x36F) || (codePoint >= 0x2000 && codePoint <= 0x2BFF);
}

// Characters, a byte that starts no well-formed sequence counting as one.
[[nodiscard]] std::size_t CharacterCount(std::string_view text);
// The longest start of the text within `bytes` bytes that ends on a
// character's boundary.
[[nodiscard]] std::string_view CutToBytes(std::string_view text, std::size_t bytes);

}  // namespace prosta::text
