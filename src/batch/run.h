// A whole run: the point list, then every input file row by row, each
// computed line and point handed to the chosen outputs.
#pragma once

#include <span>

#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "batch/outputs.h"
#include "batch/streams.h"

namespace prosta::batch {

// The program passes a clock only when standard error is a terminal, where
// the progress line is shown.
[[nodiscard]] int RunBatch(const Options& options, Language language, FileSystem& files, ByteSink& errors,
                           std::span<const OutputKind> outputs, Clock* progressClock = nullptr);

}  // namespace prosta::batch
