#include "batch/file_system.h"

#include <string>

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

class OwnedSink final : public ByteSink {
 public:
  explicit OwnedSink(platform::Handle handle) : handle_(handle) {}
  ~OwnedSink() override { platform::CloseFile(handle_); }
  OwnedSink(const OwnedSink&) = delete;
  OwnedSink& operator=(const OwnedSink&) = delete;
  OwnedSink(OwnedSink&&) = delete;
  OwnedSink& operator=(OwnedSink&&) = delete;
  [[nodiscard]] platform::IoResult Write(const char* bytes, std::size_t count) override {
    return platform::WriteFile(handle_, bytes, count);
  }

 private:
  platform::Handle handle_;
};

}  // namespace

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
        std::make_unique<HandleSink>(platform::GetStdHandle(platform::StandardHandle::Output))};
  }
  const std::string path(name);
  const platform::OpenResult opened = platform::CreateForWriting(path.c_str());
  if (opened.handle == platform::kInvalidHandle) return OpenedOutput{nullptr, opened.error, opened.errorCode};
  return OpenedOutput{std::make_unique<OwnedSink>(opened.handle)};
}

}  // namespace prosta::batch
