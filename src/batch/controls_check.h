// The check of the control measures: the points they name are gathered as
// the run computes them (and looked up in the point list where the run did
// not compute them), a prop's point of a line is placed when its line is,
// and every control is judged once the last row is read, on the computed
// coordinates whatever any other check decided, so that no verdict depends
// on the order of the rows or of the controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/controls_table.h"
#include "batch/point_list.h"
#include "survey/control.h"
#include "survey/line.h"

namespace prosta::batch {

struct ControlResult {
  ControlRecord control;
  // Judged: the figures below hold (a verdict of NotJudged there means no
  // tolerance was given and the gross limit was not exceeded). Otherwise
  // the control could not be checked, for the reason the state names.
  enum class State : std::uint8_t {
    Judged,
    MissingPoint,
    RefusedPoint,
    MissingLine,
    OnFlaggedLine,
    OnRefusedLine,
    Fault
  };
  State state = State::Judged;
  survey::ControlCheck check;
  survey::ControlJudgement judgement;
  // Judged: where its two points are (a prop's second, on its line).
  survey::PlanePoint fromPoint;
  survey::PlanePoint toPoint;
  // Not judged: the point (or for a line, its A) and the column of the table
  // that names it, and a number of the run or the list it may have meant.
  std::string_view point;
  std::string_view column;
  std::string suggestion;
  Place refusedAt;  // RefusedPoint: the row of the survey that was refused
  [[nodiscard]] bool Beyond() const {
    return state == State::Judged && judgement.verdict == survey::Verdict::Beyond;
  }
};

class ControlChecks {
 public:
  explicit ControlChecks(const ControlList& controls);
  [[nodiscard]] bool Active() const { return controls_.Size() > 0; }

  // A point the run wrote (withheld or not); `onFlaggedLine`: its line
  // failed its length check or looks exchanged.
  void OnPoint(std::string_view number, double X, double Y, bool onFlaggedLine);
  // A line the run computed, named by its A and B, prepared on the divisor
  // of its points (the measured L; in an inverse run, d_AB).
  void OnLine(std::string_view nameA, std::string_view nameB, const survey::PreparedLine& prepared,
              bool flagged);
  // A row of the survey refused, with the number it gave.
  void OnRefused(std::string_view number, Place place);
  // A line whose rows were refused as a whole (out of range, not in --crs).
  void OnLineRefused(std::string_view nameA, std::string_view nameB);

  // Judges every control, in the order of the tables.
  void Judge(const PointList& points, const survey::ControlLimits& limits);
  [[nodiscard]] std::size_t Size() const { return results_.size(); }
  [[nodiscard]] const ControlResult& Result(std::size_t index) const { return results_[index]; }
  // Whether a control beyond its limit names the point.
  [[nodiscard]] bool Withholds(std::string_view number) const { return withheld_.contains(number); }

 private:
  struct Known {
    bool computed = false;
    bool flagged = false;
    bool refused = false;  // not computed: a row that gave it was refused, here
    std::string refusedFile;
    std::uint64_t refusedLine = 0;
    double X = 0;
    double Y = 0;
  };
  struct OnALine {
    enum class State : std::uint8_t { NotSeen, Placed, Flagged, Refused, Fault } state = State::NotSeen;
    double X = 0;
    double Y = 0;
  };
  [[nodiscard]] ControlResult::State Locate(std::string_view number, const PointList& points,
                                            survey::PlanePoint& at, ControlResult& result) const;

  const ControlList& controls_;
  // The numbers the controls name, and the same folded (letter case,
  // leading zeros) for the "did you mean" of a number the run did not compute.
  std::map<std::string, Known, std::less<>> named_;
  std::multimap<std::string, std::string, std::less<>> folded_;
  std::map<std::string, std::string, std::less<>> similar_;  // a named number to a computed one like it
  std::vector<OnALine> onLines_;                             // by control
  std::vector<ControlResult> results_;
  std::set<std::string, std::less<>> withheld_;
};

}  // namespace prosta::batch
