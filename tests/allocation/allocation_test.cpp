// A whole run of 255 points, from the first prompt to the frame's last send
// and check, allocates nothing; and the counting does see an allocation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "console/console.h"
#include "counting_allocator.h"
#include "dialogue/dialogue.h"
#include "failures/failures.h"

namespace prosta::testing {
namespace {

// Standard input and output of the process on two temporary files for the
// life of the object; the test's own output comes back afterwards.
class RedirectedStandardStreams {
 public:
  explicit RedirectedStandardStreams(const std::string& input)
      : input_(std::tmpfile()), output_(std::tmpfile()) {
    std::fputs(input.c_str(), input_);
    std::fflush(input_);
    std::rewind(input_);
    std::fflush(stdout);
    savedInput_ = dup(STDIN_FILENO);
    savedOutput_ = dup(STDOUT_FILENO);
    dup2(fileno(input_), STDIN_FILENO);
    dup2(fileno(output_), STDOUT_FILENO);
  }
  ~RedirectedStandardStreams() {
    Restore();
    std::fclose(input_);
    std::fclose(output_);
  }
  RedirectedStandardStreams(const RedirectedStandardStreams&) = delete;
  RedirectedStandardStreams& operator=(const RedirectedStandardStreams&) = delete;

  void Restore() {
    if (savedInput_ < 0) return;
    dup2(savedInput_, STDIN_FILENO);
    dup2(savedOutput_, STDOUT_FILENO);
    close(savedInput_);
    close(savedOutput_);
    savedInput_ = savedOutput_ = -1;
  }

  [[nodiscard]] std::string Output() const {
    std::string text;
    std::rewind(output_);
    for (int byte = std::fgetc(output_); byte != EOF; byte = std::fgetc(output_)) {
      text.push_back(static_cast<char>(byte));
    }
    return text;
  }

 private:
  std::FILE* input_;
  std::FILE* output_;
  int savedInput_ = -1;
  int savedOutput_ = -1;
};

// Two control points, the measured length, 255 points and the final Enter.
std::string Input255() {
  std::string input = "5612345.67\n7412345.12\n5613390.258\n7413712.44\n1706.71\n255\n";
  for (int point = 1; point <= 255; ++point) input += std::to_string(point * 6.5) + "\n";
  return input + "\n";
}

TEST(AllocationTest, WholeRunOf255PointsAllocatesNothing) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the allocator of this build cannot be watched";
  RedirectedStandardStreams streams(Input255());
  console::ResetConsole();

  StartCountingAllocations();
  dialogue::RunDialogue();
  console::DrainOutput();
  failures::IOCheck();
  const std::size_t allocations = StopCountingAllocations();

  streams.Restore();
  EXPECT_EQ(allocations, 0U);
  // The run went all the way: every point answered, and the last line out.
  const std::string output = streams.Output();
  EXPECT_NE(output.find("Wspolrzedne punktu posilkowego 255 na prostej: \r\n"), std::string::npos);
  EXPECT_TRUE(output.ends_with("*Nacisnij Enter, aby wyjsc z programu*"))
      << output.substr(output.size() - 80);
}

// Allocations of every road the program could take to the heap: malloc
// directly, operator new, a member of the shared C++ run-time, and the
// exception object of a failure.
TEST(AllocationTest, CountingSeesEveryKindOfAllocation) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the allocator of this build cannot be watched";

  StartCountingAllocations();
  void* volatile block = std::malloc(24);
  std::free(block);
  EXPECT_EQ(StopCountingAllocations(), 1U);

  StartCountingAllocations();
  int* volatile object = new int(7);
  delete object;
  EXPECT_EQ(StopCountingAllocations(), 1U);

  std::string text;
  StartCountingAllocations();
  text.reserve(1000);
  EXPECT_EQ(StopCountingAllocations(), 1U);

  StartCountingAllocations();
  try {
    throw std::bad_alloc();
  } catch (const std::bad_alloc&) {
  }
  EXPECT_GE(StopCountingAllocations(), 1U);
}

}  // namespace
}  // namespace prosta::testing
