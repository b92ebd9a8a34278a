/*
 * Checks how LineReader cuts the bytes of a source into numbered lines, and how LineWriter gathers
 * rows in a buffer before they reach a sink. Most reader tests go through ReadAll, which turns
 * repeated calls of Next into a list that is compared whole. The same input is often read in
 * pieces of several sizes, since the lines must not depend on where one read stops. The writer
 * tests use buffers of a few bytes, so that a flush or a failing write comes after a few rows.
 */
#include "batch/streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// One result of Next. The text stays empty for any status but Line, so a skipped line shows only
// by its status and number.
struct ReadLine {
  LineStatus status;
  std::string text;
  std::uint64_t number;
  bool operator==(const ReadLine&) const = default;
};

// Calls Next until End, which adds no entry, or until ReadError, which is kept as the last entry
// so that a test can see it.
std::vector<ReadLine> ReadAll(ByteSource& source) {
  LineReader reader(source);
  std::vector<ReadLine> lines;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    if (status == LineStatus::End) return lines;
    // The text is copied by its length and not up to a NUL, because a line may hold one.
    lines.push_back(
        ReadLine{status, status == LineStatus::Line ? std::string(text, length) : "", reader.LineNumber()});
    if (status == LineStatus::ReadError) return lines;
  }
}

TEST(LineReader, LineEnds) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  // The first line end decides for the whole file: after an LF or CR LF a lone CR is text, while
  // after a lone CR all three forms end lines. In the mixed CR file, the CR LF after b is a single
  // end, so no empty line comes between b and c.
  const std::vector<Case> cases = {
      {"LF", "a\nbb\n", {"a", "bb"}},
      {"CR LF", "a\r\nbb\r\n", {"a", "bb"}},
      {"no end on the last line", "a\nbb", {"a", "bb"}},
      {"empty lines", "\n\na\n", {"", "", "a"}},
      {"a lone CR after a first LF stays", "x\na\rb\n", {"x", "a\rb"}},
      {"a first CR LF decides for LF", "a\r\nb\rc\n", {"a", "b\rc"}},
      {"lone CR ends lines (old Mac files)", "a\rbb\r", {"a", "bb"}},
      {"CR file with a CR LF and an LF too", "a\rb\r\nc\nd", {"a", "b", "c", "d"}},
      {"empty lines in a CR file", "\r\ra\r", {"", "", "a"}},
      {"a CR at the very end", "a\r", {"a"}},
      {"NUL is a byte like any other", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pieces of one byte part every CR from its LF, so the reader meets the CR before it can know
    // whether an LF follows.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, kBlockSize}) {
      MemorySource source(c.input, piece);
      std::vector<ReadLine> expected;
      std::uint64_t number = 0;
      for (const std::string& line : c.lines) expected.push_back(ReadLine{LineStatus::Line, line, ++number});
      EXPECT_EQ(ReadAll(source), expected);
    }
  }
}

// Whether the last line had its end: a file cut short has none there.
TEST(LineReader, TheLastLineWithoutItsEnd) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<bool> ended;
  };
  // In the fourth case the closing CR counts as an end although the first line ended in LF; in the
  // middle of such a file it would be text.
  const std::vector<Case> cases = {
      {"LF", "a\nb\n", {true, true}},
      {"no end on the last line", "a\nbb", {true, false}},
      {"CR LF, and the last without", "a\r\nb", {true, false}},
      {"a CR at the very end is an end", "a\nb\r", {true, true}},
      {"CR ends", "a\rb", {true, false}},
      {"one line, no end", "abc", {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, kBlockSize}) {
      MemorySource source(c.input, piece);
      LineReader reader(source);
      // Ended speaks of the line Next returned last, so it is asked before Next is called again.
      std::vector<bool> ended;
      char* text = nullptr;
      std::size_t length = 0;
      while (reader.Next(text, length) == LineStatus::Line) ended.push_back(reader.Ended());
      EXPECT_EQ(ended, c.ended);
    }
  }
}

TEST(LineReader, ALineBeyondTheLimitIsSkippedWholeAndCounted) {
  const std::string longLine(kMaxLineLength + 10, 'x');
  for (const std::string& ending : {std::string("\n"), std::string()}) {
    MemorySource source("a\n" + longLine + ending + (ending.empty() ? "" : "b\n"), kBlockSize);
    std::vector<ReadLine> expected = {{LineStatus::Line, "a", 1}, {LineStatus::TooLong, "", 2}};
    if (!ending.empty()) expected.push_back({LineStatus::Line, "b", 3});
    EXPECT_EQ(ReadAll(source), expected);
  }
  // The longest line kept is kept whole, whatever its end: the end is no part of it.
  const std::string longest(kMaxLineLength, 'y');
  for (const char* end : {"\n", "\r\n", "\r"}) {
    // The second piece size makes a read end between the CR and the LF:
    // a first block, then the rest of the line and its CR.
    for (const std::size_t piece : {kBlockSize, kMaxLineLength + 1 - kBlockSize}) {
      // For the ends of one character, end[1] is the closing NUL, so only CR LF matches here.
      SCOPED_TRACE(::testing::Message() << (end[1] == '\n' ? "CR LF" : end) << ", pieces of " << piece);
      MemorySource source(longest + end + "z", piece);
      EXPECT_EQ(ReadAll(source),
                (std::vector<ReadLine>{{LineStatus::Line, longest, 1}, {LineStatus::Line, "z", 2}}));
    }
  }
  // One byte more is too long, with any end.
  for (const char* end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(end[1] == '\n' ? "CR LF" : end);
    MemorySource source(longest + "y" + end + "z", kBlockSize);
    EXPECT_EQ(ReadAll(source),
              (std::vector<ReadLine>{{LineStatus::TooLong, "", 1}, {LineStatus::Line, "z", 2}}));
  }
}

// The line of a byte taken from the source but not yet handed out.
TEST(LineReader, LineAtCountsTheEndsNotYetHandedOut) {
  for (const std::string_view ends :
       {std::string_view("\n"), std::string_view("\r\n"), std::string_view("\r")}) {
    SCOPED_TRACE(ends.size());
    const std::string text = "a" + std::string(ends) + "bb" + std::string(ends) + "ccc" + std::string(ends);
    MemorySource source(text, kBlockSize);
    LineReader reader(source);
    char* line = nullptr;
    std::size_t length = 0;
    ASSERT_EQ(reader.Next(line, length), LineStatus::Line);
    // Offsets count from 0 at the start of the source. With CR LF, second is 1 + 2 = 3, the first
    // b, and third is 3 + 2 + 2 = 7, the first c.
    const std::size_t second = 1 + ends.size();
    const std::size_t third = second + 2 + ends.size();
    EXPECT_EQ(reader.LineAt(second), 2U);
    EXPECT_EQ(reader.LineAt(second + 1), 2U);
    EXPECT_EQ(reader.LineAt(third), 3U);
    EXPECT_EQ(reader.LineAt(third + 2), 3U);
  }
}

// The buffer starts at a block and grows when a line does not fit: lines
// around that size, after a short line that shifts them, read whole.
TEST(LineReader, LinesAroundABlockReadWhole) {
  for (const std::size_t size :
       {kBlockSize - 2, kBlockSize - 1, kBlockSize, kBlockSize + 1, 3 * kBlockSize}) {
    for (const std::size_t piece : {std::size_t{7}, kBlockSize - 1, kBlockSize, kMaxLineLength}) {
      SCOPED_TRACE(::testing::Message() << size << " bytes, read " << piece << " at a time");
      const std::string first(size, 'p');
      const std::string second(size, 'q');
      // The 3 bytes of the ab line push even the shortest size, kBlockSize - 2, to end at
      // kBlockSize + 1, past the first block.
      MemorySource source("ab\n" + first + "\r\n" + second + "\n" + first, piece);
      EXPECT_EQ(ReadAll(source), (std::vector<ReadLine>{{LineStatus::Line, "ab", 1},
                                                        {LineStatus::Line, first, 2},
                                                        {LineStatus::Line, second, 3},
                                                        {LineStatus::Line, first, 4}}));
    }
  }
}

TEST(LineReader, AReadErrorEndsTheLines) {
  // The first 4 bytes hold a and b with their ends, so the failure must come as the third entry,
  // after both lines.
  MemorySource source("a\nb\nc\n", 2, 4);
  const std::vector<ReadLine> lines = ReadAll(source);
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[2].status, LineStatus::ReadError);
}

TEST(LineWriter, OnlyWholeRowsGoOutBeforeAFailure) {
  std::string written;
  MemorySink sink(written, 25);
  // A row takes 5 bytes, so three fill 15 of the buffer's 16 and fit the sink's 25; three more
  // would need 30.
  LineWriter writer(sink, 16);
  int rows = 0;
  for (; rows < 20; ++rows) {
    writer.Put("row");
    writer.Put(static_cast<char>('a' + rows));
    if (!writer.EndLine()) break;
  }
  EXPECT_FALSE(writer.Flush());
  EXPECT_TRUE(writer.Failed());
  EXPECT_EQ(writer.ErrorCode(), testing::kDiskFullCode);
  // Every row handed out before the failing write is whole.
  EXPECT_EQ(written.substr(0, 15), "rowa\nrowb\nrowc\n");
  // The loop must have stopped because EndLine returned false, not because the rows ran out.
  EXPECT_LT(rows, 20);
}

TEST(LineWriter, ARowLongerThanTheBufferGoesOutInParts) {
  std::string written;
  MemorySink sink(written);
  // The 6 bytes of the first row fit the buffer and the 30 of the second cannot, yet the order
  // must hold.
  LineWriter writer(sink, 8);
  writer.Put("short");
  writer.EndLine();
  writer.Put(std::string(30, 'x'));
  writer.EndLine();
  EXPECT_TRUE(writer.Flush());
  EXPECT_EQ(written, "short\n" + std::string(30, 'x') + "\n");
}

}  // namespace
}  // namespace prosta::batch
