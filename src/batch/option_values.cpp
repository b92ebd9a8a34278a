/*
 * Turns the text of an option's argument into its typed value and reports a wrong text by false,
 * or by 0 for a grid system. Lengths and the scale factor go through text::ReadCellNumber, and
 * both kinds of limit build on ReadMetres. The functions share no state.
 */
#include "batch/option_values.h"

#include <array>
#include <cstddef>
#include <string>

#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "survey/projection.h"
#include "text/ascii_case.h"
#include "text/plain_number.h"

namespace prosta::batch {

bool ReadMetres(std::string_view text, double& value) {
  const text::CellNumber result = text::ReadCellNumber(text, text::DecimalMark::Comma);
  if (result.status != text::CellStatus::Number) return false;
  // The value is stored before the sign is tested, so a refused negative number has already
  // overwritten it.
  value = result.value;
  return !numeric::IsNegative(result.value);
}

bool ReadLimit(std::string_view text, survey::Tolerance& limit) {
  const std::size_t colon = text.find(':');
  // Reading into a local leaves the caller's limit untouched when either half fails. "0,1:0,02"
  // gives 0.1 and 0.02; without a colon the proportional part keeps Tolerance's default.
  survey::Tolerance read;
  if (!ReadMetres(text.substr(0, colon), read.constant)) return false;
  if (colon != std::string_view::npos && !ReadMetres(text.substr(colon + 1), read.proportional)) return false;
  limit = read;
  return true;
}

bool ReadAxes(std::string_view text, bool& eastingFirst) {
  if (!text::SameIgnoringCase(text, "ne") && !text::SameIgnoringCase(text, "en")) return false;
  eastingFirst = text::SameIgnoringCase(text, "en");
  return true;
}

bool ReadReachLimit(std::string_view text, bool& check, double& limit) {
  // Unlike the axes, "off" must be in lower case; the stored limit stays as it was.
  if (text == "off") {
    check = false;
    return true;
  }
  if (!ReadMetres(text, limit)) return false;
  check = true;
  return true;
}

std::uint16_t ReadGridSystem(std::string_view text) {
  std::string name(text);
  for (char& byte : name) byte = text::LowerAscii(byte);
  std::string_view rest = name;
  struct Code {
    std::string_view text;
    std::uint16_t epsg;
  };
  constexpr std::array kCodes = {Code{"2176", 2176}, Code{"2177", 2177}, Code{"2178", 2178},
                                 Code{"2179", 2179}, Code{"2180", 2180}};
  const bool epsg = rest.starts_with("epsg:");
  if (epsg) {
    rest.remove_prefix(5);
  } else if (rest.starts_with("pl-")) {
    rest.remove_prefix(3);
  }
  for (const Code& code : kCodes) {
    if (rest == code.text) return code.epsg;
  }
  // After "epsg:" only the codes above count, so "epsg:1992" gives 0, while "pl-2177" passes.
  if (epsg) return 0;
  if (rest == "1992") return survey::kPl1992;
  // The length is tested first, which keeps rest[4] and rest[5] in range. "PL-2000:7" arrives as
  // "2000:7" and gives zone 7; a bare "2000" has no zone and gives 0.
  if (rest.size() == 6 && rest.starts_with("2000") && (rest[4] == '/' || rest[4] == ':') && rest[5] >= '5' &&
      rest[5] <= '8') {
    return survey::Pl2000Zone(rest[5] - '0');
  }
  return 0;
}

bool ReadScale(std::string_view text, double& value) {
  const text::CellNumber result = text::ReadCellNumber(text, text::DecimalMark::Comma);
  if (result.status != text::CellStatus::Number) return false;
  const numeric::Extended scale = numeric::FromDouble(result.value);
  // Both bounds themselves pass.
  if (numeric::Compare(scale, numeric::FromDouble(0.99)) == numeric::Ordering::Less ||
      numeric::Compare(scale, numeric::FromDouble(1.01)) == numeric::Ordering::Greater) {
    return false;
  }
  value = result.value;
  return true;
}

bool ReadSketchScale(std::string_view text, std::uint32_t& value) {
  if (text.starts_with("1:")) text.remove_prefix(2);
  // Seven characters hold at most 9999999, so the sum below cannot overflow 32 bits. Leading zeros
  // count towards the length.
  if (text.empty() || text.size() > 7) return false;
  std::uint32_t read = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return false;
    read = read * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  if (read == 0 || read > 1000000) return false;
  value = read;
  return true;
}

}  // namespace prosta::batch
