// The POSIX standard-stream calls on real descriptors: pipes, a terminal-like
// device, a directory and descriptors that are not open.
#if !defined(_WIN32)

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

namespace prosta::platform {
namespace {

// Owns the two descriptors of a fresh pipe, which the tests hand to the platform calls to produce
// data, end of input and a broken pipe on demand. A closed end is marked -1, so a test may close
// one early and the destructor closes just what is left. Other tests open a directory or the null
// device, and one swaps descriptor 0 for a moment and puts it back.
struct Pipe {
  Pipe() {
    int ends[2] = {-1, -1};
    // ASSERT_EQ cannot be used in a constructor. If the call fails, both ends stay -1 and closing
    // them does nothing.
    EXPECT_EQ(::pipe(ends), 0);
    reader = ends[0];
    writer = ends[1];
  }
  ~Pipe() {
    CloseReader();
    CloseWriter();
  }
  // A copy would close the same descriptors a second time.
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  void CloseReader() {
    if (reader >= 0) ::close(reader);
    reader = -1;
  }
  void CloseWriter() {
    if (writer >= 0) ::close(writer);
    writer = -1;
  }

  int reader = -1;
  int writer = -1;
};

TEST(PosixIo, WriteThenReadThroughAPipeAndTheEndReadsAsNothing) {
  Pipe pipe;
  const std::string text = "Podaj wspolrzedna X punktu A: \r\n";
  const IoResult written = WriteFile(pipe.writer, text.data(), text.size());
  EXPECT_EQ(written.count, text.size());
  EXPECT_EQ(written.errorCode, 0);
  // While a write end is open, a read on the empty pipe would block instead of reporting the end.
  pipe.CloseWriter();

  char buffer[128];
  const IoResult read = ReadFile(pipe.reader, buffer, sizeof buffer);
  EXPECT_EQ(read.errorCode, 0);
  ASSERT_EQ(read.count, text.size());
  EXPECT_EQ(std::string(buffer, read.count), text);

  const IoResult end = ReadFile(pipe.reader, buffer, sizeof buffer);
  EXPECT_EQ(end.count, 0U);
  EXPECT_EQ(end.errorCode, 0);
}

TEST(PosixIo, ReadsAtMostTheCapacity) {
  Pipe pipe;
  const std::string text(300, 'x');
  // 300 bytes fit in the pipe's own buffer, so the write returns although nobody is reading yet.
  ASSERT_EQ(WriteFile(pipe.writer, text.data(), text.size()).errorCode, 0);
  char buffer[128];
  EXPECT_EQ(ReadFile(pipe.reader, buffer, sizeof buffer).count, 128U);
}

TEST(PosixIo, AWriteToAPipeWithoutReaderFailsWithTheSystemsCode) {
  // Must come before the write: by default SIGPIPE would end the test process before EPIPE could
  // be seen.
  IgnoreBrokenPipe();
  Pipe pipe;
  pipe.CloseReader();
  const IoResult result = WriteFile(pipe.writer, "x", 1);
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.errorCode, EPIPE);
}

TEST(PosixIo, AReadThatFailsReportsTheSystemsCode) {
  // A directory can be opened for reading, yet read() on it fails, which gives an error on a valid
  // descriptor.
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  char buffer[16];
  const IoResult result = ReadFile(directory, buffer, sizeof buffer);
  ::close(directory);
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.errorCode, EISDIR);
}

TEST(PosixIo, DeviceKinds) {
  const int device = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(device, 0);
  EXPECT_EQ(GetFileType(device), FileType::Character);
  ::close(device);

  Pipe pipe;
  EXPECT_EQ(GetFileType(pipe.writer), FileType::Other);
  // CloseWriter overwrites the member with -1, so the number is kept to ask about a descriptor
  // that was open a moment ago.
  const int closed = pipe.writer;
  pipe.CloseWriter();
  EXPECT_EQ(GetFileType(closed), FileType::Unknown);
}

TEST(PosixIo, AStandardHandleThatIsNotOpenCannotBeObtained) {
  // The test's own standard input may be missing already; it is put back as it was.
  const int saved = ::dup(STDIN_FILENO);
  ::close(STDIN_FILENO);
  const Handle missing = GetStdHandle(StandardHandle::Input);
  const int opened = ::open("/dev/null", O_RDONLY);  // takes the lowest free descriptor, 0
  const Handle present = GetStdHandle(StandardHandle::Input);
  // Standard input is restored before the checks below, because a failing ASSERT leaves the test
  // at once. If it was missing at the start, dup gave -1 and descriptor 0 is closed again.
  if (saved >= 0) {
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
  } else if (opened == STDIN_FILENO) {
    ::close(STDIN_FILENO);
  }
  EXPECT_EQ(missing, kInvalidHandle);
  ASSERT_EQ(opened, STDIN_FILENO);
  EXPECT_EQ(present, STDIN_FILENO);
}

}  // namespace
}  // namespace prosta::platform

#else

#include <gtest/gtest.h>

TEST(PosixIo, NeedsAPosixSystem) {
  GTEST_SKIP() << "the POSIX standard-stream calls are not built for Windows";
}

#endif  // !defined(_WIN32)
