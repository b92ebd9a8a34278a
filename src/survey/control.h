// Control measures: a distance measured in the field between two points the
// survey places (a front measure along a wall, a prop from a point to the
// measuring line, a building's diagonal), compared with the distance their
// computed coordinates give. An exchanged or misread chainage or offset
// places its point exactly and wrong; no length check sees it, a control
// measure does. Each step is in the software extended format and each result
// stored to double, as in the length check of a line.
#pragma once

#include "numeric/extended.h"
#include "survey/line.h"

namespace prosta::survey {

// A point's computed coordinates, the stored doubles (not their printed text).
struct PlanePoint {
  double X = 0, Y = 0;
};

// DeltaX = store(X2 - X1), DeltaY = store(Y2 - Y1),
// s = store(sqrt(DeltaX * DeltaX + DeltaY * DeltaY)) and
// f = store(measured - s): the steps of the length check with the measured
// distance for L. The order of the two points changes neither s nor f.
struct ControlCheck {
  double DeltaX = 0, DeltaY = 0;
  double distance = 0;    // s
  double difference = 0;  // f
  numeric::Fault fault = numeric::Fault::None;
};
[[nodiscard]] ControlCheck CheckControl(PlanePoint first, PlanePoint second, double measured);

// How a control measure is judged: against the tolerance a + b * measured
// when one is given; otherwise only the gross limit (the line check's, with
// the measured distance for L) can call it beyond, and a difference within
// that limit is listed, not judged, since no regulation is pretended.
struct ControlLimits {
  bool hasTolerance = false;
  Tolerance tolerance;
  bool grossCheck = false;
  Tolerance grossLimit;
};
struct ControlJudgement {
  bool hasLimit = false;  // the limit below is shown: a tolerance's, or the gross limit that was exceeded
  double limit = 0;       // store(a + b * measured)
  Verdict verdict = Verdict::NotJudged;
  bool gross = false;  // beyond the gross limit, there being no tolerance
};
// Compared at the millimetre the form prints, as JudgeLength compares f_d;
// a check that met a fault is not judged.
[[nodiscard]] ControlJudgement JudgeControl(const ControlCheck& check, double measured,
                                            const ControlLimits& limits);

// A prop's second point: the point of the line at chainage d on the line
// itself (h = 0), placed by the steps of every point of that line, bit for
// bit. `prepared` divides by the line's measured L in a forward run; in an
// inverse run, where the chainages are on d_AB, it is the line prepared on
// d_AB (PrepareLineOnComputedLength).
[[nodiscard]] PointResult PointAtChainage(const PreparedLine& prepared, double Chainage);
// PrepareLine with the computed length d_AB of the inverse for L.
[[nodiscard]] PreparedLine PrepareLineOnComputedLength(const PreparedOffsets& offsets);

}  // namespace prosta::survey
