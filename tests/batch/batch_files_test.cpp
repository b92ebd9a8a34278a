// The files a user gives prosta-batch, on the real file system: an output
// that is an input or another output, by any name, is refused before
// anything is touched; a named file is replaced only by a complete run and
// keeps its permissions; devices and pipes are written directly; a survey
// to be typed on a terminal is announced.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// Links, permissions, devices, pipes, terminals and the size limit of a
// process are those of POSIX systems; a Windows build run here meets them
// only through its emulation, so those cases are left to POSIX builds.
constexpr bool kOnWindows = PROSTA_BATCH_ON_WINDOWS != 0;

const std::string kSurvey = "nr;A;B;L;d;h\n101;1;2;100;50;\n102;;;;80;2\n";
const std::string kPoints = "1 1000 2000\n2 1100 2000\n";
const std::string kTable = "nr;X;Y\n101;1050.00;2000.00\n102;1080.00;2002.00\n";

std::vector<std::string> Names(const ScratchFolder& folder) {
  std::vector<std::string> names;
  if (DIR* opened = opendir(folder.Path().c_str())) {
    while (const dirent* entry = readdir(opened)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(opened);
  }
  return names;
}

// Every file of the folder with its bytes, links followed: what a run must
// leave as it was, with no file of its own left behind.
std::map<std::string, std::string> Contents(const ScratchFolder& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : Names(folder)) files[name] = folder.Read(name);
  return files;
}

unsigned Mode(const ScratchFolder& folder, const std::string& name) {
  struct stat status {};
  if (stat((folder.Path() + "/" + name).c_str(), &status) != 0) return 0;
  return status.st_mode & 07777U;
}

// prosta-batch run through the shell, with standard output appended to a
// file of the folder.
ProgramResult RunAppending(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                           const std::string& file) {
  ProgramRun run;
  run.launcher = {"/bin/sh", "-c", "exec \"$@\" >> " + file, "sh"};
  for (const std::string& word : BatchLauncher()) run.launcher.push_back(word);
  run.program = PROSTA_BATCH_PROGRAM;
  run.arguments = arguments;
  run.workingDirectory = folder.Path();
  return RunToEnd(run);
}

TEST(BatchFiles, AnOutputThatIsAnInputOrAnotherOutputIsRefusedAndNothingChanges) {
  struct Case {
    const char* name;
    std::function<void(const ScratchFolder&)> arrange;
    std::vector<std::string> arguments;
    std::string english;
    std::string polish;
    const char* appendTo = nullptr;  // standard output appended to this file
    bool posixOnly = false;
  };
  const auto none = [](const ScratchFolder&) {};
  const std::vector<Case> cases = {
      {"the table over the survey",
       none,
       {"-p", "punkty.txt", "-o", "pomiar.csv", "pomiar.csv"},
       "the output \"pomiar.csv\" (-o) is the input \"pomiar.csv\"",
       "plik wynikowy \"pomiar.csv\" (-o) jest plikiem wejściowym \"pomiar.csv\""},
      {"the form over the point list",
       none,
       {"-p", "punkty.txt", "-r", "punkty.txt", "pomiar.csv"},
       "the output \"punkty.txt\" (-r) is the input \"punkty.txt\"",
       "plik wynikowy \"punkty.txt\" (-r) jest plikiem wejściowym \"punkty.txt\""},
      {"the sketch over the table",
       [](const ScratchFolder& folder) { folder.Write("wynik.csv", "the table of yesterday\n"); },
       {"-p", "punkty.txt", "-o", "wynik.csv", "--sketch", "wynik.csv", "pomiar.csv"},
       "the outputs \"wynik.csv\" (-o) and \"wynik.csv\" (--sketch) are one file",
       "pliki wynikowe \"wynik.csv\" (-o) i \"wynik.csv\" (--sketch) to jeden plik"},
      {"the survey by a hard link",
       [](const ScratchFolder& folder) {
         ASSERT_EQ(link((folder.Path() + "/pomiar.csv").c_str(), (folder.Path() + "/kopia.csv").c_str()), 0);
       },
       {"-p", "punkty.txt", "-o", "kopia.csv", "pomiar.csv"},
       "the output \"kopia.csv\" (-o) is the input \"pomiar.csv\"",
       "plik wynikowy \"kopia.csv\" (-o) jest plikiem wejściowym \"pomiar.csv\"",
       nullptr,
       true},
      {"the point list by a symbolic link",
       [](const ScratchFolder& folder) {
         ASSERT_EQ(symlink("punkty.txt", (folder.Path() + "/lista.txt").c_str()), 0);
       },
       {"-p", "punkty.txt", "--sketch", "lista.txt", "pomiar.csv"},
       "the output \"lista.txt\" (--sketch) is the input \"punkty.txt\"",
       "plik wynikowy \"lista.txt\" (--sketch) jest plikiem wejściowym \"punkty.txt\"",
       nullptr,
       true},
      {"one new file by two names",
       none,
       {"-p", "punkty.txt", "-o", "x.csv", "-r", "./x.csv", "pomiar.csv"},
       "the outputs \"x.csv\" (-o) and \"./x.csv\" (-r) are one file",
       "pliki wynikowe \"x.csv\" (-o) i \"./x.csv\" (-r) to jeden plik",
       nullptr,
       true},
      {"standard output twice",
       none,
       {"-p", "punkty.txt", "-r", "-", "pomiar.csv"},
       "the outputs \"-\" (-o) and \"-\" (-r) are one file",
       "pliki wynikowe \"-\" (-o) i \"-\" (-r) to jeden plik"},
      {"standard output appended to the survey",
       none,
       {"-p", "punkty.txt", "pomiar.csv"},
       "standard output (-o) is the input \"pomiar.csv\"",
       "standardowe wyjście (-o) jest plikiem wejściowym \"pomiar.csv\"",
       "pomiar.csv",
       true},
  };
  for (const Case& test : cases) {
    if (kOnWindows && test.posixOnly) continue;
    for (const char* lang : {"C", "pl_PL.UTF-8"}) {
      SCOPED_TRACE(std::string(test.name) + ", LANG=" + lang);
      const bool polish = std::string(lang) != "C";
      Locale locale(lang);
      ScratchFolder folder;
      folder.Write("pomiar.csv", kSurvey);
      folder.Write("punkty.txt", kPoints);
      test.arrange(folder);
      const std::map<std::string, std::string> before = Contents(folder);
      const ProgramResult result = test.appendTo != nullptr
                                       ? RunAppending(folder, test.arguments, test.appendTo)
                                       : RunBatch(folder, test.arguments);
      EXPECT_EQ(result.exitStatus, 2);
      EXPECT_EQ(
          result.error,
          polish ? "prosta-batch: " + test.polish + "\nWięcej informacji: 'prosta-batch --help'.\n"
                 : "prosta-batch: " + test.english + "\nTry 'prosta-batch --help' for more information.\n");
      EXPECT_EQ(result.output, "");
      EXPECT_EQ(Contents(folder), before) << "every file byte for byte, and no new one";
    }
  }
}

// A run whose writing fails (here at a limit on the size of the files it
// writes) leaves every named file as it was and no file of its own.
TEST(BatchFiles, AFailedWriteLeavesThePreviousFiles) {
  if (kOnWindows) GTEST_SKIP() << "POSIX files";
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"the table fails",
       {"-p", "punkty.txt", "-o", "wynik.csv", "-r", "formularz.txt", "duzy.csv"},
       "prosta-batch: wynik.csv: cannot write: no space left on the device\n"},
      {"the form fails",
       {"-p", "punkty.txt", "-r", "formularz.txt", "-o", "-", "duzy.csv"},
       "prosta-batch: formularz.txt: cannot write: no space left on the device\n"},
  };
  std::string large = "nr;A;B;L;d\n";
  for (int i = 0; i < 2000; ++i) large += std::to_string(i) + ";1;2;100;" + std::to_string(i % 100) + "\n";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Locale locale(nullptr);
    ScratchFolder folder;
    folder.Write("duzy.csv", large);
    folder.Write("punkty.txt", kPoints);
    folder.Write("wynik.csv", "the table of yesterday\n");
    folder.Write("formularz.txt", "the form of yesterday\n");
    const std::map<std::string, std::string> before = Contents(folder);
    ProgramRun run;
    run.launcher = BatchLauncher();
    run.program = PROSTA_BATCH_PROGRAM;
    run.arguments = test.arguments;
    run.workingDirectory = folder.Path();
    run.fileSizeLimit = 4096;
    const ProgramResult result = RunToEnd(run);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.error, test.error);
    EXPECT_EQ(Contents(folder), before);
  }
}

// The slip of the issue: `-r` for `-p`. The survey cannot be read without
// its point list, so the form would hold nothing; the list stays.
TEST(BatchFiles, ARunThatReadNoTableReplacesNothing) {
  Locale locale(nullptr);
  ScratchFolder folder;
  folder.Write("pomiar.csv", kSurvey);
  folder.Write("punkty.txt", kPoints);
  const std::map<std::string, std::string> before = Contents(folder);
  const ProgramResult result = RunBatch(folder, {"-r", "punkty.txt", "pomiar.csv"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.error,
            "pomiar.csv:1: the columns A and B need a point list (--points FILE)\n"
            "prosta-batch: no table could be read; the output files are left as they were\n");
  EXPECT_EQ(Contents(folder), before);
}

TEST(BatchFiles, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsualOnes) {
  if (kOnWindows) GTEST_SKIP() << "POSIX files";
  Locale locale(nullptr);
  ScratchFolder folder;
  folder.Write("pomiar.csv", kSurvey);
  folder.Write("punkty.txt", kPoints);
  folder.Write("wynik.csv", "the table of yesterday\n");
  ASSERT_EQ(chmod((folder.Path() + "/wynik.csv").c_str(), 0640), 0);
  const mode_t mask = umask(027);
  const ProgramResult result =
      RunBatch(folder, {"-p", "punkty.txt", "-o", "wynik.csv", "-r", "nowy.txt", "pomiar.csv"});
  umask(mask);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(folder.Read("wynik.csv"), kTable);
  EXPECT_EQ(Mode(folder, "wynik.csv"), 0640U);
  EXPECT_EQ(Mode(folder, "nowy.txt"), 0666U & ~027U) << "what a plain create gives";
  EXPECT_EQ(Names(folder).size(), 4U) << "no file of the run's own is left";
}

// Writing beside a file must not get round its protection.
TEST(BatchFiles, AFileTheUserMayNotWriteIsNotReplaced) {
  if (kOnWindows) GTEST_SKIP() << "POSIX files";
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  Locale locale(nullptr);
  ScratchFolder folder;
  folder.Write("pomiar.csv", kSurvey);
  folder.Write("punkty.txt", kPoints);
  folder.Write("wynik.csv", "the table of yesterday\n");
  ASSERT_EQ(chmod((folder.Path() + "/wynik.csv").c_str(), 0444), 0);
  const std::map<std::string, std::string> before = Contents(folder);
  const ProgramResult result = RunBatch(folder, {"-p", "punkty.txt", "-o", "wynik.csv", "pomiar.csv"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.error, "prosta-batch: wynik.csv: cannot open: permission denied\n");
  EXPECT_EQ(Contents(folder), before);
}

// Through a symbolic link the file it names is replaced; the link stays.
TEST(BatchFiles, AnOutputByASymbolicLinkReplacesTheFileItNames) {
  if (kOnWindows) GTEST_SKIP() << "POSIX files";
  Locale locale(nullptr);
  ScratchFolder folder;
  folder.Write("pomiar.csv", kSurvey);
  folder.Write("punkty.txt", kPoints);
  folder.Write("wynik.csv", "the table of yesterday\n");
  ASSERT_EQ(symlink("wynik.csv", (folder.Path() + "/skrot.csv").c_str()), 0);
  const ProgramResult result = RunBatch(folder, {"-p", "punkty.txt", "-o", "skrot.csv", "pomiar.csv"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(folder.Read("wynik.csv"), kTable);
  struct stat status {};
  ASSERT_EQ(lstat((folder.Path() + "/skrot.csv").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// A device or a pipe is written where it is: nothing is made beside it.
TEST(BatchFiles, DevicesAndPipesAreWrittenDirectly) {
  if (kOnWindows) GTEST_SKIP() << "POSIX files";
  Locale locale(nullptr);
  ScratchFolder folder;
  folder.Write("pomiar.csv", kSurvey);
  folder.Write("punkty.txt", kPoints);

  const ProgramResult full = RunBatch(folder, {"-p", "punkty.txt", "-o", "/dev/full", "pomiar.csv"});
  EXPECT_EQ(full.exitStatus, 1);
  EXPECT_EQ(full.error, "prosta-batch: /dev/full: cannot write: no space left on the device\n");

  const ProgramResult null = RunBatch(folder, {"-p", "punkty.txt", "-o", "/dev/null", "-r", "/dev/null",
                                               "--sketch", "/dev/null", "pomiar.csv"});
  EXPECT_EQ(null.exitStatus, 0) << "one device named twice destroys nothing";
  EXPECT_EQ(null.error, "");

  const std::string fifo = folder.Path() + "/potok";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Open first, without waiting for a writer; the table fits the pipe's buffer.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProgramResult piped = RunBatch(folder, {"-p", "punkty.txt", "-o", "potok", "pomiar.csv"});
  EXPECT_EQ(piped.exitStatus, 0);
  EXPECT_EQ(piped.error, "");
  std::string received;
  char buffer[4096];
  for (ssize_t got = 0; (got = read(reader, buffer, sizeof buffer)) > 0;) {
    received.append(buffer, static_cast<std::size_t>(got));
  }
  close(reader);
  EXPECT_EQ(received, kTable);
  struct stat status {};
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe is still a pipe";
  EXPECT_EQ(Names(folder).size(), 3U) << "nothing made beside the pipe";
}

// prosta-batch with standard input on a terminal where the survey is typed
// and ended with Ctrl-D; standard output and error to files of the folder.
int RunTyped(const ScratchFolder& folder, const std::vector<std::string>& arguments,
             const std::string& typed) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  const int output = open((folder.Path() + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int error = open((folder.Path() + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = BatchLauncher();
  words.emplace_back(PROSTA_BATCH_PROGRAM);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(terminal, 0);
    dup2(output, 1);
    dup2(error, 2);
    if (chdir(folder.Path().c_str()) != 0) _exit(126);
    // A program that waits on past the end of input is stopped by the alarm,
    // which outlives exec: only a guard against a hang, not a time to meet.
    alarm(120);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(terminal);
  close(output);
  close(error);
  // A line at a time, as typed, then the end of input at the start of a line;
  // the terminal keeps them until the program reads.
  const std::string keys = typed + "\x04";
  if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  close(master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BatchFiles, ASurveyTypedOnATerminalIsAnnouncedWithItsEnd) {
  if (kOnWindows) GTEST_SKIP() << "POSIX files";
  struct Case {
    const char* lang;
    std::string hint;
  };
  const Case cases[] = {
      {"C", "prosta-batch: reading the survey from standard input; end it with Ctrl-D\n"},
      {"pl_PL.UTF-8", "prosta-batch: czytam pomiar ze standardowego wejścia; zakończ go klawiszami Ctrl-D\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.lang);
    Locale locale(test.lang);
    ScratchFolder folder;
    folder.Write("punkty.txt", kPoints);
    EXPECT_EQ(RunTyped(folder, {"-p", "punkty.txt"}, kSurvey), 0);
    EXPECT_EQ(folder.Read("stderr"), test.hint);
    EXPECT_EQ(folder.Read("stdout"), kTable);
    // The same survey from a file, on the same terminal: nothing to announce.
    folder.Write("pomiar.csv", kSurvey);
    EXPECT_EQ(RunTyped(folder, {"-p", "punkty.txt", "pomiar.csv"}, ""), 0);
    EXPECT_EQ(folder.Read("stderr"), "");
    EXPECT_EQ(folder.Read("stdout"), kTable);
  }
}

}  // namespace
}  // namespace prosta::testing
