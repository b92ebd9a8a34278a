/*
 * Checks how a cell's text becomes a number, how a text that fails is explained, and how a number
 * is written back. Reading yields a status with a value, and the decimal mark passed in decides
 * whether a comma may stand for the point. Diagnosis takes the same text and mark and names one
 * slip, or None when no usual slip explains the text. The cases sit in tables of text, mark and
 * expected result, and they share no state, so the tests can run in any order.
 */
#include "text/plain_number.h"

#include <gtest/gtest.h>

#include <string>

#include "numeric/double_bits.h"

namespace prosta::text {
namespace {

// The value counts in failing rows too: it must be a positive zero whenever the status is not
// Number.
struct ReadCase {
  const char* text;
  DecimalMark mark;
  CellStatus status;
  double value;
};

TEST(ReadCellNumberTest, ReadsByTheRealGrammar) {
  // Some literals are split after a \x escape because the escape takes in every hex digit that
  // follows: joined up, \x92 and the 1 of "1,5" would be read as one oversized character.
  const ReadCase cases[] = {
      {"123.456", DecimalMark::Point, CellStatus::Number, 123.456},
      {"-0", DecimalMark::Point, CellStatus::Number, -0.0},
      // No digit before the exponent: the grammar's zero, which no one means.
      {".", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"-.", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"E5", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"+", DecimalMark::Point, CellStatus::NotANumber, 0},
      {".5", DecimalMark::Point, CellStatus::Number, 0.5},
      {"5.", DecimalMark::Point, CellStatus::Number, 5},
      // The typeset minus sign is a minus.
      {"\xE2\x88\x92"
       "1,5",
       DecimalMark::Comma, CellStatus::Number, -1.5},
      {"1E\xE2\x88\x92"
       "2",
       DecimalMark::Point, CellStatus::Number, 0.01},
      {"1e3", DecimalMark::Point, CellStatus::Number, 1000},
      {"1.7976931348623157e308", DecimalMark::Point, CellStatus::Number, 1.7976931348623157e308},
      {"", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"12,5", DecimalMark::Point, CellStatus::NotANumber, 0},
      {" 12", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"12 ", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"1e", DecimalMark::Point, CellStatus::NotANumber, 0},
      {"1e309", DecimalMark::Point, CellStatus::OutOfRange, 0},          // beyond the double range only
      {"-1e5000", DecimalMark::Point, CellStatus::OutOfRange, 0},        // beyond the extended range
      {"1e99999999999", DecimalMark::Point, CellStatus::OutOfRange, 0},  // the grammar's infinity
      {"1e-99999999999", DecimalMark::Point, CellStatus::Number, 0},
      // With a decimal comma, a comma and a point are both the decimal point.
      {"12,5", DecimalMark::Comma, CellStatus::Number, 12.5},
      {"12.5", DecimalMark::Comma, CellStatus::Number, 12.5},
      {"-0,001", DecimalMark::Comma, CellStatus::Number, -0.001},
      {"1,2,3", DecimalMark::Comma, CellStatus::NotANumber, 0},
  };
  for (const ReadCase& c : cases) {
    // The quotes make the empty text and leading or trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const CellNumber read = ReadCellNumber(c.text, c.mark);
    EXPECT_EQ(read.status, c.status);
    // Bits are compared because == holds 0.0 and -0.0 equal, and the sign that "-0" must keep
    // would go unchecked.
    EXPECT_EQ(numeric::BitsOf(read.value), numeric::BitsOf(c.value));
  }
}

TEST(ReadCellNumberTest, ALongTextWithACommaIsNoNumber) {
  // With a comma, 602 characters are refused as NotANumber, not as OutOfRange, though 600 digits
  // exceed the double range as well. The 402 characters of the next check still read as a number,
  // so the length limit lies somewhere between the two.
  const std::string digits(600, '1');
  EXPECT_EQ(ReadCellNumber(digits + ",5", DecimalMark::Comma).status, CellStatus::NotANumber);
  EXPECT_EQ(ReadCellNumber("0," + std::string(400, '1'), DecimalMark::Comma).status, CellStatus::Number);
}

struct SlipCase {
  const char* text;
  DecimalMark mark;
  NumberSlip slip;
};

TEST(DiagnoseNumberTest, NamesTheUsualSlips) {
  // The rows also fix which slip wins and when none is named. A plain blank between digit groups
  // outranks a no-break space in the same text. A slip is named only if it accounts for the whole
  // text: "12 x" and an x before a no-break space stay None, and so does a lone O, which has no
  // digit beside it.
  const SlipCase cases[] = {
      {"5 792 341,12", DecimalMark::Comma, NumberSlip::GroupedDigits},
      // No-break spaces, in a number or after it: copied from a PDF, said so.
      {"5\xC2\xA0"
       "792\xC2\xA0"
       "341,12",
       DecimalMark::Comma, NumberSlip::NoBreakSpace},
      {"5\xE2\x80\xAF"
       "792,1",
       DecimalMark::Comma, NumberSlip::NoBreakSpace},
      {"5792341.12\xC2\xA0", DecimalMark::Point, NumberSlip::NoBreakSpace},
      {"\xE2\x80\x87"
       "12,5",
       DecimalMark::Comma, NumberSlip::NoBreakSpace},
      // Blanks too: the groups are the reason.
      {"5 792\xC2\xA0"
       "341",
       DecimalMark::Point, NumberSlip::GroupedDigits},
      {"x\xC2\xA0", DecimalMark::Point, NumberSlip::None},
      {"1'234.5", DecimalMark::Point, NumberSlip::GroupedDigits},
      {"\xE2\x80\x93"
       "2,5",
       DecimalMark::Comma, NumberSlip::Dash},
      {"\xE2\x80\x94"
       "2.5",
       DecimalMark::Point, NumberSlip::Dash},
      {"3O.00", DecimalMark::Point, NumberSlip::LetterO},
      {"1o5", DecimalMark::Point, NumberSlip::LetterO},
      {".", DecimalMark::Point, NumberSlip::NoDigits},
      {"E5", DecimalMark::Point, NumberSlip::NoDigits},
      {"abc", DecimalMark::Point, NumberSlip::None},
      {"-,", DecimalMark::Comma, NumberSlip::NoDigits},
      {"12 x", DecimalMark::Point, NumberSlip::None},
      {"1,2,3", DecimalMark::Comma, NumberSlip::None},
      {"O", DecimalMark::Point, NumberSlip::None},
  };
  for (const SlipCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DiagnoseNumber(c.text, c.mark), c.slip);
  }
}

TEST(DiagnoseNumberTest, TheNumberMeantWithoutItsNoBreakSpaces) {
  // Three different no-break characters go, U+00A0, U+202F and U+2007, the last of them at the
  // very end of the text, while the decimal comma stays as typed.
  EXPECT_EQ(WithoutNoBreakSpaces("5\xC2\xA0"
                                 "792\xE2\x80\xAF"
                                 "341,12\xE2\x80\x87"),
            "5792341,12");
  // Other characters stay, a blank among them.
  EXPECT_EQ(WithoutNoBreakSpaces("\xC5\x82 1"), "\xC5\x82 1");
}

struct WriteCase {
  double value;
  int decimals;
  DecimalMark mark;
  const char* text;
};

TEST(FormatNumberTest, WritesTheDigitsWithoutBlanks) {
  // The half in 12.5 goes up to 13, where rounding to even would give 12, and negative zero keeps
  // its sign. 1e300 turns to the exponent form, which ignores the 3 decimals asked for, and the
  // comma replaces the point in that form too.
  const WriteCase cases[] = {
      {5703123.456, 2, DecimalMark::Point, "5703123.46"},
      {-0.0, 2, DecimalMark::Point, "-0.00"},
      {12.5, 0, DecimalMark::Point, "13"},
      {1e300, 3, DecimalMark::Point, "1.0E+0300"},  // the blank for the plus sign goes too
      {-1e300, 3, DecimalMark::Point, "-1.0E+0300"},
      {5703123.456, 2, DecimalMark::Comma, "5703123,46"},
      {-1e300, 3, DecimalMark::Comma, "-1,0E+0300"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.text);
    NumberBuffer buffer;
    EXPECT_EQ(FormatNumber(c.value, c.decimals, c.mark, buffer), c.text);
  }
}

}  // namespace
}  // namespace prosta::text
