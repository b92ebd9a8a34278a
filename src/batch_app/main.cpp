// prosta-batch: whole point lists from files, on prosta's arithmetic.
#include <cstdint>
#include <string_view>

#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "batch/run.h"
#include "batch/streams.h"
#include "batch_app/program_outputs.h"
#include "platform/files.h"
#include "platform/platform.h"

#ifndef PROSTA_VERSION
#define PROSTA_VERSION "0"
#endif

namespace {

using prosta::batch::Say;
using prosta::batch::Text;

void Write(prosta::platform::StandardHandle stream, std::string_view text) {
  (void)prosta::platform::WriteFile(prosta::platform::GetStdHandle(stream), text.data(), text.size());
}

class SystemClock final : public prosta::batch::Clock {
 public:
  std::uint64_t Milliseconds() override { return prosta::platform::MonotonicMilliseconds(); }
};

}  // namespace

int main(int argc, char** argv) {
  namespace platform = prosta::platform;
  namespace batch = prosta::batch;
  const char* lang = platform::GetEnvironment("LANG");
  const char* messages = platform::GetEnvironment("LC_MESSAGES");
  const char* all = platform::GetEnvironment("LC_ALL");
  const auto unset = [](const char* value) { return value == nullptr || value[0] == '\0'; };
  // Where the environment says nothing, the system's interface language.
  if (unset(all) && unset(messages) && unset(lang)) lang = platform::InterfaceLocale();
  const batch::Language language = batch::LanguageFromLocale(all, messages, lang);
  // A reader that goes away must make the write fail, reported, not end the process unseen.
  platform::IgnoreBrokenPipe();

  const batch::CommandLine line = batch::ParseCommandLine(argc, argv);
  switch (line.action) {
    case batch::Action::Help: Write(platform::StandardHandle::Output, Say(language, Text::Help)); return 0;
    case batch::Action::Version:
      Write(platform::StandardHandle::Output, "prosta-batch " PROSTA_VERSION "\n");
      return 0;
    case batch::Action::UsageError:
      Write(platform::StandardHandle::Error, "prosta-batch: ");
      Write(platform::StandardHandle::Error, Say(language, line.error));
      if (!line.argument.empty()) {
        Write(platform::StandardHandle::Error, "\"");
        Write(platform::StandardHandle::Error, line.argument);
        Write(platform::StandardHandle::Error, "\"");
      }
      Write(platform::StandardHandle::Error, "\n");
      Write(platform::StandardHandle::Error, Say(language, Text::TryHelp));
      Write(platform::StandardHandle::Error, "\n");
      return batch::kStatusUsage;
    case batch::Action::Run: break;
  }
  batch::SystemFiles files;
  const platform::Handle errorHandle = platform::GetStdHandle(platform::StandardHandle::Error);
  batch::HandleSink errors(errorHandle);
  SystemClock clock;
  return batch::RunBatch(line.options, language, files, errors, prosta::batch_app::ProgramOutputs(),
                         platform::IsTerminal(errorHandle) ? &clock : nullptr);
}
