/*
 * Writes the parts around the content of an HTML document: the head with its style sheet, the
 * heading table, the signature table and the closing tags. The start has to come first and the end
 * last, since one opens the body that the other closes. Details of the job are escaped for the
 * place they go to, as HTML or as a CSS string, while the program's own words and the composed
 * texts are written as they are and may carry markup.
 */
#include "form/html_page.h"

#include "batch/version.h"
#include "form/html_out.h"
#include "form/words.h"

namespace prosta::form {

namespace {

using batch::Language;

constexpr std::string_view kMarginFont =
    "    font: 8pt \"DejaVu Sans\", \"Liberation Sans\", Arial, sans-serif;\n";

// A margin box of every printed page holding `label` and a detail of the job.
void PutMarginBox(batch::LineWriter& writer, std::string_view box, std::string_view label,
                  std::string_view detail) {
  writer.Put("  @");
  writer.Put(box);
  writer.Put(" {\n    content: \"");
  // The label is put unescaped inside the quotes, so a word used here must hold no quote or
  // backslash; the detail is the job's own text and goes through PutCssString.
  writer.Put(label);
  writer.Put(": ");
  PutCssString(writer, detail);
  writer.Put("\";\n");
  writer.Put(kMarginFont);
  writer.Put("  }\n");
}

// The job is needed here because the margin boxes carry its details as CSS strings, so each
// document gets a style sheet of its own.
void PutStyle(batch::LineWriter& writer, Language language, const batch::JobDetails& job) {
  writer.Put(
      "<style>\n"
      "@page {\n"
      "  size: A4;\n"
      "  margin: 15mm 15mm 18mm 20mm;\n");
  // A page parted from the others still says what job it belongs to.
  PutMarginBox(writer, "top-left", Say(language, Word::Object), job.object);
  PutMarginBox(writer, "top-right", Say(language, Word::JobNumber), job.jobNumber);
  writer.Put("  @bottom-left {\n    content: \"");
  writer.Put(batch::ProgramAndVersion());
  writer.Put("\";\n");
  writer.Put(kMarginFont);
  // The counters stand outside the quotes, between two strings, in the manner of "Page "
  // counter(page) " of " counter(pages). CSS joins them without blanks, so the words have to bring
  // their own.
  writer.Put("  }\n  @bottom-center {\n    content: \"");
  writer.Put(Say(language, Word::Page));
  writer.Put("\" counter(page) \"");
  writer.Put(Say(language, Word::PageOf));
  writer.Put("\" counter(pages);\n");
  writer.Put(kMarginFont);
  // For print, the table head is repeated on each page a table runs over, a row is not split
  // between pages, and an h2 is kept with what follows it. The class names are shared with the
  // functions that write the elements: job, sign, blank and caption are used below, and renaming
  // one here alone loses its style.
  writer.Put(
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
      "table.job th { text-align: left; width: 36%; background: none; }\n"
      "table.ab { width: auto; min-width: 60%; }\n"
      "table.list { width: auto; min-width: 60%; }\n"
      "tr.withheld td { font-style: italic; }\n"
      "tr.rejected td { font-style: italic; border-style: dashed; }\n"
      "p.verdict { margin: 0 0 2mm; }\n"
      "p.verdict.beyond { font-weight: bold; }\n"
      "p.rejected { font-style: italic; margin: 1mm 0; }\n"
      "section.list { break-before: page; }\n"
      "table.sign { margin-top: 4mm; break-inside: avoid; }\n"
      "table.sign td { border: none; width: 50%; padding: 0 4mm 0 0; vertical-align: bottom; }\n"
      "div.blank { border-bottom: 0.4pt dotted #000; height: 7mm; }\n"
      "div.caption { font-size: 7pt; text-align: center; }\n"
      "</style>\n");
}

}  // namespace

// The title is written as it is, so a caller has to pass one that is already fit for HTML; the
// job's number is escaped here.
void PutDocumentStart(batch::LineWriter& writer, Language language, std::string_view title,
                      const batch::JobDetails& job) {
  writer.Put("<!DOCTYPE html>\n<html lang=\"");
  // Any language other than English is marked as Polish; a further one needs its own code here.
  writer.Put(language == Language::English ? "en" : "pl");
  writer.Put("\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
  writer.Put(title);
  // Without a number the dash is left out as well, so that the title does not end in one.
  if (!job.jobNumber.empty()) {
    writer.Put(" \xE2\x80\x93 ");
    PutEscaped(writer, job.jobNumber);
  }
  writer.Put("</title>\n");
  PutStyle(writer, language, job);
  writer.Put("</head>\n<body>");
  writer.EndLine();
}

void PutDocumentEnd(batch::LineWriter& writer) {
  writer.Put("</body>\n</html>");
  writer.EndLine();
}

void PutHeading(batch::LineWriter& writer, std::span<const HeadingRow> rows, const Heading& heading,
                const HeadingStyle& style, bool noMeasuredLength, std::uint16_t recognised) {
  writer.Put("<table class=\"job\">\n");
  for (const HeadingRow& row : rows) {
    writer.Put("<tr><th>");
    writer.Put(Say(style.language, row.label));
    writer.Put("</th><td>");
    const std::string value = heading.Value(row, style, noMeasuredLength, recognised);
    // Only the job's details are escaped. The composed values may hold markup, such as the <sub>
    // of the limit's symbol, which escaping would show as text; so a text from a file must not be
    // added to them unescaped.
    if (row.value == HeadingValue::Job) {
      PutEscaped(writer, value);
    } else {
      writer.Put(value);
    }
    writer.Put("</td></tr>\n");
  }
  writer.Put("</table>");
  writer.EndLine();
}

void PutSignatures(batch::LineWriter& writer, Language language, const batch::JobDetails& job) {
  // A cell with the role and the name. The licence, with the comma before it, appears only when
  // there is one; an empty name leaves the role standing alone.
  const auto person = [&writer, language](Word role, std::string_view name, std::string_view licence) {
    writer.Put("<td>");
    writer.Put(Say(language, role));
    writer.Put(": ");
    PutEscaped(writer, name);
    if (!licence.empty()) {
      writer.Put(", ");
      writer.Put(Say(language, Word::LicenceShort));
      PutEscaped(writer, licence);
    }
    writer.Put("</td>");
  };
  // One table row with the same blank and caption in both cells, one under each person.
  const auto blanks = [&writer, language](Word caption) {
    writer.Put("<tr>");
    // Two sides for the two calls of person below; a third signer would need a third cell here and
    // other widths in the style sheet, where a cell takes 50%.
    for (int side = 0; side < 2; ++side) {
      writer.Put(R"(<td><div class="blank"></div><div class="caption">)");
      writer.Put(Say(language, caption));
      writer.Put("</div></td>");
    }
    writer.Put("</tr>\n");
  };
  // A row each, so that a name over two lines moves both blanks down alike.
  writer.Put("<table class=\"sign\">\n<tr>");
  person(Word::Surveyor, job.surveyor, job.licence);
  // No licence is passed for the checker, so that cell ends with the name.
  person(Word::Checker, job.checker, {});
  writer.Put("</tr>\n");
  blanks(Word::PlaceAndDate);
  blanks(Word::Signature);
  writer.Put("</table>");
  writer.EndLine();
}

}  // namespace prosta::form
