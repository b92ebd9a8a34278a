// The program's own behaviour: the questions, the answers and the coordinates
// of each auxiliary point on the line AB.
#pragma once

namespace prosta::dialogue {

// The whole dialogue on the console. Returns at the normal end of the run;
// every failure leaves it as an exception of the failure tree.
void RunDialogue();

struct AuxiliaryPoint {
  double DeltaX = 0;
  double DeltaY = 0;
  double XP = 0;
  double YP = 0;
};

// XP = ((XB - XA) / MeasuredLength) * MeasuredDistance + XA, and YP alike, in
// extended arithmetic stored to double after each difference and each sum. The
// measured length is the divisor, not the length that follows from the
// coordinates. Raises EOverflow, EZeroDivide or EInvalidOp at the failing step.
[[nodiscard]] AuxiliaryPoint ComputeAuxiliaryPoint(double XA, double YA, double XB, double YB,
                                                   double MeasuredLength, double MeasuredDistance);

}  // namespace prosta::dialogue
