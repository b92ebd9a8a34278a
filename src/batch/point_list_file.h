// Reading a point list file into a PointList, with its messages.
#pragma once

#include <string_view>

#include "batch/diagnostics.h"
#include "batch/point_list.h"
#include "batch/streams.h"

namespace prosta::batch {

// False when the file cannot be read to its end; the failure is reported.
// Bad lines are reported and skipped.
[[nodiscard]] bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics,
                                 PointList& points);

}  // namespace prosta::batch
