/*
 * Reads numbers and lines through the console's input over a fake platform, which holds the typed
 * bytes, limits what one read delivers and fails chosen reads. A test fills in the fake, calls
 * ReadReal, ReadInteger or SkipLine, and then looks at the value, the pending I/O code and how far
 * the fake was read. A number leaves the rest of its line in the stream until SkipLine throws it
 * away. The stream and the pending code outlive a call, so loops start each round with SetUp, and
 * a code stays until TakeIOError removes it.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "fake_platform.h"
#include "numeric/extended.h"
#include "text/number_text.h"

namespace prosta::console {
namespace {

using numeric::Extended;
using testing::Fake;

// Two different codes, so that a test can tell which failed read left its code.
constexpr std::int32_t kReadFault = 5;
constexpr std::int32_t kOtherReadFault = 11;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::FreshProcess(); }

  // Puts bytes behind standard input. block is the most one read of the fake delivers; its default
  // is far above what the console asks for. The read position is left alone, so a second input in
  // one test needs SetUp first.
  static void Type(const std::string& bytes, std::size_t block = 1U << 20) {
    Fake().input = bytes;
    Fake().readBlock = block;
  }
};

Extended Whole(std::int64_t value) {
  return numeric::FromInteger(value);
}

// The value read, checked to come without the overflow failure.
Extended Real() {
  // Checks the flag here, so that comparing the value alone is enough in the tests.
  const RealAnswer answer = ReadReal();
  EXPECT_FALSE(answer.overflow);
  return answer.value;
}

TEST_F(InputTest, ReadsTheSameAnswersWhateverTheReadsDeliver) {
  // Six lines with five numbers: the empty third line is skipped as blanks before -300. The sixth
  // value expected below is the zero of a read past the end.
  const std::string script = "12.5\r\n  7 m\r\n\r\n\t-300\n.25 and more\r\n1e5";
  for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1} << 20}) {
    SCOPED_TRACE("block of " + std::to_string(block));
    // A fresh stream for each block size; the one before has met the end of its input and would
    // read nothing more.
    SetUp();
    Type(script, block);
    for (const Extended expected :
         {text::ConvertRealText("12.5").value, Whole(7), Whole(-300), text::ConvertRealText(".25").value,
          Whole(100000), numeric::kPositiveZero}) {
      EXPECT_EQ(Real(), expected);
      SkipLine();
    }
    EXPECT_EQ(PeekIOError(), 0);
  }
}

TEST_F(InputTest, ReadsBlocksOfAtMost128Bytes) {
  // The fake would deliver all 300 bytes at once, so the limit of 128 seen here is the console's
  // own.
  Type(std::string(299, ' ') + "5");
  EXPECT_EQ(ReadInteger(), 5);
  // 128 + 128 + 44 bytes, then the read that finds the end after the 5.
  EXPECT_EQ(Fake().readCalls, 4);
  EXPECT_EQ(Fake().inputPosition, 300U);
}

TEST_F(InputTest, NeverReadsAgainAfterAReadOfNoBytes) {
  Type("1\n");
  EXPECT_EQ(ReadInteger(), 1);
  SkipLine();
  EXPECT_EQ(ReadInteger(), 0);
  const int reads = Fake().readCalls;
  Fake().input = "2\n";  // bytes that turn up later are never read
  // Back to the start, so the fake would deliver the "2" if it were asked; the unchanged count of
  // reads shows that it is not.
  Fake().inputPosition = 0;
  EXPECT_EQ(ReadInteger(), 0);
  SkipLine();
  EXPECT_EQ(Real(), numeric::kPositiveZero);
  EXPECT_EQ(Fake().readCalls, reads);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, EndOfInputBeforeANumberReadsZeroWithoutACode) {
  Type("  \r\n\t\n");
  const Extended value = Real();
  EXPECT_EQ(value, numeric::kPositiveZero);
  // Looked at separately, so that a negative zero would be noticed.
  EXPECT_FALSE(value.SignBit());
  EXPECT_EQ(ReadInteger(), 0);
  SkipLine();
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, LastLineWithoutLineEndStillReads) {
  Type("3.5");
  EXPECT_EQ(Real(), text::ConvertRealText("3.5").value);
  SkipLine();
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, ByteOfEndOfInputStopsEverythingAfterIt) {
  // The text is split because a hex escape takes every hex digit after it: "\x1a34" in one piece
  // would not be byte 26 followed by "34". One byte per read lets the position at the end show
  // exactly which bytes were taken: "1", "2" and the 26.
  Type(
      "12\x1a"
      "34\n56\n",
      1);
  EXPECT_EQ(ReadInteger(), 12);
  SkipLine();
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(Real(), numeric::kPositiveZero);
  SkipLine();
  EXPECT_EQ(PeekIOError(), 0);
  EXPECT_EQ(Fake().inputPosition, 3U) << "bytes after the 26 are never read";
}

TEST_F(InputTest, ByteOfEndOfInputAloneOnALine) {
  // The 26 stands at the start of a line, and neither SkipLine nor a further read gets past it to
  // the 8.
  Type("7\r\n\x1a\r\n8\r\n");
  EXPECT_EQ(ReadInteger(), 7);
  SkipLine();
  EXPECT_EQ(ReadInteger(), 0);
  SkipLine();
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, MissingStandardInputLeaves104AndTheNextTakeTriesAgain) {
  struct Operation {
    const char* name;
    void (*run)();
  };
  const Operation operations[] = {
      {"ReadReal", [] { EXPECT_EQ(Real(), numeric::kPositiveZero); }},
      {"ReadInteger", [] { EXPECT_EQ(ReadInteger(), 0); }},
      {"SkipLine", [] { SkipLine(); }},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    SetUp();
    Type("42\n");
    Fake().inputAvailable = false;
    operation.run();
    EXPECT_EQ(PeekIOError(), kInputNotOpen);
    // Without a handle no read is tried at all.
    EXPECT_EQ(Fake().readCalls, 0);

    (void)TakeIOError();
    // Unlike a read of no bytes, a missing handle does not end the input for good: once it is
    // there, the next take opens the stream and finds the 42 whole.
    Fake().inputAvailable = true;
    EXPECT_EQ(ReadInteger(), 42);
    EXPECT_EQ(PeekIOError(), 0);
  }
}

TEST_F(InputTest, FailedReadLeavesTheSystemCodeAndTheNextTakeReadsAgain) {
  Type("42\n");
  // Keyed by the number of the read, from 0: the first read fails and the second delivers.
  Fake().readFailures[0] = kReadFault;
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), kReadFault);

  (void)TakeIOError();
  // The failed read took no bytes, so the number is still complete.
  EXPECT_EQ(ReadInteger(), 42);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, FailedReadInsideANumberEndsItsText) {
  Type("12345\n", 1);
  // With one byte per read, reads 0 and 1 give "1" and "2", and read 2 fails in the middle of the
  // number. The bytes behind it are read later as a number of their own, 345.
  Fake().readFailures[2] = kReadFault;
  // The text "12" ends at the failure and still converts.
  EXPECT_EQ(ReadInteger(), 12);
  EXPECT_EQ(PeekIOError(), kReadFault);
  EXPECT_EQ(ReadInteger(), 345);
}

TEST_F(InputTest, FailedReadEndsSkipLine) {
  Type("1 rest\n2", 2);
  // Reads of two bytes: "1 ", then "re", then the failure, which comes while SkipLine is looking
  // for the line end.
  Fake().readFailures[2] = kReadFault;
  EXPECT_EQ(ReadInteger(), 1);
  SkipLine();
  EXPECT_EQ(PeekIOError(), kReadFault);
  // The next take reads again and goes on with the rest of the line.
  SkipLine();
  EXPECT_EQ(ReadInteger(), 2);
}

TEST_F(InputTest, LastFaultOfAStatementWins) {
  // A failed read, then a text that does not match: 106.
  Type("x1\n", 1);
  // Read 0 gives "x" and read 1 fails and leaves its code. The text ends there, does not convert,
  // and 106 replaces the code of the read.
  Fake().readFailures[1] = kReadFault;
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), kInvalidNumber);

  // A text that does not match, then a failed read in SkipLine: the read's code.
  SetUp();
  Type("x y\n", 1);
  // Here the order is turned round: the blank from read 1 ends the text "x", which leaves 106, and
  // read 2 fails in SkipLine afterwards.
  Fake().readFailures[2] = kReadFault;
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), kInvalidNumber);
  SkipLine();
  EXPECT_EQ(PeekIOError(), kReadFault);

  // Takes that succeed, and a read of no bytes, never clear a code.
  SkipLine();
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), kReadFault);

  // Two failed reads: the later code.
  SetUp();
  Type("7\n");
  Fake().readFailures[0] = kReadFault;
  // Read 0 fails in ReadInteger and read 1 in SkipLine, each with a code of its own.
  Fake().readFailures[1] = kOtherReadFault;
  EXPECT_EQ(ReadInteger(), 0);
  SkipLine();
  EXPECT_EQ(PeekIOError(), kOtherReadFault);
}

TEST_F(InputTest, TextThatDoesNotMatchLeaves106AndSkipLineDiscardsTheRest) {
  // A comma is no part of a number here, so "12,5" as a whole does not match.
  Type("12,5 m\r\n7\r\n");
  const RealAnswer answer = ReadReal();
  EXPECT_EQ(PeekIOError(), kInvalidNumber);
  EXPECT_FALSE(answer.overflow);
  // The value after a mismatch is not pinned down, but it must be one that converts to a double
  // without a fault.
  EXPECT_EQ(numeric::ToDouble(answer.value).fault, numeric::Fault::None);
  SkipLine();
  (void)TakeIOError();
  EXPECT_EQ(Real(), Whole(7));
  EXPECT_EQ(PeekIOError(), 0);
}

// The text itself is well formed, so no I/O code is left; that the value does not fit comes back
// in the answer's flag.
TEST_F(InputTest, ScalingBeyondTheRangeIsReportedToTheCaller) {
  Type("2E4932\r\n");
  const RealAnswer answer = ReadReal();
  EXPECT_TRUE(answer.overflow);
  EXPECT_EQ(PeekIOError(), 0);
}

struct LineCase {
  const char* name;
  std::string input;  // a first number, a line end in question, then a second number
  std::int32_t second;
};

// The second number shows where SkipLine stopped. A lone CR is passed over: stopping at it in
// "1\rrest 5\n2\n" would leave "rest" for the next read, and 106. In "1\r\r\n2\n" the CR after the
// first CR must itself be tried as the start of a CR LF.
TEST_F(InputTest, SkipLineEndsAtLfOrCrLfOnly) {
  const LineCase cases[] = {
      {"CR LF", "1 rest\r\n2\r\n", 2},
      {"CR LF right after the number", "1\r\n2\r\n", 2},
      {"LF right after the number", "1\n2\n", 2},
      {"LF alone", "1 rest\n2\n", 2},
      {"lone CR does not end the line", "1\rrest 5\n2\n", 2},
      {"CR then CR LF", "1\r\r\n2\n", 2},
      {"CR then end of input", "1\r", 0},
      {"empty lines are blanks to the next read", "1\n\r\n\n\r\n2\n", 2},
      {"two numbers on a line", "1 3\n2\n", 2},
      {"blank as thousands separator", "1 345\n2\n", 2},
  };
  for (const LineCase& c : cases) {
    // With blocks of one byte the CR and its LF come from different reads.
    for (const std::size_t block : {std::size_t{1}, std::size_t{128}}) {
      SCOPED_TRACE(std::string(c.name) + ", block of " + std::to_string(block));
      SetUp();
      Type(c.input, block);
      EXPECT_EQ(ReadInteger(), 1);
      SkipLine();
      EXPECT_EQ(ReadInteger(), c.second);
      EXPECT_EQ(PeekIOError(), 0);
    }
  }
}

TEST_F(InputTest, LineEndAfterTheTextStaysForSkipLine) {
  // The number must leave the LF in the stream: if it took it, SkipLine would run over the line
  // with the 3.
  Type("12.5\n3\n");
  EXPECT_EQ(Real(), text::ConvertRealText("12.5").value);
  SkipLine();
  EXPECT_EQ(ReadInteger(), 3);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, EveryControlByteSeparatesNumbers) {
  // Built from single characters, so that the NUL does not end the string. It gives the texts "1",
  // "2", then "3", 127 and "4" as one, then the byte 0xA0 alone, then "5"; the two in the middle
  // do not convert.
  Type(std::string{'\0', '1', '\t', '2', '\x01', '3', '\x7f', '4', '\x1f', '\xa0', ' ', '5'});
  EXPECT_EQ(ReadInteger(), 1);
  EXPECT_EQ(ReadInteger(), 2);
  // 127 and the bytes above it belong to the text.
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), kInvalidNumber);
  (void)TakeIOError();
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(PeekIOError(), kInvalidNumber);
  (void)TakeIOError();
  EXPECT_EQ(ReadInteger(), 5);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, RealTextIsCutAt64BytesAndTheRestStaysInTheStream) {
  // 65 digits: the first 64, a 1 and 63 zeros, are one number, and the last zero is read as the
  // next one.
  Type("1" + std::string(64, '0') + "\r\n");
  EXPECT_EQ(Real(), text::ConvertRealText("1" + std::string(63, '0')).value);
  EXPECT_EQ(PeekIOError(), 0);
  // The 65th byte is the next number.
  EXPECT_EQ(Real(), numeric::kPositiveZero);
  SkipLine();
  EXPECT_EQ(Real(), numeric::kPositiveZero);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, IntegerTextIsCutAt32Bytes) {
  // The first 32 bytes are all zeros and give 0; the 1 is left for the next read.
  Type(std::string(32, '0') + "1\n");
  EXPECT_EQ(ReadInteger(), 0);
  EXPECT_EQ(ReadInteger(), 1);
  EXPECT_EQ(PeekIOError(), 0);
}

TEST_F(InputTest, TextCutAtTheLimitIsConvertedAsItIs) {
  // 64 bytes that match, followed by one that would not.
  Type(std::string(64, '7') + "x\n");
  EXPECT_EQ(Real(), text::ConvertRealText(std::string(64, '7')).value);
  EXPECT_EQ(PeekIOError(), 0);
  // The text ends at the limit without another take, so a read that would
  // fail next is not made yet.
  SetUp();
  Type(std::string(64, '7'), 64);
  // All 64 digits come with read 0. Looking for a 65th byte would make read 1, whose failure would
  // show as a code.
  Fake().readFailures[1] = kReadFault;
  EXPECT_EQ(Real(), text::ConvertRealText(std::string(64, '7')).value);
  EXPECT_EQ(PeekIOError(), 0);
  EXPECT_EQ(Fake().readCalls, 1);
  // A cut that leaves an incomplete exponent does not match.
  SetUp();
  Type(std::string(63, '1') + "e5\n");
  static_cast<void>(ReadReal());
  EXPECT_EQ(PeekIOError(), kInvalidNumber);
}

}  // namespace
}  // namespace prosta::console
