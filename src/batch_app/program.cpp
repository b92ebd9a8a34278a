/*
 * Turns a parsed command line into an exit status. Help and version texts go out through the given
 * files, and a run is handed to RunBatch together with the table from ProgramOutputs.
 */
#include "batch_app/program.h"

#include <string>
#include <string_view>

#include "batch/diagnostics.h"
#include "batch/help.h"
#include "batch/options.h"
#include "batch/run.h"
#include "batch/version.h"
#include "batch_app/program_outputs.h"

namespace prosta::batch_app {

namespace {

// An output that does not open is skipped and the write's result is dropped, so Help and Version
// return 0 either way.
void WriteStandardOutput(batch::FileSystem& files, std::string_view text) {
  const batch::OpenedOutput opened = files.CreateOutput(batch::kStandardStream);
  if (opened.sink) (void)opened.sink->Write(text.data(), text.size());
}

}  // namespace

int RunProgram(int argc, const char* const* argv, batch::Language language, batch::FileSystem& files,
               batch::ByteSink& errors, batch::Clock* progressClock) {
  const batch::CommandLine line = batch::ParseCommandLine(argc, argv);
  switch (line.action) {
    case batch::Action::Help: WriteStandardOutput(files, batch::HelpText(language)); return 0;
    case batch::Action::Version:
      WriteStandardOutput(files, std::string(batch::ProgramAndVersion()) + '\n');
      return 0;
    case batch::Action::UsageError: break;
    case batch::Action::Run:
      return batch::RunBatch(line.options, language, files, errors, ProgramOutputs(), progressClock);
  }
  // Of the listed actions only UsageError gets here; the others return inside the switch.
  batch::Diagnostics diagnostics(errors, language, nullptr, line.options.messages);
  diagnostics.UsageError(line.error, line.argument, line.option);
  return batch::kStatusUsage;
}

}  // namespace prosta::batch_app
