// The texts of a point's labels, in the digits of the point list.
#pragma once

#include <string_view>

#include "batch/result_style.h"
#include "text/plain_number.h"

namespace prosta::sketch {

struct PointTexts {
  text::NumberBuffer chainage{};
  text::NumberBuffer offset{};
  std::string_view d, h;
  PointTexts(double dValue, double hValue, const batch::ResultStyle& style) {
    d = text::FormatNumber(dValue, style.decimals, style.mark, chainage);
    h = text::FormatNumber(hValue, style.decimals, style.mark, offset);
  }
  // The offset as a field sketch writes it along its offset line: its
  // length, the side of the line it is drawn on giving its sign. The list of
  // labels, which shows no side, keeps the sign.
  [[nodiscard]] std::string_view Length() const { return !h.empty() && h.front() == '-' ? h.substr(1) : h; }
};

}  // namespace prosta::sketch
