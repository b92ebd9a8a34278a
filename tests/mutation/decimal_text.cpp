/*
 * Converts cell texts to whole ten-thousandths and back in integer arithmetic. ReadDecimal parses
 * a cell and remembers how many decimals it had; WriteDecimal rounds and prints such a value, and
 * WriteGrouped works on that text. WriteExponent starts from the units instead, so the value is
 * rounded only once.
 */
#include "decimal_text.h"

#include <cstdlib>

namespace prosta::mutation {

namespace {

std::int64_t PowerOfTen(int exponent) {
  std::int64_t power = 1;
  for (int step = 0; step < exponent; ++step) power *= 10;
  return power;
}

std::int64_t Magnitude(std::int64_t value) {
  return value < 0 ? -value : value;
}

// Rounded half away from zero to a multiple of `step`.
std::int64_t RoundTo(std::int64_t units, std::int64_t step) {
  const std::int64_t magnitude = (Magnitude(units) + step / 2) / step * step;
  return units < 0 ? -magnitude : magnitude;
}

}  // namespace

std::optional<Decimal> ReadDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  bool negative = false;
  std::size_t at = 0;
  if (text[0] == '-') {
    negative = true;
    ++at;
  }
  std::int64_t whole = 0;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    // Twelve integer digits at most: times kUnitsPerOne they stay below 10^16, well inside 64
    // bits.
    if (++digits > 12) return std::nullopt;
    whole = whole * 10 + (text[at++] - '0');
  }
  if (digits == 0) return std::nullopt;
  Decimal value{whole * kUnitsPerOne, 0};
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    std::int64_t scale = kUnitsPerOne;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (++value.decimals > 4) return std::nullopt;
      scale /= 10;
      // In 12,5 the scale is down to 1000 at the 5, which adds 5000 to 120000.
      value.units += (text[at++] - '0') * scale;
    }
  }
  if (at != text.size()) return std::nullopt;
  if (negative) value.units = -value.units;
  return value;
}

std::string WriteDecimal(std::int64_t units, int decimals, bool comma) {
  const std::int64_t step = PowerOfTen(4 - decimals);
  // The sign is taken after rounding, so -0.004 with two decimals gives 0.00 without a minus.
  const std::int64_t rounded = RoundTo(units, step);
  const std::int64_t magnitude = Magnitude(rounded);
  std::string text = rounded < 0 ? "-" : "";
  text += std::to_string(magnitude / kUnitsPerOne);
  if (decimals > 0) {
    // Adding kUnitsPerOne keeps the leading zeros: a remainder of 5 becomes 10005, then 0005.
    std::string fraction = std::to_string(magnitude % kUnitsPerOne + kUnitsPerOne).substr(1);
    text += comma ? ',' : '.';
    text += fraction.substr(0, static_cast<std::size_t>(decimals));
  }
  return text;
}

std::string WriteGrouped(Decimal value, std::string_view group, bool comma) {
  const std::string plain = WriteDecimal(value, comma);
  const std::size_t begin = plain[0] == '-' ? 1 : 0;
  std::size_t end = plain.find_first_of(".,");
  if (end == std::string::npos) end = plain.size();
  std::string text = plain.substr(0, begin);
  for (std::size_t at = begin; at < end; ++at) {
    // Counted from the end of the integer part: 5792341 has end at 7, so a group goes before
    // positions 1 and 4.
    if (at > begin && (end - at) % 3 == 0) text += group;
    text += plain[at];
  }
  return text + plain.substr(end);
}

std::string WriteExponent(Decimal value, bool comma) {
  const std::int64_t magnitude = Magnitude(value.units);
  int digits = 1;
  while (digits < 19 && magnitude >= PowerOfTen(digits)) ++digits;
  // Six significant digits, rounded once.
  std::int64_t significand = magnitude;
  if (digits > 6) {
    const std::int64_t divisor = PowerOfTen(digits - 6);
    significand = (magnitude + divisor / 2) / divisor;
    // Rounding can carry into a seventh digit: 999.9995 is 9999995 units, rounds to 1000000 and
    // becomes 100000 with the exponent one higher, 1.00000E+03.
    if (significand == 1000000) {
      significand = 100000;
      ++digits;
    }
  } else {
    significand = magnitude * PowerOfTen(6 - digits);
  }
  // The 4 takes out the ten-thousandths: 5792341.12 has 11 digits in units, so its exponent is 6.
  const int exponent = magnitude == 0 ? 0 : digits - 1 - 4;
  const std::string shown = magnitude == 0 ? std::string("000000") : std::to_string(significand);
  std::string text = value.units < 0 ? "-" : "";
  text += shown.substr(0, 1);
  text += comma ? ',' : '.';
  text += shown.substr(1);
  text += exponent < 0 ? "E-" : "E+";
  const int size = exponent < 0 ? -exponent : exponent;
  if (size < 10) text += '0';
  return text + std::to_string(size);
}

}  // namespace prosta::mutation
