// The length check on the grid: which system a line lies in (given by
// --crs, or a PL-2000 zone recognised from the eastings of A and B, which
// names the system for the files but leaves the check alone) and L reduced
// by the factor of the given system or by --scale.
#pragma once

#include "batch/options.h"
#include "batch/records.h"

namespace prosta::batch {

// Fills the record's check and epsg, and with a given system or a factor its
// scale and reduced length, f_d then taken against L * k. True when the
// system was recognised rather than given, for the note that says so.
[[nodiscard]] bool CheckOnGrid(LineRecord& record, const Options& options);

}  // namespace prosta::batch
