// The words of the printed form, in Polish with its letters and in English.
// Kept apart from the messages: they are the form's own and only it uses them.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/messages.h"

namespace prosta::form {

enum class Word : std::uint8_t {
  Object,
  Location,
  JobNumber,
  Contractor,
  Surveyor,
  Licence,
  Checker,
  Date,
  System,
  SystemNone,
  Units,
  UnitsText,
  Tolerance,
  ToleranceNone,
  GrossOff,
  GrossLimit,
  ToleranceSource,
  Coefficients,
  Verdict,
  Notes,
  Page,
  PageOf,
  PlaceAndDate,
  Signature,
  LicenceShort,
  RecognisedSystem,
  ScaleFactor,
  NoLengthCheck,
  Program,
  BeforeA,
  BeyondB,
  ListTitle,
  ListCount,
  ListWithheld,
  Height,
};

[[nodiscard]] std::string_view Say(batch::Language language, Word word);

}  // namespace prosta::form
