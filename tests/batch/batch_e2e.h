// Runs of the built prosta-batch in a scratch folder of its own.
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "process_runner.h"

namespace prosta::testing {

// The emulator command that starts the programs under test, if any.
inline std::vector<std::string> BatchLauncher() {
  return LauncherWords(PROSTA_LAUNCHER);
}

// A folder for the run's files, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    char path[] = "/tmp/prosta-batch-XXXXXX";
    if (mkdtemp(path) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = path;
  }
  ~ScratchFolder() {
    if (DIR* folder = opendir(path_.c_str())) {
      while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") unlink((path_ + "/" + name).c_str());
      }
      closedir(folder);
    }
    rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream file(path_ + "/" + name, std::ios::binary);
    file << bytes;
  }
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream file(path_ + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// prosta-batch with these arguments and standard input, run in the folder.
inline ProgramResult RunBatch(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                              const std::string& input = "", OutputKind output = OutputKind::Pipe) {
  ProgramRun run;
  run.launcher = BatchLauncher();
  run.program = PROSTA_BATCH_PROGRAM;
  run.arguments = arguments;
  run.workingDirectory = folder.Path();
  run.input = input;
  run.outputKind = output;
  return RunToEnd(run);
}

// Sets the locale variables for the runs of one test and puts them back after.
class Locale {
 public:
  explicit Locale(const char* lang) {
    for (const char* name : kNames) {
      const char* value = getenv(name);
      saved_.emplace_back(value != nullptr, value != nullptr ? value : "");
      unsetenv(name);
    }
    if (lang != nullptr) setenv("LANG", lang, 1);
  }
  ~Locale() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i].first) {
        setenv(kNames[i], saved_[i].second.c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<bool, std::string>> saved_;
};

}  // namespace prosta::testing
