/*
 * Decodes one character at a given offset; a malformed byte still counts as length 1, so a
 * caller's loop advances.
 */
#include "exchange/shapes.h"

#include "text/utf8.h"

namespace prosta::exchange {

CodePoint NextCodePoint(std::string_view text, std::size_t at) {
  const std::size_t length = text::Utf8SequenceLength(text, at);
  if (length == 0) return CodePoint{kReplacement, 1};
  return CodePoint{text::Utf8CodePoint(text, at, length), length};
}

}  // namespace prosta::exchange
