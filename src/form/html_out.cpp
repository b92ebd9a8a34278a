/*
 * Puts texts and numbers into HTML one byte at a time, replacing only what the place would
 * misread: one function serves element and attribute text, the other the inside of a CSS string.
 */
#include "form/html_out.h"

#include "text/escapes.h"

namespace prosta::form {

namespace {

bool IsControl(char byte) {
  // The cast matters where char is signed: the bytes of a UTF-8 letter are negative there and
  // would count as below 0x20.
  return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

}  // namespace

void PutEscaped(batch::LineWriter& writer, std::string_view text) {
  for (const char byte : text) {
    if (const std::string_view entity = text::MarkupEntity(byte, text::Markup::Html); !entity.empty()) {
      writer.Put(entity);
    } else if (IsControl(byte) && byte != '\t') {
      writer.Put("\xEF\xBF\xBD");
    } else {
      writer.Put(byte);
    }
  }
}

void PutCssString(batch::LineWriter& writer, std::string_view text) {
  for (const char byte : text) {
    switch (byte) {
      // A hexadecimal escape ends at the blank after it, which CSS drops.
      case '"': writer.Put("\\22 "); break;
      case '\\': writer.Put("\\5c "); break;
      case '<': writer.Put("\\3c "); break;
      default:
        // The tab is replaced here too, unlike in PutEscaped.
        if (IsControl(byte)) {
          writer.Put("\xEF\xBF\xBD");
        } else {
          writer.Put(byte);
        }
    }
  }
}

void PutNumber(batch::LineWriter& writer, double value, std::int32_t decimals, text::DecimalMark mark) {
  text::NumberBuffer buffer;
  writer.Put(text::FormatNumber(value, decimals, mark, buffer));
}

}  // namespace prosta::form
