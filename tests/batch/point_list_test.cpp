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
      // E-notation with the digits of its centimetres.
      {"12 -1.00000E3 +.5", "12", -1000, 0.5},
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
  // badField counts the coordinates from 0 and leaves out the point number, so "6000x", the second
  // coordinate, is 1.
  EXPECT_EQ(bad.badField, 1);
  EXPECT_FALSE(bad.outOfRange);

  // 1e400 is well formed but larger than a double can hold, and outOfRange tells it from text that
  // is no number.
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
  list.Add("20", ListedPoint{9, 9}, 4);  // other coordinates: reported, and the number names no one point
  list.Add("100", ListedPoint{3, 3}, 5);
  std::vector<std::string> reports;
  list.Finish([&](std::string_view number, ListedPlace place, ListedPlace first, bool refused) {
    EXPECT_FALSE(refused);
    reports.push_back(std::string(number) + "@" + std::to_string(place.line) + "<" +
                      std::to_string(first.line));
  });
  EXPECT_EQ(reports, std::vector<std::string>{"20@4<1"});
  EXPECT_EQ(list.Size(), 3U);
  const PointList::Found twenty = list.Find("20");
  ASSERT_NE(twenty.point, nullptr);
  EXPECT_EQ(twenty.point->X, 2);
  EXPECT_TRUE(twenty.conflict);
  EXPECT_EQ(twenty.first.line, 1U);
  EXPECT_EQ(twenty.other.line, 4U);
  const PointList::Found hundred = list.Find("100");
  ASSERT_NE(hundred.point, nullptr);
  EXPECT_EQ(hundred.point->Y, 3);
  EXPECT_FALSE(hundred.conflict);
  EXPECT_FALSE(list.Find("10").conflict);
  EXPECT_EQ(list.Find("1").point, nullptr);
  EXPECT_EQ(list.Find("").point, nullptr);
}

// Two lists are one index: the same point in both is one point, a number
// with other coordinates in the second names none, and each place is kept.
TEST(PointListIndex, LaterListsJoinTheIndex) {
  PointList list;
  list.StartList("old.txt");
  list.Add("12", ListedPoint{100, 200}, 1);
  list.Add("13", ListedPoint{100, 300}, 2);
  list.StartList("new.txt");
  list.Add("13", ListedPoint{100, 300}, 1);    // the same point
  list.Add("12", ListedPoint{100.5, 200}, 2);  // moved 0.5 m
  list.Add("14", ListedPoint{100, 400}, 3);
  std::vector<std::string> reports;
  list.Finish([&](std::string_view number, ListedPlace place, ListedPlace first, bool refused) {
    EXPECT_FALSE(refused);
    reports.push_back(std::string(number) + " " + std::string(list.ListName(place.list)) + ":" +
                      std::to_string(place.line) + " " + std::string(list.ListName(first.list)) + ":" +
                      std::to_string(first.line));
  });
  EXPECT_EQ(reports, std::vector<std::string>{"12 new.txt:2 old.txt:1"});
  EXPECT_EQ(list.Size(), 3U);
  EXPECT_TRUE(list.Find("12").conflict);
  EXPECT_EQ(list.Find("12").other.list, 1U);
  EXPECT_FALSE(list.Find("13").conflict);
  EXPECT_EQ(list.Find("13").first.list, 0U);
  ASSERT_NE(list.Find("14").point, nullptr);
  EXPECT_EQ(list.Find("14").first.list, 1U);
  EXPECT_EQ(list.Axes(0).points, 2U);
  EXPECT_EQ(list.Axes(1).points, 3U);
}

// A number on a line the list refused names no point from another line,
// before it or after it, in its list or another; a refused line alone adds
// no point.
TEST(PointListIndex, ANumberOnALineRefusedNamesNoPoint) {
  PointList list;
  list.StartList("a.txt");
  list.AddRefused("12", 1);  // 3O.00: refused, then listed
  list.Add("12", ListedPoint{100, 200}, 2);
  list.Add("13", ListedPoint{100, 300}, 3);
  list.AddRefused("14", 4);  // refused, and nowhere else
  list.StartList("b.txt");
  list.Add("13", ListedPoint{100, 300}, 1);
  list.AddRefused("13", 2);  // listed, then refused in another list
  list.Add("15", ListedPoint{100, 500}, 3);
  std::vector<std::string> reports;
  list.Finish([&](std::string_view number, ListedPlace place, ListedPlace other, bool refused) {
    EXPECT_TRUE(refused);
    reports.push_back(std::string(number) + " " + std::string(list.ListName(place.list)) + ":" +
                      std::to_string(place.line) + " refused at " + std::string(list.ListName(other.list)) +
                      ":" + std::to_string(other.line));
  });
  EXPECT_EQ(reports,
            (std::vector<std::string>{"12 a.txt:2 refused at a.txt:1", "13 a.txt:3 refused at b.txt:2"}));
  for (const char* number : {"12", "13"}) {
    SCOPED_TRACE(number);
    const PointList::Found found = list.Find(number);
    EXPECT_TRUE(found.conflict);
    EXPECT_TRUE(found.refused);
  }
  EXPECT_EQ(list.Find("12").other.line, 1U);
  EXPECT_EQ(list.Find("14").point, nullptr);
  EXPECT_FALSE(list.Find("15").conflict);
  EXPECT_FALSE(list.Find("15").refused);
  EXPECT_EQ(list.Size(), 3U);
}

// A number listed twice with the same coordinates is one point for the
// warning's counts too, and the points named are the first by line.
TEST(PointListIndex, ExchangedPointsAreCountedOnceAndNamedInTheirOrder) {
  PointList list;
  list.StartList("p.txt");
  list.Add("9", ListedPoint{7502215, 5593418}, 1);  // exchanged
  list.Add("1", ListedPoint{7502216, 5593418}, 2);  // exchanged
  list.Add("9", ListedPoint{7502215, 5593418}, 3);  // the same again
  list.Add("5", ListedPoint{5593418, 7502217}, 4);  // right
  list.Add("3", ListedPoint{7502218, 5593418}, 5);  // exchanged
  list.Add("2", ListedPoint{7502219, 5593418}, 6);  // exchanged, the fourth
  list.Finish([](std::string_view, ListedPlace, ListedPlace, bool) {});
  const PointList::ListAxes& axes = list.Axes(0);
  EXPECT_EQ(axes.points, 5U);
  EXPECT_EQ(axes.exchanged, 4U);
  EXPECT_EQ(axes.shown[0], "9");
  EXPECT_EQ(axes.shown[1], "1");
  EXPECT_EQ(axes.shown[2], "3");
}

// A height is a coordinate too: the same place at another height, or with a
// height and without, is a conflict; the same height again is one point.
TEST(PointListIndex, APointListedAgainAtAnotherHeightIsReported) {
  PointList list;
  list.StartList("p.txt");
  list.Add("1", ListedPoint{1, 1, true, 100.5}, 1);
  list.Add("1", ListedPoint{1, 1, true, 100.5}, 2);  // the same again: quiet
  list.Add("1", ListedPoint{1, 1, true, 100.25}, 3);
  list.Add("1", ListedPoint{1, 1}, 4);
  list.Add("2", ListedPoint{2, 2}, 5);
  list.Add("2", ListedPoint{2, 2, true, 0}, 6);
  list.Add("3", ListedPoint{3, 3, true, 99.75}, 7);
  std::vector<std::string> reports;
  list.Finish([&](std::string_view number, ListedPlace place, ListedPlace first, bool) {
    reports.push_back(std::string(number) + "@" + std::to_string(place.line) + "<" +
                      std::to_string(first.line));
  });
  EXPECT_EQ(reports, (std::vector<std::string>{"1@3<1", "1@4<1", "2@6<5"}));
  EXPECT_TRUE(list.Find("1").conflict);
  EXPECT_TRUE(list.Find("2").conflict);
  const PointList::Found three = list.Find("3");
  ASSERT_NE(three.point, nullptr);
  EXPECT_FALSE(three.conflict);
  EXPECT_TRUE(three.point->hasHeight);
  EXPECT_EQ(three.point->height, 99.75);
}

TEST(PointHeader, NamesInAnyOrderAndCase) {
  struct Case {
    const char* line;
    bool header;
    char separator;
    std::uint32_t number;
    std::uint32_t x;
    std::uint32_t y;
  };
  const std::vector<Case> cases = {
      {"nr X Y", true, ' ', 0, 1, 2},
      {"Nr X Y H Kod", true, ' ', 0, 1, 2},
      {"numer;x;y", true, ';', 0, 1, 2},
      {"X,Y,nr,H", true, ',', 2, 0, 1},
      {"Lp\tKod\tPunkt\tY\tX", true, '\t', 2, 4, 3},
      {"  PKT ; Y ; X ; code", true, ';', 0, 2, 1},
      {"nr X Y X Y", true, ' ', 0, 1, 2},  // the first of two columns of one name
      {"Wykaz współrzędnych punktów", false, ' ', 0, 1, 2},
      {"Układ: PL-2000 strefa 7", false, ' ', 0, 1, 2},
      {"nr X", false, ' ', 0, 1, 2},
      {"Xg Yg nr", false, ' ', 0, 1, 2},
      {"12 5000 6000", false, ' ', 0, 1, 2},
      // A GNSS export names the northing and the easting.
      {"Name,E,N,Z,Code", true, ',', 0, 2, 1},
      {"Pkt Northing Easting", true, ' ', 0, 1, 2},
      {"nr X E", false, ' ', 0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PointLayout layout;
    ASSERT_EQ(ReadPointHeader(c.line, layout), c.header);
    EXPECT_EQ(layout.byHeader, c.header);
    EXPECT_EQ(layout.separator, c.separator);
    EXPECT_EQ(layout.number, c.number);
    EXPECT_EQ(layout.x, c.x);
    EXPECT_EQ(layout.y, c.y);
  }
}

// Only a header names a height: a list without one may hold anything in a
// fourth field.
TEST(PointHeader, TheHeightIsTheColumnNamedH) {
  struct Case {
    const char* line;
    std::uint32_t height;
  };
  const std::vector<Case> cases = {
      {"Nr X Y H Kod", 3},
      {"X,Y,nr,H", 3},
      {"nr;x;y;h", 3},
      {"H\tnr\tX\tY", 0},
      {"nr X Y H H", 3},
      {"nr X Y", PointLayout::kNoHeight},
      {"nr X Y Z", PointLayout::kNoHeight},
      {"nr X Y Hg", PointLayout::kNoHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PointLayout layout;
    ASSERT_TRUE(ReadPointHeader(c.line, layout));
    EXPECT_EQ(layout.height, c.height);
  }
  EXPECT_EQ(PointLayout{}.height, PointLayout::kNoHeight);
}

TEST(PointLine, TheHeightUnderAHeaderWhereTheLineHasOne) {
  struct Case {
    const char* header;  // nullptr: no header
    const char* line;
    PointLine::Status status;
    bool hasHeight;
    double height;
    const char* badHeight;
  };
  const std::vector<Case> cases = {
      {"nr;X;Y;H", "12;5000;6000;101,25", PointLine::Status::Point, true, 101.25, ""},
      {"nr,X,Y,H", "12,5000.5,6000.5,99.5", PointLine::Status::Point, true, 99.5, ""},
      {"H nr X Y", "-2.5 12 5000 6000", PointLine::Status::Point, true, -2.5, ""},
      {"nr X Y H", "12 5000.50 6000.25 101.5", PointLine::Status::Point, true, 101.5, ""},
      {"nr;X;Y;H", "12;5000;6000;0", PointLine::Status::Point, true, 0, ""},
      // No height, and still a point: an empty cell, a line that ends before it.
      {"nr;X;Y;H", "12;5000;6000;", PointLine::Status::Point, false, 0, ""},
      {"nr;X;Y;H", "12;5000;6000", PointLine::Status::Point, false, 0, ""},
      {"nr;X;Y;H;kod", "12;5000;6000;;słup", PointLine::Status::Point, false, 0, ""},
      // A height that is no number is said, and the point kept without one.
      {"nr;X;Y;H", "12;5000;6000;12O,5", PointLine::Status::Point, false, 0, "12O,5"},
      {"nr;X;Y;H", "12;5000;6000;1e999", PointLine::Status::Point, false, 0, "1e999"},
      // Blanks and a comma in the height read two ways: 101 and a fifth
      // field, or 101.5.
      {"nr X Y H", "12 5000.50 6000.25 101,5", PointLine::Status::Ambiguous, false, 0, ""},
      // Without a header, or without an H, a fourth field is no height.
      {nullptr, "12 5000 6000 101.5", PointLine::Status::Point, false, 0, ""},
      {"nr;X;Y;kod", "12;5000;6000;101", PointLine::Status::Point, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PointLayout layout;
    if (c.header != nullptr) {
      ASSERT_TRUE(ReadPointHeader(c.header, layout));
    }
    const PointLine line = ParsePointLine(c.line, layout);
    ASSERT_EQ(line.status, c.status);
    if (c.status != PointLine::Status::Point) continue;
    EXPECT_EQ(line.number, "12");
    EXPECT_EQ(line.point.hasHeight, c.hasHeight);
    EXPECT_EQ(line.point.height, c.height);
    EXPECT_EQ(line.badHeight, c.badHeight);
  }
}

// The reader asked for no heights reads the list as it always has: the H
// column is skipped like any other, even where it would read two ways.
TEST(PointLine, NoHeightIsReadWhereTheLayoutHasNone) {
  PointLayout layout;
  ASSERT_TRUE(ReadPointHeader("nr X Y H", layout));
  layout.height = PointLayout::kNoHeight;
  const PointLine line = ParsePointLine("12 5000.50 6000.25 101,5", layout);
  ASSERT_EQ(line.status, PointLine::Status::Point);
  EXPECT_FALSE(line.point.hasHeight);
  EXPECT_EQ(line.point.Y, 6000.25);
  EXPECT_EQ(line.badHeight, "");
}

TEST(PointLine, FieldsUnderAHeader) {
  struct Case {
    const char* header;
    const char* line;
    PointLine::Status status;
    const char* number;
    double X;
    double Y;
  };
  // Under a header the fields are taken by position. In "1;;śr-1;5000,5;6000,25" the empty Kod
  // still fills column 1, so Nr is found in column 2; skipping the gap, as is done without a
  // header, would shift every later field.
  const std::vector<Case> cases = {
      {"X,Y,nr,H", "7502215.47,5593418.12,12,210.5", PointLine::Status::Point, "12", 7502215.47, 5593418.12},
      {"Lp;Kod;Nr;X;Y", "1;;śr-1;5000,5;6000,25", PointLine::Status::Point, "śr-1", 5000.5, 6000.25},
      // An empty field keeps its place: no number here, not X taken for it.
      {"Lp;Kod;Nr;X;Y", "1;;;5000,5;6000,25", PointLine::Status::TooFewFields, "", 0, 0},
      {"Lp;Kod;Nr;X;Y", "1;a;7;5000,5", PointLine::Status::TooFewFields, "", 0, 0},
      // A line without the header's separator is cut as without a header.
      {"nr;X;Y", "12 1000 2000", PointLine::Status::Point, "12", 1000, 2000},
      {"Nr X Y H Kod", "Ł-12 5100.5 6000 210 a", PointLine::Status::Point, "Ł-12", 5100.5, 6000},
      {"Y X nr", "6000 5000 12/4", PointLine::Status::Point, "12/4", 5000, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PointLayout layout;
    ASSERT_TRUE(ReadPointHeader(c.header, layout));
    const PointLine line = ParsePointLine(c.line, layout);
    ASSERT_EQ(line.status, c.status);
    // A refused line has no point to compare; its expected number and coordinates are only
    // fillers.
    if (c.status != PointLine::Status::Point) continue;
    EXPECT_EQ(line.number, c.number);
    EXPECT_EQ(line.point.X, c.X);
    EXPECT_EQ(line.point.Y, c.Y);
  }
}

TEST(PointLine, GisOrderTakesTheFirstCoordinateAsTheEasting) {
  PointLayout layout;
  // With this flag the first coordinate is the easting, which is stored as Y: 7502215.47 comes
  // first in the line and ends up in point.Y.
  layout.eastingFirst = true;
  const PointLine plain = ParsePointLine("12 7502215.47 5593418.12", layout);
  ASSERT_EQ(plain.status, PointLine::Status::Point);
  EXPECT_EQ(plain.point.X, 5593418.12);
  EXPECT_EQ(plain.point.Y, 7502215.47);
  // Reading a header into the same layout keeps the flag, so the column headed X is taken as the
  // easting and also goes to point.Y.
  ASSERT_TRUE(ReadPointHeader("X,Y,nr,H", layout));
  EXPECT_TRUE(layout.eastingFirst);
  const PointLine named = ParsePointLine("7502215.47,5593418.12,12,210.5", layout);
  ASSERT_EQ(named.status, PointLine::Status::Point);
  EXPECT_EQ(named.point.X, 5593418.12);
  EXPECT_EQ(named.point.Y, 7502215.47);
  // Which field was bad is said as the file names it.
  const PointLine bad = ParsePointLine("x,5593418.12,12", layout);
  EXPECT_EQ(bad.status, PointLine::Status::BadNumber);
  // 0 is the file's column X, although its value would have been stored in point.Y.
  EXPECT_EQ(bad.badField, 0);
}

// N and E name the axes: no order given turns them.
TEST(PointLine, TheNorthingAndEastingNamedKeepTheirPlaceWhateverOrderIsGiven) {
  for (const bool eastingFirst : {false, true}) {
    SCOPED_TRACE(eastingFirst);
    PointLayout layout;
    layout.eastingFirst = eastingFirst;
    ASSERT_TRUE(ReadPointHeader("Name,E,N,Z,Code", layout));
    const PointLine line = ParsePointLine("12,7502215.47,5593418.12,210.5,ST", layout);
    ASSERT_EQ(line.status, PointLine::Status::Point);
    EXPECT_EQ(line.number, "12");
    EXPECT_EQ(line.point.X, 5593418.12);
    EXPECT_EQ(line.point.Y, 7502215.47);
  }
}

TEST(PointLine, LinesThatReadTwoWaysAreRefused) {
  struct Case {
    const char* line;
    bool ambiguous;
  };
  const std::vector<Case> cases = {
      {"15 5000,50 6000,25", true},
      {"15  5000,5\t", false},  // a tab: a decimal comma, too few fields
      {"1,2 5000 6000", true},  // the number "1,2", or X = 2
      {"15 5000,50 6000", true},
      {"15,5000.50,6000.25", false},
      {"15, 5000.50, 6000.25", false},
      {"15 ,5000 ,6000", false},
      {"15,5000,6000", false},
      {"15 5000 6000 opis,1,2", false},
      {"15 5000,5x 6000", false},  // not a point with decimal commas either
      {"15;5000,50;6000,25", false},
      // Copied from a PDF: a no-break space after Y leaves the reading with decimal commas one slip.
      {"P1 5792341,12 7512345,67\xC2\xA0", true},
      {"P1 5792341,12\xC2\xA0 7512345,67", true},
      {"P1 5792341,12\xE2\x80\xAF 7512345,67\xC2\xA0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParsePointLine(c.line).status == PointLine::Status::Ambiguous, c.ambiguous);
  }
}

// Names of more words, matched whole: a known one is one name; an unknown
// name before nr, X and Y in a header of blanks needs the line below to
// confirm the count, since it may be of more words than one.
TEST(PointHeader, NamesOfMoreWords) {
  struct Case {
    const char* line;
    bool header;
    std::uint32_t number;
    std::uint32_t x;
    std::uint32_t y;
    std::uint32_t names;
    bool confirm;
  };
  const std::vector<Case> cases = {
      {"Nr punktu X Y H Kod", true, 0, 1, 2, 5, false},
      {"Numer pkt X Y", true, 0, 1, 2, 3, false},
      {"Nr pkt. X Y", true, 0, 1, 2, 3, false},
      {"Nazwa punktu Y X", true, 0, 2, 1, 3, false},
      {"Punkt nr X Y", true, 0, 1, 2, 3, false},
      {"Point number X Y", true, 0, 1, 2, 3, false},
      {"Lp Nr X Y", true, 1, 2, 3, 4, false},
      {"Numer pkt;Y;X", true, 0, 2, 1, 3, false},
      {"Nr  punktu\tX\tY", true, 0, 1, 2, 3, false},
      {"Nr pomiaru X Y", true, 0, 2, 3, 4, true},
      {"Opis Nr X Y", true, 1, 2, 3, 4, true},
      {"Nr X Y Opis punktu", true, 0, 1, 2, 5, false},  // after Y, nothing shifts
      {"Nr pomiaru;X;Y", false, 0, 1, 2, 0, false},     // a cell is one name, and not the number's
      {"Nr.;X;Y", false, 0, 1, 2, 0, false},
      {"Nr punktu pomiaru;X;Y", false, 0, 1, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PointLayout layout;
    ASSERT_EQ(ReadPointHeader(c.line, layout), c.header);
    if (!c.header) continue;
    EXPECT_EQ(layout.number, c.number);
    EXPECT_EQ(layout.x, c.x);
    EXPECT_EQ(layout.y, c.y);
    EXPECT_EQ(layout.names, c.names);
    EXPECT_EQ(layout.confirm, c.confirm);
  }
}

TEST(PointLine, WhatASpreadsheetAPdfAndAnEncodingLeave) {
  struct Case {
    const char* line;
    PointLine::Status status;
  };
  using Status = PointLine::Status;
  const std::vector<Case> cases = {
      {"12 5 792 341,12 7 501 234,56", Status::GroupedDigits},
      {"12 5 792 341.12 7 501 234.56", Status::GroupedDigits},
      {"12 5 792 341 7 501 234", Status::GroupedDigits},
      {"12 792 341,12 501 234,56", Status::GroupedDigits},
      {"12;5 792 341;7 501 234", Status::GroupedDigits},
      {"12 0 100", Status::Point},                  // X = 0, Y = 100
      {"13 0 100 211 a", Status::Point},            // and a height
      {"13 500 100", Status::Point},                // one group without a fraction is a column
      {"13 12 345 678 9", Status::Point},           // more than a grid coordinate's seven digits
      {"14 -255 659.80", Status::Point},            // one group that would leave no Y: a local X and Y
      {"15 255 659.80 12", Status::GroupedDigits},  // X = 255659.80, Y = 12, or a height after Y
      {"#N/D! 0 0", Status::BadPointNumber},
      {"#######;0;0", Status::BadPointNumber},
      {"12 #ARG! 0", Status::BadNumber},
      {"12;5,79234E+06;7501234", Status::BadNumber},
      {"12 5.79234112E6 7501234", Status::Point},
      {"14\xC2\xA0"
       "0\xC2\xA0"
       "0",
       Status::NoBreakSpaceFields},
      {"s\xEF\xBF\xBD.1 0 0", Status::LostCharacter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParsePointLine(c.line).status, c.status);
  }
}

TEST(PointLine, ThePrintedListsLayout) {
  struct Case {
    const char* line;
    PrintedLine kind;
  };
  const std::vector<Case> cases = {
      {"----------", PrintedLine::Layout},
      {"=====  =====", PrintedLine::Layout},
      {"____", PrintedLine::Layout},
      {"\xE2\x94\x80\xE2\x94\xBC\xE2\x94\x80", PrintedLine::Layout},  // box drawing
      {"Sporz\xC4\x85"
       "dzi\xC5\x82: J. Kowalski",
       PrintedLine::Layout},
      {"Strona 2 z 3", PrintedLine::Layout},
      {"- 2 -", PrintedLine::None},
      {"Str. 2", PrintedLine::Layout},
      {"Page 2 of 3", PrintedLine::Layout},
      {"strona 2/3", PrintedLine::Layout},
      {"Nr X Y", PrintedLine::Header},
      {"#ARG! #ARG! #ARG!", PrintedLine::None},  // a point whose formulas failed
      {"Strona 2 z 3 12", PrintedLine::None},
      {"Data: 15.12.2026", PrintedLine::None},
      {"12 5000", PrintedLine::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ClassifyPrintedLine(c.line, PointLayout{}), c.kind);
  }
}

TEST(PointLine, TheSeparatorNamedOnTheFirstLine) {
  PointLayout semicolon;
  semicolon.named = ';';
  const PointLine comma = ParsePointLine("12;5000,5;6000,25", semicolon);
  ASSERT_EQ(comma.status, PointLine::Status::Point);
  EXPECT_EQ(comma.point.X, 5000.5);
  PointLayout commas;
  commas.named = ',';
  const PointLine point = ParsePointLine("12,5000.5,6000.25", commas);
  ASSERT_EQ(point.status, PointLine::Status::Point);
  EXPECT_EQ(point.point.Y, 6000.25);
  // Where commas separate, a blank and a comma read one way.
  EXPECT_EQ(ParsePointLine("12, 5000.5, 6000.25", commas).status, PointLine::Status::Point);
  EXPECT_EQ(CountPointFields("12,5000.5,6000.25,a", commas), 4U);
}

TEST(PointList, ExchangedPl2000Axes) {
  struct Case {
    const char* name;
    ListedPoint point;
    bool exchanged;
  };
  const std::vector<Case> cases = {
      {"zone 7 right", {5593418.12, 7502215.47}, false},
      {"zone 7 exchanged", {7502215.47, 5593418.12}, true},
      {"zone 6 exchanged", {6480000, 5780000}, true},
      {"zone 8 exchanged", {8390000, 5570000}, true},
      {"zone 5 right, the south near Wałbrzych", {5617800, 5596600}, false},
      {"zone 5 right, the west", {5800000, 5441000}, false},
      {"zone 5 right, the coast", {6050000, 5560000}, false},
      {"zone 5 exchanged, the south", {5596600, 5617800}, true},
      {"zone 5 exchanged, the coast", {5560000, 6050000}, true},
      // Zone 5's south-eastern corner (50.25 N, 16.49 E): its northing below its easting.
      {"zone 5 right, the Bystrzyckie Mountains", {5569000, 5607000}, false},
      {"a local system", {1000, 2000}, false},
      {"PL-1992", {520000, 640000}, false},
      {"PL-1965 zone II", {5806000, 5104000}, false},
      {"an easting beyond any zone's band", {7750000, 5593418}, false},
      {"a northing beyond Poland", {7502215, 6200000}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LooksExchanged(c.point), c.exchanged);
  }
}

}  // namespace
}  // namespace prosta::batch
