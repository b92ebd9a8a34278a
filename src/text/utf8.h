// UTF-8 as the programs meet it in files: the length of a well-formed
// sequence, texts counted in characters and cut on a character's boundary.
#pragma once

#include <cstddef>
#include <string_view>

namespace prosta::text {

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms,
// no surrogates, nothing beyond U+10FFFF), or 0 where there is none.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// U+FFFD, the replacement character: what a decoder puts for a byte it
// cannot read. A text that holds it lost a character, to this program's
// decoder or to a program before it.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
[[nodiscard]] inline bool HoldsReplacement(std::string_view text) {
  return text.find(kReplacementCharacter) != std::string_view::npos;
}

// Characters, a byte that starts no well-formed sequence counting as one.
[[nodiscard]] std::size_t CharacterCount(std::string_view text);
// The longest start of the text within `bytes` bytes that ends on a
// character's boundary.
[[nodiscard]] std::string_view CutToBytes(std::string_view text, std::size_t bytes);

}  // namespace prosta::text
