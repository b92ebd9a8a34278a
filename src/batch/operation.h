// A computation of the run as a value: what its table must hold beside the
// line, and what it passes on to the point list. One file an operation
// (forward.cpp, inverse.cpp) and one line in the list (operations.cpp); the
// row loop and the outputs take the chosen one and do not ask which it is.
#pragma once

#include <array>
#include <string_view>

#include "batch/options.h"
#include "batch/records.h"
#include "batch/table.h"

namespace prosta::batch {

struct Operation {
  std::string_view name;
  // The option that chooses it; null for the one made when none is given.
  bool Options::*chosenBy = nullptr;
  // The columns a table must have for it, beside those of the line.
  std::array<Column, 3> needs;
  // The two values of a point the point list writes after nr, and their
  // names in its header.
  std::array<double PointRecord::*, 2> written;
  std::array<std::string_view, 2> writtenNames;
  // Their types for GDAL in the .csvt beside the point list: coordinates
  // (X, the northing, as GIS's Y) or plain numbers.
  std::string_view writtenTypes;
  // Whether its points' chainages are measured on d_AB, as those it computes
  // from X and Y are, rather than on L, as those it is given are.
  bool chainagesOnComputedLength = false;
};

extern const Operation kForward;
extern const Operation kInverse;

// The operation the options choose.
[[nodiscard]] const Operation& ChosenOperation(const Options& options);

}  // namespace prosta::batch
