// prosta-batch from its command line to its exit status, over any files and
// error stream: what the executable's main does, and the web page too, so
// that both run exactly the same program.
#pragma once

#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/messages.h"
#include "batch/streams.h"

namespace prosta::batch_app {

// Help and the version go to standard output as the files give it; the
// clock only where the progress line is to be shown.
[[nodiscard]] int RunProgram(int argc, const char* const* argv, batch::Language language,
                             batch::FileSystem& files, batch::ByteSink& errors, batch::Clock* progressClock);

}  // namespace prosta::batch_app
