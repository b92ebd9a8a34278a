// Sources, sinks and a file system in memory, with faults on request.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "batch/files.h"
#include "batch/streams.h"

namespace prosta::batch::testing {

// Hands out its text in pieces of at most `piece` bytes; can fail after some.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string text, std::size_t piece = 7, std::size_t failAfter = SIZE_MAX)
      : text_(std::move(text)), piece_(piece), failAfter_(failAfter) {}
  platform::IoResult Read(char* buffer, std::size_t capacity) override {
    if (position_ >= failAfter_) return platform::IoResult{0, 5};
    std::size_t count = text_.size() - position_;
    if (count > piece_) count = piece_;
    if (count > capacity) count = capacity;
    std::memcpy(buffer, text_.data() + position_, count);
    position_ += count;
    return platform::IoResult{count, 0};
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t failAfter_;
  std::size_t position_ = 0;
};

// The system's code for a full disk.
#if defined(_WIN32)
inline constexpr std::int32_t kDiskFullCode = 112;  // ERROR_DISK_FULL
#else
inline constexpr std::int32_t kDiskFullCode = 28;  // ENOSPC
#endif

// Takes at most `limit` bytes, then fails with `error` (as a full disk does).
class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::string& text, std::size_t limit = SIZE_MAX, std::int32_t error = kDiskFullCode)
      : text_(text), limit_(limit), error_(error) {}
  platform::IoResult Write(const char* bytes, std::size_t count) override {
    const std::size_t room = limit_ - text_.size();
    if (count > room) {
      text_.append(bytes, room);
      return platform::IoResult{room, error_};
    }
    text_.append(bytes, count);
    return platform::IoResult{count, 0};
  }

 private:
  std::string& text_;
  std::size_t limit_;
  std::int32_t error_;
};

class MemoryFiles final : public FileSystem {
 public:
  std::map<std::string, std::string, std::less<>> inputs;
  std::map<std::string, std::string, std::less<>> outputs;
  std::size_t outputLimit = SIZE_MAX;

  OpenedInput OpenInput(std::string_view name) override {
    const auto found = inputs.find(name);
    if (found == inputs.end()) return OpenedInput{nullptr, platform::FileError::NotFound, 2};
    return OpenedInput{std::make_unique<MemorySource>(found->second)};
  }
  OpenedOutput CreateOutput(std::string_view name) override {
    std::string& text = outputs[std::string(name)];
    text.clear();
    return OpenedOutput{std::make_unique<MemorySink>(text, outputLimit)};
  }
};

}  // namespace prosta::batch::testing
