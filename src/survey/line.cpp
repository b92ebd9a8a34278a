/*
 * Computes points from chainage and offset, the inverse, and the check and judgement of a measured
 * length. The arithmetic runs through a local Steps object whose FirstFault is read afterwards, so
 * one point's fault does not carry into the next. The Prepare functions do the work that depends
 * on the line alone; the per-point functions take their results and hand back a fault found there
 * before computing anything. Forward points divide by the measured length, the inverse by the
 * computed one.
 */
#include "survey/line.h"

#include <cstddef>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/sqrt.h"
#include "survey/steps_internal.h"

namespace prosta::survey {

namespace {

using numeric::Extended;
using numeric::Fault;

using internal::Difference;
using internal::LengthFromDeltas;
using internal::Steps;

// The dialogue's step: store(((delta / L) * d) + origin); the quotient and the
// product stay extended.
double PointOnLine(Steps& steps, double delta, double MeasuredLength, double MeasuredDistance,
                   double origin) {
  // The quotient is taken before the product, as for points with an offset; d * delta / L could
  // round differently in the last bit.
  const Extended quotient = steps.Divide(Steps::Load(delta), Steps::Load(MeasuredLength));
  const Extended product = steps.Multiply(quotient, Steps::Load(MeasuredDistance));
  return steps.Store(steps.Add(product, Steps::Load(origin)));
}

// The point with an offset: X = store((qx * d - qy * h) + XA) and
// Y = store((qy * d + qx * h) + YA), the quotients given.
void PlaceWithOffset(Steps& steps, Extended qx, Extended qy, double MeasuredDistance, double Offset,
                     const Line& line, PointResult& point) {
  const Extended d = Steps::Load(MeasuredDistance);
  const Extended h = Steps::Load(Offset);
  // With qx = 0.6, qy = 0.8, d = 10 and h = 5 the sums are 6 - 4 = 2 north and 8 + 3 = 11 east,
  // before A is added. Only the final sum is stored, so each coordinate is rounded to double once.
  const Extended northing = steps.Subtract(steps.Multiply(qx, d), steps.Multiply(qy, h));
  point.X = steps.Store(steps.Add(northing, Steps::Load(line.XA)));
  const Extended easting = steps.Add(steps.Multiply(qy, d), steps.Multiply(qx, h));
  point.Y = steps.Store(steps.Add(easting, Steps::Load(line.YA)));
}

}  // namespace

PointResult ComputePoint(const Line& line, double MeasuredDistance, double Offset) {
  Steps steps;
  PointResult point;
  point.DeltaX = Difference(steps, line.XB, line.XA);
  point.DeltaY = Difference(steps, line.YB, line.YA);
  if (Offset == 0) {
    point.X = PointOnLine(steps, point.DeltaX, line.MeasuredLength, MeasuredDistance, line.XA);
    point.Y = PointOnLine(steps, point.DeltaY, line.MeasuredLength, MeasuredDistance, line.YA);
  } else {
    const Extended length = Steps::Load(line.MeasuredLength);
    const Extended qx = steps.Divide(Steps::Load(point.DeltaX), length);
    const Extended qy = steps.Divide(Steps::Load(point.DeltaY), length);
    PlaceWithOffset(steps, qx, qy, MeasuredDistance, Offset, line, point);
  }
  point.fault = steps.FirstFault();
  return point;
}

// Divides by L at once, so an L that cannot divide shows up here as the fault and reaches every
// point computed from the result.
PreparedLine PrepareLine(const Line& line) {
  Steps steps;
  PreparedLine prepared;
  prepared.line = line;
  prepared.DeltaX = Difference(steps, line.XB, line.XA);
  prepared.DeltaY = Difference(steps, line.YB, line.YA);
  const Extended length = Steps::Load(line.MeasuredLength);
  prepared.qx = steps.Divide(Steps::Load(prepared.DeltaX), length);
  prepared.qy = steps.Divide(Steps::Load(prepared.DeltaY), length);
  prepared.fault = steps.FirstFault();
  return prepared;
}

PointResult ComputePreparedPoint(const PreparedLine& prepared, double MeasuredDistance, double Offset) {
  PointResult point;
  if (prepared.fault != Fault::None) {
    point.fault = prepared.fault;
    return point;
  }
  Steps steps;
  point.DeltaX = prepared.DeltaX;
  point.DeltaY = prepared.DeltaY;
  const Line& line = prepared.line;
  // The same operations in the same order as PointOnLine, with the quotient already taken;
  // changing one of the two alone would break the bit-for-bit match with ComputePoint.
  if (Offset == 0) {
    const Extended d = Steps::Load(MeasuredDistance);
    point.X = steps.Store(steps.Add(steps.Multiply(prepared.qx, d), Steps::Load(line.XA)));
    point.Y = steps.Store(steps.Add(steps.Multiply(prepared.qy, d), Steps::Load(line.YA)));
  } else {
    PlaceWithOffset(steps, prepared.qx, prepared.qy, MeasuredDistance, Offset, line, point);
  }
  point.fault = steps.FirstFault();
  return point;
}

// Repeats the sums of ComputePreparedPoint without the origin. The increment is rounded to double
// by itself, so adding XA to it can differ in the last bit from the point's X, which is rounded
// only after the addition.
Increments ComputePreparedIncrements(const PreparedLine& prepared, double MeasuredDistance, double Offset) {
  Increments increments;
  if (prepared.fault != Fault::None) {
    increments.fault = prepared.fault;
    return increments;
  }
  Steps steps;
  const Extended d = Steps::Load(MeasuredDistance);
  if (Offset == 0) {
    increments.DeltaX = steps.Store(steps.Multiply(prepared.qx, d));
    increments.DeltaY = steps.Store(steps.Multiply(prepared.qy, d));
  } else {
    const Extended h = Steps::Load(Offset);
    increments.DeltaX =
        steps.Store(steps.Subtract(steps.Multiply(prepared.qx, d), steps.Multiply(prepared.qy, h)));
    increments.DeltaY =
        steps.Store(steps.Add(steps.Multiply(prepared.qy, d), steps.Multiply(prepared.qx, h)));
  }
  increments.fault = steps.FirstFault();
  return increments;
}

Increments IncrementsFromA(const Line& line, double X, double Y) {
  Steps steps;
  Increments increments;
  increments.DeltaX = Difference(steps, X, line.XA);
  increments.DeltaY = Difference(steps, Y, line.YA);
  increments.fault = steps.FirstFault();
  return increments;
}

// The Increments type is reused: its fields hold ratios here, not metres. Deltas 3 and 4 with
// length 5 give 0.6 and 0.8.
Increments DirectionCoefficients(double DeltaX, double DeltaY, double length) {
  Steps steps;
  Increments coefficients;
  coefficients.DeltaX = steps.Store(steps.Divide(Steps::Load(DeltaX), Steps::Load(length)));
  coefficients.DeltaY = steps.Store(steps.Divide(Steps::Load(DeltaY), Steps::Load(length)));
  coefficients.fault = steps.FirstFault();
  return coefficients;
}

LengthCheck CheckLength(const Line& line) {
  Steps steps;
  LengthCheck check;
  const double DeltaX = Difference(steps, line.XB, line.XA);
  const double DeltaY = Difference(steps, line.YB, line.YA);
  check.ComputedLength = LengthFromDeltas(steps, DeltaX, DeltaY);
  // Positive when the measured length is the longer: L = 100.02 against d_AB = 100 gives 0.02.
  check.Misclosure = Difference(steps, line.MeasuredLength, check.ComputedLength);
  check.fault = steps.FirstFault();
  return check;
}

// The measured length is copied along with the line but takes no part in the inverse, which
// divides by ComputedLength.
PreparedOffsets PrepareOffsets(const Line& line) {
  Steps steps;
  PreparedOffsets prepared;
  prepared.line = line;
  prepared.DeltaX = Difference(steps, line.XB, line.XA);
  prepared.DeltaY = Difference(steps, line.YB, line.YA);
  prepared.ComputedLength = LengthFromDeltas(steps, prepared.DeltaX, prepared.DeltaY);
  prepared.fault = steps.FirstFault();
  return prepared;
}

Offsets ComputePreparedOffsets(const PreparedOffsets& prepared, double X, double Y) {
  Offsets offsets;
  if (prepared.fault != Fault::None) {
    offsets.fault = prepared.fault;
    return offsets;
  }
  Steps steps;
  const Line& line = prepared.line;
  const Extended ComputedLength = Steps::Load(prepared.ComputedLength);
  const Extended dxp = Steps::Load(Difference(steps, X, line.XA));
  const Extended dyp = Steps::Load(Difference(steps, Y, line.YA));
  const Extended dx = Steps::Load(prepared.DeltaX);
  const Extended dy = Steps::Load(prepared.DeltaY);
  // The scalar product gives the part along the line and the cross product the part across it,
  // both still multiplied by d_AB until divided. For deltas (3, 4), d_AB = 5 and a point at (-4,
  // 3) from A, along is -12 + 12 = 0 and across is 9 + 16 = 25, so d = 0 and h = 5, to the right
  // of A->B.
  const Extended along = steps.Add(steps.Multiply(dxp, dx), steps.Multiply(dyp, dy));
  offsets.Chainage = steps.Store(steps.Divide(along, ComputedLength));
  const Extended across = steps.Subtract(steps.Multiply(dyp, dx), steps.Multiply(dxp, dy));
  offsets.Offset = steps.Store(steps.Divide(across, ComputedLength));
  offsets.fault = steps.FirstFault();
  return offsets;
}

Offsets ComputeOffsets(const Line& line, double X, double Y) {
  return ComputePreparedOffsets(PrepareOffsets(line), X, Y);
}

UnitSlip GuessLengthUnit(const LengthCheck& check, double MeasuredLength) {
  Steps steps;
  const Extended ratio = steps.Divide(Steps::Load(MeasuredLength), Steps::Load(check.ComputedLength));
  // Without a usable ratio no unit is guessed.
  if (steps.FirstFault() != Fault::None) return UnitSlip::None;
  // Both ends count as within: 12345 against 123.45 gives a ratio of about 100 and so Centimetres,
  // while a ratio of 102 gives None.
  const auto within = [&ratio](std::uint64_t low, std::uint64_t high) {
    return numeric::Compare(ratio, numeric::FromUnsigned(low)) != numeric::Ordering::Less &&
           numeric::Compare(ratio, numeric::FromUnsigned(high)) != numeric::Ordering::Greater;
  };
  if (within(99, 101)) return UnitSlip::Centimetres;
  if (within(990, 1010)) return UnitSlip::Millimetres;
  return UnitSlip::None;
}

LengthJudgement JudgeLength(const LengthCheck& check, double MeasuredLength, const Tolerance& tolerance) {
  Steps steps;
  const Extended product = steps.Multiply(Steps::Load(tolerance.proportional), Steps::Load(MeasuredLength));
  const double limit = steps.Store(steps.Add(Steps::Load(tolerance.constant), product));
  if (steps.FirstFault() != Fault::None) return {};
  // Compared at the millimetre the form prints, so that "f_d = 0.030 m" is
  // never called beyond "f_d max = 0.030 m" for a bit below it in binary.
  const Extended misclosure = internal::Millimetres(steps, check.Misclosure);
  const Extended allowed = internal::Millimetres(steps, limit);
  // The limit's own steps passed the test above, so a fault now comes from the conversion to
  // millimetres.
  if (steps.FirstFault() != Fault::None) {
    // Beyond the range of whole millimetres: compare the values themselves.
    const numeric::Ordering order =
        numeric::Compare(numeric::Abs(Steps::Load(check.Misclosure)), Steps::Load(limit));
    return {true, limit, order == numeric::Ordering::Greater ? Verdict::Beyond : Verdict::Within};
  }
  const numeric::Ordering order = numeric::Compare(misclosure, allowed);
  return {true, limit, order == numeric::Ordering::Greater ? Verdict::Beyond : Verdict::Within};
}

}  // namespace prosta::survey
