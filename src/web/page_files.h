// The page's files: what the user chose or typed, and what a run wrote, all
// bytes in memory under the names the page gave them. Every file lies in one
// folder, so a file is known by its name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "batch/file_system.h"

namespace prosta::web {

class PageFiles final : public batch::FileSystem {
 public:
  using Files = std::map<std::string, std::string, std::less<>>;

  // The inputs stay until Clear; the outputs are those of the last run only,
  // standard output under "-".
  void AddInput(std::string name, std::string bytes);
  void Clear();
  void ClearOutputs() { outputs_.clear(); }
  [[nodiscard]] const Files& Outputs() const { return outputs_; }

  [[nodiscard]] batch::OpenedInput OpenInput(std::string_view name) override;
  [[nodiscard]] batch::OpenedOutput CreateOutput(std::string_view name) override;
  [[nodiscard]] platform::FileIdentity IdentifyInput(std::string_view name) override;
  [[nodiscard]] platform::FileIdentity IdentifyOutput(std::string_view name) override;
  // The page has no terminal: a run without a table reads an empty standard input.
  [[nodiscard]] bool StandardInputIsTerminal() override { return false; }

 private:
  [[nodiscard]] platform::FileIdentity Identify(std::string_view name) const;

  Files inputs_;
  Files outputs_;
};

}  // namespace prosta::web
