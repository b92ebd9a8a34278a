/*
 * Writes a string in JSON quotes in one pass, each step escaping or replacing one byte or copying
 * one UTF-8 sequence.
 */
#include "batch/json_text.h"

#include <cstddef>

#include "text/escapes.h"
#include "text/utf8.h"

namespace prosta::batch {

void PutJsonString(LineWriter& writer, std::string_view text) {
  writer.Put('"');
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = text::Utf8SequenceLength(text, at);
    if (byte == '"' || byte == '\\') {
      writer.Put('\\');
      writer.Put(text[at]);
    } else if (byte < 0x20U) {
      writer.Put("\\u00");
      writer.Put(text::HexDigit(byte >> 4U));
      writer.Put(text::HexDigit(byte));
    } else if (length == 0) {
      writer.Put(text::kReplacementCharacter);
    } else {
      writer.Put(text.substr(at, length));
    }
    // A length of 0 marks a byte that starts no valid sequence; stepping 1 keeps the loop moving.
    at += length == 0 ? 1 : length;
  }
  writer.Put('"');
}

}  // namespace prosta::batch
