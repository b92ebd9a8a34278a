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

// An output in memory. Standard output takes its bytes at once; a named file
// keeps them apart and hands them over at Commit, as a file written beside
// its target is moved into place.
class MemoryOutput final : public OutputSink {
 public:
  using Files = std::map<std::string, std::string, std::less<>>;
  // Standard output, into `text` (null: the bytes are dropped).
  MemoryOutput(std::string* text, std::size_t limit, std::int32_t error)
      : direct_(true), sink_(text, limit, error) {}
  // A named file, put into `files` (null: dropped) at Commit.
  MemoryOutput(Files* files, std::string name, std::size_t limit, std::int32_t error, std::int32_t moveError)
      : files_(files),
        name_(std::move(name)),
        sink_(files != nullptr ? &pending_ : nullptr, limit, error),
        moveError_(moveError) {}
  platform::IoResult Write(const char* bytes, std::size_t count) override {
    return sink_.Write(bytes, count);
  }
  std::int32_t Commit() override {
    if (direct_) return 0;
    if (moveError_ != 0) return moveError_;
    if (files_ != nullptr) (*files_)[name_] = std::move(pending_);
    return 0;
  }

 private:
  bool direct_ = false;
  Files* files_ = nullptr;
  std::string name_;
  std::string pending_;
  MemorySink sink_;
  std::int32_t moveError_ = 0;
};

// Inputs and outputs by name. A named output appears in `outputs` only once
// the run has committed it, so a failed run leaves what was there before.
class MemoryFiles final : public FileSystem {
 public:
  std::map<std::string, std::string, std::less<>> inputs;
  std::map<std::string, std::string, std::less<>> outputs;
  std::size_t piece = 7;           // the most a read hands out
  bool keepOutputs = true;         // false: outputs are taken and dropped, as a benchmark wants
  bool terminalInput = false;      // standard input is a terminal
  std::string standardOutputFile;  // not empty: standard output is this file, as after `>> name`

  // The named output takes `bytes` bytes, then fails with `code`.
  void FailOutputAfter(std::string_view name, std::size_t bytes, std::int32_t code = kDiskFullCode) {
    failures_[std::string(name)].after = bytes;
    failures_[std::string(name)].code = code;
  }
  // The named output cannot be opened at all.
  void RefuseOutput(std::string_view name, platform::FileError error, std::int32_t code) {
    failures_[std::string(name)].refused = error;
    failures_[std::string(name)].code = code;
  }
  // The named output is written, but cannot be moved into place.
  void FailMove(std::string_view name, std::int32_t code) { failures_[std::string(name)].moveCode = code; }
  // `alias` is another name of the file `name`, as a link or `./name` is.
  void SameFile(std::string_view alias, std::string_view name) {
    aliases_[std::string(alias)] = std::string(name);
  }

  OpenedInput OpenInput(std::string_view name) override {
    const auto found = inputs.find(Canonical(name));
    if (found == inputs.end()) return OpenedInput{nullptr, platform::FileError::NotFound, 2};
    return OpenedInput{std::make_unique<MemorySource>(MemorySource::Borrowed{}, found->second, piece)};
  }
  OpenedOutput CreateOutput(std::string_view name) override {
    const auto failure = failures_.find(name);
    const Failure fails = failure != failures_.end() ? failure->second : Failure{};
    if (fails.refused != platform::FileError::None) return OpenedOutput{nullptr, fails.refused, fails.code};
    if (name == kStandardStream) {
      std::string* text = nullptr;
      if (keepOutputs) {
        text = &outputs[std::string(name)];
        text->clear();
      }
      return OpenedOutput{std::make_unique<MemoryOutput>(text, fails.after, fails.code)};
    }
    return OpenedOutput{std::make_unique<MemoryOutput>(keepOutputs ? &outputs : nullptr,
                                                       std::string(Canonical(name)), fails.after, fails.code,
                                                       fails.moveCode)};
  }
  platform::FileIdentity IdentifyInput(std::string_view name) override {
    // Standard input is a pipe or a terminal.
    if (name == kStandardStream) return platform::FileIdentity{platform::FileKind::Other, 0, 0, "<stdin>"};
    return Identify(name);
  }
  platform::FileIdentity IdentifyOutput(std::string_view name) override {
    if (name != kStandardStream) return Identify(name);
    if (standardOutputFile.empty())
      return platform::FileIdentity{platform::FileKind::Other, 0, 0, "<stdout>"};
    return Identify(standardOutputFile);
  }
  bool StandardInputIsTerminal() override { return terminalInput; }

 private:
  struct Failure {
    std::size_t after = SIZE_MAX;
    std::int32_t code = kDiskFullCode;
    platform::FileError refused = platform::FileError::None;
    std::int32_t moveCode = 0;
  };

  [[nodiscard]] std::string_view Canonical(std::string_view name) const {
    const auto alias = aliases_.find(name);
    return alias == aliases_.end() ? name : std::string_view(alias->second);
  }
  // Every file lies in one folder: a file is known by its name there.
  [[nodiscard]] platform::FileIdentity Identify(std::string_view name) const {
    const std::string_view canonical = Canonical(name);
    const bool exists = inputs.contains(canonical) || outputs.contains(canonical);
    return platform::FileIdentity{exists ? platform::FileKind::Regular : platform::FileKind::Missing, 0, 0,
                                  std::string(canonical)};
  }

  std::map<std::string, Failure, std::less<>> failures_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

}  // namespace prosta::batch::testing
