// The sketch's own words, Polish with its letters or English as the run
// speaks; the line's name, the verdicts and the reasons are the messages'
// own (batch::Say).
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/messages.h"

namespace prosta::sketch {

enum class Word : std::uint8_t {
  Control,
  Right,
  Left,
  OnLine,
  Beyond,
  Flagged,
  Labels,
  Listed,
  Rejected,
  MoreRejected,
  ContinuedOn,
  ContinuedFrom,
  Page,
  Of,
  Scale,
  System,
  Object,
  Location,
  JobNumber,
  Date,
  Contractor,
  Surveyor,
  Licence,
  Checker,
  ListHead,
  ListedMark,
  NotJudged,
  ControlMeasure,
  ControlBeyond,
};

[[nodiscard]] std::string_view Say(batch::Language language, Word word);

}  // namespace prosta::sketch
