/*
 * Computes the projection's scale factor at a point and along a line, applies such a factor to a
 * measured length, and recognises and names the grid systems. PointScale takes its constants from
 * ProjectionOf, goes back from the northing to a latitude and from there to the scale; LineScale
 * averages three of its results. CheckReducedLength stands apart from them and takes whatever
 * factor it is given.
 */
#include "survey/projection.h"

#include <algorithm>
#include <array>

#include "numeric/extended.h"
#include "numeric/sqrt.h"
#include "survey/steps_internal.h"

namespace prosta::survey {

namespace {

using numeric::Extended;
using numeric::Fault;

// The shared steps, with what the projection's series need besides.
class Steps : public internal::Steps {
 public:
  // value * numerator / denominator, for the series' rational coefficients.
  Extended Scale(Extended value, std::int64_t numerator, std::int64_t denominator) {
    // The fraction is never formed by itself: 151/96 has no exact binary value, so the whole
    // numbers are multiplied and divided in turn.
    return Divide(Multiply(value, Whole(numerator)), Whole(denominator));
  }

  // sin x by its Taylor series, for |x| up to about 1 (latitudes here): the
  // 15th term is below 2^-90 of the first.
  Extended Sine(Extended x) {
    const Extended square = Multiply(x, x);
    Extended term = x;
    Extended sum = x;
    for (std::int64_t k = 1; k <= 15; ++k) {
      // Each term comes from the one before: k = 1 divides by 2 * 3 for -x^3/6, k = 2 by 4 * 5 for
      // x^5/120. The number of terms is fixed, so the steps do not depend on x.
      term = Divide(Multiply(term, numeric::Negate(square)), Whole((2 * k) * (2 * k + 1)));
      sum = Add(sum, term);
    }
    return sum;
  }
};

// GRS80: a = 6 378 137 m, 1/f = 298.257222101.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kInverseFlattening = 298.257222101;

struct Projection {
  double k0;
  double falseEasting;
  double falseNorthing;
};

// A code other than PL-1992 is taken as a PL-2000 zone, so the caller has to pass a grid system.
// The zone's number leads the false easting: zone 7 gives 7 500 000.
Projection ProjectionOf(std::uint16_t epsg) {
  if (epsg == kPl1992) return Projection{0.9993, 500000.0, -5300000.0};
  const std::int64_t zone = ZoneOfPl2000(epsg);
  return Projection{0.999923, static_cast<double>(zone * 1000000 + 500000), 0.0};
}

}  // namespace

// With n = f / (2 - f), e^2 = f (2 - f), e'^2 = e^2 / (1 - e^2):
// the rectifying latitude mu = M / (a / (1 + n) (1 + n^2/4 + n^4/64)) of
// M = (X - FN) / k0; the footpoint latitude
// phi = mu + (3n/2 - 27n^3/32) sin 2mu + (21n^2/16 - 55n^4/32) sin 4mu
//          + (151n^3/96) sin 6mu + (1097n^4/512) sin 8mu;
// at phi, N = a / sqrt(1 - e^2 sin^2 phi) and eta^2 = e'^2 cos^2 phi; with
// D = (Y - FE) / (k0 N),
// k = k0 (1 + (1 + eta^2) D^2 / 2 + (1 + 6 eta^2) D^4 / 24 + D^6 / 720).
ScaleFactor PointScale(std::uint16_t epsg, double X, double Y) {
  const Projection projection = ProjectionOf(epsg);
  Steps s;
  const Extended one = Steps::Whole(1);
  const Extended two = Steps::Whole(2);
  const Extended a = Steps::Load(kSemiMajorAxis);
  const Extended f = s.Divide(one, Steps::Load(kInverseFlattening));
  const Extended n = s.Divide(f, s.Subtract(two, f));
  const Extended e2 = s.Multiply(f, s.Subtract(two, f));
  const Extended ep2 = s.Divide(e2, s.Subtract(one, e2));
  const Extended n2 = s.Multiply(n, n);
  const Extended n3 = s.Multiply(n2, n);
  const Extended n4 = s.Multiply(n2, n2);
  const Extended k0 = Steps::Load(projection.k0);

  const Extended rectifying =
      s.Multiply(s.Divide(a, s.Add(one, n)), s.Add(s.Add(one, s.Scale(n2, 1, 4)), s.Scale(n4, 1, 64)));
  const Extended arc = s.Divide(s.Subtract(Steps::Load(X), Steps::Load(projection.falseNorthing)), k0);
  const Extended mu = s.Divide(arc, rectifying);

  // sin 2mu .. sin 8mu from sin mu and cos mu by the double-angle steps.
  const Extended sinMu = s.Sine(mu);
  const Extended cosMu = s.SquareRoot(s.Subtract(one, s.Multiply(sinMu, sinMu)));
  const Extended sin2 = s.Multiply(two, s.Multiply(sinMu, cosMu));
  const Extended cos2 = s.Subtract(one, s.Multiply(two, s.Multiply(sinMu, sinMu)));
  const Extended sin4 = s.Multiply(two, s.Multiply(sin2, cos2));
  const Extended cos4 = s.Subtract(one, s.Multiply(two, s.Multiply(sin2, sin2)));
  // sin 6mu as sin(4mu + 2mu), the one angle here that doubling does not reach.
  const Extended sin6 = s.Add(s.Multiply(sin4, cos2), s.Multiply(cos4, sin2));
  const Extended sin8 = s.Multiply(two, s.Multiply(sin4, cos4));

  Extended phi = mu;
  phi = s.Add(phi, s.Multiply(s.Subtract(s.Scale(n, 3, 2), s.Scale(n3, 27, 32)), sin2));
  phi = s.Add(phi, s.Multiply(s.Subtract(s.Scale(n2, 21, 16), s.Scale(n4, 55, 32)), sin4));
  phi = s.Add(phi, s.Multiply(s.Scale(n3, 151, 96), sin6));
  phi = s.Add(phi, s.Multiply(s.Scale(n4, 1097, 512), sin8));

  const Extended sinPhi = s.Sine(phi);
  // The square of sin phi, not the sine of twice phi, unlike sin2 above.
  const Extended sin2Phi = s.Multiply(sinPhi, sinPhi);
  const Extended normal = s.Divide(a, s.SquareRoot(s.Subtract(one, s.Multiply(e2, sin2Phi))));
  const Extended eta2 = s.Multiply(ep2, s.Subtract(one, sin2Phi));
  const Extended ratio =
      s.Divide(s.Subtract(Steps::Load(Y), Steps::Load(projection.falseEasting)), s.Multiply(k0, normal));
  // Only even powers enter the series, so points equally far east and west of the central meridian
  // at the same northing get the same scale. On the meridian itself ratio is 0 and k is k0.
  const Extended ratio2 = s.Multiply(ratio, ratio);
  const Extended ratio4 = s.Multiply(ratio2, ratio2);
  const Extended ratio6 = s.Multiply(ratio4, ratio2);

  Extended series = one;
  series = s.Add(series, s.Scale(s.Multiply(s.Add(one, eta2), ratio2), 1, 2));
  series = s.Add(series, s.Scale(s.Multiply(s.Add(one, s.Scale(eta2, 6, 1)), ratio4), 1, 24));
  series = s.Add(series, s.Scale(ratio6, 1, 720));
  const double k = s.Store(s.Multiply(k0, series));
  return ScaleFactor{k, s.FirstFault()};
}

// Simpson's rule over the line, (kA + 4 kM + kB) / 6: factors 0.99993, 0.99994 and 0.99997 give
// about 0.999943.
ScaleFactor LineScale(std::uint16_t epsg, const Line& line) {
  Steps s;
  const Extended midX = s.Scale(s.Add(Steps::Load(line.XA), Steps::Load(line.XB)), 1, 2);
  const Extended midY = s.Scale(s.Add(Steps::Load(line.YA), Steps::Load(line.YB)), 1, 2);
  const ScaleFactor atA = PointScale(epsg, line.XA, line.YA);
  const ScaleFactor atMiddle = PointScale(epsg, s.Store(midX), s.Store(midY));
  const ScaleFactor atB = PointScale(epsg, line.XB, line.YB);
  // PointScale uses steps of its own, so its faults are not in s and have to be passed on here;
  // the first in the order A, middle, B is returned.
  for (const ScaleFactor& factor : {atA, atMiddle, atB}) {
    if (factor.fault != Fault::None) return factor;
  }
  const Extended sum =
      s.Add(s.Add(Steps::Load(atA.k), s.Scale(Steps::Load(atMiddle.k), 4, 1)), Steps::Load(atB.k));
  const double k = s.Store(s.Divide(sum, Steps::Whole(6)));
  return ScaleFactor{k, s.FirstFault()};
}

std::uint16_t ZoneOfEasting(double Y) {
  const Extended easting = numeric::FromDouble(Y);
  // Both ends of a band count and the bands do not touch: 6 900 000 is still zone 6, 6 950 000
  // belongs to none.
  for (int zone = 5; zone <= 8; ++zone) {
    const Extended low = numeric::FromInteger(static_cast<std::int64_t>(zone) * 1000000 + 100000);
    const Extended high = numeric::FromInteger(static_cast<std::int64_t>(zone) * 1000000 + 900000);
    if (numeric::Compare(easting, low) != numeric::Ordering::Less &&
        numeric::Compare(easting, high) != numeric::Ordering::Greater) {
      return Pl2000Zone(zone);
    }
  }
  return 0;
}

ReducedCheck CheckReducedLength(const Line& line, double scale) {
  ReducedCheck result;
  result.check = CheckLength(line);
  if (result.check.fault != Fault::None) return result;
  Steps s;
  result.reducedLength = s.Store(s.Multiply(Steps::Load(line.MeasuredLength), Steps::Load(scale)));
  // Replaces the misclosure CheckLength found for the unreduced length; d_AB stays. With L = 100,
  // scale 0.9999 and d_AB = 99.98 the reduced length is 99.99 and the misclosure 0.01.
  result.check.Misclosure =
      s.Store(s.Subtract(Steps::Load(result.reducedLength), Steps::Load(result.check.ComputedLength)));
  result.check.fault = s.FirstFault();
  return result;
}

// 2178 gives "PL-2000", the caller's zoneWords and "7 (EPSG:2178)"; a code outside the grid
// systems gives the name as first constructed, with nothing appended.
SystemNameText SystemName(std::uint16_t epsg, std::string_view zoneWords) {
  SystemNameText name;
  if (!IsGridSystem(epsg)) return name;
  const auto append = [&name](std::string_view text) {
    // Text that does not fit is cut at the end of the buffer, so long zoneWords can crowd out the
    // EPSG code after them. No terminating zero is appended; size tells the length.
    const std::size_t count = std::min(text.size(), sizeof name.bytes - name.size);
    std::copy_n(text.data(), count, name.bytes + name.size);
    name.size += count;
  };
  const char zone = static_cast<char>('0' + ZoneOfPl2000(epsg));
  const char code[] = {static_cast<char>('0' + epsg / 1000), static_cast<char>('0' + epsg / 100 % 10),
                       static_cast<char>('0' + epsg / 10 % 10), static_cast<char>('0' + epsg % 10)};
  if (epsg == kPl1992) {
    append("PL-1992");
  } else {
    append("PL-2000");
    append(zoneWords);
    append(std::string_view(&zone, 1));
  }
  append(" (EPSG:");
  append(std::string_view(code, sizeof code));
  append(")");
  return name;
}

}  // namespace prosta::survey
