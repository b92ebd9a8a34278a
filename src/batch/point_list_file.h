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

// Reads one list into `points`, as its next list: false when the file
// cannot be read to its end; the failure is reported. The file is decoded to
// UTF-8 (see decoding.h). Lines above its header, or above its first point
// when it has none, are a title: skipped with one note. Bad lines below are
// reported and skipped. `eastingFirst`: the list is in GIS order.
// `heights`: the column its header names H gives each point its height (a
// cell that is no number is said, and the point has none).
[[nodiscard]] bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics,
                                 PointList& points, bool eastingFirst = false, bool heights = false);

// After the last list: the index sorted, each number listed again with
// other coordinates reported, and one warning for each list whose points
// look exchanged. `orderGiven`: the order of the axes was stated, so the
// lines are computed as read; otherwise the warning says that the lines
// that use the list are withheld.
void FinishPointLists(PointList& points, Diagnostics& diagnostics, bool eastingFirst, bool orderGiven);

}  // namespace prosta::batch
