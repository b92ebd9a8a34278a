#include "survey/reach.h"

#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "survey/steps_internal.h"

namespace prosta::survey {

namespace {

using internal::Steps;
using numeric::Extended;
using numeric::Ordering;

// |length| beyond limit, at the millimetre where both have whole millimetres.
bool Beyond(double length, double limit) {
  // Rounding to millimetres keeps the order, so a length within the limit
  // stays within: most points end here, after one comparison.
  if (numeric::Compare(numeric::Abs(Steps::Load(length)), Steps::Load(limit)) != Ordering::Greater) {
    return false;
  }
  Steps steps;
  const Extended measured = internal::Millimetres(steps, length);
  const Extended allowed = internal::Millimetres(steps, limit);
  // Beyond the range of whole millimetres the values themselves decided.
  if (steps.FirstFault() != numeric::Fault::None) return true;
  return numeric::Compare(measured, allowed) == Ordering::Greater;
}

}  // namespace

bool OffsetBeyond(double h, double limit) {
  return Beyond(h, limit);
}

Reach JudgeReach(double d, double h, double end, const ReachLimits& limits) {
  Reach reach;
  reach.offsetBeyond = limits.checkOffset && Beyond(h, limits.offset);
  if (!limits.checkExtension) return reach;
  if (numeric::IsNegative(d)) {
    Steps steps;
    const double before = steps.Store(numeric::Negate(Steps::Load(d)));
    if (steps.FirstFault() == numeric::Fault::None && Beyond(before, limits.extension)) {
      reach.chainage = Overreach::BeforeA;
      reach.extension = before;
    }
    return reach;
  }
  // Within the line, as most points are: no extension to take.
  if (numeric::Compare(Steps::Load(d), Steps::Load(end)) != Ordering::Greater) return reach;
  Steps steps;
  const double beyond = steps.Store(steps.Subtract(Steps::Load(d), Steps::Load(end)));
  if (steps.FirstFault() == numeric::Fault::None && !numeric::IsNegative(beyond) &&
      Beyond(beyond, limits.extension)) {
    reach.chainage = Overreach::BeyondB;
    reach.extension = beyond;
  }
  return reach;
}

}  // namespace prosta::survey
