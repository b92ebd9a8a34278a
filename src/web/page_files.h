// The page's files: what the user chose or typed, and what a run wrote, all
// bytes in memory under the names the page gave them. Every file lies in one
// folder, so a file is known by its name.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "batch/file_system.h"

namespace prosta::web {

// Told how far the run has read its inputs, after each block it reads: the
// page's progress line. The table is read as it is computed, so the bytes
// read are the run's progress until the outputs are finished.
class ReadProgress {
 public:
  virtual ~ReadProgress() = default;
  virtual void BytesRead(std::size_t done, std::size_t total) = 0;
};

class PageFiles final : public batch::FileSystem {
 public:
  using Files = std::map<std::string, std::string, std::less<>>;

  // The inputs stay until Clear; the outputs are those of the last run only,
  // standard output under "-".
  void AddInput(std::string name, std::string bytes);
  void Clear();
  void ClearOutputs() { outputs_.clear(); }
  [[nodiscard]] const Files& Outputs() const { return outputs_; }
  // Counts from nothing read for the next run; null: no one is told.
  void WatchReading(ReadProgress* progress);

  [[nodiscard]] batch::OpenedInput OpenInput(std::string_view name) override;
  [[nodiscard]] batch::OpenedOutput CreateOutput(std::string_view name) override;
  [[nodiscard]] platform::FileIdentity IdentifyInput(std::string_view name) override;
  [[nodiscard]] platform::FileIdentity IdentifyOutput(std::string_view name) override;
  // The page has no terminal: a run without a table reads an empty standard input.
  [[nodiscard]] bool StandardInputIsTerminal() override { return false; }

 private:
  friend class CountedSource;
  [[nodiscard]] platform::FileIdentity Identify(std::string_view name) const;
  void CountRead(std::size_t count);

  Files inputs_;
  Files outputs_;
  ReadProgress* progress_ = nullptr;
  std::size_t bytesRead_ = 0;
  std::size_t inputBytes_ = 0;
};

}  // namespace prosta::web
