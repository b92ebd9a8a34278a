/*
 * Writes the small pieces that the HTML form is put together from: escaped text, numbers and the
 * style sheet. The functions keep no state and put straight into the caller's writer, so the
 * output stands in the order of the calls. Ending a row is left to the caller.
 */
#include "form/html_out.h"

#include <cstddef>

namespace prosta::form {

// Works byte by byte and still leaves UTF-8 whole: the bytes of a multibyte character are 0x80 or
// higher, so they match no case and pass unchanged.
void PutEscaped(batch::RowWriter& writer, std::string_view text) {
  for (const char byte : text) {
    switch (byte) {
      case '&': writer.Put("&amp;"); break;
      case '<': writer.Put("&lt;"); break;
      case '>': writer.Put("&gt;"); break;
      case '"': writer.Put("&quot;"); break;
      case '\'': writer.Put("&#39;"); break;
      default:
        // The cast matters where char is signed: 0xC5, the first byte of a Polish letter such as
        // ł, would be negative there and count as a control character. Line ends are replaced as
        // well; only the tab is spared.
        if ((static_cast<unsigned char>(byte) < 0x20 && byte != '\t') || byte == 0x7F) {
          writer.Put("\xEF\xBF\xBD");
        } else {
          writer.Put(byte);
        }
    }
  }
}

void PutNumber(batch::RowWriter& writer, double value, std::int32_t decimals, text::DecimalMark mark) {
  // The digits may lie in this buffer, so it has to live until Put has taken them.
  text::NumberBuffer buffer;
  writer.Put(text::FormatNumber(value, decimals, mark, buffer));
}

void PutProportion(batch::RowWriter& writer, double value, text::DecimalMark mark) {
  text::NumberBuffer buffer;
  std::string_view digits = text::FormatNumber(value, 8, mark, buffer);
  // The search has to use the mark that the number was written with, or the zeros would stay.
  const std::size_t point = digits.find(mark == text::DecimalMark::Comma ? ',' : '.');
  // Zeros are dropped only behind a decimal mark, and one decimal is kept: 0.00020000 becomes
  // 0.0002, and 1.00000000 becomes 1.0.
  if (point != std::string_view::npos) {
    while (digits.size() > point + 2 && digits.back() == '0') digits.remove_suffix(1);
  }
  writer.Put(digits);
}

// Both words land inside quoted CSS strings without escaping, so they must not hold a quote or a
// backslash.
void PutStyle(batch::RowWriter& writer, std::string_view page, std::string_view of) {
  writer.Put(
      "<style>\n"
      "@page {\n"
      "  size: A4;\n"
      "  margin: 15mm 15mm 18mm 20mm;\n"
      "  @bottom-center {\n"
      "    content: \"");
  writer.Put(page);
  writer.Put("\" counter(page) \"");
  writer.Put(of);
  writer.Put(
      "\" counter(pages);\n"
      "    font: 8pt \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif;\n"
      "  }\n"
      "}\n"
      "html { font: 9pt/1.3 \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif; color: #000; "
      "background: #fff; }\n"
      "body { margin: 0; }\n"
      "h1 { font-size: 13pt; text-align: center; margin: 0 0 3mm; }\n"
      "h2 { font-size: 10pt; margin: 5mm 0 1.5mm; break-after: avoid; }\n"
      "h2 .place { font-weight: normal; font-size: 8pt; margin-left: 3mm; }\n"
      "table { border-collapse: collapse; width: 100%; margin: 0 0 2mm; }\n"
      "thead { display: table-header-group; }\n"
      "tr { break-inside: avoid; }\n"
      "th, td { border: 0.4pt solid #000; padding: 0.6mm 1.2mm; vertical-align: top; }\n"
      "th { font-weight: bold; background: #eee; text-align: center; }\n"
      "td.n { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }\n"
      "table.job th { text-align: left; width: 30%; background: none; }\n"
      "table.ab { width: auto; min-width: 60%; }\n"
      "tr.withheld td { font-style: italic; }\n"
      "tr.rejected td { font-style: italic; border-style: dashed; }\n"
      "p.verdict { margin: 0 0 2mm; }\n"
      "p.verdict.beyond { font-weight: bold; }\n"
      "p.rejected { font-style: italic; margin: 1mm 0; }\n"
      "table.sign { margin-top: 5mm; break-inside: avoid; }\n"
      "table.sign td { border: none; width: 50%; padding: 0 4mm 0 0; }\n"
      "div.blank { border-bottom: 0.4pt dotted #000; height: 8mm; }\n"
      "div.caption { font-size: 7pt; text-align: center; }\n"
      "</style>\n");
}

}  // namespace prosta::form
