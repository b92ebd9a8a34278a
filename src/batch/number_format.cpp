/*
 * Formats a double into the caller's buffer with survey::FormatCoordinate and returns a view of
 * it, valid while that buffer is unchanged.
 */
#include "batch/number_format.h"

#include "survey/line.h"

namespace prosta::batch {

std::string_view FormatNumber(double value, std::int32_t decimals, bool decimalComma, NumberBuffer& buffer) {
  const std::size_t length = survey::FormatCoordinate(value, decimals, buffer);
  if (decimalComma) {
    for (std::size_t i = 0; i < length; ++i) {
      if (buffer[i] == '.') buffer[i] = ',';
    }
  }
  return {buffer, length};
}

}  // namespace prosta::batch
