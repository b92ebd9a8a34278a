/*
 * Runs a program as a child process with chosen standard streams and returns what it wrote and how
 * it ended. RunToEnd opens both ends of each stream into a Streams record, Launch forks and leaves
 * the parent only its own ends, Exchange moves bytes until those are closed, and only then is the
 * child waited for and its status decoded. TerminalSession instead keeps a child running on a
 * pseudo-terminal, gathering output between typed inputs until Finish reaps it. Throughout, a
 * descriptor of -1 means that there is no such end or that it is already closed, and the loops
 * stop on that sign.
 */
#include "process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace prosta::testing {

namespace {

using Clock = std::chrono::steady_clock;
// Only a guard against a program that hangs: every wait is for its output or
// its end, and a run under an emulator on a busy two-core machine ends long
// before this.
constexpr auto kHangGuard = std::chrono::minutes(2);

// Reads errno, so it has to follow the failing call directly, before another call can change it.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

std::string TemporaryPath() {
  // An array and not a pointer to a literal, because mkstemp writes the chosen name over the X's.
  char path[] = "/tmp/prosta-e2e-XXXXXX";
  const int fd = mkstemp(path);
  Check(fd >= 0, "mkstemp");
  close(fd);
  return path;
}

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  Check(fd >= 0, "open");
  char buffer[4096];
  for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(count));
  close(fd);
  return bytes;
}

// A pseudo-terminal whose line discipline passes bytes through unchanged, so
// that the test sees exactly what the program wrote.
void OpenRawTerminal(int& master, int& slave) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  Check(master >= 0, "posix_openpt");
  // Both calls must succeed before the slave side can be opened.
  Check(grantpt(master) == 0 && unlockpt(master) == 0, "grantpt");
  slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  Check(slave >= 0, "open pty");
  termios mode{};
  Check(tcgetattr(slave, &mode) == 0, "tcgetattr");
  // Raw mode turns off output processing among other things, so a "\n" is not expanded to "\r\n"
  // on its way to the master.
  cfmakeraw(&mode);
  Check(tcsetattr(slave, TCSANOW, &mode) == 0, "tcsetattr");
}

// A launcher is looked up on the path; a program without one is started as named.
[[noreturn]] void StartChild(const std::vector<std::string>& launcher, const std::string& program,
                             const std::vector<std::string>& arguments, const std::string& workingDirectory) {
  // Status 126 tells a failed change of directory from 127, a failed exec. _exit skips the exit
  // handlers and stream buffers copied from the parent, which would otherwise run or be flushed
  // twice.
  if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  for (const auto& word : launcher) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  if (launcher.empty()) {
    execv(program.c_str(), argv.data());
  } else {
    execvp(argv[0], argv.data());
  }
  _exit(127);
}

// Puts a descriptor in a standard stream's place. A negative one closes the target, so the program
// starts without that stream instead of inheriting the test's own.
void Place(int fd, int target) {
  if (fd == target) return;
  if (fd < 0) {
    close(target);
    return;
  }
  dup2(fd, target);
}

void Decode(int status, ProgramResult& result) {
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

// Both ends of the three standard streams of one run.
struct Streams {
  // The child's ends are closed in the parent by Launch, the parent's ends by Exchange. A path is
  // set only for a stream kept in a temporary file, which RunToEnd removes.
  int childInput = -1;
  int childOutput = -1;
  int childError = -1;
  int feedInput = -1;  // our end of an input pipe
  int collectOutput = -1;
  int collectError = -1;
  std::string inputPath;
  std::string outputPath;
};

void OpenInput(const ProgramRun& run, Streams& streams) {
  switch (run.inputKind) {
    case InputKind::File: {
      streams.inputPath = TemporaryPath();
      const int fd = open(streams.inputPath.c_str(), O_WRONLY | O_TRUNC);
      Check(
          fd >= 0 && write(fd, run.input.data(), run.input.size()) == static_cast<ssize_t>(run.input.size()),
          "write input");
      close(fd);
      // Opened anew for reading, so the child starts at offset 0 and not where the write ended.
      streams.childInput = open(streams.inputPath.c_str(), O_RDONLY);
      break;
    }
    case InputKind::Pipe: {
      int ends[2];
      Check(pipe(ends) == 0, "pipe");
      streams.childInput = ends[0];
      // With nothing to feed, the write end is closed at once and the program reads end of file
      // straight away.
      if (run.input.empty()) {
        close(ends[1]);
      } else {
        streams.feedInput = ends[1];
        // A blocking write of a long input could wait for the program to read while the program
        // waits for its own output to be collected, and neither would go on.
        fcntl(streams.feedInput, F_SETFL, O_NONBLOCK);
      }
      break;
    }
    case InputKind::Directory: streams.childInput = open("/", O_RDONLY | O_DIRECTORY); break;
    case InputKind::Closed: break;
  }
}

void OpenOutput(const ProgramRun& run, Streams& streams) {
  switch (run.outputKind) {
    case OutputKind::Pipe:
    case OutputKind::BrokenPipe: {
      int ends[2];
      Check(pipe(ends) == 0, "pipe");
      streams.childOutput = ends[1];
      if (run.outputKind == OutputKind::Pipe) {
        streams.collectOutput = ends[0];
      } else {
        // With the only read end closed before the program starts, its first write already finds
        // the pipe broken.
        close(ends[0]);
      }
      break;
    }
    case OutputKind::File:
      streams.outputPath = TemporaryPath();
      streams.childOutput = open(streams.outputPath.c_str(), O_WRONLY | O_TRUNC);
      break;
    case OutputKind::Terminal: OpenRawTerminal(streams.collectOutput, streams.childOutput); break;
    // Each write to this device fails with ENOSPC, as on a full disk.
    case OutputKind::FullDevice: streams.childOutput = open("/dev/full", O_WRONLY); break;
    case OutputKind::Closed: break;
  }
}

void OpenError(const ProgramRun& run, Streams& streams) {
  if (run.errorKind != ErrorKind::Pipe) return;
  int ends[2];
  Check(pipe(ends) == 0, "pipe");
  streams.childError = ends[1];
  streams.collectError = ends[0];
}

// The inherited environment with the run's variables put over it, made before
// the fork: between fork and exec the child only swaps it in, as allocating
// there is not safe.
class ChildEnvironment {
 public:
  explicit ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& variables) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string_view text = *entry;
      // The name is the part before the first '=', so "PATH=/bin" is dropped when the run sets
      // PATH.
      const std::string_view name = text.substr(0, text.find('='));
      const bool replaced = std::any_of(variables.begin(), variables.end(),
                                        [&](const auto& variable) { return variable.first == name; });
      if (!replaced) entries_.emplace_back(text);
    }
    for (const auto& [name, value] : variables) entries_.push_back(name + "=" + value);
    // Pointers are taken only once entries_ is complete: adding an entry may move the strings, and
    // a short string holds its bytes inside itself.
    for (std::string& entry : entries_) pointers_.push_back(entry.data());
    pointers_.push_back(nullptr);
  }

  [[nodiscard]] char** Pointers() { return pointers_.data(); }

 private:
  std::vector<std::string> entries_;
  std::vector<char*> pointers_;
};

// Forks the program with its ends as standard streams; the parent keeps only its own ends.
pid_t Launch(const ProgramRun& run, Streams& streams) {
  ChildEnvironment environment(run.environment);
  const pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    // Move the three ends out of the way first, so that dup2 cannot clobber one.
    const int in = streams.childInput >= 0 ? fcntl(streams.childInput, F_DUPFD, 10) : -1;
    const int out = streams.childOutput >= 0 ? fcntl(streams.childOutput, F_DUPFD, 10) : -1;
    const int err = streams.childError >= 0 ? fcntl(streams.childError, F_DUPFD, 10) : -1;
    Place(in, 0);
    Place(out, 1);
    Place(err, 2);
    // Drops the inherited copies of the pipe ends. A child that kept the write end of its own
    // input would never see that input end.
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    if (run.fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the program
      const rlimit limit{static_cast<rlim_t>(run.fileSizeLimit), static_cast<rlim_t>(run.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    // execv and execvp both hand on environ, so swapping the pointer is enough.
    environ = environment.Pointers();
    StartChild(run.launcher, run.program, run.arguments, run.workingDirectory);
  }
  // The parent must let go of these, or its own copy of a write end would keep the output pipes
  // from ever reaching their end.
  for (int* fd : {&streams.childInput, &streams.childOutput, &streams.childError}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  return pid;
}

// Writes what the input pipe takes; closes it once all is fed or the reader has gone.
void Feed(const std::string& input, std::size_t& fed, int& feedInput) {
  const ssize_t written = write(feedInput, input.data() + fed, input.size() - fed);
  // A pipe may take only part: if 65536 of 100000 bytes go in, fed becomes 65536 and a later call
  // offers the other 34464. EAGAIN leaves fed as it is; another error counts the rest as fed, so
  // that the pipe is closed below.
  if (written > 0) fed += static_cast<std::size_t>(written);
  if (written < 0 && errno != EAGAIN) fed = input.size();
  if (fed == input.size()) {
    close(feedInput);
    feedInput = -1;
  }
}

// Reads what a pipe or the terminal holds; closes it at its end.
void Collect(int& fd, std::string& sink) {
  char buffer[4096];
  // One read for each report from poll, so it does not block while the other streams wait.
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    sink.append(buffer, static_cast<std::size_t>(got));
  } else {
    close(fd);  // end of the pipe, or EIO once the terminal's last user has gone
    fd = -1;
  }
}

// Feeds standard input and collects both outputs until all three are done,
// or kills the program at the hang guard.
void Exchange(const ProgramRun& run, pid_t pid, Streams& streams, ProgramResult& result) {
  std::size_t fed = 0;
  const auto deadline = Clock::now() + kHangGuard;
  while (streams.collectOutput >= 0 || streams.collectError >= 0 || streams.feedInput >= 0) {
    if (Clock::now() > deadline) {
      // The killed child is still reaped by RunToEnd, whose result then carries SIGKILL as the
      // signal.
      kill(pid, SIGKILL);
      break;
    }
    pollfd watched[3];
    nfds_t count = 0;
    if (streams.collectOutput >= 0) watched[count++] = pollfd{streams.collectOutput, POLLIN, 0};
    if (streams.collectError >= 0) watched[count++] = pollfd{streams.collectError, POLLIN, 0};
    if (streams.feedInput >= 0) watched[count++] = pollfd{streams.feedInput, POLLOUT, 0};
    // The 100 ms limit brings the loop back to the deadline check even when the program is silent.
    if (poll(watched, count, 100) < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < count; ++i) {
      // Any event counts, not just the one asked for: a hang-up can come without POLLIN, and only
      // the read that follows it finds the end and closes the descriptor.
      if (watched[i].revents == 0) continue;
      const int fd = watched[i].fd;
      if (fd == streams.feedInput) {
        Feed(run.input, fed, streams.feedInput);
      } else if (fd == streams.collectOutput) {
        Collect(streams.collectOutput, result.output);
      } else {
        Collect(streams.collectError, result.error);
      }
    }
  }
  for (const int fd : {streams.collectOutput, streams.collectError, streams.feedInput}) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace

// Splits at the byte 037 (octal), so words may contain blanks. "a\037b" gives "a" and "b", a
// separator at the end adds no empty word, and an empty list gives no words, which makes
// StartChild run the program directly.
std::vector<std::string> LauncherWords(std::string_view list) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : list) {
    if (c == '\037') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

ProgramResult RunToEnd(const ProgramRun& run) {
  Streams streams;
  OpenInput(run, streams);
  OpenOutput(run, streams);
  OpenError(run, streams);
  const pid_t pid = Launch(run, streams);
  ProgramResult result;
  Exchange(run, pid, streams, result);
  int status = 0;
  // Waits only after the output is drained, since a program blocked on a full pipe would not end.
  waitpid(pid, &status, 0);
  Decode(status, result);
  if (!streams.outputPath.empty()) {
    // Read after the program's end, when the file holds all that it wrote.
    result.output = ReadWholeFile(streams.outputPath);
    unlink(streams.outputPath.c_str());
  }
  if (!streams.inputPath.empty()) unlink(streams.inputPath.c_str());
  return result;
}

TerminalSession::TerminalSession(const std::string& program, const std::vector<std::string>& launcher) {
  int slave = -1;
  OpenRawTerminal(terminal_, slave);
  int inputEnds[2];
  int errorEnds[2];
  Check(pipe(inputEnds) == 0 && pipe(errorEnds) == 0, "pipe");
  pid_ = fork();
  Check(pid_ >= 0, "fork");
  if (pid_ == 0) {
    dup2(inputEnds[0], 0);
    dup2(slave, 1);
    dup2(errorEnds[1], 2);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    StartChild(launcher, program, {}, {});
  }
  // The master reports its end only when no slave descriptor is left open, and Finish relies on
  // that end.
  close(slave);
  close(inputEnds[0]);
  close(errorEnds[1]);
  input_ = inputEnds[1];
  error_ = errorEnds[0];
}

TerminalSession::~TerminalSession() {
  // Finish sets pid_ to -1 after reaping, so a finished session does not signal a process number
  // that may have been given to another process.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {terminal_, input_, error_}) {
    if (fd >= 0) close(fd);
  }
}

void TerminalSession::ReadAvailable(int timeoutMilliseconds) {
  if (terminal_ < 0) return;
  pollfd watched{terminal_, POLLIN, 0};
  // A timeout changes nothing; the callers repeat the call until their own deadline.
  if (poll(&watched, 1, timeoutMilliseconds) <= 0) return;
  char buffer[4096];
  const ssize_t got = read(terminal_, buffer, sizeof buffer);
  if (got > 0) {
    output_.append(buffer, static_cast<std::size_t>(got));
  } else {
    close(terminal_);
    terminal_ = -1;
  }
}

bool TerminalSession::WaitForOutput(const std::string& text) {
  const auto deadline = Clock::now() + kHangGuard;
  while (Clock::now() < deadline) {
    // The text must stand at the very end of all output so far, as a prompt does. This is tested
    // before the closed terminal, so last words still count. It also holds at once if the output
    // already ends that way from before.
    if (output_.size() >= text.size() &&
        output_.compare(output_.size() - text.size(), text.size(), text) == 0) {
      return true;
    }
    if (terminal_ < 0) return false;
    ReadAvailable(50);
  }
  return false;
}

void TerminalSession::Type(const std::string& bytes) {
  Check(write(input_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "type");
}

// Leaves input_ open until the destructor, so the program has to end without waiting for the end
// of its input. The terminal is drained first, then standard error up to its end, and the child is
// reaped last.
ProgramResult TerminalSession::Finish() {
  ProgramResult result;
  const auto deadline = Clock::now() + kHangGuard;
  while (terminal_ >= 0 && Clock::now() < deadline) ReadAvailable(50);
  char buffer[4096];
  for (ssize_t got; (got = read(error_, buffer, sizeof buffer)) > 0;)
    result.error.append(buffer, static_cast<std::size_t>(got));
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  Decode(status, result);
  result.output = output_;
  return result;
}

}  // namespace prosta::testing
