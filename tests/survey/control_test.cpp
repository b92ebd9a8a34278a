// Control measures: the distance from the computed coordinates, its
// difference from the measured one and the verdict, checked case by case
// and, where long double is the x87 format, step by step against the host's
// unit: the same steps in long double, each store a conversion to double,
// the millimetres of the verdict rounded by the host's own roundl.
#include "survey/control.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "extended_printers.h"
#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "splitmix.h"
#include "survey/line.h"
#include "text/plain_number.h"
#include "x87_host.h"

namespace prosta::survey {
namespace {

using numeric::Fault;

std::string Written(double value, int decimals) {
  text::NumberBuffer buffer;
  return std::string(text::FormatNumber(value, decimals, text::DecimalMark::Point, buffer));
}

double Read(const char* text) {
  const text::CellNumber read = text::ReadCellNumber(text);
  EXPECT_EQ(read.status, text::CellStatus::Number) << text;
  return read.value;
}

std::string Bits(double value) {
  return ::testing::PrintToString(numeric::FromDouble(value));
}

#if defined(PROSTA_HOST_HAS_X87)

// The host's steps; volatile keeps each operation in the order written.
class HostSteps {
 public:
  HostSteps() { std::feclearexcept(FE_ALL_EXCEPT); }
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

struct HostControl {
  double DeltaX = 0, DeltaY = 0, distance = 0, difference = 0;
  Fault fault = Fault::None;
};

HostControl HostCheck(PlanePoint first, PlanePoint second, double measured) {
  HostSteps host;
  HostControl check;
  check.DeltaX = host.Store(static_cast<long double>(second.X) - first.X);
  check.DeltaY = host.Store(static_cast<long double>(second.Y) - first.Y);
  const volatile long double dx = check.DeltaX;
  const volatile long double dy = check.DeltaY;
  check.distance = host.Store(host.Step(sqrtl(host.Step(host.Step(dx * dx) + host.Step(dy * dy)))));
  check.difference = host.Store(static_cast<long double>(measured) - check.distance);
  check.fault = host.FirstFault();
  return check;
}

// |value| in millimetres, halves up: roundl rounds halves away from zero,
// and the product of a double and 1000 is exact in long double.
long double HostMillimetres(double value) {
  const volatile long double scaled = fabsl(static_cast<long double>(value)) * 1000.0L;
  return roundl(scaled);
}

#endif

// Two corners of a building in a national grid and the front measure
// between them, and other measures whose digits a checker can redo.
struct MeasureCase {
  const char* name;
  PlanePoint first;
  PlanePoint second;
  const char* measured;
  const char* distance;    // s, with three decimals
  const char* difference;  // f
};

TEST(CheckControlTest, TheDistanceAndTheDifference) {
  const MeasureCase cases[] = {
      {"a 3-4-5 triangle", {100, 200}, {103, 204}, "5.02", "5.000", "0.020"},
      {"the order of the points changes nothing", {103, 204}, {100, 200}, "5.02", "5.000", "0.020"},
      {"a front measure in PL-2000",
       {Read("5792341.27"), Read("7501234.56")},
       {Read("5792349.93"), Read("7501239.61")},
       "10.03",
       "10.025",
       "0.005"},
      {"a measure longer than the distance", {0, 0}, {0, 12.5}, "12.47", "12.500", "-0.030"},
      {"a diagonal of a building",
       {Read("5792300.00"), Read("7501200.00")},
       {Read("5792312.34"), Read("7501209.87")},
       "15.80",
       "15.802",
       "-0.002"},
      {"two points at one place",
       {Read("5792300.12"), 7501200},
       {Read("5792300.12"), 7501200},
       "4.10",
       "0.000",
       "4.100"},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double measured = Read(c.measured);
    const ControlCheck check = CheckControl(c.first, c.second, measured);
    ASSERT_EQ(check.fault, Fault::None);
    EXPECT_EQ(Written(check.distance, 3), c.distance);
    EXPECT_EQ(Written(check.difference, 3), c.difference);
#if defined(PROSTA_HOST_HAS_X87)
    const HostControl host = HostCheck(c.first, c.second, measured);
    EXPECT_EQ(Bits(check.DeltaX), Bits(host.DeltaX));
    EXPECT_EQ(Bits(check.DeltaY), Bits(host.DeltaY));
    EXPECT_EQ(Bits(check.distance), Bits(host.distance));
    EXPECT_EQ(Bits(check.difference), Bits(host.difference));
#endif
  }
}

// The first fault stops the check and is returned, and such a check is not judged.
TEST(CheckControlTest, AFaultIsReturnedAndNotJudged) {
  struct FaultCase {
    const char* name;
    PlanePoint first;
    PlanePoint second;
    Fault fault;
  };
  const FaultCase cases[] = {
      {"a difference beyond the doubles", {-1.7e308, 0}, {1.7e308, 0}, Fault::Overflow},
      {"a distance beyond the doubles", {0, 0}, {1.7e308, 1.7e308}, Fault::Overflow},
  };
  const ControlLimits limits{true, {0.01, 0.001}, true, {0.1, 0.02}};
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlCheck check = CheckControl(c.first, c.second, 10);
    EXPECT_EQ(check.fault, c.fault);
    EXPECT_EQ(check.difference, 0);
    const ControlJudgement judgement = JudgeControl(check, 10, limits);
    EXPECT_FALSE(judgement.hasLimit);
    EXPECT_EQ(judgement.verdict, Verdict::NotJudged);
#if defined(PROSTA_HOST_HAS_X87)
    EXPECT_EQ(HostCheck(c.first, c.second, 10).fault, c.fault);
#endif
  }
}

struct JudgementCase {
  const char* name;
  double difference;
  const char* measured;
  ControlLimits limits;
  bool hasLimit;
  const char* limit;  // with three decimals; "" where none is shown
  Verdict verdict;
  bool gross;
};

constexpr Tolerance kGross{0.1, 0.02};
constexpr ControlLimits Tolerated(double a, double b) {
  return ControlLimits{true, {a, b}, true, kGross};
}
constexpr ControlLimits kGrossOnly{false, {}, true, kGross};
constexpr ControlLimits kNoLimit{false, {}, false, {}};

// The limit a + b * measured, the millimetre the form prints, and the gross
// rule of the line check with the measured distance for L.
TEST(JudgeControlTest, TheVerdictAtTheMillimetreAndTheGrossRule) {
  const JudgementCase cases[] = {
      {"equal to the limit", 0.03, "10", Tolerated(0.02, 0.001), true, "0.030", Verdict::Within, false},
      {"a millimetre beyond", -0.031, "10", Tolerated(0.02, 0.001), true, "0.030", Verdict::Beyond, false},
      // 10.03 - 10 is a hair above 0.03 in binary; both read 0.030 m.
      {"equal at the millimetre", 10.03 - 10, "10", Tolerated(0.03, 0), true, "0.030", Verdict::Within,
       false},
      {"below half a millimetre over", 0.0304, "10", Tolerated(0.03, 0), true, "0.030", Verdict::Within,
       false},
      {"an exact half rounds up", 0.0625, "10", Tolerated(0.062, 0), true, "0.062", Verdict::Beyond, false},
      {"the tolerance wins over the gross limit", 0.9, "12", Tolerated(1, 0), true, "1.000", Verdict::Within,
       false},
      {"within the gross limit: not judged", 0.34, "12", kGrossOnly, false, "", Verdict::NotJudged, false},
      {"beyond the gross limit", 0.341, "12", kGrossOnly, true, "0.340", Verdict::Beyond, true},
      {"short of it by as much", -0.341, "12", kGrossOnly, true, "0.340", Verdict::Beyond, true},
      {"no tolerance and no gross check", 5, "12", kNoLimit, false, "", Verdict::NotJudged, false},
      {"a limit beyond the range", 0, "1e300", Tolerated(0, 1e10), false, "", Verdict::NotJudged, false},
  };
  for (const JudgementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double measured = Read(c.measured);
    const ControlCheck check{0, 0, 0, c.difference, Fault::None};
    const ControlJudgement judgement = JudgeControl(check, measured, c.limits);
    EXPECT_EQ(judgement.hasLimit, c.hasLimit);
    EXPECT_EQ(judgement.hasLimit ? Written(judgement.limit, 3) : std::string(), c.limit);
    EXPECT_EQ(judgement.verdict, c.verdict);
    EXPECT_EQ(judgement.gross, c.gross);
  }
}

// What the check is for: one chainage typed with two digits exchanged
// (21.20 for 12.20) places its corner exactly and wrong; the line's length
// check cannot see it, the front measure to the next corner does.
TEST(JudgeControlTest, AFrontMeasureCatchesAnExchangedChainage) {
  const Line line{Read("5792300.00"), Read("7501200.00"), Read("5792360.00"), Read("7501280.00"), 100};
  const PreparedLine prepared = PrepareLine(line);
  const PointResult corner = ComputePreparedPoint(prepared, Read("10.20"), Read("4.00"));
  const PointResult right = ComputePreparedPoint(prepared, Read("22.20"), Read("4.00"));
  const PointResult typed = ComputePreparedPoint(prepared, Read("21.20"), Read("4.00"));
  const double front = Read("12.00");
  const ControlLimits limits = Tolerated(0.03, 0.001);
  const ControlCheck good = CheckControl({corner.X, corner.Y}, {right.X, right.Y}, front);
  EXPECT_EQ(Written(good.distance, 3), "12.000");
  EXPECT_EQ(JudgeControl(good, front, limits).verdict, Verdict::Within);
  const ControlCheck bad = CheckControl({corner.X, corner.Y}, {typed.X, typed.Y}, front);
  EXPECT_EQ(Written(bad.distance, 3), "11.000");
  EXPECT_EQ(Written(bad.difference, 3), "1.000");
  EXPECT_EQ(JudgeControl(bad, front, limits).verdict, Verdict::Beyond);
  // Without a tolerance the gross rule (0.1 m + 2 % of 12 m) still calls it.
  const ControlJudgement gross = JudgeControl(bad, front, kGrossOnly);
  EXPECT_EQ(gross.verdict, Verdict::Beyond);
  EXPECT_TRUE(gross.gross);
  EXPECT_EQ(Written(gross.limit, 3), "0.340");
}

// A prop's line point is the line's own point at that chainage with h = 0,
// bit for bit: forward on L, with exactly the dialogue's steps.
TEST(PointAtChainageTest, TheLinesOwnPointOnTheLine) {
  const Line lines[] = {
      {Read("5792300.00"), Read("7501200.00"), Read("5792360.00"), Read("7501280.00"), Read("100.02")},
      {1000, 2000, 1100, 2000, 100},
      {Read("5792341.27"), Read("7501234.56"), Read("5792012.03"), Read("7501198.44"), Read("331.21")},
  };
  const double chainages[] = {0, Read("12.34"), Read("-3.5"), Read("250.07")};
  for (const Line& line : lines) {
    const PreparedLine prepared = PrepareLine(line);
    for (const double d : chainages) {
      SCOPED_TRACE(::testing::Message() << "XA " << line.XA << " d " << d);
      const PointResult point = PointAtChainage(prepared, d);
      const PointResult dialogue = ComputePoint(line, d, 0);
      ASSERT_EQ(point.fault, Fault::None);
      EXPECT_EQ(Bits(point.X), Bits(dialogue.X));
      EXPECT_EQ(Bits(point.Y), Bits(dialogue.Y));
      EXPECT_EQ(Bits(point.X), Bits(ComputePreparedPoint(prepared, d, -0.0).X));
    }
  }
  // The prop from a point to the foot of its offset measures the offset.
  const Line north{1000, 2000, 1100, 2000, 100};
  const PreparedLine prepared = PrepareLine(north);
  const PointResult point = ComputePreparedPoint(prepared, 30, 4.5);
  const PointResult foot = PointAtChainage(prepared, 30);
  const ControlCheck prop = CheckControl({point.X, point.Y}, {foot.X, foot.Y}, 4.5);
  EXPECT_EQ(Written(prop.distance, 3), "4.500");
  EXPECT_TRUE(numeric::IsZero(prop.difference));
}

// In an inverse run the chainages are on d_AB: the line point divides by it.
TEST(PointAtChainageTest, OnTheComputedLengthInTheInverse) {
  const Line line{Read("5792300.00"), Read("7501200.00"), Read("5792360.00"), Read("7501280.05"), 0};
  const PreparedOffsets offsets = PrepareOffsets(line);
  const PreparedLine prepared = PrepareLineOnComputedLength(offsets);
  ASSERT_EQ(prepared.fault, Fault::None);
  EXPECT_EQ(Bits(prepared.line.MeasuredLength), Bits(offsets.ComputedLength));
  const double d = Read("37.81");
  const PointResult point = PointAtChainage(prepared, d);
  Line onLength = line;
  onLength.MeasuredLength = offsets.ComputedLength;
  const PointResult expected = ComputePoint(onLength, d, 0);
  EXPECT_EQ(Bits(point.X), Bits(expected.X));
  EXPECT_EQ(Bits(point.Y), Bits(expected.Y));
  // Its chainage in the inverse is d again, to the micrometre.
  const Offsets back = ComputePreparedOffsets(offsets, point.X, point.Y);
  EXPECT_EQ(Written(back.Chainage, 6), "37.810000");
  const std::string across = Written(back.Offset, 6);
  EXPECT_EQ(across.substr(across[0] == '-' ? 1 : 0), "0.000000");
  // A and B at one place give no direction: a fault, returned.
  const Line onePlace{1, 2, 1, 2, 0};
  EXPECT_NE(PointAtChainage(PrepareLineOnComputedLength(PrepareOffsets(onePlace)), d).fault, Fault::None);
}

#if defined(PROSTA_HOST_HAS_X87)

class Generator : public testing::SplitMix64 {
 public:
  using SplitMix64::SplitMix64;
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  // A number with up to `decimals` decimals, read as the program reads its input.
  double Number(std::int64_t whole, int decimals) {
    std::int64_t power = 1;
    for (int i = 0; i < decimals; ++i) power *= 10;
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%0*lld", whole < 0 ? "-" : "",
                  static_cast<long long>(whole < 0 ? -whole : whole), decimals,
                  static_cast<long long>(Between(0, power - 1)));
    return Read(text);
  }
};

// Corners of a survey in a national grid, up to 60 m apart, each given to the
// centimetre or the millimetre, measures off by up to 0.2 m and tolerances
// of a few centimetres: every step and the verdict as the host makes them.
TEST(ControlOracleTest, ChecksMatchTheX87) {
  constexpr int kCases = 20000;
  Generator generator(0xC0A7);
  for (int i = 0; i < kCases; ++i) {
    const std::int64_t northing = generator.Between(5400000, 6100000);
    const std::int64_t easting = generator.Between(5100000, 8900000);
    const PlanePoint first{generator.Number(northing, 2), generator.Number(easting, 3)};
    const PlanePoint second{generator.Number(northing + generator.Between(-60, 60), 3),
                            generator.Number(easting + generator.Between(-60, 60), 2)};
    // The measure to the centimetre, near the distance: the verdicts fall on both sides.
    const double near =
        HostCheck(first, second, 0).distance + static_cast<double>(generator.Between(-20, 20)) / 100;
    const double measured = Read(Written(near, 2).c_str());
    const ControlLimits limits = generator.Between(0, 2) == 0
                                     ? kGrossOnly
                                     : Tolerated(generator.Number(0, 3), generator.Number(0, 4) / 100);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const ControlCheck check = CheckControl(first, second, measured);
    const HostControl host = HostCheck(first, second, measured);
    ASSERT_EQ(check.fault, host.fault);
    ASSERT_EQ(Bits(check.DeltaX), Bits(host.DeltaX));
    ASSERT_EQ(Bits(check.DeltaY), Bits(host.DeltaY));
    ASSERT_EQ(Bits(check.distance), Bits(host.distance));
    ASSERT_EQ(Bits(check.difference), Bits(host.difference));

    const Tolerance& tolerance = limits.hasTolerance ? limits.tolerance : limits.grossLimit;
    HostSteps steps;
    const double limit = steps.Store(static_cast<long double>(tolerance.constant) +
                                     steps.Step(static_cast<long double>(tolerance.proportional) * measured));
    const bool beyond = HostMillimetres(host.difference) > HostMillimetres(limit);
    const ControlJudgement judgement = JudgeControl(check, measured, limits);
    if (limits.hasTolerance) {
      ASSERT_TRUE(judgement.hasLimit);
      ASSERT_EQ(Bits(judgement.limit), Bits(limit));
      ASSERT_EQ(judgement.verdict, beyond ? Verdict::Beyond : Verdict::Within);
    } else {
      ASSERT_EQ(judgement.verdict, beyond ? Verdict::Beyond : Verdict::NotJudged);
      ASSERT_EQ(judgement.gross, beyond);
      if (beyond) {
        ASSERT_EQ(Bits(judgement.limit), Bits(limit));
      }
    }
  }
}

#endif

}  // namespace
}  // namespace prosta::survey
