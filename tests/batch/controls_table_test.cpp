// The tables of control measures: every row stands alone, the second point
// is a point number or a point of a line at a chainage, and a row that could
// be read two ways is refused with its place, column and reason.
#include "batch/controls_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// What one reading leaves behind: the records and refusals in controls, the text of the
// diagnostics in errors, and in ok whether the table as a whole could be used.
struct Read {
  ControlList controls;
  std::string errors;
  bool ok = false;
};

// Runs ReadControls over a text held in memory, with read.errors behind the sink, so messages can
// be compared as plain strings. The value in read.ok concerns the table, not its rows: it stays
// true when a row is refused and is false when the header cannot be used. Everything is added to
// the caller's object, so each case needs a fresh one.
void ReadTable(const std::string& text, Read& read, Language language = Language::English) {
  MemorySink sink(read.errors);
  Diagnostics diagnostics(sink, language, nullptr);
  MemorySource source(text, 5);
  read.ok = ReadControls(source, "k.csv", diagnostics, read.controls);
  (void)diagnostics.Finish(0);
}

// A record as one line: kind, from, to or A-B@d, measured.
std::string Show(const ControlRecord& record) {
  // Indexed by the numeric value of the kind, so the order of these words must follow the order of
  // the enumerators in ControlKind.
  static constexpr const char* kKinds[] = {"front", "prop", "diagonal"};
  std::string text = std::to_string(record.place.line) + " " + kKinds[static_cast<int>(record.kind)] + " " +
                     std::string(record.from) + " ";
  // onLine decides which fields count: a point of a line is shown by lineA, lineB and chainage,
  // any other record by its second point.
  if (record.onLine) {
    // std::to_string writes a double with six decimals, so a chainage read from 25,30 appears as
    // @25.300000.
    text +=
        std::string(record.lineA) + "-" + std::string(record.lineB) + "@" + std::to_string(record.chainage);
  } else {
    text += std::string(record.to);
  }
  return text + " " + std::to_string(record.measured);
}

TEST(ControlsTable, ReadsRowsInEveryDialect) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"Polish names, semicolons and the decimal comma; the kind defaults to a front measure",
       "od;do;miara;rodzaj\n12;13;4,52;\n13;14;10,00;przekątna\n",
       {"2 front 12 13 4.520000", "3 diagonal 13 14 10.000000"}},
      {"English names in any case and order, commas, a point",
       "Measured,KIND,To,From\n4.5,Diagonal,2,1\n",
       {"2 diagonal 1 2 4.500000"}},
      {"kinds with and without the Polish letters, in capitals",
       "od\tdo\tmiara\trodzaj\n1\t2\t1\tCZOŁÓWKA\n1\t3\t1\tczolowka\n1\t4\t1\tPRZEKATNA\n1\t5\t1\tPodpórka\n",
       {"2 front 1 2 1.000000", "3 front 1 3 1.000000", "4 diagonal 1 4 1.000000", "5 prop 1 5 1.000000"}},
      {"a prop by its line: A, B and d in place of do, whatever the kind says",
       "od;do;A;B;d;miara;rodzaj\n12;;100;101;25,30;3,15;czołówka\n12;13;;;;2;\n",
       {"2 prop 12 100-101@25.300000 3.150000", "3 front 12 13 2.000000"}},
      {"no do column at all: every row a prop",
       "sep=,\nod,A,B,d,miara\n7,1,2,\"10,5\",1.25\n",
       {"3 prop 7 1-2@10.500000 1.250000"}},
      {"comments, blank rows, other columns, a byte-order mark",
       "\xEF\xBB\xBF# controls\nod;uwagi;do;miara\n\n;;;\n# row\n1;mur;2;3\n",
       {"6 front 1 2 3.000000"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Read read;
    ReadTable(test.text, read);
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.errors, "");
    std::vector<std::string> records;
    for (std::size_t i = 0; i < read.controls.Size(); ++i) records.push_back(Show(read.controls.At(i)));
    EXPECT_EQ(records, test.records);
    // ok would be true even with a refused row, so the count has to be checked by itself.
    EXPECT_EQ(read.controls.RefusedCount(), 0U);
  }
}

TEST(ControlsTable, RefusesRowsThatCouldBeReadTwoWays) {
  struct Case {
    const char* name;
    std::string row;
    const char* message;
  };
  const std::string header = "od;do;A;B;d;miara;rodzaj\n";
  // Some messages stop after the quoted cell or the place, which leaves the wording of the reason
  // open. The row with 8 cells is one longer than the header's seven.
  const Case cases[] = {
      {"no second point", "1;;;;;2;", "k.csv:2: column do: empty"},
      {"both a point and a line", "1;2;10;11;5;2;",
       "k.csv:2: the row names both a point in do and a point of a line in A, B and d: keep one of them"},
      {"a line without its chainage", "1;;10;11;;2;", "k.csv:2: column d: empty"},
      {"the same point twice", "1;1;;;;2;",
       "k.csv:2: column do: \"1\": the same point as in od: a measure between two points is needed"},
      {"no measure", "1;2;;;;;", "k.csv:2: column miara: empty"},
      {"a zero measure", "1;2;;;;0,000;", "k.csv:2: column miara: \"0,000\": the measured distance is zero"},
      {"a negative measure", "1;2;;;;-3;",
       "k.csv:2: column miara: \"-3\": the measured distance is negative"},
      {"a spreadsheet's error value", "1;2;;;;#ARG!;", "k.csv:2: column miara: \"#ARG!\": "},
      {"a point number a formula failed to give", "#N/D;2;;;;3;", "k.csv:2: column od: \"#N/D\": "},
      {"an unknown kind", "1;2;;;;3;przekątnia",
       "k.csv:2: column rodzaj: \"przekątnia\": no kind of control measure: write czołówka (front), podpórka "
       "(prop) or przekątna (diagonal)"},
      {"a unit after the number", "1;2;;;;4,5 m;", "k.csv:2: column miara: \"4,5 m\": "},
      {"a row longer than the header", "1;2;;;;3;;x", "k.csv:2: the row has 8 cells"},
      {"a quote left open", "1;\"2;;;;3;", "k.csv:2: "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Read read;
    ReadTable(header + test.row + "\n3;4;;;;5,5;\n", read);
    EXPECT_TRUE(read.ok);
    // rfind with position 0 can match only at the start, so this tests a prefix; the whole text is
    // printed if it fails.
    EXPECT_EQ(read.errors.rfind(test.message, 0), 0U) << read.errors;
    // The row below stands alone: it is read whatever happened above it.
    ASSERT_EQ(read.controls.Size(), 1U);
    EXPECT_EQ(Show(read.controls.At(0)), "3 front 3 4 5.500000");
    // Asserted, not just expected, because Refused(0) below needs an entry to exist.
    ASSERT_EQ(read.controls.RefusedCount(), 1U);
    EXPECT_EQ(read.controls.Refused(0).place.line, 2U);
    EXPECT_EQ(read.controls.Refused(0).place.file, "k.csv");
  }
}

TEST(ControlsTable, RefusesHeadersItCannotUse) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"no measure", "od;do\n1;2\n", "k.csv:1: the header has no column miara\n"},
      {"no second point", "od;miara\n1;2\n",
       "k.csv:1: the header has neither the column do (to) nor the columns A, B and d of a prop\n"},
      {"a line without its chainage", "od;A;B;miara\n1;2;3;4\n",
       "k.csv:1: a prop's point of a line needs the columns A, B and d; the header has no d\n"},
      {"a column twice, by its two names", "od;from;do;miara\n", "k.csv:1: "},
      {"an empty file", "", "k.csv: empty file, no header row\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Read read;
    ReadTable(test.text, read);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.errors.rfind(test.message, 0), 0U) << read.errors;
    EXPECT_EQ(read.controls.Size(), 0U);
  }
}

TEST(ControlsTable, SaysItsRefusalsInPolish) {
  Read read;
  ReadTable("od;do;miara\n1;2;-1\n", read, Language::Polish);
  // Only the first line of the diagnostics is compared; substr cuts the text at the first line
  // break.
  EXPECT_EQ(read.errors.substr(0, read.errors.find('\n')),
            "k.csv:2: kolumna miara: \"-1\": pomierzona odległość jest ujemna");
}

TEST(ControlsTable, KeepsTheRowsOfEveryTableWithTheirFiles) {
  ControlList controls;
  std::string errors;
  MemorySink sink(errors);
  Diagnostics diagnostics(sink, Language::English, nullptr);
  MemorySource first("od;do;miara\n1;2;3\n", 4);
  MemorySource second("from,to,measured\n5,6,7.25\n", 3);
  ASSERT_TRUE(ReadControls(first, "a.csv", diagnostics, controls));
  ASSERT_TRUE(ReadControls(second, "b.csv", diagnostics, controls));
  ASSERT_EQ(controls.Size(), 2U);
  EXPECT_EQ(controls.At(0).place.file, "a.csv");
  EXPECT_EQ(controls.At(1).place.file, "b.csv");
  EXPECT_EQ(Show(controls.At(1)), "2 front 5 6 7.250000");
}

}  // namespace
}  // namespace prosta::batch
