// How every output shows the results: the language of its words, the
// direction of the computation, the decimals and the decimal mark.
#pragma once

#include <cstdint>

#include "batch/messages.h"
#include "batch/options.h"
#include "text/plain_number.h"

namespace prosta::batch {

// Lengths and their differences (d_AB, L, f_d, f_d max) are written to the millimetre.
inline constexpr std::int32_t kLengthDecimals = 3;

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
