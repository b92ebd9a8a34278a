// The length check on the grid: which system a line lies in (given by
// --crs, or a PL-2000 zone recognised from the coordinates of A and B, which
// names the system for the files but leaves the check alone) and L reduced
// by the factor of the given system or by --scale. A system given that the
// coordinates contradict is said, and the line is not computed in it.
#pragma once

#include <cstdint>

#include "batch/records.h"

namespace prosta::batch {

// What the coordinates of A and B show of their system.
struct SystemShown {
  enum class Kind : std::uint8_t { None, Pl2000, Pl1992, Exchanged };
  Kind kind = Kind::None;
  std::uint16_t epsg = 0;  // the zone's, for Pl2000
};
[[nodiscard]] SystemShown SystemOfLine(const survey::Line& line);

struct GridCheck {
  bool recognised = false;   // the record's system was recognised, not given
  bool contradicts = false;  // the coordinates lie outside the system of --crs
  SystemShown shown;
};
// Fills the record's check and epsg, and with a given system or a factor its
// scale and reduced length, f_d then taken against L * k. A line that
// contradicts --crs gets the check on L alone and no system. `crs` and
// `scale` are the options' (0: none given).
[[nodiscard]] GridCheck CheckOnGrid(LineRecord& record, std::uint16_t crs, double scale);

}  // namespace prosta::batch
