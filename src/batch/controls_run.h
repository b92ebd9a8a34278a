// The control measures in a run: their tables read before the survey's,
// and after its last row each judged, said, and handed to the outputs with
// the results held for them.
#pragma once

#include "batch/controls_check.h"
#include "batch/controls_table.h"
#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/held_results.h"
#include "batch/options.h"
#include "batch/point_list.h"
#include "batch/records.h"

namespace prosta::batch {

// Every --controls table, in the order given; false when one cannot be
// opened or has no header it can use, which is said: no output is touched.
[[nodiscard]] bool LoadControls(const Options& options, FileSystem& files, Diagnostics& diagnostics,
                                ControlList& controls);

// Judges the controls, says each, withholds the points of those beyond
// their limit, hands the held results and the controls to `outputs`, and
// counts the newly withheld points in `summary`. Returns the outputs'
// gravest answer.
[[nodiscard]] Flow JudgeControls(const Options& options, const PointList& points, ControlChecks& controls,
                                 HeldResults& held, RunListener& outputs, Diagnostics& diagnostics,
                                 RunSummary& summary);

}  // namespace prosta::batch
