// A whole run: the point list, every input file row by row, the output
// point list, the messages and the report.
#pragma once

#include <cstdint>
#include <memory>

#include "batch/files.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/streams.h"

namespace prosta::batch {

inline constexpr int kStatusClean = 0;
inline constexpr int kStatusRejected = 1;  // a row, file or line rejected or flagged; a failed write
inline constexpr int kStatusUsage = 2;

// Makes what draws the sketch into its opened file. The drawing lives in a
// library above this one, so the program hands it in.
using SketchMaker = std::unique_ptr<RunListener> (*)(ByteSink& sink, const Options& options,
                                                     Language language);

// Time for the progress line, in milliseconds from any start.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::uint64_t Milliseconds() = 0;
};

// With a clock, a run that has lasted over a second keeps a progress line on
// standard error (rows done, rows a second, rows rejected), rewritten in
// place and erased before any message and at the end. The program passes one
// only when standard error is a terminal.
[[nodiscard]] int RunBatch(const Options& options, Language language, FileSystem& files, ByteSink& errors,
                           SketchMaker makeSketch = nullptr, Clock* progressClock = nullptr);

}  // namespace prosta::batch
