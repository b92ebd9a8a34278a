#include "batch/point_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prosta::batch {
namespace {

TEST(PointLine, FieldsAndSeparators) {
  struct Case {
    const char* line;
    const char* number;
    double X;
    double Y;
  };
  const std::vector<Case> cases = {
      {"12 5000.25 6000.5", "12", 5000.25, 6000.5},
      {"  12\t 5000.25\t6000.5  extra 7", "12", 5000.25, 6000.5},
      {"12;5000,25;6000,5", "12", 5000.25, 6000.5},
      {"12\t5000,25\t6000,5", "12", 5000.25, 6000.5},
      {"12,5000.25,6000.5,code", "12", 5000.25, 6000.5},
      {"P-7/a;;5000.25;;6000.5", "P-7/a", 5000.25, 6000.5},
      {"12 -1E3 +.5", "12", -1000, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PointLine line = ParsePointLine(c.line);
    ASSERT_EQ(line.status, PointLine::Status::Point);
    EXPECT_EQ(line.number, c.number);
    EXPECT_EQ(line.point.X, c.X);
    EXPECT_EQ(line.point.Y, c.Y);
  }
}

TEST(PointLine, Faults) {
  EXPECT_EQ(ParsePointLine("").status, PointLine::Status::Empty);
  EXPECT_EQ(ParsePointLine(" ;\t ").status, PointLine::Status::Empty);
  EXPECT_EQ(ParsePointLine("12 5000").status, PointLine::Status::TooFewFields);

  const PointLine bad = ParsePointLine("12 5000 6000x");
  EXPECT_EQ(bad.status, PointLine::Status::BadNumber);
  EXPECT_EQ(bad.badText, "6000x");
  EXPECT_EQ(bad.badField, 1);
  EXPECT_FALSE(bad.outOfRange);

  const PointLine huge = ParsePointLine("12 1e400 0");
  EXPECT_EQ(huge.status, PointLine::Status::BadNumber);
  EXPECT_EQ(huge.badField, 0);
  EXPECT_TRUE(huge.outOfRange);
}

TEST(PointListIndex, FindsEveryNumberAndReportsConflictingRepeats) {
  PointList list;
  list.Add("20", ListedPoint{2, 2}, 1);
  list.Add("10", ListedPoint{1, 1}, 2);
  list.Add("20", ListedPoint{2, 2}, 3);  // the same again: quiet
  list.Add("20", ListedPoint{9, 9}, 4);  // other coordinates: reported, first kept
  list.Add("100", ListedPoint{3, 3}, 5);
  std::vector<std::string> reports;
  list.Finish([&](std::string_view number, std::uint64_t line, std::uint64_t first) {
    reports.push_back(std::string(number) + "@" + std::to_string(line) + "<" + std::to_string(first));
  });
  EXPECT_EQ(reports, std::vector<std::string>{"20@4<1"});
  EXPECT_EQ(list.Size(), 3U);
  ASSERT_NE(list.Find("20"), nullptr);
  EXPECT_EQ(list.Find("20")->X, 2);
  ASSERT_NE(list.Find("100"), nullptr);
  EXPECT_EQ(list.Find("100")->Y, 3);
  EXPECT_EQ(list.Find("1"), nullptr);
  EXPECT_EQ(list.Find(""), nullptr);
}

}  // namespace
}  // namespace prosta::batch
