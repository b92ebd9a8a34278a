#include "text/text_builder.h"

#include <algorithm>

#include "text/escapes.h"

namespace prosta::text {

// The one integer-to-text loop: the digits from the last into a local array,
// then out in one piece. (Stores through the buffer's char pointer could
// alias the builder's own members, so one append beats one per digit.)
template <unsigned Base>
void TextBuilder::AppendDigits(std::uint64_t value, int minimumDigits) noexcept {
  char digits[64];
  char* const end = digits + sizeof digits;
  char* first = end;
  do {
    *--first = HexDigit(static_cast<unsigned>(value % Base));
    value /= Base;
  } while (value != 0);
  const std::ptrdiff_t width = std::min<std::ptrdiff_t>(minimumDigits, end - digits);
  while (end - first < width) *--first = '0';
  Append({first, static_cast<std::size_t>(end - first)});
}

void TextBuilder::AppendSigned(std::int64_t value) noexcept {
  // The magnitude as unsigned, so that the most negative value has one.
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    AppendChar('-');
    magnitude = ~magnitude + 1;
  }
  AppendDigits<10>(magnitude, 1);
}

void TextBuilder::AppendUnsigned(std::uint64_t value, int minimumDigits) noexcept {
  AppendDigits<10>(value, minimumDigits);
}

void TextBuilder::AppendDecimal(std::int64_t value, int places, TrailingZeros zeros) noexcept {
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    AppendChar('-');
    magnitude = ~magnitude + 1;
  }
  // 10^19 is the largest power of ten in 64 bits.
  places = std::clamp(places, 0, 19);
  std::uint64_t unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  AppendDigits<10>(magnitude / unit, 1);
  std::uint64_t fraction = magnitude % unit;
  if (zeros == TrailingZeros::Drop) {
    for (; places > 0 && fraction % 10 == 0; --places) fraction /= 10;
  }
  if (places == 0) return;
  AppendChar('.');
  AppendDigits<10>(fraction, places);
}

void TextBuilder::AppendHex(std::uint64_t value) noexcept {
  AppendDigits<16>(value, 1);
}

void TextBuilder::AppendAddress(std::uintptr_t value) noexcept {
  AppendDigits<16>(value, 8);
}

}  // namespace prosta::text
