// The page's head and foot: the document with its style, the job's header,
// and the signature lines that close it.
#include <cstdint>
#include <string_view>

#include "form/form_html.h"
#include "form/html_out.h"
#include "form/words.h"
#include "survey/projection.h"

namespace prosta::form {

using batch::Language;
using batch::Text;

// The qualified call takes the phrase from the batch messages; the calls with a Word take the
// form's own words.
std::string_view HtmlForm::Phrase(Text text) const {
  return batch::Say(style_.language, text);
}

// Writes the document's head, the title and the job table on the first call, and nothing later.
// OnLine, OnRejected, OnSummary and Finish call it before they write. OnPoint does not, and relies
// on the OnLine before it.
void HtmlForm::Begin() {
  if (begun_) return;
  begun_ = true;
  const Language language = style_.language;
  const std::string_view title = Phrase(style_.inverse ? Text::ReportInverseTitle : Text::ReportTitle);
  writer_.Put("<!DOCTYPE html>\n<html lang=\"");
  writer_.Put(language == Language::English ? "en" : "pl");
  writer_.Put("\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
  writer_.Put(title);
  // The job number follows the title only when there is one, so no dash is left hanging.
  if (!job_.jobNumber.empty()) {
    writer_.Put(" \xE2\x80\x93 ");
    PutEscaped(writer_, job_.jobNumber);
  }
  writer_.Put("</title>\n");
  // The words around the page numbers go into the style sheet, because the numbers themselves are
  // CSS counters known only when the page is laid out.
  PutStyle(writer_, Say(language, Word::Page), Say(language, Word::PageOf));
  writer_.Put("</head>\n<body>\n<h1>");
  writer_.Put(title);
  writer_.Put("</h1>");
  writer_.EndRow();
  Header();
}

// The label is the form's own text and goes out as it is; the value may come from the user and is
// escaped. An empty value still gives its row, with a blank cell.
void HtmlForm::HeaderRow(std::string_view label, std::string_view value) {
  writer_.Put("<tr><th>");
  writer_.Put(label);
  writer_.Put("</th><td>");
  PutEscaped(writer_, value);
  writer_.Put("</td></tr>\n");
}

// Any code other than PL-1992 is taken for a zone of PL-2000, whose zones 5 to 8 are EPSG 2176 to
// 2179: 2178 gives 2178 - 2171 = 7. Callers have to rule out zero first, since the unsigned
// subtraction would wrap below 2171.
void HtmlForm::SystemName(std::uint16_t epsg) {
  if (epsg == survey::kPl1992) {
    writer_.Put("PL-1992");
  } else {
    writer_.Put("PL-2000");
    writer_.Put(Say(style_.language, Word::Zone));
    writer_.PutUnsigned(epsg - 2171U);
  }
  writer_.Put(" (EPSG:");
  writer_.PutUnsigned(epsg);
  writer_.Put(')');
}

// f_d max = a + b·L, with the gross check that stands in for a tolerance not given.
void HtmlForm::ToleranceText() {
  const Language language = style_.language;
  const auto limit = [this](const survey::Tolerance& tolerance) {
    writer_.Put("f<sub>d max</sub> = ");
    PutNumber(writer_, tolerance.constant, batch::kLengthDecimals, style_.mark);
    writer_.Put(" m + ");
    PutProportion(writer_, tolerance.proportional, style_.mark);
    writer_.Put(" \xC2\xB7 L");
  };
  // A given tolerance stands alone. Without one the cell says so and goes on, in the same
  // sentence, with either the missing gross check or its limit.
  if (hasTolerance_) {
    limit(tolerance_);
    return;
  }
  writer_.Put(Say(language, Word::ToleranceNone));
  if (!grossCheck_) {
    writer_.Put(Say(language, Word::GrossOff));
    return;
  }
  writer_.Put(Say(language, Word::GrossLimit));
  limit(grossLimit_);
}

void HtmlForm::Header() {
  const Language language = style_.language;
  writer_.Put("<table class=\"job\">\n");
  HeaderRow(Say(language, Word::Object), job_.object);
  HeaderRow(Say(language, Word::Location), job_.location);
  HeaderRow(Say(language, Word::JobNumber), job_.jobNumber);
  HeaderRow(Say(language, Word::Contractor), job_.contractor);
  HeaderRow(Say(language, Word::Surveyor), job_.surveyor);
  HeaderRow(Say(language, Word::Licence), job_.licence);
  HeaderRow(Say(language, Word::Checker), job_.checker);
  HeaderRow(Say(language, Word::Date), job_.date);
  // This row and the tolerance row are written by hand, because SystemName and ToleranceText put
  // their text straight into the writer. The tolerance also holds subscript tags, which HeaderRow
  // would escape.
  writer_.Put("<tr><th>");
  writer_.Put(Say(language, Word::System));
  writer_.Put("</th><td>");
  if (crs_ != 0) {
    SystemName(crs_);
  } else {
    writer_.Put(Say(language, Word::SystemNone));
  }
  writer_.Put("</td></tr>");
  writer_.EndRow();
  HeaderRow(Say(language, Word::Units), Say(language, Word::UnitsText));
  writer_.Put("<tr><th>");
  writer_.Put(Say(language, Word::Tolerance));
  writer_.Put("</th><td>");
  ToleranceText();
  writer_.Put("</td></tr>\n");
  HeaderRow(Say(language, Word::ToleranceSource), job_.toleranceSource);
  writer_.Put("</table>");
  writer_.EndRow();
}

void HtmlForm::Signatures() {
  const Language language = style_.language;
  // Writes one signature cell: the role and name, then two dotted lines to fill in by hand, each
  // above its caption.
  const auto person = [this, language](Word role, std::string_view name, std::string_view licence) {
    writer_.Put("<td>");
    writer_.Put(Say(language, role));
    writer_.Put(": ");
    PutEscaped(writer_, name);
    if (!licence.empty()) {
      writer_.Put(", ");
      writer_.Put(Say(language, Word::LicenceShort));
      PutEscaped(writer_, licence);
    }
    writer_.Put(R"(<div class="blank"></div><div class="caption">)");
    writer_.Put(Say(language, Word::PlaceAndDate));
    writer_.Put(R"(</div><div class="blank"></div><div class="caption">)");
    writer_.Put(Say(language, Word::Signature));
    writer_.Put("</div></td>");
  };
  writer_.Put("<table class=\"sign\"><tr>");
  person(Word::Surveyor, job_.surveyor, job_.licence);
  // The empty licence leaves out the licence part, as the number in the job is printed with the
  // surveyor.
  person(Word::Checker, job_.checker, {});
  writer_.Put("</tr></table>");
  writer_.EndRow();
}

// Closes the document once, though both OnSummary and Finish call it. An open points table has to
// be closed before, and nothing may be written after.
void HtmlForm::End() {
  if (ended_) return;
  ended_ = true;
  writer_.Put("</body>\n</html>");
  writer_.EndRow();
}

}  // namespace prosta::form
