// What heads every filed document, the form and the list of coordinates
// alike: the job's details, the coordinate system, the units, the tolerance
// and the program that computed it. The HTML and the text writers lay the
// rows out each in its own way, from the same texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "batch/job.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "form/words.h"
#include "survey/line.h"
#include "text/plain_number.h"

namespace prosta::form {

enum class HeadingValue : std::uint8_t { Job, System, Units, Tolerance, Program };

struct HeadingRow {
  Word label{};
  HeadingValue value{};
  std::string batch::JobDetails::*job = nullptr;  // the detail of a Job row
};

// The form's rows, and the list's: who checked it and the tolerance are the
// form's, the list shows only what identifies the job and its coordinates.
[[nodiscard]] std::span<const HeadingRow> FormHeading();
[[nodiscard]] std::span<const HeadingRow> ListHeading();

// "PL-2000 zone 7 (EPSG:2178)", "PL-1992 (EPSG:2180)".
void AppendSystemName(std::string& text, batch::Language language, std::uint16_t epsg);

// How a document writes what it composes.
struct HeadingStyle {
  batch::Language language = batch::Language::English;
  text::DecimalMark mark = text::DecimalMark::Point;
  std::string_view limitSymbol;  // f_d max, with the document's markup
};

// What the options say of the check and the system, fixed before the first row.
class Heading {
 public:
  explicit Heading(const batch::Options& options);

  [[nodiscard]] const batch::JobDetails& Job() const { return job_; }
  [[nodiscard]] std::uint16_t GivenSystem() const { return crs_; }
  // The system given; or that none was, and the one the eastings of every
  // line showed when they agree (`recognised`, 0: none).
  [[nodiscard]] std::string System(batch::Language language, std::uint16_t recognised) const;
  // f_d max = a + b·L (a b of zero is no term), or the gross check in force
  // without one; lines without a measured length have none to check.
  [[nodiscard]] std::string Tolerance(const HeadingStyle& style, bool noMeasuredLength) const;
  // A row's value; the job's details as the job file gave them.
  [[nodiscard]] std::string Value(const HeadingRow& row, const HeadingStyle& style, bool noMeasuredLength,
                                  std::uint16_t recognised) const;

 private:
  batch::JobDetails job_;
  std::uint16_t crs_;
  bool hasTolerance_;
  survey::Tolerance tolerance_;
  bool grossCheck_;
  survey::Tolerance grossLimit_;
};

// A proportion such as b of a + b·L: up to eight decimals, trailing zeros
// dropped, at least one decimal kept.
void AppendProportion(std::string& text, double value, text::DecimalMark mark);

}  // namespace prosta::form
