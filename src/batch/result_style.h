// How every output shows the results: the language of its words, the
// computation it shows, the decimals and the decimal mark.
#pragma once

#include <cstdint>

#include "batch/messages.h"
#include "batch/operation.h"
#include "batch/options.h"
#include "batch/records.h"
#include "text/plain_number.h"

namespace prosta::batch {

struct ResultStyle {
  Language language = Language::English;
  const Operation* operation = &kForward;
  std::int32_t decimals = 2;  // of coordinates, chainages and offsets
  text::DecimalMark mark = text::DecimalMark::Point;
};

[[nodiscard]] inline ResultStyle StyleOf(const Options& options, Language language) {
  return {language, &ChosenOperation(options), options.decimals,
          options.decimalComma ? text::DecimalMark::Comma : text::DecimalMark::Point};
}

}  // namespace prosta::batch
