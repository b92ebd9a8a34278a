// Reading a point list file into a PointList, with its messages.
#pragma once

#include <string_view>

#include "batch/diagnostics.h"
#include "batch/point_list.h"
#include "batch/streams.h"

namespace prosta::batch {

// A line above the list's header or first point that is its title
// ("Wykaz współrzędnych", "Układ: PL-2000 strefa 7"): too few fields, or a
// field that is no number for no reason but that it is text. A point whose
// coordinate has a slip of its own (a no-break space, an error value,
// digits in groups) is a point refused, not a title.
[[nodiscard]] bool ReadsAsTitle(const PointLine& line);

// False when the file cannot be read to its end; the failure is reported.
// The file is decoded to UTF-8 (see decoding.h). Lines above its header, or
// above its first point when it has none, are a title: skipped with one note.
// Bad lines below are reported and skipped. Points whose X and Y look
// exchanged get one warning. `eastingFirst`: the list is in GIS order.
[[nodiscard]] bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics,
                                 PointList& points, bool eastingFirst = false);

}  // namespace prosta::batch
