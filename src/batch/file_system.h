// Opening the files a run names, on the system or, in tests, in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/standard_stream.h"
#include "batch/streams.h"
#include "platform/files.h"

namespace prosta::batch {

// A name ending in .html or .htm, in any case: the page to print, where an
// output has one.
[[nodiscard]] bool NamesHtml(std::string_view fileName);

struct OpenedInput {
  std::unique_ptr<ByteSource> source;  // null on failure
  platform::FileError error = platform::FileError::None;
  std::int32_t errorCode = 0;
};

// An output's file. A regular file is written beside its target and takes
// its place only at Commit; without that, what was written is dropped and
// the target keeps what it had. A stream, a device or a pipe is written
// directly, and Commit has nothing to do.
class OutputSink : public ByteSink {
 public:
  // 0, or the system's code when the file could not take its place.
  [[nodiscard]] virtual std::int32_t Commit() = 0;
};

struct OpenedOutput {
  std::unique_ptr<OutputSink> sink;  // null on failure
  platform::FileError error = platform::FileError::None;
  std::int32_t errorCode = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // kStandardStream is standard input, or standard output.
  [[nodiscard]] virtual OpenedInput OpenInput(std::string_view name) = 0;
  [[nodiscard]] virtual OpenedOutput CreateOutput(std::string_view name) = 0;
  // Which file a name, or a standard stream, is; an output equal to an input
  // or to another output would destroy it.
  [[nodiscard]] virtual platform::FileIdentity IdentifyInput(std::string_view name) = 0;
  [[nodiscard]] virtual platform::FileIdentity IdentifyOutput(std::string_view name) = 0;
  // Whether standard input is a terminal, where someone is to type the survey.
  [[nodiscard]] virtual bool StandardInputIsTerminal() = 0;
};

// The system's files and standard streams.
class SystemFiles final : public FileSystem {
 public:
  [[nodiscard]] OpenedInput OpenInput(std::string_view name) override;
  [[nodiscard]] OpenedOutput CreateOutput(std::string_view name) override;
  [[nodiscard]] platform::FileIdentity IdentifyInput(std::string_view name) override;
  [[nodiscard]] platform::FileIdentity IdentifyOutput(std::string_view name) override;
  [[nodiscard]] bool StandardInputIsTerminal() override;
};

}  // namespace prosta::batch
