// The check of the control measures over a run's points: where each point
// comes from (computed, listed, missing, on a flagged line), a prop's point
// placed by its line, the points a failed control withholds, and verdicts
// that do not depend on the order in which the run met the points.
#include "batch/controls_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "survey/line.h"

namespace prosta::batch {
namespace {

using State = ControlResult::State;

ControlRecord Front(std::string_view from, std::string_view to, double measured, std::uint64_t line) {
  ControlRecord record;
  record.place = Place{"k.csv", line};
  record.from = from;
  record.to = to;
  record.measured = measured;
  return record;
}

ControlRecord Prop(std::string_view from, std::string_view a, std::string_view b, double d, double measured,
                   std::uint64_t line) {
  ControlRecord record = Front(from, {}, measured, line);
  record.kind = ControlKind::Prop;
  record.onLine = true;
  record.lineA = a;
  record.lineB = b;
  record.chainage = d;
  return record;
}

struct Expected {
  State state;
  survey::Verdict verdict;
  double distance;
  const char* suggestion;
};

TEST(ControlChecks, JudgesEachControlOnWhereItsPointsCameFrom) {
  ControlList list;
  list.StartFile("k.csv");
  list.Add(Front("1", "2", 5.0, 2));             // both computed, 7 apart: beyond
  list.Add(Front("1", "100", 4.24, 3));          // to a listed point: within
  list.Add(Front("1", "3", 1.0, 4));             // 3 lies on a flagged line
  list.Add(Front("1", "02", 1.0, 5));            // not the run's: did you mean 2?
  list.Add(Prop("2", "100", "101", 3, 4.0, 6));  // the line's point at d = 3, h = 0: (3, 0)
  list.Add(Prop("2", "100", "102", 3, 4.0, 7));  // no such line
  list.Add(Front("1", "2", 7.0, 8));             // the same points, measured right: within
  PointList points;
  points.StartList("p.txt");
  points.Add("100", ListedPoint{0, 0}, 1);
  points.Add("101", ListedPoint{10, 0}, 2);
  points.Finish([](std::string_view, ListedPlace, ListedPlace, bool) {});

  ControlChecks checks(list);
  survey::Line line{0, 0, 10, 0, 10};
  checks.OnLine("100", "101", survey::PrepareLine(line), false);
  checks.OnPoint("1", 3, -3, false);
  checks.OnPoint("2", 3, 4, false);
  checks.OnPoint("3", 9, 9, true);
  survey::ControlLimits limits;
  limits.hasTolerance = true;
  limits.tolerance = survey::Tolerance{0.02, 0};
  checks.Judge(points, limits);

  // 1 at (3, -3), 2 at (3, 4); the host's square root, correctly rounded, is the oracle of s.
  const std::vector<Expected> expected = {
      {State::Judged, survey::Verdict::Beyond, 7.0, ""},
      {State::Judged, survey::Verdict::Within, std::sqrt(18.0), ""},
      {State::OnFlaggedLine, survey::Verdict::NotJudged, 0, ""},
      {State::MissingPoint, survey::Verdict::NotJudged, 0, "2"},
      {State::Judged, survey::Verdict::Within, 4.0, ""},
      {State::MissingLine, survey::Verdict::NotJudged, 0, ""},
      {State::Judged, survey::Verdict::Within, 7.0, ""},
  };
  ASSERT_EQ(checks.Size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const ControlResult& result = checks.Result(i);
    EXPECT_EQ(result.state, expected[i].state);
    EXPECT_EQ(result.judgement.verdict, expected[i].verdict);
    if (result.state == State::Judged) {
      EXPECT_EQ(result.check.distance, expected[i].distance);
    }
    EXPECT_EQ(result.suggestion, expected[i].suggestion);
  }
  // One control beyond withholds 1 and 2, though another of the same points is within.
  EXPECT_TRUE(checks.Withholds("1"));
  EXPECT_TRUE(checks.Withholds("2"));
  EXPECT_FALSE(checks.Withholds("3"));
  EXPECT_FALSE(checks.Withholds("100"));
}

TEST(ControlChecks, TheVerdictsDoNotDependOnTheOrderOfThePoints) {
  ControlList list;
  list.StartFile("k.csv");
  list.Add(Front("a", "b", 5.0, 2));
  list.Add(Front("b", "c", 3.0, 3));
  const std::vector<std::pair<std::string, survey::PlanePoint>> computed = {
      {"a", {0, 0}}, {"b", {3, 4}}, {"c", {3, 7.5}}};
  std::vector<std::string> seen;
  for (const bool reversed : {false, true}) {
    ControlChecks checks(list);
    for (std::size_t i = 0; i < computed.size(); ++i) {
      const auto& [number, at] = computed[reversed ? computed.size() - 1 - i : i];
      checks.OnPoint(number, at.X, at.Y, false);
    }
    PointList none;
    none.Finish([](std::string_view, ListedPlace, ListedPlace, bool) {});
    survey::ControlLimits limits;
    limits.hasTolerance = true;
    limits.tolerance = survey::Tolerance{0.01, 0};
    checks.Judge(none, limits);
    std::string verdicts;
    for (std::size_t i = 0; i < checks.Size(); ++i) {
      verdicts += std::to_string(static_cast<int>(checks.Result(i).judgement.verdict));
    }
    seen.push_back(verdicts + (checks.Withholds("a") ? "a" : "") + (checks.Withholds("c") ? "c" : ""));
  }
  EXPECT_EQ(seen[0], "12c");  // a-b within, b-c beyond (3.5 for 3): b and c withheld, not a
  EXPECT_EQ(seen[1], seen[0]);
}

}  // namespace
}  // namespace prosta::batch
