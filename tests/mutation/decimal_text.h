// The numbers of the harness's cells as exact decimals, so that a mutation
// can rewrite one (in other units, grouped, rounded for display) without
// the host's floating point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prosta::mutation {

// A number in ten-thousandths of its unit, with the decimals it was written with.
struct Decimal {
  std::int64_t units = 0;
  int decimals = 0;
};
inline constexpr std::int64_t kUnitsPerOne = 10000;

// An optional '-', digits, and a decimal point or comma with up to four
// decimals; anything else is none.
[[nodiscard]] std::optional<Decimal> ReadDecimal(std::string_view text);
// With `decimals` decimals (the value rounded half away from zero to them).
[[nodiscard]] std::string WriteDecimal(std::int64_t units, int decimals, bool comma);
[[nodiscard]] inline std::string WriteDecimal(Decimal value, bool comma) {
  return WriteDecimal(value.units, value.decimals, comma);
}
// The integer digits grouped by three with `group` between them, as a
// spreadsheet or a printout shows large numbers: 5 792 341,12.
[[nodiscard]] std::string WriteGrouped(Decimal value, std::string_view group, bool comma);
// A spreadsheet's General format in a narrow column: six significant digits
// and an exponent, 5,79234E+06.
[[nodiscard]] std::string WriteExponent(Decimal value, bool comma);

}  // namespace prosta::mutation
