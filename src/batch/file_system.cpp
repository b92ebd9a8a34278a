#include "batch/file_system.h"

#include <string>
#include <utility>

#include "text/ascii_case.h"

namespace prosta::batch {

namespace {

// A named file, closed when the run is done with it.
class OwnedSource final : public ByteSource {
 public:
  explicit OwnedSource(platform::Handle handle) : handle_(handle) {}
  ~OwnedSource() override { platform::CloseFile(handle_); }
  OwnedSource(const OwnedSource&) = delete;
  OwnedSource& operator=(const OwnedSource&) = delete;
  OwnedSource(OwnedSource&&) = delete;
  OwnedSource& operator=(OwnedSource&&) = delete;
  [[nodiscard]] platform::IoResult Read(char* buffer, std::size_t capacity) override {
    return platform::ReadFile(handle_, buffer, capacity);
  }

 private:
  platform::Handle handle_;
};

// Standard output, or a named device, pipe or terminal: written directly.
class DirectSink final : public OutputSink {
 public:
  DirectSink(platform::Handle handle, bool owned) : handle_(handle), owned_(owned) {}
  ~DirectSink() override {
    if (owned_) platform::CloseFile(handle_);
  }
  DirectSink(const DirectSink&) = delete;
  DirectSink& operator=(const DirectSink&) = delete;
  DirectSink(DirectSink&&) = delete;
  DirectSink& operator=(DirectSink&&) = delete;
  [[nodiscard]] platform::IoResult Write(const char* bytes, std::size_t count) override {
    return platform::WriteFile(handle_, bytes, count);
  }
  [[nodiscard]] std::int32_t Commit() override { return 0; }

 private:
  platform::Handle handle_;
  bool owned_;
};

// A regular file, written beside its target until the run is complete.
class ReplacingSink final : public OutputSink {
 public:
  explicit ReplacingSink(platform::Replacement file) : file_(std::move(file)) {}
  ~ReplacingSink() override { platform::DiscardReplacement(file_); }
  ReplacingSink(const ReplacingSink&) = delete;
  ReplacingSink& operator=(const ReplacingSink&) = delete;
  ReplacingSink(ReplacingSink&&) = delete;
  ReplacingSink& operator=(ReplacingSink&&) = delete;
  [[nodiscard]] platform::IoResult Write(const char* bytes, std::size_t count) override {
    return platform::WriteFile(file_.handle, bytes, count);
  }
  [[nodiscard]] std::int32_t Commit() override { return platform::CommitReplacement(file_); }

 private:
  platform::Replacement file_;
};

}  // namespace

bool NamesHtml(std::string_view fileName) {
  return text::EndsIgnoringCase(fileName, ".html") || text::EndsIgnoringCase(fileName, ".htm");
}

OpenedInput SystemFiles::OpenInput(std::string_view name) {
  if (name == kStandardStream) {
    return OpenedInput{
        std::make_unique<HandleSource>(platform::GetStdHandle(platform::StandardHandle::Input))};
  }
  // The names come from the command line, so they end in a NUL already; a
  // copy keeps this independent of that.
  const std::string path(name);
  const platform::OpenResult opened = platform::OpenForReading(path.c_str());
  if (opened.handle == platform::kInvalidHandle) return OpenedInput{nullptr, opened.error, opened.errorCode};
  return OpenedInput{std::make_unique<OwnedSource>(opened.handle)};
}

OpenedOutput SystemFiles::CreateOutput(std::string_view name) {
  if (name == kStandardStream) {
    return OpenedOutput{
        std::make_unique<DirectSink>(platform::GetStdHandle(platform::StandardHandle::Output), false)};
  }
  const std::string path(name);
  const platform::FileKind kind = platform::IdentifyPath(path.c_str()).kind;
  if (kind == platform::FileKind::Regular || kind == platform::FileKind::Missing) {
    platform::Replacement file = platform::CreateReplacement(path.c_str());
    if (file.handle != platform::kInvalidHandle)
      return OpenedOutput{std::make_unique<ReplacingSink>(std::move(file))};
    // A folder that takes no new file may still hold a file the user can
    // write; that one is written in place, as it can only be. A file the
    // user may not write is refused here as it always was.
    if (file.error != platform::FileError::AccessDenied)
      return OpenedOutput{nullptr, file.error, file.errorCode};
  }
  const platform::OpenResult opened = platform::CreateForWriting(path.c_str());
  if (opened.handle == platform::kInvalidHandle) return OpenedOutput{nullptr, opened.error, opened.errorCode};
  return OpenedOutput{std::make_unique<DirectSink>(opened.handle, true)};
}

platform::FileIdentity SystemFiles::IdentifyInput(std::string_view name) {
  if (name == kStandardStream) {
    return platform::IdentifyHandle(platform::GetStdHandle(platform::StandardHandle::Input));
  }
  return platform::IdentifyPath(std::string(name).c_str());
}

platform::FileIdentity SystemFiles::IdentifyOutput(std::string_view name) {
  if (name == kStandardStream) {
    return platform::IdentifyHandle(platform::GetStdHandle(platform::StandardHandle::Output));
  }
  return platform::IdentifyPath(std::string(name).c_str());
}

bool SystemFiles::StandardInputIsTerminal() {
  return platform::IsTerminal(platform::GetStdHandle(platform::StandardHandle::Input));
}

}  // namespace prosta::batch
