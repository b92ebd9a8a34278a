/*
 * Compares a field distance with the one between two computed points, and places points on a line
 * itself. CheckControl gives the distance and the difference, which JudgeControl turns into a
 * verdict by way of the length check's JudgeLength. PrepareLineOnComputedLength supplies a line
 * divided by d_AB, which PointAtChainage takes like any other prepared line.
 */
#include "survey/control.h"

#include "numeric/extended.h"
#include "survey/line.h"
#include "survey/steps_internal.h"

namespace prosta::survey {

using internal::Difference;
using internal::LengthFromDeltas;
using internal::Steps;

// From (0, 0) to (3, 4) with 5.02 measured, s is 5 and f is 0.02; f is positive when the field
// distance is the longer.
ControlCheck CheckControl(PlanePoint first, PlanePoint second, double measured) {
  Steps steps;
  ControlCheck check;
  check.DeltaX = Difference(steps, second.X, first.X);
  check.DeltaY = Difference(steps, second.Y, first.Y);
  check.distance = LengthFromDeltas(steps, check.DeltaX, check.DeltaY);
  check.difference = Difference(steps, measured, check.distance);
  check.fault = steps.FirstFault();
  return check;
}

ControlJudgement JudgeControl(const ControlCheck& check, double measured, const ControlLimits& limits) {
  if (check.fault != numeric::Fault::None) return {};
  const LengthCheck asLength{check.distance, check.difference, numeric::Fault::None};
  if (limits.hasTolerance) {
    const LengthJudgement judged = JudgeLength(asLength, measured, limits.tolerance);
    return {judged.hasLimit, judged.limit, judged.verdict, false};
  }
  if (!limits.grossCheck) return {};
  const LengthJudgement gross = JudgeLength(asLength, measured, limits.grossLimit);
  // Within the gross limit the limit is dropped too, so the result equals that of a measure with
  // no limit given.
  if (gross.verdict != Verdict::Beyond) return {};
  return {true, gross.limit, Verdict::Beyond, true};
}

PointResult PointAtChainage(const PreparedLine& prepared, double Chainage) {
  return ComputePreparedPoint(prepared, Chainage, 0);
}

PreparedLine PrepareLineOnComputedLength(const PreparedOffsets& offsets) {
  Line line = offsets.line;
  line.MeasuredLength = offsets.ComputedLength;
  PreparedLine prepared = PrepareLine(line);
  // A line whose d_AB could not be computed has no divisor.
  if (offsets.fault != numeric::Fault::None) prepared.fault = offsets.fault;
  return prepared;
}

}  // namespace prosta::survey
