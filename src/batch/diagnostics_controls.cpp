// The messages of the control measures, said after the last row, in the
// order of their tables.
#include "batch/controls_check.h"
#include "batch/diagnostics.h"
#include "batch/result_style.h"
#include "text/plain_number.h"

namespace prosta::batch {

void Diagnostics::PutControlName(const ControlResult& result) {
  const ControlRecord& control = result.control;
  errors_.Put(Say(language_, Text::ControlWord));
  errors_.Put(control.from);
  errors_.Put('-');
  if (!control.onLine) {
    errors_.Put(control.to);
    return;
  }
  errors_.Put('(');
  errors_.Put(control.lineA);
  errors_.Put('-');
  errors_.Put(control.lineB);
  errors_.Put(Say(language_, Text::ControlAtChainage));
  PutLength(control.chainage);
  errors_.Put(')');
}

void Diagnostics::ControlChecked(const ControlResult& result, bool withheld) {
  const ControlRecord& control = result.control;
  StartMessage(control.place.file, control.place.line);
  PutControlName(result);
  if (result.state != ControlResult::State::Judged) {
    ++controlsNotJudged_;
    ++controlsUnchecked_;
    errors_.Put(": ");
    switch (result.state) {
      case ControlResult::State::MissingPoint:
      case ControlResult::State::MissingLine:
        errors_.Put(Say(language_, Text::ColumnWord));
        errors_.Put(result.column);
        errors_.Put(": ");
        PutQuoted(result.point);
        errors_.Put(": ");
        errors_.Put(Say(language_, result.state == ControlResult::State::MissingPoint
                                       ? Text::ControlNoSuchPoint
                                       : Text::ControlNoSuchLine));
        if (!result.suggestion.empty()) {
          errors_.Put(Say(language_, Text::DidYouMean));
          PutQuoted(result.suggestion);
          errors_.Put('?');
        }
        break;
      case ControlResult::State::RefusedPoint:
        errors_.Put(Say(language_, Text::ColumnWord));
        errors_.Put(result.column);
        errors_.Put(": ");
        PutQuoted(result.point);
        errors_.Put(Say(language_, Text::ControlPointRefused));
        errors_.Put(result.refusedAt.file);
        errors_.Put(':');
        errors_.PutUnsigned(result.refusedAt.line);
        break;
      case ControlResult::State::OnFlaggedLine:
        if (control.onLine && result.point == control.lineA) {
          errors_.Put(control.lineA);
          errors_.Put('-');
          errors_.Put(control.lineB);
        } else {
          errors_.Put(result.point);
        }
        errors_.Put(Say(language_, Text::ControlOnFlaggedLine));
        break;
      case ControlResult::State::OnRefusedLine: errors_.Put(Say(language_, Text::ControlLineRefused)); break;
      case ControlResult::State::Fault: errors_.Put(Say(language_, Text::ControlOutOfRange)); break;
      case ControlResult::State::Judged: break;
    }
    errors_.Put(Say(language_, Text::ControlNotJudged));
    EndMessage();
    return;
  }
  errors_.Put(Say(language_, Text::ControlMeasured));
  PutLength(control.measured);
  errors_.Put(Say(language_, Text::ControlComputed));
  PutLength(result.check.distance);
  errors_.Put(" m, f = ");
  PutLength(result.check.difference);
  const survey::ControlJudgement& judgement = result.judgement;
  if (judgement.verdict == survey::Verdict::NotJudged) {
    ++controlsNotJudged_;
    errors_.Put(Say(language_, Text::ControlNoTolerance));
    EndMessage();
    return;
  }
  ++controlsJudged_;
  if (judgement.verdict == survey::Verdict::Within) {
    errors_.Put(Say(language_, Text::ControlWithin));
    PutLength(judgement.limit);
    errors_.Put(" m");
    EndMessage();
    return;
  }
  ++controlsBeyond_;
  errors_.Put(Say(language_, judgement.gross ? Text::BeyondGrossLimit : Text::ControlBeyond));
  PutLength(judgement.limit);
  errors_.Put(" m");
  if (judgement.gross) errors_.Put(Say(language_, Text::NoMeasuringError));
  errors_.Put(Say(language_, control.onLine ? Text::ControlCheckPoint : Text::ControlCheckPoints));
  errors_.Put(control.from);
  if (!control.onLine) {
    errors_.Put(Say(language_, Text::ControlCheckPointsAnd));
    errors_.Put(control.to);
  }
  if (withheld)
    errors_.Put(Say(language_, control.onLine ? Text::ControlPointWithheld : Text::ControlPointsWithheld));
  EndMessage();
}

}  // namespace prosta::batch
