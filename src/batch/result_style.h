// How every output shows the results: the language of its words, the
// direction of the computation, the decimals and the decimal mark.
#pragma once

#include <cstdint>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "text/plain_number.h"

namespace prosta::batch {

struct ResultStyle {
  Language language = Language::English;
  bool inverse = false;
  std::int32_t decimals = 2;  // of coordinates, chainages and offsets
  text::DecimalMark mark = text::DecimalMark::Point;
};

[[nodiscard]] inline ResultStyle StyleOf(const Options& options, Language language) {
  return {language, options.inverse, options.decimals,
          options.decimalComma ? text::DecimalMark::Comma : text::DecimalMark::Point};
}

}  // namespace prosta::batch
