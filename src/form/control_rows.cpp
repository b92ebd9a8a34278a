/*
 * Puts a control result into words: its kind and its verdict as phrases in the language asked for,
 * its second point as text built from the record. The functions keep no state, so a form may call
 * them in any order for the row it writes.
 */
#include "form/control_rows.h"

#include "batch/messages.h"

namespace prosta::form {

using batch::ControlResult;
using batch::Text;

std::string_view ControlKindWord(batch::Language language, batch::ControlKind kind) {
  switch (kind) {
    case batch::ControlKind::Front: return Say(language, Text::ReportControlFront);
    case batch::ControlKind::Prop: return Say(language, Text::ReportControlProp);
    // The break leads to the return after the switch, which also serves a value outside the three
    // cases.
    case batch::ControlKind::Diagonal: break;
  }
  return Say(language, Text::ReportControlDiagonal);
}

std::string ControlSecondPoint(const ControlResult& result, text::DecimalMark mark, std::int32_t decimals) {
  const batch::ControlRecord& control = result.control;
  if (!control.onLine) return std::string(control.to);
  text::NumberBuffer buffer;
  std::string text(control.lineA);
  text += '-';
  text += control.lineB;
  text += " d=";
  text += text::FormatNumber(control.chainage, decimals, mark, buffer);
  return text;
}

std::string_view ControlVerdict(batch::Language language, const ControlResult& result) {
  switch (result.state) {
    // Judged alone leaves the switch, so the judgement is not read for a check that was not
    // computed; gross then goes before the verdict.
    case ControlResult::State::Judged: break;
    case ControlResult::State::MissingPoint:
    case ControlResult::State::MissingLine: return Say(language, Text::ReportControlMissing);
    case ControlResult::State::RefusedPoint: return Say(language, Text::ReportControlRefused);
    case ControlResult::State::OnFlaggedLine: return Say(language, Text::ReportControlFlagged);
    case ControlResult::State::OnRefusedLine: return Say(language, Text::ReportControlLineRefused);
    case ControlResult::State::Fault: return Say(language, Text::ReportControlFault);
  }
  if (result.judgement.gross) return Say(language, Text::ReportGross);
  return Say(language, batch::Describe(result.judgement.verdict));
}

}  // namespace prosta::form
