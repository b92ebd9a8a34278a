// The messages of the control measures, said after the last row, in the
// order of their tables; as JSON, each with its figures.
#include <array>
#include <cstddef>

#include "batch/controls_check.h"
#include "batch/diagnostics.h"
#include "batch/result_style.h"
#include "text/plain_number.h"

namespace prosta::batch {

// Reports the outcome of each control measure as text and, under JSON, with its figures.
// ControlChecked derives the head's reason from ControlReason, names the control, then ends in one
// of four ways: state not judged, no tolerance, within, or beyond the limit. Each way raises its
// counters and leaves through EndControlMessage, which ends the text first and then adds the
// figures to the same JSON object. The text goes to errors_ and the figures to json_, so that
// order must hold.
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

namespace {

// What the message of a control is about, as its reason code says it.
Text ControlReason(const ControlResult& result) {
  // A state other than Judged settles the reason by itself; a judged control goes on to its
  // verdict below, and gross matters only when that verdict is Beyond.
  switch (result.state) {
    case ControlResult::State::MissingPoint: return Text::ControlNoSuchPoint;
    case ControlResult::State::MissingLine: return Text::ControlNoSuchLine;
    case ControlResult::State::RefusedPoint: return Text::ControlPointRefused;
    case ControlResult::State::OnFlaggedLine: return Text::ControlOnFlaggedLine;
    case ControlResult::State::OnRefusedLine: return Text::ControlLineRefused;
    case ControlResult::State::Fault: return Text::ControlOutOfRange;
    case ControlResult::State::Judged: break;
  }
  switch (result.judgement.verdict) {
    case survey::Verdict::Within: return Text::ControlWithin;
    case survey::Verdict::Beyond:
      return result.judgement.gross ? Text::BeyondGrossLimit : Text::ControlBeyond;
    case survey::Verdict::NotJudged: break;
  }
  return Text::ControlNoTolerance;
}

}  // namespace

// ,"from":...,"to":...,"A":...,"B":...,"d":...,"control_kind":...,"measured":...,
// "computed":...,"f":...,"limit":...,"verdict":...,"gross":...,"withheld":...
// ("kind" is the message's).
void Diagnostics::PutControlFigures(const ControlResult& result, bool withheld) {
  // Indexed by the numeric value of control.kind, so the order must follow that enum: 0 is front,
  // 2 is diagonal. A further kind needs an entry here, or the index runs past the end.
  static constexpr std::array<std::string_view, 3> kKinds = {"front", "prop", "diagonal"};
  const ControlRecord& control = result.control;
  // Tells of the state, not the verdict: a control without a tolerance still counts as judged here
  // and gets its computed distance and difference, only without a limit.
  const bool judged = result.state == ControlResult::State::Judged;
  json_.Put(R"(,"from":)");
  PutJsonText(control.from);
  json_.Put(R"(,"to":)");
  // All keys are written for both forms of control, so a reader finds the same fields throughout;
  // those of the other form get an empty text, or a length marked as not given.
  PutJsonText(control.onLine ? std::string_view() : control.to);
  json_.Put(R"(,"A":)");
  PutJsonText(control.onLine ? control.lineA : std::string_view());
  json_.Put(R"(,"B":)");
  PutJsonText(control.onLine ? control.lineB : std::string_view());
  PutJsonLength("d", control.onLine, control.chainage);
  json_.Put(R"(,"control_kind":")");
  json_.Put(kKinds[static_cast<std::size_t>(control.kind)]);
  json_.Put('"');
  PutJsonLength("measured", true, control.measured);
  PutJsonLength("computed", judged, result.check.distance);
  PutJsonLength("f", judged, result.check.difference);
  PutJsonLength("limit", judged && result.judgement.hasLimit, result.judgement.limit);
  json_.Put(R"(,"verdict":")");
  // Unless the state is Judged, the judgement is not consulted and the verdict is written as
  // NotJudged.
  json_.Put(ReasonCode(Describe(judged ? result.judgement.verdict : survey::Verdict::NotJudged)));
  // Both texts begin with the quotation mark that closes the verdict's value, opened two lines
  // above.
  json_.Put(judged && result.judgement.gross ? R"(","gross":true)" : R"(","gross":false)");
  json_.Put(withheld ? R"(,"withheld":true)" : R"(,"withheld":false)");
}

void Diagnostics::ControlChecked(const ControlResult& result, bool withheld) {
  const ControlRecord& control = result.control;
  // The head's point is the control's from, even when the trouble lies with another point; the
  // text below names that one by its column.
  StartMessage({.kind = MessageKind::Control,
                .reason = ControlReason(result),
                .file = control.place.file,
                .line = control.place.line,
                .point = control.from});
  PutControlName(result);
  if (result.state != ControlResult::State::Judged) {
    // A control without a tolerance raises only the first of these, further down. Two missing
    // points and one control without a tolerance leave controlsNotJudged_ at 3 and
    // controlsUnchecked_ at 2.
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
      // Not reached, since the state was tested above; it keeps the switch complete over the enum.
      case ControlResult::State::Judged: break;
    }
    errors_.Put(Say(language_, Text::ControlNotJudged));
    // The withheld argument is passed on only for a control beyond its limit; the other endings
    // report false whatever the caller gave.
    EndControlMessage(result, false);
    return;
  }
  errors_.Put(Say(language_, Text::ControlMeasured));
  PutLength(control.measured);
  errors_.Put(Say(language_, Text::ControlComputed));
  PutLength(result.check.distance);
  errors_.Put(" m, f = ");
  PutLength(result.check.difference);
  const survey::ControlJudgement& judgement = result.judgement;
  // Measured, computed and difference are already in the text, so a control without a tolerance
  // still shows its figures; only the comparison is missing.
  if (judgement.verdict == survey::Verdict::NotJudged) {
    ++controlsNotJudged_;
    errors_.Put(Say(language_, Text::ControlNoTolerance));
    EndControlMessage(result, false);
    return;
  }
  // Counts both verdicts, within and beyond, so each call raises exactly one of controlsJudged_
  // and controlsNotJudged_, and controlsBeyond_ is a part of the former.
  ++controlsJudged_;
  if (judgement.verdict == survey::Verdict::Within) {
    errors_.Put(Say(language_, Text::ControlWithin));
    PutLength(judgement.limit);
    errors_.Put(" m");
    EndControlMessage(result, false);
    return;
  }
  ++controlsBeyond_;
  errors_.Put(Say(language_, judgement.gross ? Text::BeyondGrossLimit : Text::ControlBeyond));
  PutLength(judgement.limit);
  errors_.Put(" m");
  if (judgement.gross) errors_.Put(Say(language_, Text::NoMeasuringError));
  // A control on a line has a single point to check, its from, the other end being a chainage;
  // otherwise both points are named.
  errors_.Put(Say(language_, control.onLine ? Text::ControlCheckPoint : Text::ControlCheckPoints));
  errors_.Put(control.from);
  if (!control.onLine) {
    errors_.Put(Say(language_, Text::ControlCheckPointsAnd));
    errors_.Put(control.to);
  }
  if (withheld)
    errors_.Put(Say(language_, control.onLine ? Text::ControlPointWithheld : Text::ControlPointsWithheld));
  EndControlMessage(result, withheld);
}

void Diagnostics::EndControlMessage(const ControlResult& result, bool withheld) {
  // Figures and closing are written only when EndText returns true; otherwise the message is
  // already complete.
  if (!EndText()) return;
  PutControlFigures(result, withheld);
  CloseJson();
}

}  // namespace prosta::batch
