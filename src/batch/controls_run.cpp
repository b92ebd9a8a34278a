/*
 * Loads the control tables up front and settles them at the end of the run. There the refused
 * numbers are fed to the checks first, then every control is judged, and only then are the held
 * results replayed, because the replay asks which points a judged control withholds. The controls
 * follow the points to the outputs.
 */
#include "batch/controls_run.h"

#include "batch/messages.h"

namespace prosta::batch {

bool LoadControls(const Options& options, FileSystem& files, Diagnostics& diagnostics,
                  ControlList& controls) {
  for (const std::string_view table : options.controls) {
    const std::string_view name =
        table == kStandardStream ? Say(diagnostics.GetLanguage(), Text::StandardInput) : table;
    // Opened by the name as given; the other name is only for messages.
    OpenedInput input = files.OpenInput(table);
    if (!input.source) {
      diagnostics.SystemFailure(name, Text::CannotOpen, input.error, input.errorCode);
      return false;
    }
    if (!ReadControls(*input.source, name, diagnostics, controls)) return false;
  }
  return true;
}

Flow JudgeControls(const Options& options, const PointList& points, ControlChecks& controls,
                   HeldResults& held, RunListener& outputs, Diagnostics& diagnostics, RunSummary& summary) {
  survey::ControlLimits limits;
  limits.hasTolerance = options.hasControlTolerance;
  limits.tolerance = options.controlTolerance;
  limits.grossCheck = options.grossCheck;
  limits.grossLimit = options.grossLimit;
  held.ForEachRejected(
      [&controls](std::string_view number, Place place) { controls.OnRefused(number, place); });
  controls.Judge(points, limits);
  for (std::size_t i = 0; i < controls.Size(); ++i) {
    const ControlResult& result = controls.Result(i);
    diagnostics.ControlChecked(result, result.Beyond() && !options.writeFlagged);
  }
  const HeldResults::Replayed replayed =
      held.Replay([&controls](std::string_view number) { return controls.Withholds(number); },
                  Say(diagnostics.GetLanguage(), Text::ControlFlag), options.writeFlagged);
  // Held points were already counted as written, so a withheld one moves between the counts: 100
  // and 0 become 97 and 3.
  summary.pointsWritten -= replayed.withheld;
  summary.pointsWithheld += replayed.withheld;
  Flow answer = replayed.answer;
  for (std::size_t i = 0; i < controls.Size(); ++i) {
    const ControlResult& result = controls.Result(i);
    ++summary.controls;
    if (result.Beyond()) ++summary.controlsBeyond;
    // A control can have the state Judged and still count here, when its verdict is NotJudged.
    if (result.state != ControlResult::State::Judged ||
        result.judgement.verdict == survey::Verdict::NotJudged) {
      ++summary.controlsNotJudged;
    }
    // After an answer other than GoOn no further control is handed over, but the loop runs on so
    // that the counts stay complete.
    if (answer == Flow::GoOn) answer = outputs.OnControl(result);
  }
  return answer;
}

}  // namespace prosta::batch
