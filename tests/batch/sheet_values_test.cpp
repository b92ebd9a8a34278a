#include "batch/sheet_values.h"

#include <gtest/gtest.h>

#include <vector>

namespace prosta::batch {
namespace {

TEST(SheetValues, ErrorValuesOfEverySpreadsheetAndNothingElse) {
  struct Case {
    const char* cell;
    SheetValue value;
  };
  const std::vector<Case> cases = {
      // Polish.
      {"#ARG!", SheetValue::ErrorValue},
      {"#N/D!", SheetValue::ErrorValue},
      {"#DZIEL/0!", SheetValue::ErrorValue},
      {"#ADR!", SheetValue::ErrorValue},
      {"#NAZWA?", SheetValue::ErrorValue},
      {"#LICZBA!", SheetValue::ErrorValue},
      {"#ZERO!", SheetValue::ErrorValue},
      {"#PO\xC5\x81\xC4\x84"
       "CZ!",
       SheetValue::ErrorValue},  // #POŁĄCZ!
      // English and others.
      {"#VALUE!", SheetValue::ErrorValue},
      {"#N/A", SheetValue::ErrorValue},
      {"#n/a", SheetValue::ErrorValue},
      {"#DIV/0!", SheetValue::ErrorValue},
      {"#REF!", SheetValue::ErrorValue},
      {"#NAME?", SheetValue::ErrorValue},
      {"#NUM!", SheetValue::ErrorValue},
      {"#NULL!", SheetValue::ErrorValue},
      {"#SPILL!", SheetValue::ErrorValue},
      {"#CALC!", SheetValue::ErrorValue},
      {"#GETTING_DATA", SheetValue::ErrorValue},
      {"Err:502", SheetValue::ErrorValue},
      // A column too narrow for its number.
      {"#######", SheetValue::Hashes},
      {"#", SheetValue::Hashes},
      // Text that only holds a '#'.
      {"studnia #3", SheetValue::None},
      {"#3", SheetValue::None},
      {"#3!", SheetValue::None},
      {"#ARG", SheetValue::None},
      {"#ARG! x", SheetValue::None},
      {"ARG!", SheetValue::None},
      {"Err:50", SheetValue::None},
      {"#A-B!", SheetValue::None},
      {"#"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ!",
       SheetValue::None},
      {"", SheetValue::None},
      {"101", SheetValue::None},
      // A no-break space left beside it by a copy.
      {"#N/D!\xC2\xA0", SheetValue::ErrorValue},
      {"\xE2\x80\xAF#ARG!", SheetValue::ErrorValue},
      {"#######\xC2\xA0", SheetValue::Hashes},
      {"\xC2\xA0", SheetValue::None},
      // A formula saved in place of its value; a rule of = is none.
      {"=A12+1", SheetValue::Formula},
      {"=SUMA(C2:C9)", SheetValue::Formula},
      {"=", SheetValue::None},
      {"=====", SheetValue::None},
      {"= - =", SheetValue::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ClassifySheetValue(c.cell), c.value);
    EXPECT_EQ(IsSheetValue(c.cell), c.value != SheetValue::None);
  }
}

// Centimetres of a number of magnitude 10^m need m + 3 significant digits.
TEST(SheetValues, ENotationRoundedForDisplay) {
  struct Case {
    const char* text;
    bool rounded;
  };
  const std::vector<Case> cases = {
      {"5,79234E+06", true},  // 6 of the 9 digits of 5 792 340.00
      {"5.79E6", true},
      {"5,792341E+06", true},     // 7 of 9: to the metre
      {"5,7923412E+06", true},    // 8 of 9: to the decimetre
      {"5,79234112E+06", false},  // 9: to the centimetre
      {"5.7923400E6", true},      // written zeros count, and are too few still
      {"5.79234000E6", false},
      {"-7,50122E+06", true},
      {"0,00579E+09", true},  // the same number, its first digit later
      {"1.04E2", true},       // 104: 3 of 5
      {"1.0402E2", false},
      {"1,5E-01", false},  // 0.15: 2 of 2
      {"1e-5", false},
      {"0E0", false},    // zero is zero to any centimetre
      {"1e300", false},  // beyond a survey's sizes
      {"1.7976931348623157e308", false},
      {"5792341.12", false},  // no exponent: no display form of it
      {"5792341", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoundedForDisplay(c.text), c.rounded);
  }
}

TEST(SheetValues, AMeasureIsANumberNotRoundedForDisplay) {
  double value = 0;
  bool outOfRange = false;
  EXPECT_TRUE(ReadMeasure("5792341,12", text::DecimalMark::Comma, value, outOfRange));
  EXPECT_EQ(value, 5792341.12);
  EXPECT_FALSE(ReadMeasure("5,79234E+06", text::DecimalMark::Comma, value, outOfRange));
  EXPECT_FALSE(outOfRange);
  EXPECT_FALSE(ReadMeasure("1e999", text::DecimalMark::Point, value, outOfRange));
  EXPECT_TRUE(outOfRange);
  EXPECT_FALSE(ReadMeasure("#ARG!", text::DecimalMark::Point, value, outOfRange));
  EXPECT_FALSE(outOfRange);
}

TEST(SheetValues, WholeMetresAsWritten) {
  EXPECT_TRUE(WholeAsWritten("5792341"));
  EXPECT_TRUE(WholeAsWritten("-12"));
  EXPECT_FALSE(WholeAsWritten("5792341.00"));
  EXPECT_FALSE(WholeAsWritten("5792341,1"));
  EXPECT_FALSE(WholeAsWritten("5.79234112E6"));
}

TEST(SheetValues, TextsASpreadsheetWouldComputeAndNumbersItKeeps) {
  struct Case {
    const char* cell;
    bool computed;
  };
  const std::vector<Case> cases = {
      {"=A12+1", true}, {"+48 600", true}, {"-studnia", true},     {"@P4", true},    {"@12", true},
      {"-2+3", true},   {"+A1", true},     {"- uszkodzony", true}, {"-1.25", false}, {"-1,25", false},
      {"+12", false},   {"-0.5e1", false}, {"-", false},           {"--", false},    {"- -", false},
      {"+", false},     {"@", false},      {"=====", false},       {"", false},      {"studnia -3", false},
      {"P.101", false}, {"12-3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(OpensAsFormula(c.cell), c.computed);
  }
}

}  // namespace
}  // namespace prosta::batch
