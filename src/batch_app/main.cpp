// prosta-batch: whole point lists from files, on prosta's arithmetic.
#include <cstdint>

#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/messages.h"
#include "batch/streams.h"
#include "batch_app/program.h"
#include "platform/platform.h"

namespace {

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

  batch::SystemFiles files;
  const platform::Handle errorHandle = platform::GetStdHandle(platform::StandardHandle::Error);
  batch::HandleSink errors(errorHandle);
  SystemClock clock;
  return prosta::batch_app::RunProgram(argc, argv, language, files, errors,
                                       platform::IsTerminal(errorHandle) ? &clock : nullptr);
}
