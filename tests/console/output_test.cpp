// The output stream against the in-memory platform: when it opens, what each
// send carries, and which code a fault leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "fake_platform.h"
#include "numeric/extended.h"
#include "platform/platform.h"

namespace prosta::console {
namespace {

using platform::FileType;
using testing::Fake;

// Distinct bytes, so that a misplaced buffer boundary shows.
std::string Bytes(std::size_t count, char first = 'a') {
  // The letters repeat every 26 bytes and 128 is no multiple of 26, so two buffers in a row start
  // with different letters. Another first letter keeps two texts in one test apart.
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text.push_back(static_cast<char>(first + static_cast<char>(i % 26)));
  return text;
}

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::FreshProcess(); }
  static testing::FakeSystem& fake() { return Fake(); }
  // One entry for each send, failed ones included; Fake().delivered holds just the bytes of the
  // sends that succeeded.
  static const std::vector<std::string>& sends() { return Fake().sends; }
};

// A put by name, so that one test can run the same check over the different kinds.
struct PutOperation {
  const char* name;
  std::function<void()> run;
};

const std::vector<PutOperation>& PutOperations() {
  static const std::vector<PutOperation> operations = {
      {"WriteText", [] { WriteText("abc"); }},
      {"empty WriteText", [] { WriteText(""); }},
      {"WriteInteger", [] { WriteInteger(12); }},
      {"WriteChar", [] { WriteChar('m'); }},
      {"WriteFixed", [] { WriteFixed(numeric::kDefaultNaN, 5, 2); }},
      {"EndLine", [] { EndLine(); }},
  };
  return operations;
}

// Two causes, a missing handle and an unknown device kind, each against the listed puts. The
// failed put leaves 105 and no bytes behind, and once the cause is gone the next put opens the
// stream.
TEST_F(OutputTest, EveryPutFailsWith105WhenOpeningFailsAndTheNextOneRetries) {
  struct Cause {
    const char* name;
    bool handle;
    FileType type;
  };
  for (const Cause cause :
       {Cause{"no handle", false, FileType::Character}, Cause{"kind unknown", true, FileType::Unknown}}) {
    for (const auto& operation : PutOperations()) {
      SCOPED_TRACE(std::string(cause.name) + ", " + operation.name);
      SetUp();
      fake().outputAvailable = cause.handle;
      fake().outputType = cause.type;
      operation.run();
      EXPECT_EQ(PeekIOError(), kOutputNotOpen);
      // A drain would send whatever the failed put had left in the buffer; nothing comes.
      DrainOutput();
      EXPECT_TRUE(sends().empty());

      (void)TakeIOError();
      fake().outputAvailable = true;
      fake().outputType = FileType::Other;
      WriteText("ok");
      DrainOutput();
      EXPECT_EQ(PeekIOError(), 0);
      EXPECT_EQ(fake().delivered, "ok");
    }
  }
}

TEST_F(OutputTest, AnEmptyTextOpensTheStream) {
  WriteText("");
  // Open now, so a handle lost afterwards no longer matters.
  fake().outputAvailable = false;
  WriteText("x");
  DrainOutput();
  EXPECT_EQ(PeekIOError(), 0);
  EXPECT_EQ(sends(), std::vector<std::string>{"x"});
}

TEST_F(OutputTest, FlushAndDrainNeitherOpenNorLeaveACode) {
  FlushOutput();
  DrainOutput();
  EXPECT_EQ(PeekIOError(), 0);
  // Still not open: this put has to open, and opening fails now.
  fake().outputAvailable = false;
  WriteText("x");
  EXPECT_EQ(PeekIOError(), kOutputNotOpen);
  EXPECT_TRUE(sends().empty());
}

TEST_F(OutputTest, OnACharacterDeviceEveryLineAndFlushReachTheDevice) {
  fake().outputType = FileType::Character;
  WriteText("Punkt ");
  WriteInteger(3);
  // Even on a character device the two puts wait in the buffer; the line end then sends them as
  // one piece.
  EXPECT_TRUE(sends().empty());
  EndLine();
  WriteText("Nacisnij Enter");
  FlushOutput();
  EXPECT_EQ(sends(), (std::vector<std::string>{"Punkt 3\r\n", "Nacisnij Enter"}));
  FlushOutput();  // an empty buffer sends nothing
  EXPECT_EQ(sends().size(), 2U);
}

TEST_F(OutputTest, OnOtherDevicesOnlyFullBuffersAndDrainSend) {
  fake().outputType = FileType::Other;
  WriteText("X=");
  EndLine();
  // Neither the line end nor the flush sends on this kind of device; the four bytes wait for the
  // drain.
  FlushOutput();
  EXPECT_TRUE(sends().empty());
  DrainOutput();
  EXPECT_EQ(sends(), std::vector<std::string>{"X=\r\n"});
}

TEST_F(OutputTest, TheDeviceKindIsLearntOnce) {
  fake().outputType = FileType::Character;
  WriteText("");
  // Changed after the stream has opened. The line end below still sends at once, so the kind
  // learnt at opening is the one in force.
  fake().outputType = FileType::Other;
  WriteText("a");
  EndLine();
  EXPECT_EQ(sends(), std::vector<std::string>{"a\r\n"});
}

TEST_F(OutputTest, ATextFillingTheRoomLeftSendsAtOnce) {
  WriteText(Bytes(100));
  // 100 + 28 = 128, exactly the size of the buffer: WriteText sends as soon as it is full instead
  // of waiting for the next byte.
  WriteText(Bytes(28, 'A'));
  ASSERT_EQ(sends().size(), 1U);
  EXPECT_EQ(sends()[0], Bytes(100) + Bytes(28, 'A'));
  DrainOutput();  // nothing left behind
  EXPECT_EQ(sends().size(), 1U);
}

TEST_F(OutputTest, ALongTextSendsEachBufferItFillsAndKeepsTheRest) {
  // 300 = 128 + 128 + 44: two sends at once, and the last 44 bytes stay for the drain.
  const std::string text = Bytes(300);
  WriteText(text);
  EXPECT_EQ(sends(), (std::vector<std::string>{text.substr(0, 128), text.substr(128, 128)}));
  DrainOutput();
  ASSERT_EQ(sends().size(), 3U);
  EXPECT_EQ(sends()[2], text.substr(256));
}

TEST_F(OutputTest, WriteCharMayLeaveTheBufferFullAndTheNextWriteSendsItFirst) {
  struct Next {
    const char* name;
    std::function<void()> run;
    // What the second write must have left in the buffer, alone, after the full one was sent.
    std::string left;
  };
  const std::vector<Next> nexts = {
      {"WriteChar", [] { WriteChar('m'); }, "m"},
      {"WriteText", [] { WriteText("ab"); }, "ab"},
      {"WriteInteger", [] { WriteInteger(-7); }, "-7"},
      {"EndLine", [] { EndLine(); }, "\r\n"},
  };
  for (const auto& next : nexts) {
    SCOPED_TRACE(next.name);
    SetUp();
    WriteText(Bytes(127));
    // Byte 128 fills the buffer. Unlike WriteText, WriteChar does not send then, so the next write
    // has to make room before it puts anything.
    WriteChar('#');
    EXPECT_TRUE(sends().empty());
    next.run();
    // One send so far: the full buffer went out and the new bytes are still waiting.
    ASSERT_EQ(sends().size(), 1U);
    EXPECT_EQ(sends()[0], Bytes(127) + "#");
    DrainOutput();
    ASSERT_EQ(sends().size(), 2U);
    EXPECT_EQ(sends()[1], next.left);
  }
}

TEST_F(OutputTest, ALineEndWhoseCarriageReturnFillsTheBufferIsSplit) {
  for (const FileType type : {FileType::Character, FileType::Other}) {
    SCOPED_TRACE(type == FileType::Character ? "character device" : "other device");
    SetUp();
    fake().outputType = type;
    // One byte of room is left: the CR takes it, the full buffer is sent, and the LF starts the
    // next one. The split is the same for both device kinds.
    WriteText(Bytes(127));
    EndLine();
    DrainOutput();
    EXPECT_EQ(sends(), (std::vector<std::string>{Bytes(127) + "\r", "\n"}));
  }
}

TEST_F(OutputTest, AFailedSendLosesItsBufferAndStopsTheWrite) {
  // Keyed by the number of the send, from 0. This is the first of the two parts of 200 bytes, 128
  // + 72.
  fake().writeFailures[0] = 28;
  WriteText(Bytes(200));
  EXPECT_EQ(PeekIOError(), 28);
  ASSERT_EQ(sends().size(), 1U);
  EXPECT_EQ(sends()[0], Bytes(128));
  // The 72 bytes after the failed send were never put, and the buffer starts empty.
  WriteText("ok");
  DrainOutput();
  EXPECT_EQ(sends().back(), "ok");
  // The lost 128 bytes are not sent a second time.
  EXPECT_EQ(fake().delivered, "ok");
}

TEST_F(OutputTest, WriteCharWhoseSendFailsDropsItsByte) {
  WriteText(Bytes(127));
  WriteChar('#');
  // The buffer is full with 128 bytes, so the next WriteChar must send first. That send fails, the
  // buffer is emptied, and the "m" is not put into it.
  fake().writeFailures[0] = 5;
  WriteChar('m');
  EXPECT_EQ(PeekIOError(), 5);
  DrainOutput();
  // The drain adds no send, which shows that the "m" was dropped and not kept.
  EXPECT_EQ(sends().size(), 1U);
  EXPECT_EQ(fake().delivered, "");
}

TEST_F(OutputTest, AFailedFlushOrDrainLeavesTheCodeAndAnEmptyBuffer) {
  for (const bool drain : {false, true}) {
    SCOPED_TRACE(drain ? "DrainOutput" : "FlushOutput");
    SetUp();
    // A character device, because on the other kind FlushOutput would send nothing and so could
    // not fail.
    fake().outputType = FileType::Character;
    fake().writeFailures[0] = 32;
    WriteText("abc");
    drain ? DrainOutput() : FlushOutput();
    EXPECT_EQ(PeekIOError(), 32);
    // A second drain has nothing to send: the "abc" left the buffer although its send failed.
    DrainOutput();
    EXPECT_EQ(sends(), std::vector<std::string>{"abc"});
  }
}

TEST_F(OutputTest, ALineEndWhoseCarriageReturnSendFailsLosesTheLineFeed) {
  fake().outputType = FileType::Character;
  fake().writeFailures[0] = 32;
  WriteText(Bytes(127));
  EndLine();
  EXPECT_EQ(PeekIOError(), 32);
  // The push that follows found an empty buffer.
  EXPECT_EQ(sends(), std::vector<std::string>{Bytes(127) + "\r"});
  WriteText("z");
  EndLine();
  // No lone LF stands in front of the "z": the line feed was not kept for later.
  EXPECT_EQ(fake().delivered, "z\r\n");
}

TEST_F(OutputTest, OperationsNeitherReadNorClearAnEarlierCodeAndTheLastFaultWins) {
  fake().outputType = FileType::Character;
  fake().writeFailures[0] = 7;
  WriteText("lost");
  EndLine();
  WriteText("a");
  EndLine();
  EXPECT_EQ(fake().delivered, "a\r\n");
  // Send 1 went well, and still the 7 of send 0 is there; success clears nothing.
  EXPECT_EQ(PeekIOError(), 7);
  // Sends 0 and 1 are done, so the line with "b" is send 2. Its 9 replaces the 7.
  fake().writeFailures[2] = 9;
  WriteText("b");
  EndLine();
  EXPECT_EQ(PeekIOError(), 9);
}

TEST_F(OutputTest, WriteIntegerWritesTheShortestDecimalText) {
  struct Row {
    std::int32_t value;
    const char* text;
  };
  // The smallest value has no positive counterpart in 32 bits, so an implementation that just
  // turns the sign round would overflow on it.
  for (const Row row : {Row{0, "0"}, Row{255, "255"}, Row{-7, "-7"}, Row{-2147483648, "-2147483648"},
                        Row{2147483647, "2147483647"}, Row{10, "10"}}) {
    SCOPED_TRACE(row.text);
    SetUp();
    WriteInteger(row.value);
    DrainOutput();
    EXPECT_EQ(fake().delivered, row.text);
  }
}

TEST_F(OutputTest, TextsAreWrittenByteForByte) {
  // The length is given because of the NUL in the middle; without it the text would end after "c".
  // CR, LF and the blanks at the end must come through unchanged, with no CR added before the LF.
  const std::string text("a\rb\nc\0d  ", 9);
  WriteText(text);
  WriteChar('\n');
  DrainOutput();
  EXPECT_EQ(fake().delivered, text + "\n");
}

// A NaN is written as "Nan" filled to the width, which keeps these tests apart
// from the arithmetic.
std::string NanText(std::size_t width) {
  // Needs a width of at least 3: the subtraction is unsigned and would wrap below that. A width of
  // 5 gives two blanks and "Nan".
  return std::string(width - 3, ' ') + "Nan";
}

TEST_F(OutputTest, WriteFixedWritesBlanksBeyond255CharactersBeforeTheText) {
  // At most 255 characters are made as one text and the rest goes out before it as blanks in runs
  // of up to 64. 319 = 255 + 64 is one full run, 320 needs one blank more, and 1000 = 255 + 11 ×
  // 64 + 41.
  for (const std::int32_t width : {255, 256, 300, 319, 320, 400, 1000}) {
    SCOPED_TRACE(width);
    SetUp();
    WriteFixed(numeric::kDefaultNaN, width, 2);
    DrainOutput();
    EXPECT_EQ(fake().delivered, NanText(static_cast<std::size_t>(width)));
    EXPECT_EQ(PeekIOError(), 0);
  }
}

TEST_F(OutputTest, WriteFixedSkipsFurtherBlanksWhenACodeIsPendingAfterARunOf64) {
  // 400 = 255 + 64 + 64 + 17: the second run fills the buffer, its send fails,
  // the last 17 blanks are skipped and the 255 characters still go out.
  fake().writeFailures[0] = 28;
  WriteFixed(numeric::kDefaultNaN, 400, 2);
  EXPECT_EQ(PeekIOError(), 28);
  DrainOutput();
  // The first entry is the failed send of 128 blanks. The 255 characters then start in an empty
  // buffer and go out as 128 + 127.
  EXPECT_EQ(sends(), (std::vector<std::string>{std::string(128, ' '), NanText(255).substr(0, 128),
                                               NanText(255).substr(128)}));
}

TEST_F(OutputTest, WriteFixedSkipsFurtherBlanksForACodeLeftByAnEarlierOperation) {
  // The code comes from the input, and WriteFixed cannot tell whose it is: any pending code stops
  // the blanks.
  fake().inputAvailable = false;
  (void)ReadInteger();  // leaves code 104
  WriteFixed(numeric::kDefaultNaN, 400, 2);
  DrainOutput();
  // Of the 145 blanks one run of 64 goes out before the code is looked at, and the other 81 are
  // skipped: 319 characters instead of 400.
  EXPECT_EQ(fake().delivered, std::string(64, ' ') + NanText(255));
  EXPECT_EQ(PeekIOError(), kInputNotOpen);
}

TEST_F(OutputTest, WriteFixedWritesItsTextAfterAFailureInTheLastBlanks) {
  // 300 = 255 + 45: the 45 blanks fill the buffer after 100 bytes and fail.
  WriteText(Bytes(100));
  fake().writeFailures[0] = 28;
  WriteFixed(numeric::kDefaultNaN, 300, 2);
  EXPECT_EQ(PeekIOError(), 28);
  DrainOutput();
  EXPECT_EQ(fake().delivered, NanText(255));
}

TEST_F(OutputTest, WriteFixedUpTo255CharactersStopsAtAFailedSend) {
  WriteText(Bytes(100));
  fake().writeFailures[0] = 28;
  // At this width blanks and "Nan" are a single text. Its first 28 bytes fill the buffer, the send
  // fails, and the other 172 are not put, so nothing is delivered, unlike with the wider fields
  // above.
  WriteFixed(numeric::kDefaultNaN, 200, 2);
  EXPECT_EQ(PeekIOError(), 28);
  DrainOutput();
  EXPECT_EQ(sends().size(), 1U);
  EXPECT_EQ(fake().delivered, "");
}

}  // namespace
}  // namespace prosta::console
