#include "batch/json_text.h"

#include <array>
#include <cstddef>

#include "text/utf8.h"

namespace prosta::batch {

void PutJsonString(RowWriter& writer, std::string_view text) {
  constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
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
      writer.Put(kHex[byte >> 4U]);
      writer.Put(kHex[byte & 0xFU]);
    } else if (length == 0) {
      writer.Put(text::kReplacementCharacter);
    } else {
      writer.Put(text.substr(at, length));
    }
    at += length == 0 ? 1 : length;
  }
  writer.Put('"');
}

}  // namespace prosta::batch
