// prosta-batch's files in memory, for the tests, the fuzz targets and the
// benchmarks: sources that hand out their text in pieces, sinks that keep
// what they take, and named files that fail on request.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "batch/file_system.h"
#include "batch/streams.h"

namespace prosta::batch::testing {

// The system's code for a full disk.
#if defined(_WIN32)
inline constexpr std::int32_t kDiskFullCode = 112;  // ERROR_DISK_FULL
#else
inline constexpr std::int32_t kDiskFullCode = 28;  // ENOSPC
#endif

// Hands out its text in pieces of at most `piece` bytes; can fail after some.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string text, std::size_t piece = 7, std::size_t failAfter = SIZE_MAX)
      : owned_(std::move(text)), text_(owned_), piece_(piece), failAfter_(failAfter) {}
  // Over a text that outlives it, without a copy.
  struct Borrowed {};
  MemorySource(Borrowed /*tag*/, std::string_view text, std::size_t piece)
      : text_(text), piece_(piece), failAfter_(SIZE_MAX) {}
  MemorySource(const MemorySource&) = delete;
  MemorySource& operator=(const MemorySource&) = delete;
  MemorySource(MemorySource&&) = delete;
  MemorySource& operator=(MemorySource&&) = delete;
  ~MemorySource() override = default;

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
  std::string owned_;
  std::string_view text_;
  std::size_t piece_;
  std::size_t failAfter_;
  std::size_t position_ = 0;
};

// Takes at most `limit` bytes into `text` (none kept when it is null), then
// fails with `error`, as a full disk does.
class MemorySink final : public ByteSink {
 public:
  explicit MemorySink(std::string* text, std::size_t limit = SIZE_MAX, std::int32_t error = kDiskFullCode)
      : text_(text), limit_(limit), error_(error) {}
  explicit MemorySink(std::string& text, std::size_t limit = SIZE_MAX, std::int32_t error = kDiskFullCode)
      : MemorySink(&text, limit, error) {}
  platform::IoResult Write(const char* bytes, std::size_t count) override {
    const std::size_t room = limit_ - taken_;
    const std::size_t taken = count > room ? room : count;
    if (text_ != nullptr) text_->append(bytes, taken);
    taken_ += taken;
    return platform::IoResult{taken, count > room ? error_ : 0};
  }

 private:
  std::string* text_;
  std::size_t limit_;
  std::int32_t error_;
  std::size_t taken_ = 0;
};

class MemoryFiles final : public FileSystem {
 public:
  std::map<std::string, std::string, std::less<>> inputs;
  std::map<std::string, std::string, std::less<>> outputs;
  std::size_t piece = 7;    // the most a read hands out
  bool keepOutputs = true;  // false: outputs are taken and dropped, as a benchmark wants

  // The named output takes `bytes` bytes, then fails with `code`.
  void FailOutputAfter(std::string_view name, std::size_t bytes, std::int32_t code = kDiskFullCode) {
    failures_[std::string(name)] = Failure{bytes, code, platform::FileError::None};
  }
  // The named output cannot be opened at all.
  void RefuseOutput(std::string_view name, platform::FileError error, std::int32_t code) {
    failures_[std::string(name)] = Failure{0, code, error};
  }

  OpenedInput OpenInput(std::string_view name) override {
    const auto found = inputs.find(name);
    if (found == inputs.end()) return OpenedInput{nullptr, platform::FileError::NotFound, 2};
    return OpenedInput{std::make_unique<MemorySource>(MemorySource::Borrowed{}, found->second, piece)};
  }
  OpenedOutput CreateOutput(std::string_view name) override {
    const auto failure = failures_.find(name);
    const Failure fails = failure != failures_.end() ? failure->second : Failure{};
    if (fails.refused != platform::FileError::None) return OpenedOutput{nullptr, fails.refused, fails.code};
    std::string* text = nullptr;
    if (keepOutputs) {
      text = &outputs[std::string(name)];
      text->clear();
    }
    return OpenedOutput{std::make_unique<MemorySink>(text, fails.after, fails.code)};
  }

 private:
  struct Failure {
    std::size_t after = SIZE_MAX;
    std::int32_t code = kDiskFullCode;
    platform::FileError refused = platform::FileError::None;
  };
  std::map<std::string, Failure, std::less<>> failures_;
};

}  // namespace prosta::batch::testing
