#include "batch_app/program.h"

#include <string_view>

#include "batch/help.h"
#include "batch/options.h"
#include "batch/run.h"
#include "batch_app/program_outputs.h"

#ifndef PROSTA_VERSION
#define PROSTA_VERSION "0"
#endif

namespace prosta::batch_app {

namespace {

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
    case batch::Action::Version: WriteStandardOutput(files, "prosta-batch " PROSTA_VERSION "\n"); return 0;
    case batch::Action::UsageError: break;
    case batch::Action::Run:
      return batch::RunBatch(line.options, language, files, errors, ProgramOutputs(), progressClock);
  }
  const auto say = [&errors](std::string_view text) { (void)errors.Write(text.data(), text.size()); };
  say("prosta-batch: ");
  say(batch::Say(language, line.error));
  if (!line.argument.empty()) {
    say("\"");
    say(line.argument);
    say("\"");
  }
  say("\n");
  say(batch::Say(language, batch::Text::TryHelp));
  say("\n");
  return batch::kStatusUsage;
}

}  // namespace prosta::batch_app
