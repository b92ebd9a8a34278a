#include "form/text_page.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "form/words.h"
#include "text/utf8.h"

namespace prosta::form {

namespace {

// The blanks of the signatures and the date, long enough to write on by hand.
constexpr std::string_view kBlank = "..............................";

}  // namespace

void PutTextHeading(TextLines& lines, std::span<const HeadingRow> rows, const Heading& heading,
                    const HeadingStyle& style, bool noMeasuredLength, std::uint16_t recognised) {
  std::size_t labelWidth = 0;
  for (const HeadingRow& row : rows) {
    labelWidth = std::max(labelWidth, text::CharacterCount(Say(style.language, row.label)));
  }
  // The label, its colon and two blanks; a value too long goes on under itself.
  const std::size_t valueColumn = labelWidth + 3;
  for (const HeadingRow& row : rows) {
    lines.Text(Say(style.language, row.label));
    lines.Text(":");
    lines.PadTo(valueColumn);
    lines.Indent(valueColumn);
    // A value of several parts ("not given; gross check f_d max = ...")
    // breaks between them before it breaks inside one.
    const std::string value = heading.Value(row, style, noMeasuredLength, recognised);
    std::string_view rest = value;
    std::size_t gap = 0;
    while (!rest.empty()) {
      const std::size_t end = rest.find("; ");
      const std::size_t length = end == std::string_view::npos ? rest.size() : end + 1;
      lines.Phrase(rest.substr(0, length), gap);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
      gap = 1;
    }
    lines.End();
  }
}

void PutTextPointNumber(TextLines& lines, std::string_view number) {
  if (text::CharacterCount(number) < kFieldWidth) {
    lines.Field(number, kFieldWidth);
    return;
  }
  lines.Text(number);
  lines.End();
  lines.PadTo(kFieldWidth);
}

void PutTextSignatures(TextLines& lines, batch::Language language, const batch::JobDetails& job) {
  const auto person = [&lines, language](Word role, std::string_view name, std::string_view licence) {
    lines.End();
    lines.Indent(2);
    lines.Text(Say(language, role));
    lines.Text(": ");
    lines.Text(name);
    if (!licence.empty()) {
      lines.Text(", ");
      lines.Text(Say(language, Word::LicenceShort));
      lines.Text(licence);
    }
    lines.End();
    lines.Text("  ");
    lines.Text(Say(language, Word::PlaceAndDate));
    lines.Text(": ");
    lines.Text(kBlank);
    lines.Text("   ");
    lines.Text(Say(language, Word::Signature));
    lines.Text(": ");
    lines.Text(kBlank);
    lines.End();
  };
  person(Word::Surveyor, job.surveyor, job.licence);
  person(Word::Checker, job.checker, {});
}

}  // namespace prosta::form
