/*
 * Checks the survey line computations: the point set out from a chainage and an offset, the
 * inverse that recovers both, the length check and its verdict against a tolerance. Hand-worked
 * cases pin single results and the fault a bad line gives, while the loops chain the functions and
 * feed the output of one into the next. There the numbers enter through Read and are compared
 * through Written, so rounding to the written decimals is part of what is tested. X runs north and
 * Y runs east, so a quarter turn to the right leads from +X to +Y.
 */
#include "survey/line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "text/plain_number.h"

namespace prosta::survey {
namespace {

using numeric::Fault;

// The text is copied into a std::string before the local buffer goes out of scope. The decimal
// mark is a point, so the result can go back through Read, as the round trip does.
std::string Written(double value, int decimals) {
  text::NumberBuffer buffer;
  return std::string(text::FormatNumber(value, decimals, text::DecimalMark::Point, buffer));
}

// A text that does not read as a number is reported but does not stop the test: gtest's ASSERT
// macros need a function returning void, so the caller goes on with the value it gets.
double Read(const std::string& text) {
  const text::CellNumber read = text::ReadCellNumber(text);
  EXPECT_EQ(read.status, text::CellStatus::Number) << text;
  return read.value;
}

// A line due north from (1000, 2000): the chainage adds to X, an offset to the
// right (east) adds to Y.
TEST(ComputePointTest, OffsetToTheRightIsPositive) {
  const Line north{1000, 2000, 1100, 2000, 100};
  const PointResult point = ComputePoint(north, 30, 4.5);
  EXPECT_EQ(point.fault, Fault::None);
  EXPECT_EQ(point.X, 1030);
  EXPECT_EQ(point.Y, 2004.5);
  const Offsets back = ComputeOffsets(north, point.X, point.Y);
  EXPECT_EQ(back.fault, Fault::None);
  EXPECT_EQ(back.Chainage, 30);
  EXPECT_EQ(back.Offset, 4.5);
}

// The line is filled in the order XA, YA, XB, YB, MeasuredLength; d is the chainage and h the
// offset.
struct FaultCase {
  const char* name;
  Line line;
  double d;
  double h;
  Fault fault;
};

// The first fault met stops the computation; the fields from there on stay 0.
TEST(ComputePointTest, StopsAtTheFirstFault) {
  // DeltaBeyondDouble fails at the subtraction, since 1.7e308 + 1.7e308 = 3.4e308 is above the
  // double limit of about 1.8e308. PointBeyondDouble gets past it: 10 / 1e-300 = 1e301, times the
  // offset 2e7 is 2e308, and taking that from XA = -1.7e308 leaves the range.
  const FaultCase cases[] = {
      {"ZeroLength", {0, 0, 10, 10, 0}, 5, 0, Fault::DivisionByZero},
      {"ZeroLengthWithOffset", {0, 0, 10, 10, -0.0}, 5, 1, Fault::DivisionByZero},
      // 0 / 0 in X comes before the division by zero of Y.
      {"ZeroLengthAlongY", {7, 0, 7, 10, 0}, 5, 0, Fault::InvalidOperation},
      {"DeltaBeyondDouble", {-1.7e308, 0, 1.7e308, 10, 100}, 5, 0, Fault::Overflow},
      {"PointBeyondDouble", {-1.7e308, 0, -1.7e308, 10, 1e-300}, 5, 2e7, Fault::Overflow},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PointResult point = ComputePoint(c.line, c.d, c.h);
    EXPECT_EQ(point.fault, c.fault);
    EXPECT_EQ(point.X, 0);
    EXPECT_EQ(point.Y, 0);
  }
}

// Differences of 3 and 4 give 5, and the misclosure is measured minus computed: 5.02 - 5 = 0.02,
// compared as text because 5.02 has no exact binary form. In the overflow case both differences
// fit a double, but 1.5e308 times the root of 2 is about 2.1e308.
TEST(CheckLengthTest, GivesTheLengthAndTheMisclosure) {
  const LengthCheck check = CheckLength({100, 200, 103, 204, 5.02});
  EXPECT_EQ(check.fault, Fault::None);
  EXPECT_EQ(check.ComputedLength, 5);
  EXPECT_EQ(Written(check.Misclosure, 3), "0.020");
  EXPECT_EQ(CheckLength({0, 0, 1.5e308, 1.5e308, 1}).fault, Fault::Overflow);
}

// The measured length of 1 changes nothing: the inverse takes its length from the coordinates.
// Here that length and both differences are 0, hence 0 / 0 and not a division by zero.
TEST(ComputeOffsetsTest, LineOfNoLengthIsInvalid) {
  const Offsets offsets = ComputeOffsets({5, 5, 5, 5, 1}, 6, 7);
  EXPECT_EQ(offsets.fault, Fault::InvalidOperation);
  EXPECT_EQ(offsets.Chainage, 0);
  EXPECT_EQ(offsets.Offset, 0);
}

// n / 100 with two decimals, as a surveyor writes it.
std::string Hundredths(int n) {
  // The sign is written apart because integer division loses it below one: -50 splits into 0 and
  // 50 and must become "-0.50".
  char text[32];
  std::snprintf(text, sizeof text, "%s%d.%02d", n < 0 ? "-" : "", std::abs(n) / 100, std::abs(n) % 100);
  return text;
}

// "-0.00" and "0.00" are the same number to the written decimals.
std::string Unsigned0(std::string text) {
  // A text with any other digit keeps its sign, so "-0.01" stays as it is.
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

// On a line whose measured length is its own computed length, the inverse of
// a written forward point gives back its chainage and offset to the written
// decimals: 3 decimals out, 2 decimals back.
TEST(RoundTripTest, InverseOfAForwardPointGivesBackDAndH) {
  const struct {
    const char* XA;
    const char* YA;
    const char* XB;
    const char* YB;
  } lines[] = {
      {"5703123.456", "7412345.678", "5703345.12", "7412201.9"},
      {"-120.5", "880.25", "-120.5", "1012.75"},  // due east
      {"6000000", "6000000", "5999123.4567", "6000987.6543"},
      {"0.001", "-0.002", "1234.567", "-2345.678"},
  };
  for (const auto& text : lines) {
    Line line{Read(text.XA), Read(text.YA), Read(text.XB), Read(text.YB), 0};
    // ComputePoint divides by the measured length and ComputeOffsets by the one from the
    // coordinates. Unless the two agree, the chainage and offset come back scaled.
    line.MeasuredLength = CheckLength(line).ComputedLength;
    // Starting at -2500 in steps of 3331 the chainage goes from -1669 short of the next step past
    // zero, to 831, and never is 0, so only the offset needs Unsigned0 below.
    for (int chainage = -2500; chainage <= 300000; chainage += 3331) {
      for (int offset = -12000; offset <= 12000; offset += 2000) {  // 0 takes the dialogue's steps
        const std::string d = Hundredths(chainage);
        const std::string h = Hundredths(offset);
        SCOPED_TRACE(std::string(text.XA) + " " + text.YA + " d=" + d + " h=" + h);
        const PointResult point = ComputePoint(line, Read(d), Read(h));
        ASSERT_EQ(point.fault, Fault::None);
        // Rounding to 3 decimals moves each coordinate by at most 0.0005, so the point by about
        // 0.0007, well under the 0.005 that could change the second decimal.
        const Offsets back = ComputeOffsets(line, Read(Written(point.X, 3)), Read(Written(point.Y, 3)));
        ASSERT_EQ(back.fault, Fault::None);
        EXPECT_EQ(Written(back.Chainage, 2), d);
        EXPECT_EQ(Unsigned0(Written(back.Offset, 2)), h);
      }
    }
  }
}

// The increments a checker adds to A: exact where the direction is, the
// offset turned a quarter to the right, and A plus them is the point written.
TEST(IncrementsTest, AddedToAGiveThePoint) {
  const Line north{1000, 2000, 1100, 2000, 100};
  const Increments along = ComputePreparedIncrements(PrepareLine(north), 40, 2.5);
  ASSERT_EQ(along.fault, Fault::None);
  EXPECT_EQ(Written(along.DeltaX, 6), "40.000000");
  EXPECT_EQ(Written(along.DeltaY, 6), "2.500000");
  const Line slanted{0, 0, 60, 80, 100};  // 3-4-5: the offset's increments are (-0.8 h, 0.6 h)
  const Increments sideways = ComputePreparedIncrements(PrepareLine(slanted), 0, 10);
  EXPECT_EQ(Written(sideways.DeltaX, 6), "-8.000000");
  EXPECT_EQ(Written(sideways.DeltaY, 6), "6.000000");
  // A lies at the origin here, so the increments from A equal the point's own coordinates.
  const Increments inverse = IncrementsFromA(slanted, 24.5, -3.25);
  EXPECT_EQ(Written(inverse.DeltaX, 6), "24.500000");
  EXPECT_EQ(Written(inverse.DeltaY, 6), "-3.250000");

  // The coordinates give about 264.21 against the measured 263.51, so the direction coefficients
  // are not those of a unit vector; the increments must still add up to the point.
  const Line line{Read("5703123.456"), Read("7412345.678"), Read("5703345.12"), Read("7412201.9"),
                  Read("263.51")};
  const PreparedLine prepared = PrepareLine(line);
  const auto plus = [](double origin, double increment) {
    return numeric::ToDoubleValue(
        numeric::ToDouble(numeric::Add(numeric::FromDouble(origin), numeric::FromDouble(increment)).value));
  };
  for (int chainage = -2500; chainage <= 30000; chainage += 1331) {
    for (int offset = -1200; offset <= 1200; offset += 400) {
      const double d = Read(Hundredths(chainage));
      const double h = Read(Hundredths(offset));
      SCOPED_TRACE(Hundredths(chainage) + " " + Hundredths(offset));
      const PointResult point = ComputePreparedPoint(prepared, d, h);
      const Increments increments = ComputePreparedIncrements(prepared, d, h);
      ASSERT_EQ(increments.fault, Fault::None);
      EXPECT_EQ(Written(plus(line.XA, increments.DeltaX), 3), Written(point.X, 3));
      EXPECT_EQ(Written(plus(line.YA, increments.DeltaY), 3), Written(point.Y, 3));
    }
  }
}

TEST(DirectionCoefficientsTest, DivideTheDifferencesByTheLength) {
  // The length is 100.02 and not 100, so that the eight decimals tell the quotients from 0.6 and
  // 0.8: 60 / 100.02 = 0.59988002.
  const Increments coefficients = DirectionCoefficients(60, 80, 100.02);
  ASSERT_EQ(coefficients.fault, Fault::None);
  EXPECT_EQ(Written(coefficients.DeltaX, 8), "0.59988002");
  EXPECT_EQ(Written(coefficients.DeltaY, 8), "0.79984003");
  EXPECT_EQ(DirectionCoefficients(60, 80, 0).fault, Fault::DivisionByZero);
}

// The tolerance holds the constant a, then the factor b. When hasLimit is false, limit is expected
// to be 0.
struct JudgementCase {
  const char* name;
  double misclosure;
  double MeasuredLength;
  Tolerance tolerance;
  bool hasLimit;
  double limit;
  Verdict verdict;
};

// f_d max = a + b * L, and |f_d| beyond it, of either sign.
TEST(JudgeLengthTest, ComparesTheMisclosureWithTheLimit) {
  // The usual limit is 0.25 + 0.0025 * 100 = 0.5. Misclosure and limit are compared as rounded to
  // the millimetre: 0.5004 counts as 0.500 and is within, 0.501 is beyond. With b = 1e10 and a
  // length of 1e308 the limit overflows, so no verdict is given.
  const JudgementCase cases[] = {
      {"equal to the limit", 0.5, 100, {0.25, 0.0025}, true, 0.5, Verdict::Within},
      {"a millimetre above the limit", 0.501, 100, {0.25, 0.0025}, true, 0.5, Verdict::Beyond},
      {"above the limit by less than the form shows",
       0.5004,
       100,
       {0.25, 0.0025},
       true,
       0.5,
       Verdict::Within},
      {"short of a negative limit", -0.75, 100, {0.25, 0.0025}, true, 0.5, Verdict::Beyond},
      {"a constant limit", -0.02, 1000, {0.03, 0}, true, 0.03, Verdict::Within},
      {"a limit beyond the range", 0, 1e308, {0, 1e10}, false, 0, Verdict::NotJudged},
      // 100.03 - 100 is a hair above 0.03 in binary; both read 0.030 m.
      {"equal at the millimetre", 100.03 - 100, 100, {0.03, 0}, true, 0.03, Verdict::Within},
      {"a millimetre beyond", 0.031, 100, {0.03, 0}, true, 0.03, Verdict::Beyond},
      {"a hair below half a millimetre", 0.0305, 100, {0.03, 0}, true, 0.03, Verdict::Within},
      {"an exact half rounds up", 0.0625, 100, {0.062, 0}, true, 0.062, Verdict::Beyond},
      {"huge values compare as they are", 1e300, 100, {1e299, 0}, true, 1e299, Verdict::Beyond},
  };
  for (const JudgementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LengthJudgement judgement =
        JudgeLength(LengthCheck{0, c.misclosure}, c.MeasuredLength, c.tolerance);
    EXPECT_EQ(judgement.hasLimit, c.hasLimit);
    EXPECT_EQ(judgement.limit, c.limit);
    EXPECT_EQ(judgement.verdict, c.verdict);
  }
}

}  // namespace
}  // namespace prosta::survey
