#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "text/number_text.h"

namespace prosta::text {

namespace {

constexpr IntegerConversion kNoMatch{0, false};

// A hexadecimal value above this would lose bits at the next digit.
constexpr std::uint32_t kLastHexBeforeShift = 0x0FFFFFFFU;
// The magnitude of the most negative 32-bit integer; one more than the largest positive.
constexpr std::int64_t kMostNegativeMagnitude = std::int64_t{1} << 31;

int HexDigitValue(char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// The length of the hexadecimal prefix that begins `text`, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return 1;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

IntegerConversion ConvertHex(std::string_view digits, bool negative) {
  if (digits.empty()) return kNoMatch;
  std::uint32_t bits = 0;
  for (const char byte : digits) {
    const int digit = HexDigitValue(byte);
    if (digit < 0 || bits > kLastHexBeforeShift) return kNoMatch;
    bits = (bits << 4U) | static_cast<std::uint32_t>(digit);
  }
  if (negative) bits = 0U - bits;
  // The 32 bits are a two's-complement integer, so $FFFFFFFF is -1.
  return IntegerConversion{static_cast<std::int32_t>(bits), true};
}

IntegerConversion ConvertDecimal(std::string_view digits, bool negative) {
  if (digits.empty()) return kNoMatch;
  std::int64_t magnitude = 0;
  for (const char byte : digits) {
    if (byte < '0' || byte > '9') return kNoMatch;
    magnitude = magnitude * 10 + (byte - '0');
    // Stopping here keeps the product in range however many digits follow.
    if (magnitude > kMostNegativeMagnitude) return kNoMatch;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return kNoMatch;
  return IntegerConversion{static_cast<std::int32_t>(value), true};
}

}  // namespace

IntegerConversion ConvertIntegerText(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (const std::size_t prefix = HexPrefixLength(text); prefix != 0) {
    return ConvertHex(text.substr(prefix), negative);
  }
  return ConvertDecimal(text, negative);
}

}  // namespace prosta::text
