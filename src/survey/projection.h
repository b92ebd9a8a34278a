// The Polish grid systems, Transverse Mercator on GRS80: PL-2000 (EPSG
// 2176-2179, zones 5-8) and PL-1992 (EPSG 2180), and their point scale
// factor, by which a ground length is reduced to the grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/extended.h"
#include "survey/line.h"

namespace prosta::survey {

inline constexpr std::uint16_t kPl1992 = 2180;
// Zone 5 to 8 (central meridian 15, 18, 21, 24 degrees east): EPSG 2176 to 2179.
inline constexpr std::uint16_t kPl2000BeforeZones = 2171;
[[nodiscard]] constexpr std::uint16_t Pl2000Zone(int zone) {
  return static_cast<std::uint16_t>(kPl2000BeforeZones + zone);
}
[[nodiscard]] constexpr bool IsGridSystem(std::uint16_t epsg) {
  return epsg >= 2176 && epsg <= 2180;
}
// The zone (5 to 8) of a PL-2000 code.
[[nodiscard]] constexpr unsigned ZoneOfPl2000(std::uint16_t epsg) {
  return static_cast<unsigned>(epsg - kPl2000BeforeZones);
}

// The system's name as the documents and the messages write it:
// "PL-1992 (EPSG:2180)", or "PL-2000", the words before the zone, the zone
// and " (EPSG:2177)"; empty for a code of neither.
struct SystemNameText {
  char bytes[48] = {};
  std::size_t size = 0;
  [[nodiscard]] std::string_view View() const { return {bytes, size}; }
};
[[nodiscard]] SystemNameText SystemName(std::uint16_t epsg, std::string_view zoneWords);

struct ScaleFactor {
  double k = 1;
  numeric::Fault fault = numeric::Fault::None;
};
// k at the grid point (X north, Y east) of the system, computed in the
// software extended format: the footpoint latitude from the northing by the
// meridian-arc series, then k = k0 (1 + (1 + n) D^2 / 2 + ... ) in the easting offset.
[[nodiscard]] ScaleFactor PointScale(std::uint16_t epsg, double X, double Y);
// The line's factor: Simpson's rule over A, the midpoint and B,
// k = (kA + 4 kM + kB) / 6, the mean of k along the line.
[[nodiscard]] ScaleFactor LineScale(std::uint16_t epsg, const Line& line);

// The PL-2000 system an easting lies in: Y within z * 1e6 + 100 000 to
// z * 1e6 + 900 000 for zone z = 5 to 8; 0 for none.
[[nodiscard]] std::uint16_t ZoneOfEasting(double Y);

// The check against L reduced to the grid, L * k: d_AB as CheckLength has
// it, and f_d = store(store(L * k) - d_AB).
struct ReducedCheck {
  LengthCheck check;
  double reducedLength = 0;
};
[[nodiscard]] ReducedCheck CheckReducedLength(const Line& line, double scale);

}  // namespace prosta::survey
