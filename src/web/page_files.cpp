#include "web/page_files.h"

#include <cstring>
#include <memory>
#include <utility>

namespace prosta::web {

namespace {

// The code of a name that is not there, as the platform layer has it.
constexpr std::int32_t kNotFoundCode = 2;

}  // namespace

// An input's bytes, counted into the files' progress as they are read.
class CountedSource final : public batch::ByteSource {
 public:
  CountedSource(std::string_view text, PageFiles* files) : text_(text), files_(files) {}
  platform::IoResult Read(char* buffer, std::size_t capacity) override {
    const std::size_t count = text_.size() - position_ < capacity ? text_.size() - position_ : capacity;
    std::memcpy(buffer, text_.data() + position_, count);
    position_ += count;
    if (files_ != nullptr && count > 0) files_->CountRead(count);
    return platform::IoResult{count, 0};
  }

 private:
  std::string_view text_;
  PageFiles* files_;
  std::size_t position_ = 0;
};

namespace {

// Standard output takes its bytes at once; a named file gets them only at
// Commit, so that a run that fails leaves the file of the run before.
class TextOutput final : public batch::OutputSink {
 public:
  TextOutput(PageFiles::Files& files, std::string name, bool direct)
      : files_(files), name_(std::move(name)), direct_(direct) {
    // The lookup also creates the entry, so standard output is listed even when nothing is written
    // to it.
    if (direct_) files_[name_].clear();
  }
  platform::IoResult Write(const char* bytes, std::size_t count) override {
    (direct_ ? files_[name_] : pending_).append(bytes, count);
    return platform::IoResult{count, 0};
  }
  std::int32_t Commit() override {
    if (!direct_) files_[name_] = std::move(pending_);
    return 0;
  }

 private:
  PageFiles::Files& files_;
  std::string name_;
  std::string pending_;
  bool direct_;
};

}  // namespace

void PageFiles::AddInput(std::string name, std::string bytes) {
  // A name given twice keeps the later bytes; a reader still open on the earlier ones would lose
  // the text it views.
  inputs_[std::move(name)] = std::move(bytes);
}

void PageFiles::Clear() {
  inputs_.clear();
  outputs_.clear();
}

void PageFiles::WatchReading(ReadProgress* progress) {
  progress_ = progress;
  bytesRead_ = 0;
  inputBytes_ = 0;
  for (const auto& [name, bytes] : inputs_) inputBytes_ += bytes.size();
}

void PageFiles::CountRead(std::size_t count) {
  bytesRead_ += count;
  if (progress_ != nullptr) progress_->BytesRead(bytesRead_, inputBytes_);
}

batch::OpenedInput PageFiles::OpenInput(std::string_view name) {
  const auto found = inputs_.find(name);
  if (found != inputs_.end()) return batch::OpenedInput{std::make_unique<CountedSource>(found->second, this)};
  // Standard input, when the page gave none, is empty.
  if (name == batch::kStandardStream) return batch::OpenedInput{std::make_unique<CountedSource>("", nullptr)};
  return batch::OpenedInput{nullptr, platform::FileError::NotFound, kNotFoundCode};
}

batch::OpenedOutput PageFiles::CreateOutput(std::string_view name) {
  return batch::OpenedOutput{
      std::make_unique<TextOutput>(outputs_, std::string(name), name == batch::kStandardStream)};
}

platform::FileIdentity PageFiles::IdentifyInput(std::string_view name) {
  if (name == batch::kStandardStream)
    return platform::FileIdentity{platform::FileKind::Other, 0, 0, "<stdin>"};
  return Identify(name);
}

platform::FileIdentity PageFiles::IdentifyOutput(std::string_view name) {
  if (name == batch::kStandardStream)
    return platform::FileIdentity{platform::FileKind::Other, 0, 1, "<stdout>"};
  return Identify(name);
}

platform::FileIdentity PageFiles::Identify(std::string_view name) const {
  // Named files all carry the numbers 0 and 0, so the name alone tells them apart, and an input
  // and an output of one name get equal identities.
  const bool exists = inputs_.contains(name) || outputs_.contains(name);
  return platform::FileIdentity{exists ? platform::FileKind::Regular : platform::FileKind::Missing, 0, 0,
                                std::string(name)};
}

}  // namespace prosta::web
