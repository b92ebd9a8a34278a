// The POSIX standard-stream calls with read and write scripted underneath
// (the test is linked with --wrap=read,--wrap=write): partial transfers,
// interrupted calls and failures, on a descriptor that only the script knows.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <deque>
#include <string>

#include "platform/platform.h"

// The linker's wrap option sends calls of read and write to the __wrap_ functions below and binds
// these names to the real ones, so other descriptors, such as the test's own output, still work.
extern "C" ssize_t __real_read(int descriptor, void* buffer, size_t count);
extern "C" ssize_t __real_write(int descriptor, const void* bytes, size_t count);

namespace {

constexpr int kScripted = 1000;

// One call's outcome: take (or deliver) up to `count` bytes, or fail with `error`.
struct Step {
  // Used by writes only; a read delivers as much as data holds. A nonzero error overrides both.
  std::size_t count = 0;
  int error = 0;
  std::string data;  // what a read delivers
};

// Shared by the tests, which fill in the steps, and the wrappers, which use up one step a call and
// record what happened. Interrupted and failed calls count in calls too.
struct Script {
  std::deque<Step> steps;
  std::size_t unlimited = 0;  // when the steps run out: the most a call takes, 0 for all
  std::string written;
  int calls = 0;
  std::size_t largestRequest = 0;
};

Script script;

}  // namespace

extern "C" ssize_t __wrap_read(int descriptor, void* buffer, size_t count) {
  if (descriptor != kScripted) return __real_read(descriptor, buffer, count);
  ++script.calls;
  if (script.steps.empty()) return 0;
  // Copied, because pop_front destroys the element that front refers to.
  const Step step = script.steps.front();
  script.steps.pop_front();
  if (step.error != 0) {
    errno = step.error;
    return -1;
  }
  // Data beyond the request would be lost, since its step is already gone.
  const std::size_t delivered = std::min(count, step.data.size());
  std::memcpy(buffer, step.data.data(), delivered);
  return static_cast<ssize_t>(delivered);
}

extern "C" ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
  if (descriptor != kScripted) return __real_write(descriptor, bytes, count);
  ++script.calls;
  script.largestRequest = std::max(script.largestRequest, count);
  std::size_t taken = count;
  if (!script.steps.empty()) {
    const Step step = script.steps.front();
    script.steps.pop_front();
    if (step.error != 0) {
      errno = step.error;
      return -1;
    }
    // A step with neither count nor error makes the call return 0, as a device that takes nothing.
    taken = std::min(count, step.count);
  } else if (script.unlimited != 0) {
    taken = std::min(count, script.unlimited);
  }
  script.written.append(static_cast<const char*>(bytes), taken);
  return static_cast<ssize_t>(taken);
}

namespace prosta::platform {
namespace {

class PosixIoScripted : public ::testing::Test {
 protected:
  // Tests that loop over cases also call this themselves, to start each case with a fresh script.
  void SetUp() override { script = Script{}; }
};

// 128 different bytes: the size of the console's buffer.
std::string Buffer() {
  std::string bytes(128, '\0');
  // 7 is odd, so no value repeats modulo 256 within the 128 bytes, and a lost, repeated or
  // misplaced piece shows up in the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 1);
  return bytes;
}

TEST_F(PosixIoScripted, PartialWritesOfEveryLengthDeliverTheWholeBufferInOrder) {
  const std::string bytes = Buffer();
  for (std::size_t chunk = 1; chunk <= bytes.size(); ++chunk) {
    SCOPED_TRACE(chunk);
    SetUp();
    script.unlimited = chunk;
    const IoResult result = WriteFile(kScripted, bytes.data(), bytes.size());
    EXPECT_EQ(result.count, bytes.size());
    EXPECT_EQ(result.errorCode, 0);
    EXPECT_EQ(script.written, bytes);
    // The division rounds up: chunks of 50 need (128 + 49) / 50 = 3 calls, taking 50, 50 and 28
    // bytes.
    EXPECT_EQ(static_cast<std::size_t>(script.calls), (bytes.size() + chunk - 1) / chunk);
  }
}

TEST_F(PosixIoScripted, InterruptedWritesAreRetried) {
  const std::string bytes = Buffer();
  // After these steps a fifth call takes the remaining 123 bytes, which must start at byte 5.
  script.steps = {Step{0, EINTR, {}}, Step{5, 0, {}}, Step{0, EINTR, {}}, Step{0, EINTR, {}}};
  const IoResult result = WriteFile(kScripted, bytes.data(), bytes.size());
  EXPECT_EQ(result.count, bytes.size());
  EXPECT_EQ(result.errorCode, 0);
  EXPECT_EQ(script.written, bytes);
}

TEST_F(PosixIoScripted, AWriteErrorAfterSomeBytesReportsItsCodeAndTheCount) {
  const std::string bytes = Buffer();
  for (const int code : {ENOSPC, EPIPE, EIO, EBADF}) {
    SCOPED_TRACE(code);
    SetUp();
    // 40 + 30 = 70 bytes arrive; the interruption adds none. Exactly four calls show that a real
    // error is not retried.
    script.steps = {Step{40, 0, {}}, Step{0, EINTR, {}}, Step{30, 0, {}}, Step{0, code, {}}};
    const IoResult result = WriteFile(kScripted, bytes.data(), bytes.size());
    EXPECT_EQ(result.count, 70U);
    EXPECT_EQ(result.errorCode, code);
    EXPECT_EQ(script.written, bytes.substr(0, 70));
    EXPECT_EQ(script.calls, 4);
  }
}

TEST_F(PosixIoScripted, ADeviceThatTakesNothingIsAnErrorNotALoop) {
  const std::string bytes = Buffer();
  // A further call would find no steps left and take everything, so the count of 10 proves that
  // writing stopped.
  script.steps = {Step{10, 0, {}}, Step{0, 0, {}}};
  const IoResult result = WriteFile(kScripted, bytes.data(), bytes.size());
  EXPECT_EQ(result.count, 10U);
  EXPECT_EQ(result.errorCode, EIO);
}

TEST_F(PosixIoScripted, AnEmptyWriteMakesNoCall) {
  const IoResult result = WriteFile(kScripted, "", 0);
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.errorCode, 0);
  EXPECT_EQ(script.calls, 0);
}

TEST_F(PosixIoScripted, ReadsRetryInterruptionsAndReportErrorsAndTheEnd) {
  char buffer[128];
  // The first ReadFile uses three steps and returns the short piece without waiting to fill the
  // buffer; the later two use one each.
  script.steps = {Step{0, EINTR, {}}, Step{0, EINTR, {}}, Step{0, 0, "12.5\n"}, Step{0, EIO, {}},
                  Step{0, 0, {}}};
  IoResult result = ReadFile(kScripted, buffer, sizeof buffer);
  EXPECT_EQ(result.errorCode, 0);
  // Fatal on a mismatch, because the next check reads five bytes of a buffer that is otherwise
  // uninitialised.
  ASSERT_EQ(result.count, 5U);
  EXPECT_EQ(std::string(buffer, 5), "12.5\n");
  EXPECT_EQ(script.calls, 3);

  result = ReadFile(kScripted, buffer, sizeof buffer);
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.errorCode, EIO);

  // Only the error code tells this result from the failure above, as both counts are 0.
  result = ReadFile(kScripted, buffer, sizeof buffer);  // a read of nothing: the end
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.errorCode, 0);
}

}  // namespace
}  // namespace prosta::platform
