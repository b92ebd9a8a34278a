// Starts a program as a user would, with chosen standard streams, and
// collects the exact bytes it writes and its exit status.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prosta::testing {

enum class InputKind { File, Pipe, Closed, Directory };
enum class OutputKind { Pipe, File, Terminal, Closed, FullDevice, BrokenPipe };
enum class ErrorKind { Pipe, Closed };

// The words put before a program built for another target, such as an
// emulator and its options, from the build's list of them: words separated by
// the unit separator byte. An empty list: the program runs here as it is.
std::vector<std::string> LauncherWords(std::string_view list);

struct ProgramRun {
  // Words put before the program, such as an emulator and its options.
  std::vector<std::string> launcher;
  std::string program;
  std::vector<std::string> arguments;
  std::string workingDirectory;  // empty: the test's own
  std::string input;
  InputKind inputKind = InputKind::File;
  OutputKind outputKind = OutputKind::Pipe;
  ErrorKind errorKind = ErrorKind::Pipe;
  // When set, writes past this many bytes of a file fail (as on a full disk).
  long fileSizeLimit = -1;
  // Variables put over the environment the program inherits, each name once;
  // the test's own environment stays as it is.
  std::vector<std::pair<std::string, std::string>> environment;
};

struct ProgramResult {
  std::string output;
  std::string error;
  int exitStatus = -1;  // -1 when the process did not exit normally (or hung and was stopped)
  int signal = 0;       // the signal that ended it, if one did
};

// Runs the program to its end; one that hangs is stopped after two minutes.
ProgramResult RunToEnd(const ProgramRun& run);

// A program started on a pseudo-terminal in raw mode for standard output,
// with standard input on a pipe that the test writes to at its own pace.
class TerminalSession {
 public:
  explicit TerminalSession(const std::string& program, const std::vector<std::string>& launcher = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads the terminal until its output ends with `text` (true), the program
  // closes it, or two minutes pass (false).
  bool WaitForOutput(const std::string& text);
  void Type(const std::string& bytes);
  // Waits for the end and collects what is left.
  ProgramResult Finish();
  [[nodiscard]] const std::string& Output() const { return output_; }

 private:
  void ReadAvailable(int timeoutMilliseconds);

  int pid_ = -1;
  int terminal_ = -1;
  int input_ = -1;
  int error_ = -1;
  std::string output_;
};

}  // namespace prosta::testing
