// prosta-batch over a table of several hundred megabytes, made here and
// removed after: its peak memory is that of a small run, whatever the rows.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr long kMegabyte = 1024;  // ru_maxrss counts kilobytes

// A table of about `megabytes`, lines of 5 to 50 points, offsets on a third of the rows.
void WriteTable(const std::string& path, std::size_t megabytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string block = "nr;XA;YA;XB;YB;L;d;h\n";
  std::size_t written = 0;
  char row[160];
  for (unsigned i = 0; written < megabytes << 20U; ++i) {
    const unsigned line = i / 37;
    const bool first = i % 37 == 0;
    const int length =
        first ? std::snprintf(row, sizeof row, "%u;%u.%02u;%u.%03u;%u.%02u;%u.%03u;%u.%02u;%u.%02u;%s\n", i,
                              5500000 + line % 9000, line % 100, 7400000 + line % 7000, i % 1000,
                              5500100 + line % 9000, i % 100, 7400050 + line % 7000, line % 1000, 111,
                              i % 100, i % 150, i % 100, i % 3 == 0 ? "1.25" : "")
              : std::snprintf(row, sizeof row, "%u;;;;;;%u.%02u;%s\n", i, i % 150, i % 100,
                              i % 3 == 0 ? "-2.5" : "");
    block.append(row, static_cast<std::size_t>(length));
    if (block.size() > (1U << 20U)) {
      ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), file), block.size());
      written += block.size();
      block.clear();
    }
  }
  ASSERT_EQ(std::fwrite(block.data(), 1, block.size(), file), block.size());
  ASSERT_EQ(std::fclose(file), 0);
}

struct Peak {
  int status = -1;
  long kilobytes = 0;
};

// Runs the program on the table, its output and messages to /dev/null.
Peak RunOn(const std::string& table) {
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    execl(PROSTA_BATCH_PROGRAM, "prosta-batch", table.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Peak peak;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) peak.status = WEXITSTATUS(status);
  peak.kilobytes = usage.ru_maxrss;
  return peak;
}

TEST(BatchMemory, PeakMemoryDoesNotGrowWithTheRows) {
  const std::string small = "batch_memory_small.csv";
  const std::string large = "batch_memory_large.csv";
  WriteTable(small, 1);
  WriteTable(large, 256);
  const Peak smallPeak = RunOn(small);
  const Peak largePeak = RunOn(large);
  std::remove(small.c_str());
  std::remove(large.c_str());
  EXPECT_EQ(smallPeak.status, 0);
  EXPECT_EQ(largePeak.status, 0);
  RecordProperty("small_peak_kB", static_cast<int>(smallPeak.kilobytes));
  RecordProperty("large_peak_kB", static_cast<int>(largePeak.kilobytes));
  std::printf("peak memory: 1 MB table %ld kB, 256 MB table %ld kB\n", smallPeak.kilobytes,
              largePeak.kilobytes);
  // A few blocks of slack for the allocator; the rows themselves would need hundreds of megabytes.
  EXPECT_LT(largePeak.kilobytes - smallPeak.kilobytes, 2 * kMegabyte);
}

}  // namespace
