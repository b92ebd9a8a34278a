// The checks of a line and of its points that are no arithmetic: whether
// the line's coordinates look exchanged, how far a point lies from the
// line's measured part, and whether X and Y of the inverse look exchanged.
// Each says what it finds through Diagnostics and gives the reason the
// outputs show beside the line or the point.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/diagnostics.h"
#include "batch/options.h"
#include "batch/point_list.h"
#include "batch/records.h"

namespace prosta::batch {

class RunChecks {
 public:
  RunChecks(const Options& options, Diagnostics& diagnostics)
      : options_(options), diagnostics_(diagnostics) {}

  // The line's axes: the coordinates of A and B in the table, or the lists
  // that A and B come from. True when they look exchanged and the order was
  // not stated: the line's points are then flagged, and the record says why.
  // A table's exchanged axes stated as they are are said once a file.
  bool LineAxes(LineRecord& record, const PointList* lists, std::uint32_t listOfA, std::uint32_t listOfB);
  void StartFile() { axesWarned_ = false; }

  // A point against --max-extension and --max-offset (`end` is L forward,
  // d_AB in the inverse); the reason of its flag, empty when there is none.
  std::string_view Reach(Place place, std::string_view number, double d, double h, double end);
  // The X and Y of a point of the inverse, as a table in GIS order would
  // give them; the reason of its flag, empty when there is none.
  std::string_view PointAxes(Place place, std::string_view number, double X, double Y, double d, double h);
  // A value of a lone H that no offset can be: a height in the offset's place.
  [[nodiscard]] bool HeightForOffset(double h) const;

 private:
  [[nodiscard]] std::string_view Reason(Text text) const {
    return Say(ForFiles(diagnostics_.GetLanguage()), text);
  }

  const Options& options_;
  Diagnostics& diagnostics_;
  bool axesWarned_ = false;  // of this file
};

}  // namespace prosta::batch
