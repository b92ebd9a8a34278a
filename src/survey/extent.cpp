#include "survey/extent.h"

#include <cstdint>

#include "numeric/extended.h"
#include "survey/projection.h"

namespace prosta::survey {

namespace {

// Zone 5 on Polish ground: its eastings, and the northing south of which it has none.
constexpr std::int64_t kZone5EastLow = 5'430'000;
constexpr std::int64_t kZone5EastHigh = 5'615'000;
constexpr std::int64_t kZone5NorthLow = 5'550'000;
// The eastings of zones 6 to 8 on Polish ground: the zone's number times a
// million plus 300 000 to 700 000 m.
constexpr std::int64_t kZoneEastLow = 300'000;
constexpr std::int64_t kZoneEastHigh = 700'000;

// Compared in the software format, so that a NaN lies in no band.
bool Within(double value, std::int64_t low, std::int64_t high) {
  const numeric::Extended x = numeric::FromDouble(value);
  const numeric::Ordering fromLow = numeric::Compare(x, numeric::FromInteger(low));
  const numeric::Ordering toHigh = numeric::Compare(x, numeric::FromInteger(high));
  return (fromLow == numeric::Ordering::Greater || fromLow == numeric::Ordering::Equal) &&
         (toHigh == numeric::Ordering::Less || toHigh == numeric::Ordering::Equal);
}

// A point of Poland in PL-2000, north and east as named.
bool PolishPl2000Point(double north, double east) {
  if (!Within(north, kPolandNorthLow, kPolandNorthHigh)) return false;
  if (Within(east, kZone5EastLow, kZone5EastHigh)) return Within(north, kZone5NorthLow, kPolandNorthHigh);
  for (int zone = 6; zone <= 8; ++zone) {
    const std::int64_t base = std::int64_t{zone} * 1'000'000;
    if (Within(east, base + kZoneEastLow, base + kZoneEastHigh)) return true;
  }
  return false;
}

}  // namespace

std::uint16_t Pl2000SystemOf(double X, double Y) {
  if (!Within(X, kPolandNorthLow, kPolandNorthHigh)) return 0;
  return ZoneOfEasting(Y);
}

bool LiesInPl1992(double X, double Y) {
  return Within(X, 100'000, 800'000) && Within(Y, 100'000, 900'000);
}

bool LooksExchanged(double X, double Y) {
  return PolishPl2000Point(Y, X) && !PolishPl2000Point(X, Y);
}

}  // namespace prosta::survey
