// The point scale factor of the Polish grids against PROJ's, the zones told
// from the eastings, and the check against L reduced to the grid.
#include "survey/projection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "vectors.h"

namespace prosta::survey {
namespace {

// The table is good to about 1e-10; the series here to about 2e-10.
constexpr double kScaleTolerance = 1e-9;

double Number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

TEST(PointScale, AgreesWithEveryRowOfTheTable) {
  const auto rows = testing::LoadVectors("scale_factors.tsv", 6);
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    SCOPED_TRACE("scale_factors.tsv line " + std::to_string(row.line));
    const auto epsg = static_cast<std::uint16_t>(std::stoi(row.fields[0]));
    const ScaleFactor factor = PointScale(epsg, Number(row.fields[1]), Number(row.fields[2]));
    EXPECT_EQ(factor.fault, numeric::Fault::None);
    EXPECT_NEAR(factor.k, Number(row.fields[5]), kScaleTolerance);
  }
}

TEST(PointScale, IsTheCentralMeridiansFactorOnIt) {
  struct Case {
    std::uint16_t epsg;
    double X, Y, k;
  };
  const Case cases[] = {
      {2176, 5800000, 5500000, 0.999923},
      {2179, 5600000, 8500000, 0.999923},
      {kPl1992, 500000, 500000, 0.9993},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.epsg);
    EXPECT_NEAR(PointScale(c.epsg, c.X, c.Y).k, c.k, 1e-12);
  }
}

TEST(LineScale, IsSimpsonsMeanOfTheEndsAndTheMiddle) {
  // Across zone 7 from 40 km west to 40 km east of its meridian: k rises
  // with the square of the offset, so the mean lies above the middle's k.
  const Line line{5600000, 7460000, 5600000, 7540000, 80000};
  const double kA = PointScale(2178, line.XA, line.YA).k;
  const double kMiddle = PointScale(2178, line.XA, 7500000).k;
  const double kB = PointScale(2178, line.XB, line.YB).k;
  const ScaleFactor factor = LineScale(2178, line);
  EXPECT_EQ(factor.fault, numeric::Fault::None);
  EXPECT_NEAR(factor.k, (kA + 4 * kMiddle + kB) / 6, 1e-15);
  EXPECT_GT(factor.k, kMiddle + 1e-6);
}

TEST(ZoneOfEasting, FollowsTheFirstDigitWithinTheBands) {
  struct Case {
    double Y;
    std::uint16_t epsg;
  };
  const Case cases[] = {
      {5100000.0, 2176}, {5500000.0, 2176}, {5900000.0, 2176}, {6499999.99, 2177}, {7503215.87, 2178},
      {8100000.0, 2179}, {8900000.0, 2179}, {5099999.99, 0},   {5900000.01, 0},    {4500000.0, 0},
      {9500000.0, 0},    {500000.0, 0},     {-7500000.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Y);
    EXPECT_EQ(ZoneOfEasting(c.Y), c.epsg);
  }
}

TEST(CheckReducedLength, TakesFdAgainstLTimesK) {
  // d_AB = 100 exactly; L * 0.9993 = 100 exactly when L = 100 / 0.9993.
  const Line line{0, 0, 60, 80, 100.07004903432403};
  const ReducedCheck reduced = CheckReducedLength(line, 0.9993);
  EXPECT_EQ(reduced.check.fault, numeric::Fault::None);
  EXPECT_EQ(reduced.check.ComputedLength, 100.0);
  EXPECT_NEAR(reduced.reducedLength, 100.0, 1e-12);
  EXPECT_NEAR(reduced.check.Misclosure, 0.0, 1e-12);
  // The ground length against the grid's is 7 cm off.
  EXPECT_NEAR(CheckLength(line).Misclosure, 0.070, 1e-4);
}

}  // namespace
}  // namespace prosta::survey
