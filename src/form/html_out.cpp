#include "form/html_out.h"

namespace prosta::form {

namespace {

bool IsControl(char byte) {
  return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

}  // namespace

void PutEscaped(batch::RowWriter& writer, std::string_view text) {
  for (const char byte : text) {
    switch (byte) {
      case '&': writer.Put("&amp;"); break;
      case '<': writer.Put("&lt;"); break;
      case '>': writer.Put("&gt;"); break;
      case '"': writer.Put("&quot;"); break;
      case '\'': writer.Put("&#39;"); break;
      default:
        if (IsControl(byte) && byte != '\t') {
          writer.Put("\xEF\xBF\xBD");
        } else {
          writer.Put(byte);
        }
    }
  }
}

void PutCssString(batch::RowWriter& writer, std::string_view text) {
  for (const char byte : text) {
    switch (byte) {
      // A hexadecimal escape ends at the blank after it, which CSS drops.
      case '"': writer.Put("\\22 "); break;
      case '\\': writer.Put("\\5c "); break;
      case '<': writer.Put("\\3c "); break;
      default:
        if (IsControl(byte)) {
          writer.Put("\xEF\xBF\xBD");
        } else {
          writer.Put(byte);
        }
    }
  }
}

void PutNumber(batch::RowWriter& writer, double value, std::int32_t decimals, text::DecimalMark mark) {
  text::NumberBuffer buffer;
  writer.Put(text::FormatNumber(value, decimals, mark, buffer));
}

}  // namespace prosta::form
