// Opening the files a run names, on the system or, in tests, in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/streams.h"
#include "platform/files.h"

namespace prosta::batch {

// The name that stands for standard input, or standard output.
inline constexpr std::string_view kStandardStream = "-";

struct OpenedInput {
  std::unique_ptr<ByteSource> source;  // null on failure
  platform::FileError error = platform::FileError::None;
  std::int32_t errorCode = 0;
};

struct OpenedOutput {
  std::unique_ptr<ByteSink> sink;  // null on failure
  platform::FileError error = platform::FileError::None;
  std::int32_t errorCode = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // kStandardStream is standard input, or standard output.
  [[nodiscard]] virtual OpenedInput OpenInput(std::string_view name) = 0;
  [[nodiscard]] virtual OpenedOutput CreateOutput(std::string_view name) = 0;
};

// The system's files and standard streams.
class SystemFiles final : public FileSystem {
 public:
  [[nodiscard]] OpenedInput OpenInput(std::string_view name) override;
  [[nodiscard]] OpenedOutput CreateOutput(std::string_view name) override;
};

}  // namespace prosta::batch
