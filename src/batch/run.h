// A whole run: the point list, every input file row by row, the output
// point list, the messages and the report.
#pragma once

#include "batch/files.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "batch/streams.h"

namespace prosta::batch {

inline constexpr int kStatusClean = 0;
inline constexpr int kStatusRejected = 1;  // a row, file or line rejected or flagged; a failed write
inline constexpr int kStatusUsage = 2;

[[nodiscard]] int RunBatch(const Options& options, Language language, FileSystem& files, ByteSink& errors);

}  // namespace prosta::batch
