// The line computations against the host's x87 unit: the same steps in long
// double, each store a conversion to double, the first fault raised taken as
// the computation's fault. Only where long double is the x87 format.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "splitmix.h"
#include "survey/line.h"
#include "text/plain_number.h"
#include "x87_host.h"

namespace prosta::survey {
namespace {

using numeric::Fault;

#if defined(PROSTA_HOST_HAS_X87)

constexpr int kCases = 20000;

class Generator : public testing::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;

  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }

  // A number with up to four decimals, read as the program reads its input.
  double Number(std::int64_t low, std::int64_t high) {
    const int decimals = static_cast<int>(Between(0, 4));
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%0*lld", static_cast<long long>(Between(low, high)), decimals,
                  static_cast<long long>(Between(0, 9999) % Power(decimals)));
    const text::CellNumber read = text::ReadCellNumber(text);
    EXPECT_EQ(read.status, text::CellStatus::Number) << text;
    return read.value;
  }

  // A line of a survey in a national grid, now and then degenerate: A equal
  // to B in one or both coordinates, a measured length of zero. The
  // coordinates are drawn as texts around whole-metre centres, so that no
  // host arithmetic (with its excess precision on some targets) makes them.
  Line SurveyLine() {
    northing_ = Between(-1000, 8000000);
    easting_ = Between(-1000, 8000000);
    Line line;
    line.XA = Number(northing_, northing_);
    line.YA = Number(easting_, easting_);
    line.XB = Between(0, 20) == 0 ? line.XA : Number(northing_ - 900, northing_ + 900);
    line.YB = Between(0, 20) == 0 ? line.YA : Number(easting_ - 900, easting_ + 900);
    line.MeasuredLength = Between(0, 30) == 0 ? 0 : Number(0, 1300);
    return line;
  }

  // A point within 1.5 km of A of the last line.
  double NearX() { return Number(northing_ - 1500, northing_ + 1500); }
  double NearY() { return Number(easting_ - 1500, easting_ + 1500); }

 private:
  static std::int64_t Power(int decimals) {
    std::int64_t power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    return power;
  }

  std::int64_t northing_ = 0;
  std::int64_t easting_ = 0;
};

// The host's steps; volatile keeps each operation in the order written.
class HostSteps {
 public:
  HostSteps() { std::feclearexcept(FE_ALL_EXCEPT); }

  // Each result is kept in memory before the flags are read, so that the
  // compiler cannot move the operation past the reading.
  long double Step(long double value) {
    const volatile long double kept = value;
    Note();
    return kept;
  }
  double Store(long double value) {
    const volatile double stored = static_cast<double>(value);
    Note();
    return stored;
  }
  [[nodiscard]] Fault FirstFault() const { return fault_; }

 private:
  void Note() {
    if (fault_ == Fault::None) fault_ = testing::HostFault();
  }
  Fault fault_ = Fault::None;
};

using Wide = volatile long double;

std::string Bits(double value) {
  return ::testing::PrintToString(numeric::FromDouble(value));
}

TEST(LineOracleTest, PointsMatchTheX87) {
  Generator generator(0x9017);
  for (int i = 0; i < kCases; ++i) {
    const Line line = generator.SurveyLine();
    const double d = generator.Number(-100, 1400);
    const double h = generator.Between(0, 3) == 0 ? 0 : generator.Number(-200, 200);
    HostSteps host;
    const Wide dx = host.Store(static_cast<long double>(line.XB) - line.XA);
    const Wide dy = host.Store(static_cast<long double>(line.YB) - line.YA);
    double X = 0;
    double Y = 0;
    if (h == 0) {
      X = host.Store(host.Step(host.Step(dx / line.MeasuredLength) * d) + line.XA);
      Y = host.Store(host.Step(host.Step(dy / line.MeasuredLength) * d) + line.YA);
    } else {
      const Wide qx = host.Step(dx / line.MeasuredLength);
      const Wide qy = host.Step(dy / line.MeasuredLength);
      X = host.Store(host.Step(host.Step(qx * d) - host.Step(qy * h)) + line.XA);
      Y = host.Store(host.Step(host.Step(qy * d) + host.Step(qx * h)) + line.YA);
    }
    const PointResult point = ComputePoint(line, d, h);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    ASSERT_EQ(point.fault, host.FirstFault());
    if (point.fault == Fault::None) {
      ASSERT_EQ(Bits(point.X), Bits(X));
      ASSERT_EQ(Bits(point.Y), Bits(Y));
    }
  }
}

TEST(LineOracleTest, LengthChecksMatchTheX87) {
  Generator generator(0x1E27);
  for (int i = 0; i < kCases; ++i) {
    const Line line = generator.SurveyLine();
    HostSteps host;
    const Wide dx = host.Store(static_cast<long double>(line.XB) - line.XA);
    const Wide dy = host.Store(static_cast<long double>(line.YB) - line.YA);
    const double length = host.Store(host.Step(sqrtl(host.Step(host.Step(dx * dx) + host.Step(dy * dy)))));
    const double misclosure = host.Store(static_cast<long double>(line.MeasuredLength) - length);
    const LengthCheck check = CheckLength(line);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    ASSERT_EQ(check.fault, host.FirstFault());
    if (check.fault == Fault::None) {
      ASSERT_EQ(Bits(check.ComputedLength), Bits(length));
      ASSERT_EQ(Bits(check.Misclosure), Bits(misclosure));
    }
  }
}

TEST(LineOracleTest, OffsetsMatchTheX87) {
  Generator generator(0x0FF5);
  for (int i = 0; i < kCases; ++i) {
    const Line line = generator.SurveyLine();
    const double X = generator.NearX();
    const double Y = generator.NearY();
    HostSteps host;
    const Wide dx = host.Store(static_cast<long double>(line.XB) - line.XA);
    const Wide dy = host.Store(static_cast<long double>(line.YB) - line.YA);
    const Wide length = host.Store(host.Step(sqrtl(host.Step(host.Step(dx * dx) + host.Step(dy * dy)))));
    const Wide dxp = host.Store(static_cast<long double>(X) - line.XA);
    const Wide dyp = host.Store(static_cast<long double>(Y) - line.YA);
    const double chainage =
        host.Store(host.Step(host.Step(host.Step(dxp * dx) + host.Step(dyp * dy)) / length));
    const double offset =
        host.Store(host.Step(host.Step(host.Step(dyp * dx) - host.Step(dxp * dy)) / length));
    const Offsets offsets = ComputeOffsets(line, X, Y);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    ASSERT_EQ(offsets.fault, host.FirstFault());
    if (offsets.fault == Fault::None) {
      ASSERT_EQ(Bits(offsets.Chainage), Bits(chainage));
      ASSERT_EQ(Bits(offsets.Offset), Bits(offset));
    }
  }
}

#else

TEST(LineOracleTest, NeedsAnX87Host) {
  GTEST_SKIP() << "long double is not the x87 format here";
}

#endif

}  // namespace
}  // namespace prosta::survey
