// Where Poland lies in its grid systems, for telling which system a pair of
// coordinates belongs to and whether its X and Y were exchanged. The bands
// are Poland's own extent with a margin of some kilometres, not the
// systems' whole definitions.
#pragma once

#include <cstdint>

namespace prosta::survey {

// The northings (X) of Polish ground in PL-2000: from about 5 429 000 m
// (49.00 N, the Bieszczady) to about 6 078 000 m (54.84 N, Rozewie).
inline constexpr std::int64_t kPolandNorthLow = 5'400'000;
inline constexpr std::int64_t kPolandNorthHigh = 6'100'000;

// The PL-2000 system (EPSG 2176-2179) of a point whose X is a northing of
// Poland and whose Y lies in a zone's easting band (ZoneOfEasting); 0 for none.
[[nodiscard]] std::uint16_t Pl2000SystemOf(double X, double Y);

// A point within PL-1992's coordinates of Poland: X from 100 000 to
// 800 000 m (false northing -5 300 000), Y from 100 000 to 900 000 m.
[[nodiscard]] bool LiesInPl1992(double X, double Y);

// PL-2000 coordinates whose X reads as an easting and Y as a northing: read
// the other way they are a point of Poland, read as given they are none. In
// zones 6 to 8 no easting is a northing. Zone 5's eastings (5 441 000 m at
// Cedynia to 5 607 000 m on its eastern edge in the Sudetes) overlap the
// northings, but zone 5's ground lies north of about 50.15 N (5 557 000 m):
// a point whose X and Y both lie between 5 550 000 and 5 615 000 m reads
// both ways, and is not called exchanged.
[[nodiscard]] bool LooksExchanged(double X, double Y);

}  // namespace prosta::survey
