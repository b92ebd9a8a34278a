/*
 * Composes the rows that head a document, as texts that the HTML and the text writers lay out. Two
 * constant tables fix which rows a document has and in what order; a writer walks one of them and
 * asks the heading for the value of each row. A job's detail is returned as it was given, while
 * the system, the units, the tolerance and the program are put together here in the document's
 * language and decimal mark. Nothing is escaped at this point, which is left to the writer.
 */
#include "form/heading.h"

#include <array>
#include <cstddef>

#include "batch/result_style.h"
#include "batch/version.h"
#include "numeric/double_bits.h"
#include "survey/projection.h"

namespace prosta::form {

namespace {

using batch::JobDetails;

// Printed in this order. A Job row has to name its detail, since Value follows the pointer without
// a test; the other kinds leave it null.
constexpr std::array kFormRows = {
    HeadingRow{Word::Object, HeadingValue::Job, &JobDetails::object},
    HeadingRow{Word::Location, HeadingValue::Job, &JobDetails::location},
    HeadingRow{Word::JobNumber, HeadingValue::Job, &JobDetails::jobNumber},
    HeadingRow{Word::Contractor, HeadingValue::Job, &JobDetails::contractor},
    HeadingRow{Word::Surveyor, HeadingValue::Job, &JobDetails::surveyor},
    HeadingRow{Word::Licence, HeadingValue::Job, &JobDetails::licence},
    HeadingRow{Word::Checker, HeadingValue::Job, &JobDetails::checker},
    HeadingRow{Word::Date, HeadingValue::Job, &JobDetails::date},
    HeadingRow{Word::System, HeadingValue::System},
    HeadingRow{Word::Units, HeadingValue::Units},
    HeadingRow{Word::Tolerance, HeadingValue::Tolerance},
    HeadingRow{Word::ToleranceSource, HeadingValue::Job, &JobDetails::toleranceSource},
    HeadingRow{Word::Program, HeadingValue::Program},
};

// A table of its own, not a selection from kFormRows: a row added above appears in the list only
// when it is added here too.
constexpr std::array kListRows = {
    HeadingRow{Word::Object, HeadingValue::Job, &JobDetails::object},
    HeadingRow{Word::Location, HeadingValue::Job, &JobDetails::location},
    HeadingRow{Word::JobNumber, HeadingValue::Job, &JobDetails::jobNumber},
    HeadingRow{Word::Contractor, HeadingValue::Job, &JobDetails::contractor},
    HeadingRow{Word::Date, HeadingValue::Job, &JobDetails::date},
    HeadingRow{Word::System, HeadingValue::System},
    HeadingRow{Word::Units, HeadingValue::Units},
    HeadingRow{Word::Program, HeadingValue::Program},
};

void AppendNumber(std::string& text, double value, std::int32_t decimals, text::DecimalMark mark) {
  text::NumberBuffer buffer;
  text.append(text::FormatNumber(value, decimals, mark, buffer));
}

// Writes the symbol, the constant in metres and, unless it is zero, the part that grows with the
// length: a proportion of 0.0002 ends the text with "+ 0.0002 · L". The symbol goes in as given,
// with any markup it holds.
void AppendLimit(std::string& text, const survey::Tolerance& limit, const HeadingStyle& style) {
  text.append(style.limitSymbol);
  text.append(" = ");
  AppendNumber(text, limit.constant, batch::kLengthDecimals, style.mark);
  text.append(" m");
  // "+ 0.0 · L" would read as a term that was meant to be there.
  if (numeric::IsZero(limit.proportional)) return;
  text.append(" + ");
  AppendProportion(text, limit.proportional, style.mark);
  text.append(" \xC2\xB7 L");
}

}  // namespace

std::span<const HeadingRow> FormHeading() {
  return kFormRows;
}

std::span<const HeadingRow> ListHeading() {
  return kListRows;
}

void AppendSystemName(std::string& text, batch::Language language, std::uint16_t epsg) {
  // The name is a temporary, so its view is copied into text within this statement and must not be
  // kept beyond it.
  text.append(survey::SystemName(epsg, batch::Say(language, batch::Text::ZoneWords)).View());
}

// Formats with eight decimals, then cuts zeros from the end while more than one decimal is left:
// 0.00020000 becomes 0.0002, and 0.00000000 stops at 0.0.
void AppendProportion(std::string& text, double value, text::DecimalMark mark) {
  text::NumberBuffer buffer;
  std::string_view digits = text::FormatNumber(value, 8, mark, buffer);
  const std::size_t point = digits.find(mark == text::DecimalMark::Comma ? ',' : '.');
  // Zeros are cut only behind a decimal mark; without one they would belong to the whole number.
  if (point != std::string_view::npos) {
    while (digits.size() > point + 2 && digits.back() == '0') digits.remove_suffix(1);
  }
  text.append(digits);
}

Heading::Heading(const batch::Options& options)
    : job_(options.job),
      crs_(options.crs),
      hasTolerance_(options.hasTolerance),
      tolerance_(options.tolerance),
      grossCheck_(options.grossCheck),
      grossLimit_(options.grossLimit) {}

// A system given in the options settles the text, and `recognised` is then ignored. Otherwise the
// text says that none was given and adds the recognised one after a semicolon, if there is one.
std::string Heading::System(batch::Language language, std::uint16_t recognised) const {
  std::string text;
  if (crs_ != 0) {
    AppendSystemName(text, language, crs_);
    return text;
  }
  text.append(Say(language, Word::SystemNone));
  if (recognised != 0) {
    text.append("; ");
    text.append(Say(language, Word::RecognisedSystem));
    AppendSystemName(text, language, recognised);
  }
  return text;
}

// The cases are tried in order: lines without a measured length come first, even when a tolerance
// was given, and the gross check is mentioned only when there is no tolerance.
std::string Heading::Tolerance(const HeadingStyle& style, bool noMeasuredLength) const {
  std::string text;
  if (noMeasuredLength) {
    text.append(Say(style.language, Word::NoLengthCheck));
  } else if (hasTolerance_) {
    AppendLimit(text, tolerance_, style);
  } else {
    text.append(Say(style.language, Word::ToleranceNone));
    if (grossCheck_) {
      text.append(Say(style.language, Word::GrossLimit));
      AppendLimit(text, grossLimit_, style);
    } else {
      text.append(Say(style.language, Word::GrossOff));
    }
  }
  return text;
}

std::string Heading::Value(const HeadingRow& row, const HeadingStyle& style, bool noMeasuredLength,
                           std::uint16_t recognised) const {
  // No default label, so that a compiler can warn when a new kind of row is not handled; the empty
  // text after the switch is for a value outside the enumeration.
  switch (row.value) {
    case HeadingValue::Job: return job_.*row.job;
    case HeadingValue::System: return System(style.language, recognised);
    case HeadingValue::Units: return std::string(Say(style.language, Word::UnitsText));
    case HeadingValue::Tolerance: return Tolerance(style, noMeasuredLength);
    case HeadingValue::Program: return std::string(batch::ProgramAndVersion());
  }
  return {};
}

}  // namespace prosta::form
