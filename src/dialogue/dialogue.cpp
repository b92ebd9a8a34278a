#include "dialogue/dialogue.h"

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "frame/failures.h"
#include "numeric/extended.h"
#include "survey/line.h"

namespace prosta::dialogue {

namespace {

using console::EndLine;
using console::WriteChar;
using console::WriteFixed;
using console::WriteInteger;
using console::WriteText;
using frame::IOCheck;
using numeric::Extended;

// Rounds to double as a store does; overflow of the rounded value fails here.
double Store(Extended value) {
  const numeric::NarrowedDouble narrowed = numeric::ToDouble(value);
  if (narrowed.fault != numeric::Fault::None) frame::RaiseArithmeticFault(narrowed.fault);
  return numeric::ToDoubleValue(narrowed);
}

// A prompt line, its text ending in a blank.
void AskFor(std::string_view prompt) {
  WriteText(prompt);
  EndLine();
  IOCheck();
}

// One answer line: the first number on it, stored before the rest of the line
// is skipped and before the check, so that an answer beyond the double range
// fails even when the read also left a code.
double ReadRealAnswer() {
  const console::RealAnswer answer = console::ReadReal();
  if (answer.overflow) frame::RaiseArithmeticFault(numeric::Fault::Overflow);
  const double value = Store(answer.value);
  console::SkipLine();
  IOCheck();
  return value;
}

std::uint8_t ReadCountAnswer() {
  // The count is the integer modulo 256: -1 asks for 255 points, 256 for none.
  const auto count = static_cast<std::uint8_t>(static_cast<std::uint32_t>(console::ReadInteger()) & 0xFFU);
  console::SkipLine();
  IOCheck();
  return count;
}

void EmptyLine() {
  EndLine();
  IOCheck();
}

void WriteCoordinate(std::string_view label, double value) {
  WriteText(label);
  WriteFixed(numeric::FromDouble(value), 5, 2);
  WriteChar('m');
  EndLine();
  IOCheck();
}

}  // namespace

AuxiliaryPoint ComputeAuxiliaryPoint(double XA, double YA, double XB, double YB, double MeasuredLength,
                                     double MeasuredDistance) {
  // With no offset the line computation is exactly this formula.
  const survey::PointResult point =
      survey::ComputePoint({XA, YA, XB, YB, MeasuredLength}, MeasuredDistance, 0);
  if (point.fault != numeric::Fault::None) frame::RaiseArithmeticFault(point.fault);
  return {point.DeltaX, point.DeltaY, point.X, point.Y};
}

void RunDialogue() {
  AskFor("Podaj wspolrzedna X punktu A: ");
  const double XA = ReadRealAnswer();
  AskFor("Podaj wspolrzedna Y punktu A: ");
  const double YA = ReadRealAnswer();
  EmptyLine();

  AskFor("Podaj wspolrzedna X punktu B: ");
  const double XB = ReadRealAnswer();
  AskFor("Podaj wspolrzedna Y punktu B: ");
  const double YB = ReadRealAnswer();
  EmptyLine();

  AskFor("Podaj pomierzona dlugosc odcinka AB: ");
  const double MeasuredLength = ReadRealAnswer();
  EmptyLine();

  AskFor("Podaj ilosc szukanych punktow: ");
  const std::uint8_t PointCount = ReadCountAnswer();
  EmptyLine();
  EmptyLine();

  for (unsigned PointNumber = 1; PointNumber <= PointCount; ++PointNumber) {
    WriteText("Podaj pomierzona dlugosc od punktu poczatkowego A do punktu posilkowego ");
    WriteInteger(static_cast<std::int32_t>(PointNumber));
    WriteText(": ");
    EndLine();
    IOCheck();
    const double MeasuredDistance = ReadRealAnswer();
    EmptyLine();

    const AuxiliaryPoint point = ComputeAuxiliaryPoint(XA, YA, XB, YB, MeasuredLength, MeasuredDistance);

    WriteText("Wspolrzedne punktu posilkowego ");
    WriteInteger(static_cast<std::int32_t>(PointNumber));
    WriteText(" na prostej: ");
    EndLine();
    IOCheck();
    WriteCoordinate("X= ", point.XP);
    WriteCoordinate("Y= ", point.YP);
    for (int line = 0; line < 4; ++line) EmptyLine();
  }

  for (int line = 0; line < 4; ++line) EmptyLine();
  WriteText("*Nacisnij Enter, aby wyjsc z programu*");
  console::FlushOutput();
  IOCheck();
  console::SkipLine();
  IOCheck();
}

}  // namespace prosta::dialogue
