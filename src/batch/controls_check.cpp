/*
 * Judges the measured control distances against the points of the run and of the list. The
 * constructor registers the point numbers the controls name, the four On methods note what became
 * of those points and of the controls' lines, and Judge compares. Judge has to come after those
 * calls: a line not reported by then counts as MissingLine, and a point not reported is sought
 * only in the list.
 */
#include "batch/controls_check.h"

#include "numeric/extended.h"

namespace prosta::batch {

ControlChecks::ControlChecks(const ControlList& controls) : controls_(controls) {
  // Entry i belongs to control i; OnLine, OnLineRefused and Judge rely on the shared index.
  onLines_.resize(controls.Size());
  for (std::size_t i = 0; i < controls.Size(); ++i) {
    const ControlRecord control = controls.At(i);
    for (const std::string_view number : {control.from, control.to}) {
      if (number.empty()) continue;
      // Controls 1-2 and 2-3 share point 2 and give three entries; folded_ gets a number only when
      // it is new here, so no spelling is listed twice.
      if (named_.try_emplace(std::string(number)).second) {
        folded_.emplace(FoldedPointNumber(number), std::string(number));
      }
    }
  }
}

void ControlChecks::OnPoint(std::string_view number, double X, double Y, bool onFlaggedLine) {
  const auto named = named_.find(number);
  // The run refuses a number used again, so the first point is the one.
  if (named != named_.end() && !named->second.computed) {
    Known& known = named->second;
    known.computed = true;
    known.flagged = onFlaggedLine;
    known.X = X;
    known.Y = Y;
  }
  const auto [first, last] = folded_.equal_range(FoldedPointNumber(number));
  for (auto folded = first; folded != last; ++folded) {
    // A computed number that differs from the control's only in what the folding drops is kept as
    // a hint under the control's spelling; the first one stays.
    if (folded->second != number) similar_.try_emplace(folded->second, std::string(number));
  }
}

void ControlChecks::OnRefused(std::string_view number, Place place) {
  const auto named = named_.find(number);
  if (named == named_.end() || named->second.refused) return;
  // Noted even when the point is already computed. Locate looks at `computed` first, so the
  // refusal counts only when no row gave the point.
  named->second.refused = true;
  named->second.refusedFile.assign(place.file);
  named->second.refusedLine = place.line;
}

void ControlChecks::OnLine(std::string_view nameA, std::string_view nameB,
                           const survey::PreparedLine& prepared, bool flagged) {
  for (std::size_t i = 0; i < controls_.Size(); ++i) {
    const ControlRecord control = controls_.At(i);
    // The names must match in this order: line B-A does not serve a control on A-B. The loop goes
    // on after a match, as several controls may lie on one line.
    if (!control.onLine || control.lineA != nameA || control.lineB != nameB) continue;
    OnALine& point = onLines_[i];
    if (point.state != OnALine::State::NotSeen) continue;
    const survey::PointResult placed = survey::PointAtChainage(prepared, control.chainage);
    if (placed.fault != numeric::Fault::None) {
      point.state = OnALine::State::Fault;
      continue;
    }
    // A fault has gone before the flag. The coordinates are stored for a flagged line too, but
    // Judge takes them only from a Placed one.
    point = OnALine{flagged ? OnALine::State::Flagged : OnALine::State::Placed, placed.X, placed.Y};
  }
}

void ControlChecks::OnLineRefused(std::string_view nameA, std::string_view nameB) {
  for (std::size_t i = 0; i < controls_.Size(); ++i) {
    const ControlRecord control = controls_.At(i);
    if (!control.onLine || control.lineA != nameA || control.lineB != nameB) continue;
    // The first report of a line decides: a placed line stays placed, and one refused first stays
    // Refused even if OnLine brings the same names later.
    if (onLines_[i].state == OnALine::State::NotSeen) onLines_[i].state = OnALine::State::Refused;
  }
}

// Judged means here only that `at` is set and the comparison can go on. A computed point goes
// before a refusal, and a refusal before the list, so a listed point of the same number is then
// passed over.
ControlResult::State ControlChecks::Locate(std::string_view number, const PointList& points,
                                           survey::PlanePoint& at, ControlResult& result) const {
  const auto named = named_.find(number);
  if (named != named_.end() && named->second.computed) {
    at = survey::PlanePoint{named->second.X, named->second.Y};
    return named->second.flagged ? ControlResult::State::OnFlaggedLine : ControlResult::State::Judged;
  }
  // The row meant to give it was refused: that, not the list, is what went wrong.
  if (named != named_.end() && named->second.refused) {
    result.refusedAt = Place{named->second.refusedFile, named->second.refusedLine};
    return ControlResult::State::RefusedPoint;
  }
  // A control point of the survey, or a point of the list it ties to.
  const PointList::Found found = points.Find(number);
  // A number listed in conflict is treated as not found and ends as MissingPoint.
  if (found.point != nullptr && !found.conflict) {
    at = survey::PlanePoint{found.point->X, found.point->Y};
    return ControlResult::State::Judged;
  }
  const auto similar = similar_.find(number);
  result.suggestion = similar != similar_.end() ? similar->second : std::string(points.Similar(number));
  return ControlResult::State::MissingPoint;
}

void ControlChecks::Judge(const PointList& points, const survey::ControlLimits& limits) {
  results_.clear();
  withheld_.clear();
  for (std::size_t i = 0; i < controls_.Size(); ++i) {
    ControlResult result;
    result.control = controls_.At(i);
    const ControlRecord& control = result.control;
    survey::PlanePoint from;
    survey::PlanePoint to;
    result.state = Locate(control.from, points, from, result);
    if (result.state != ControlResult::State::Judged) {
      result.point = control.from;
      result.column = "od";
    } else if (!control.onLine) {
      result.state = Locate(control.to, points, to, result);
      // Filled in before the outcome is known; both fields are emptied again below when the state
      // is Judged.
      result.point = control.to;
      result.column = "do";
    } else {
      result.point = control.lineA;
      result.column = "A";
      // The state is still Judged from locating `from`. Only Placed leaves it so; the other cases
      // replace it and skip the comparison.
      switch (onLines_[i].state) {
        case OnALine::State::NotSeen: result.state = ControlResult::State::MissingLine; break;
        case OnALine::State::Flagged: result.state = ControlResult::State::OnFlaggedLine; break;
        case OnALine::State::Refused: result.state = ControlResult::State::OnRefusedLine; break;
        case OnALine::State::Fault: result.state = ControlResult::State::Fault; break;
        case OnALine::State::Placed: to = survey::PlanePoint{onLines_[i].X, onLines_[i].Y}; break;
      }
    }
    if (result.state == ControlResult::State::Judged) {
      result.point = {};
      result.column = {};
      result.fromPoint = from;
      result.toPoint = to;
      result.check = survey::CheckControl(from, to, control.measured);
      if (result.check.fault != numeric::Fault::None) {
        result.state = ControlResult::State::Fault;
      } else {
        result.judgement = survey::JudgeControl(result.check, control.measured, limits);
      }
    }
    if (result.Beyond()) {
      withheld_.emplace(control.from);
      if (!control.onLine) withheld_.emplace(control.to);
    }
    // `control` refers into `result`, so the move has to come after its last use.
    results_.push_back(std::move(result));
  }
}

}  // namespace prosta::batch
