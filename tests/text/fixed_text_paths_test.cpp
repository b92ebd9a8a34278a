// The short path of FormatFixed against the general one: the same bytes for a
// large random set of doubles and at the places where rounding turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "numeric/extended.h"
#include "text/fixed_text_internal.h"
#include "text/number_text.h"

namespace prosta::text {
namespace {

// Compares both paths for one value over the widths and decimals given;
// returns false (after one failure report) at the first difference.
bool SameOnBothPaths(double value, std::int32_t width, std::int32_t decimals) {
  const numeric::Extended extended = numeric::FromDouble(value);
  char shortText[kFixedTextCapacity];
  char generalText[kFixedTextCapacity];
  const std::size_t shortLength = FormatFixed(extended, width, decimals, shortText);
  const std::size_t generalLength = FormatFixedGeneral(extended, width, decimals, generalText);
  const std::string_view got(shortText, shortLength);
  const std::string_view expected(generalText, generalLength);
  if (got == expected) return true;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  ADD_FAILURE() << "value bits 0x" << std::hex << bits << std::dec << " width " << width << " decimals "
                << decimals << ": got \"" << got << "\", expected \"" << expected << "\"";
  return false;
}

TEST(FixedTextPathsTest, RandomBitPatternsGiveTheSameText) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 200000; ++i) {
    double value = 0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!SameOnBothPaths(value, static_cast<std::int32_t>(i % 24), static_cast<std::int32_t>(i % 20))) return;
  }
}

// Coordinates and lengths with up to three decimals, from below one to beyond
// the plane coordinates, written with 0 to 6 decimals.
TEST(FixedTextPathsTest, RandomSurveyValuesGiveTheSameText) {
  std::mt19937_64 random(1706);
  std::uniform_real_distribution<double> exponent(-3.0, 12.0);
  for (int i = 0; i < 300000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(random() % 4));
    double value = std::round(std::pow(10.0, exponent(random)) * scale) / scale;
    if (i % 3 == 0) value = -value;
    if (!SameOnBothPaths(value, 5, static_cast<std::int32_t>(i % 7))) return;
  }
}

// Values at a written half-unit of the last decimal (x.xx5) and their
// neighbours, where the digit after the last decides; and 9.995-like values
// whose rounding carries into a new integer digit, up to the 19th digit.
TEST(FixedTextPathsTest, RoundingBoundariesGiveTheSameText) {
  std::mt19937_64 random(339);
  for (int decimals = 0; decimals <= 18; ++decimals) {
    const double unit = std::pow(10.0, -decimals);
    for (int power = 0; power <= 18; ++power) {
      SCOPED_TRACE("decimals " + std::to_string(decimals) + " power " + std::to_string(power));
      const double top = std::pow(10.0, power);
      const double carries = top - unit / 2;
      for (int trial = 0; trial < 20; ++trial) {
        const double half = (static_cast<double>(random() % 1000000) + 0.5) * unit * (top / 1e6);
        for (const double base : {carries, half, top, top - unit}) {
          for (const double value : {std::nextafter(base, 0.0), base, std::nextafter(base, 2 * top + 1)}) {
            if (!SameOnBothPaths(value, 0, decimals) || !SameOnBothPaths(-value, 30, decimals)) return;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace prosta::text
