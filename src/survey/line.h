// The computations on a line A-B of the calculation form for auxiliary
// points: points from chainage and offset, the check of the measured length
// and the inverse, from coordinates to chainage and offset. Every step is in
// the software extended format and every stored value is rounded to double,
// so that the digits are the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/extended.h"

namespace prosta::survey {

struct Line {
  double XA = 0, YA = 0, XB = 0, YB = 0, MeasuredLength = 0;
};

// With a fault the computation stopped at the step that met it, and the
// fields from that step on are 0.
struct PointResult {
  double DeltaX = 0, DeltaY = 0, X = 0, Y = 0;
  numeric::Fault fault = numeric::Fault::None;
};
// The point at chainage MeasuredDistance from A and Offset to the right of
// A->B (X north, Y east). An offset of zero (either sign) takes exactly the
// dialogue's steps: X = store(((DeltaX / L) * d) + XA). Otherwise
// qx = DeltaX / L, qy = DeltaY / L, X = store((qx * d - qy * h) + XA) and
// Y = store((qy * d + qx * h) + YA). DeltaX and DeltaY are stored first.
[[nodiscard]] PointResult ComputePoint(const Line& line, double MeasuredDistance, double Offset);

// The steps that every point of a line shares, taken once for many points:
// DeltaX and DeltaY stored, and the quotients DeltaX / L and DeltaY / L kept
// extended, as both forms of ComputePoint divide them.
struct PreparedLine {
  Line line;
  double DeltaX = 0, DeltaY = 0;
  numeric::Extended qx, qy;
  numeric::Fault fault = numeric::Fault::None;
};
[[nodiscard]] PreparedLine PrepareLine(const Line& line);
// The same X and Y as ComputePoint(prepared.line, ...), bit for bit, and a
// fault exactly when it has one; but which fault may differ, since both
// quotients come first here, so the dialogue keeps the form above.
[[nodiscard]] PointResult ComputePreparedPoint(const PreparedLine& prepared, double MeasuredDistance,
                                               double Offset);

// What a checker recomputes by hand on the form. The increments from A of a
// point placed by ComputePreparedPoint are its sums before XA and YA are
// added, stored: store(qx * d - qy * h) and store(qy * d + qx * h), or
// store(qx * d) and store(qy * d) with no offset. In the inverse they are
// store(X - XA) and store(Y - YA), the first steps of ComputeOffsets.
struct Increments {
  double DeltaX = 0, DeltaY = 0;
  numeric::Fault fault = numeric::Fault::None;
};
[[nodiscard]] Increments ComputePreparedIncrements(const PreparedLine& prepared, double MeasuredDistance,
                                                   double Offset);
[[nodiscard]] Increments IncrementsFromA(const Line& line, double X, double Y);
// The line's direction coefficients store(DeltaX / length) and
// store(DeltaY / length): length is L forward, d_AB in the inverse.
[[nodiscard]] Increments DirectionCoefficients(double DeltaX, double DeltaY, double length);

// d_AB = store(sqrt(DeltaX * DeltaX + DeltaY * DeltaY)), f_d = store(L - d_AB).
struct LengthCheck {
  double ComputedLength = 0, Misclosure = 0;
  numeric::Fault fault = numeric::Fault::None;
};
[[nodiscard]] LengthCheck CheckLength(const Line& line);

// The tolerance of the length check, f_d max = a + b * L, and what it says
// of a line: Beyond when |f_d| exceeds f_d max = store(a + b * L), both
// taken to the millimetre (halves up) as the form writes them.
struct Tolerance {
  double constant = 0;      // a, metres
  double proportional = 0;  // b
};
enum class Verdict : std::uint8_t { NotJudged, Within, Beyond };
struct LengthJudgement {
  bool hasLimit = false;  // false: no tolerance, or f_d max beyond the range of numbers
  double limit = 0;       // f_d max
  Verdict verdict = Verdict::NotJudged;
};
[[nodiscard]] LengthJudgement JudgeLength(const LengthCheck& check, double MeasuredLength,
                                          const Tolerance& tolerance);

// A measured length that is plainly in other units than the coordinates:
// L / d_AB within 1 % of 100 or of 1000.
enum class UnitSlip : std::uint8_t { None, Centimetres, Millimetres };
[[nodiscard]] UnitSlip GuessLengthUnit(const LengthCheck& check, double MeasuredLength);

// Chainage d and offset h of the point (X, Y), on the computed length d_AB:
// d = store((DXP * DeltaX + DYP * DeltaY) / d_AB) and
// h = store((DYP * DeltaX - DXP * DeltaY) / d_AB), with DXP = store(X - XA)
// and DYP = store(Y - YA). A line of length zero is an invalid operation.
struct Offsets {
  double Chainage = 0, Offset = 0;
  numeric::Fault fault = numeric::Fault::None;
};
[[nodiscard]] Offsets ComputeOffsets(const Line& line, double X, double Y);

// The steps every point of a line shares in the inverse, taken once for many
// points: DeltaX, DeltaY and d_AB stored.
struct PreparedOffsets {
  Line line;
  double DeltaX = 0, DeltaY = 0, ComputedLength = 0;
  numeric::Fault fault = numeric::Fault::None;
};
[[nodiscard]] PreparedOffsets PrepareOffsets(const Line& line);
// The same results as ComputeOffsets(prepared.line, ...), bit for bit and fault for fault.
[[nodiscard]] Offsets ComputePreparedOffsets(const PreparedOffsets& prepared, double X, double Y);

}  // namespace prosta::survey
