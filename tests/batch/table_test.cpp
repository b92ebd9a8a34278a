#include "batch/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prosta::batch {
namespace {

// Copies the cells into strings, because the line is a parameter and is gone when the function
// returns. Unclosed is asked after the last cell, when all quotes have been met.
std::vector<std::string> Cells(std::string line, Dialect dialect, bool* unclosed = nullptr) {
  CellCursor cursor(line.data(), line.size(), dialect);
  std::vector<std::string> cells;
  std::string_view cell;
  while (cursor.Next(cell)) cells.emplace_back(cell);
  if (unclosed != nullptr) *unclosed = cursor.Unclosed();
  return cells;
}

TEST(Dialect, TheFirstOfTabSemicolonAndCommaInTheHeader) {
  struct Case {
    const char* header;
    char separator;
  };
  // A header with none of the three, such as "nr" or "nr A B L d", falls back to the semicolon; a
  // blank does not separate.
  const std::vector<Case> cases = {
      {"nr;A;B;L;d;h", ';'}, {"nr,A,B,L,d,h", ','}, {"nr\tA\tB\tL\td", '\t'}, {"nr;A,x;B;L;d", ';'},
      {"nr\tA;B,L", '\t'},   {"nr", ';'},           {"nr A B L d", ';'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const Dialect dialect = DetectDialect(c.header);
    EXPECT_EQ(dialect.separator, c.separator);
    // The decimal comma follows from the separator: it is allowed unless the comma already
    // separates cells.
    EXPECT_EQ(dialect.DecimalComma(), c.separator != ',');
  }
}

TEST(Cells, SplitTrimAndUnquote) {
  struct Case {
    const char* name;
    std::string line;
    char separator;
    std::vector<std::string> cells;
  };
  // A separator at the end opens one more cell, so ";;x;" has four, and even an empty line has
  // one. Blanks are trimmed outside quotes; within quotes a separator is text and a doubled quote
  // stands for one.
  const std::vector<Case> cases = {
      {"plain", "1;2;3", ';', {"1", "2", "3"}},
      {"empty cells", ";;x;", ';', {"", "", "x", ""}},
      {"empty line is one empty cell", "", ';', {""}},
      {"blanks around cells", "  1 ; 2\t;3  ", ';', {"1", "2", "3"}},
      {"tab separates, blanks trimmed", " a \t b ", '\t', {"a", "b"}},
      {"quoted separator", "\"a;b\";c", ';', {"a;b", "c"}},
      {"doubled quote", "\"say \"\"hi\"\"\",x", ',', {"say \"hi\"", "x"}},
      {"decimal comma kept in a cell", "1;2,5;3", ';', {"1", "2,5", "3"}},
      {"text after closing quote dropped", "\"a\"b;c", ';', {"a", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as true, so the check below passes only if the cursor really answers false.
    bool unclosed = true;
    EXPECT_EQ(Cells(c.line, Dialect{c.separator}, &unclosed), c.cells);
    EXPECT_FALSE(unclosed);
  }
}

TEST(Cells, UnclosedQuoteIsReported) {
  bool unclosed = false;
  // The quote runs to the end of the line, and what it holds is still handed out as the cell.
  EXPECT_EQ(Cells("1;\"abc", Dialect{';'}, &unclosed), (std::vector<std::string>{"1", "abc"}));
  EXPECT_TRUE(unclosed);
}

// Only a line that begins with '#' is a comment; a '#' in a row is data, and
// a row whose first cell is a spreadsheet's error value is a row.
TEST(Comments, ALineThatBeginsWithHash) {
  struct Case {
    const char* line;
    const char* separators;
    bool comment;
  };
  const std::vector<Case> cases = {
      {"# whole line", "\t;,", true},
      {"#", ";", true},
      {"   # indented", ";", true},
      {"\t# after a tab", ";", true},
      {"## notes; see below", ";", true},
      {"#101;12;13;100;50", ";", true},  // a row put out of use
      {"1;2 # note", ";", false},
      {"studnia #3;12", ";", false},
      {"\"#1\";2", ";", false},
      {"#ARG!;12;13;100;50", ";", false},
      {"#N/D! ;12", ";", false},
      {"#NAZWA?", ";", false},
      {"#######;12;13", ";", false},
      {"### ;12", ";", false},
      // Where a tab separates cells it is no blank: a row with an empty first cell.
      {"\t# x", "\t", false},
      {"#\t12\t13", "\t", false},
      // A point list's fields end at blanks: `# nr X Y` is a comment, `#ARG! 1 2` a point refused.
      {"# nr X Y", " \t;,", true},
      {"#\tnr\tX", " \t;,", true},
      {"#ARG! 5000 6000", " \t;,", false},
      {"#######;5000;6000", " \t;,", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsCommentLine(c.line, c.separators), c.comment);
    EXPECT_EQ(StripComment(c.line, c.separators).empty(), c.comment);
  }
  EXPECT_EQ(StripComment("1;2 # note \t", ";"), "1;2 # note");
  EXPECT_EQ(StripComment("1\t2\t\t", "\t"), "1\t2\t\t");
}

TEST(Comments, TheSeparatorNamedOnTheFirstLine) {
  struct Case {
    const char* line;
    bool named;
    char separator;
    bool known;
  };
  const std::vector<Case> cases = {
      {"sep=;", true, ';', true},     {"sep=,", true, ',', true},       {"sep=\t", true, '\t', true},
      {"SEP=;", true, ';', true},     {"\"sep=;\"", true, ';', true},   {"sep=;;;;;", true, ';', true},
      {"sep=; ", true, ';', true},    {"sep=|", true, '|', false},      {"sep=", false, '\0', false},
      {"sep=;x", false, '\0', false}, {"nr;sep=;", false, '\0', false}, {"\"sep=;", false, '\0', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    char separator = '\0';
    bool known = false;
    ASSERT_EQ(ReadSeparatorLine(c.line, separator, known), c.named);
    if (!c.named) continue;
    EXPECT_EQ(separator, c.separator);
    EXPECT_EQ(known, c.known);
  }
}

TEST(Header, FindsKnownColumnsInAnyOrderAndCase) {
  // The three bytes in front are the UTF-8 byte order mark; if it were kept, the first name would
  // not match nr. The N ends the last escape: a name starting with A to F would be read as part of
  // it. The lone H at the end counts as the offset.
  std::string line = "\xEF\xBB\xBFNR;extra; d ;L;a;b;H";
  const HeaderResult header = ReadHeader(line.data(), line.size(), Dialect{';'});
  ASSERT_EQ(header.status, HeaderStatus::Ok);
  EXPECT_EQ(header.map.IndexOf(Column::Nr), 0U);
  EXPECT_EQ(header.map.IndexOf(Column::D), 2U);
  EXPECT_EQ(header.map.IndexOf(Column::L), 3U);
  EXPECT_EQ(header.map.IndexOf(Column::A), 4U);
  EXPECT_EQ(header.map.IndexOf(Column::B), 5U);
  EXPECT_EQ(header.map.IndexOf(Column::H), 6U);
  EXPECT_FALSE(header.map.Has(Column::XA));
  EXPECT_FALSE(header.map.Has(Column::X));
}

// A header cell is one name, as a row's cell is one value: text after its
// closing quote or a quote left open would name another column than it seems.
TEST(Header, QuotesReadOneWayOrRefused) {
  struct Case {
    std::string line;
    HeaderStatus status;
  };
  const std::vector<Case> cases = {
      {"nr;A;B;\"L\"x;d", HeaderStatus::TextAfterQuote},
      {"nr;A;B;\"L\" ;d", HeaderStatus::Ok},
      {"nr;A;B;L;\"d", HeaderStatus::UnclosedQuote},
      {"nr;\"A;B\";L;d", HeaderStatus::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    EXPECT_EQ(ReadHeader(line.data(), line.size(), Dialect{';'}).status, c.status);
  }
}

// A row needs the cells up to the header's last name to be whole: empty
// cells after it are no columns.
TEST(Header, NamedCellsEndAtTheLastName) {
  struct Case {
    std::string line;
    std::uint32_t cells;
    std::uint32_t named;
  };
  const std::vector<Case> cases = {
      {"nr;A;B;L;d;h", 6, 6}, {"nr;A;B;L;d;;;", 8, 5}, {"nr;;A;B;L;d", 6, 6}, {"nr;A;B;L;d;opis", 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    const HeaderResult header = ReadHeader(line.data(), line.size(), Dialect{';'});
    EXPECT_EQ(header.map.cells, c.cells);
    EXPECT_EQ(header.map.named, c.named);
  }
}

TEST(Header, AColumnNamedTwiceIsRefused) {
  // X stands once and is fine; "y" and "Y" are the same column, and that one is named in the
  // result.
  std::string line = "nr,X,y,Y";
  const HeaderResult header = ReadHeader(line.data(), line.size(), Dialect{','});
  EXPECT_EQ(header.status, HeaderStatus::Duplicate);
  EXPECT_EQ(header.duplicate, Column::Y);
}

TEST(Rows, CellsOfKnownColumnsAndShortRows) {
  std::string header = "x;nr;d";
  const ColumnMap map = ReadHeader(header.data(), header.size(), Dialect{';'}).map;
  RowCells cells;
  // The fourth cell has no column in the header and is dropped. L is not in the header, so it is
  // not present however long the row is.
  std::string full = "ignored;7;12,5;more";
  SplitRow(full.data(), full.size(), Dialect{';'}, map, cells);
  EXPECT_EQ(cells.Text(Column::Nr), "7");
  EXPECT_EQ(cells.Text(Column::D), "12,5");
  EXPECT_TRUE(cells.Present(Column::D));
  EXPECT_FALSE(cells.Present(Column::L));

  // Split into the same cells as the row before: the missing d must read as absent, not as the old
  // "12,5".
  std::string shortRow = "ignored;7";
  SplitRow(shortRow.data(), shortRow.size(), Dialect{';'}, map, cells);
  EXPECT_TRUE(cells.Present(Column::Nr));
  EXPECT_FALSE(cells.Present(Column::D));
}

// The columns the computation does not read, named, in the order of the
// row; the height H among them where h is the offset.
TEST(Header, OtherColumnsAndTheHeightGoOn) {
  struct Case {
    std::string line;
    std::vector<std::pair<std::uint32_t, std::string>> others;
  };
  // The number is the position in the row, counted from 0, known columns included: "kod" after
  // seven others is 7. A quoted name with a separator in it is one column. A lone H is the offset
  // and so no other column, and columns without a name are left out.
  const std::vector<Case> cases = {
      {"nr;A;B;L;d;h", {}},
      {"opis;nr;A;B;L;d;h;kod", {{0, "opis"}, {7, "kod"}}},
      {"nr;d;h;H;\"Uwagi; różne\";", {{3, "H"}, {4, "Uwagi; różne"}}},
      {"nr;H;uwagi;d;h", {{1, "H"}, {2, "uwagi"}}},
      {"nr;d;H;;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    const HeaderResult header = ReadHeader(line.data(), line.size(), Dialect{';'});
    std::vector<std::pair<std::uint32_t, std::string>> others;
    // Names are copied out, so the comparison does not lean on the line they were read from.
    for (const OtherColumn& other : header.others) others.emplace_back(other.index, std::string(other.name));
    EXPECT_EQ(others, c.others);
  }
}

// Carried cells come out by their slot whatever the order of the row, the
// known ones as before; a row that ends early leaves them empty.
TEST(Rows, CarriedCellsBesideTheKnownOnes) {
  std::string header = "kod;nr;d;h;H;opis";
  const HeaderResult read = ReadHeader(header.data(), header.size(), Dialect{';'});
  // Below, each pair is a column of the row and its slot: column 0, kod, goes to slot 1, column 4,
  // H, to slot 2, and column 5, opis, to slot 0.
  ColumnMap map = read.map;
  // The table's slots in another order: opis first, then kod, then H.
  SetCarried(map, {{0, 1}, {4, 2}, {5, 0}});
  RowCells cells;
  // One entry for each slot, made before the first split.
  cells.carried.assign(3, std::string_view());
  std::string full = "K1;7;12,5;0;101,25;\"ul. Łąkowa; róg\"";
  SplitRow(full.data(), full.size(), Dialect{';'}, map, cells);
  EXPECT_EQ(cells.Text(Column::Nr), "7");
  EXPECT_EQ(cells.Text(Column::D), "12,5");
  // H goes to two places: to its known column and, as it was asked for, to slot 2.
  EXPECT_EQ(cells.Text(Column::Height), "101,25");
  EXPECT_EQ(cells.carried, (std::vector<std::string_view>{"ul. Łąkowa; róg", "K1", "101,25"}));

  // Three cells, so kod is there but H and opis are not; their slots must be emptied of what the
  // row before left in them.
  std::string shortRow = "K2;8;3";
  SplitRow(shortRow.data(), shortRow.size(), Dialect{';'}, map, cells);
  EXPECT_EQ(cells.Text(Column::D), "3");
  EXPECT_EQ(cells.carried, (std::vector<std::string_view>{"", "K2", ""}));
}

// A comma-separated row longer than the header, its extra cells empty: a
// number column's whole number before a cell of digits may be one number
// that its decimal comma split.
TEST(Rows, ASplitNumberThatFitsTheHeaderByEmptyCells) {
  struct Case {
    std::string row;
    bool mayFit;
  };
  const std::vector<Case> cases = {
      {"1,12,13,100,50,10,25,,", true},              // L = 100, d = 50 or L = 100,50
      {"1,12,13,100.50,10,0,,", true},               // d = 10, h = 0 or d = 10,0
      {"1,12,13,-6,75,,,", true},                    // a sign before the whole part
      {"1,12,13,100.50,10.25,0.5,,", false},         // no whole number among the numbers
      {"1,12,13,\"100,50\",\"10,25\",0,,", false},   // quoted, each reads one way
      {"1,12,13,100.50,10.25,12,studnia,,", false},  // a whole number before text
      {"12,13,14,100.50,10.25,0.5", false},          // nr, A and B are no numbers to split
      {"1,12,13,100,50,10,25", false},               // as long as the header: its own cells
  };
  std::string header = "nr,A,B,L,d,h,opis";
  const ColumnMap map = ReadHeader(header.data(), header.size(), Dialect{','}).map;
  RowCells cells;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::string row = c.row;
    SplitRow(row.data(), row.size(), Dialect{','}, map, cells);
    EXPECT_EQ(SplitNumberMayFit(cells, map), c.mayFit);
    // Where a semicolon separates, a comma is a decimal comma: nothing splits.
    std::string semicolons = c.row;
    for (char& byte : semicolons) byte = byte == ',' ? ';' : byte;
    SplitRow(semicolons.data(), semicolons.size(), Dialect{';'}, map, cells);
    EXPECT_FALSE(SplitNumberMayFit(cells, map));
  }
}

TEST(Numbers, DecimalCommaOnlyWhereTheSeparatorIsNoComma) {
  EXPECT_EQ(Dialect{';'}.Mark(), text::DecimalMark::Comma);
  EXPECT_EQ(Dialect{'\t'}.Mark(), text::DecimalMark::Comma);
  // With a comma as separator "2,5" is two cells, so a fraction can be written with a point alone.
  EXPECT_EQ(Dialect{','}.Mark(), text::DecimalMark::Point);
}

// Surveyors write H for a height and h for an offset; alone, either is the offset.
TEST(Header, HeightAndOffsetSideBySide) {
  // offset and height are the expected positions of Column::H and Column::Height, cells the number
  // of columns in the header.
  struct Case {
    std::string line;
    HeaderStatus status;
    std::uint32_t offset;
    std::uint32_t height;
    std::uint32_t cells;
  };
  constexpr std::uint32_t kNone = ColumnMap::kAbsent;
  // The capital letter decides only where both forms stand side by side: in "nr;d;H" the H at 2 is
  // the offset and there is no height. The same form twice is a duplicate. The quoted "a;b" counts
  // as one column, so that header has 3.
  const std::vector<Case> cases = {
      {"nr;d;h;H", HeaderStatus::Ok, 2, 3, 4},
      {"nr;d;H;h", HeaderStatus::Ok, 3, 2, 4},
      {"nr;d;H", HeaderStatus::Ok, 2, kNone, 3},
      {"nr;d;h", HeaderStatus::Ok, 2, kNone, 3},
      {"nr;d;h;h", HeaderStatus::Duplicate, 0, 0, 0},
      {"nr;H;d;H", HeaderStatus::Duplicate, 0, 0, 0},
      {"nr;\"a;b\";d", HeaderStatus::Ok, kNone, kNone, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    const HeaderResult header = ReadHeader(line.data(), line.size(), Dialect{';'});
    ASSERT_EQ(header.status, c.status);
    // A refused header has no map to compare; the zeros in those cases are fillers.
    if (c.status != HeaderStatus::Ok) continue;
    EXPECT_EQ(header.map.IndexOf(Column::H), c.offset);
    EXPECT_EQ(header.map.IndexOf(Column::Height), c.height);
    EXPECT_EQ(header.map.cells, c.cells);
  }
}

}  // namespace
}  // namespace prosta::batch
