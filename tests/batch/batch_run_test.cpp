// Whole runs of prosta-batch: bytes in, exact bytes out on standard output and
// standard error, and the exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// Cases fill this by position, and two of the three members are strings, so swapping output and
// error here would still compile while every expectation changed sides.
struct Expected {
  std::string output;
  std::string error;
  int status;
};

// Uses EXPECT, not ASSERT, so a run that goes wrong shows its output, its messages and its status
// together. A failure is reported at a line in this function, which is why the loops over cases
// set SCOPED_TRACE before they call it.
void Check(const ProgramResult& result, const Expected& expected) {
  EXPECT_EQ(result.output, expected.output);
  EXPECT_EQ(result.error, expected.error);
  EXPECT_EQ(result.exitStatus, expected.status);
}

const std::string kTryHelp = "Try 'prosta-batch --help' for more information.\n";

TEST(BatchCommandLine, HelpVersionAndUsageErrors) {
  ScratchFolder folder;
  // Named, so that it lives to the end of the test; an unnamed temporary would be destroyed before
  // the first run.
  Locale locale(nullptr);
  const ProgramResult help = RunBatch(folder, {"--help"});
  // rfind with position 0 can match only at the start, so this pins the first line of the help and
  // leaves the rest free to change.
  EXPECT_EQ(help.output.rfind("Usage: prosta-batch [OPTION]... [FILE]...\n", 0), 0U);
  EXPECT_EQ(help.error, "");
  EXPECT_EQ(help.exitStatus, 0);
  Check(RunBatch(folder, {"--version"}), {"prosta-batch 1.0.0\n", "", 0});

  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // Where an option is unknown, lacks its value or must not have one, the message quotes the
  // argument as typed; where the value is wrong, it quotes the value alone. "7O" ends in the
  // letter O, so a parser that stopped after the digit would take it as 7. The separator ',' and
  // --decimal-comma are refused only as a pair: the tests below run each of them with other
  // options.
  const std::vector<Case> cases = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"-o"}, "the option needs a value: \"-o\""},
      {{"--inverse=1"}, "the option takes no value: \"--inverse=1\""},
      {{"--decimals", "9"}, "--decimals needs a whole number from 0 to 6: \"9\""},
      {{"-t", "0.05:x"}, "--tolerance needs A or A:B, metres, not negative: \"0.05:x\""},
      {{"--control-tolerance=-0.02"}, "--control-tolerance needs A or A:B, metres, not negative: \"-0.02\""},
      {{"--separator=|"}, "--separator needs ';', ',' or 'tab': \"|\""},
      {{"--separator=,", "--decimal-comma"}, "--decimal-comma cannot go with the separator ','"},
      {{"--max-offset", "7O"}, "--max-offset needs metres, not negative, or off: \"7O\""},
      {{"--max-extension=-5"}, "--max-extension needs metres, not negative, or off: \"-5\""},
      {{"--axes", "xy"}, "--axes needs ne (X is the northing) or en (X is the easting): \"xy\""},
      {{"--points-axes=yx"}, "--points-axes needs ne (X is the northing) or en (X is the easting): \"yx\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A usage error leaves standard output empty, without even a header row, and ends with 2. The
    // tests below expect 1 for bad rows, files that cannot be read and failed writes, so a calling
    // script can tell the two apart.
    Check(RunBatch(folder, c.arguments), {"", "prosta-batch: " + c.message + "\n" + kTryHelp, 2});
  }
}

TEST(BatchCommandLine, PolishHelpAndUsageErrors) {
  ScratchFolder folder;
  Locale locale("pl_PL.UTF-8");
  // The comparison is of bytes, so this source has to stay in UTF-8 for the Polish letters to
  // match.
  EXPECT_EQ(RunBatch(folder, {"-h"}).output.rfind("Użycie: prosta-batch [OPCJA]... [PLIK]...\n", 0), 0U);
  Check(RunBatch(folder, {"-q"}),
        {"", "prosta-batch: nieznana opcja \"-q\"\nWięcej informacji: 'prosta-batch --help'.\n", 2});
}

// Two lines, the second written once with its points below it; offsets on both sides.
const std::string kSurvey =
    "# survey of 2026-12-15\n"
    "nr;XA;YA;XB;YB;L;d;h;code\n"
    "101;100;200;300;200;200;50;;fence\n"
    "102;;;;;;100;5;\n"
    "103;;;;;;150;-5\n"
    "\n"
    "201;0;0;10;-10;10;-5;0\n"
    "# 202 lies beyond B\n"
    "202;;;;;;25;0\n";
// The column the computation does not read, code, goes along.
const std::string kSurveyOutput =
    "nr;X;Y;code\n"
    "101;150.00;200.00;fence\n"
    "102;200.00;205.00;\n"
    "103;250.00;195.00;\n"
    "201;-5.00;5.00;\n"
    "202;25.00;-25.00;\n";

// The second line is drawn, not measured (L = 10 on d_AB = 14.14): the gross
// check is off where a test is about something else.
TEST(BatchForward, FillDownOffsetsAndComments) {
  // Positions scale by d / L, not by d / d_AB. Row 201 has d = -5 and L = 10 on a line from 0,0 to
  // 10,-10: -5 * 10 / 10 = -5 and -5 * -10 / 10 = 5. Dividing by d_AB = 14.14 would give -3.54 and
  // 3.54. The empty h of row 101 counts as zero, and the empty code of row 102 stays empty:
  // neither is filled from above as A, B and L are.
  ScratchFolder folder;
  folder.Write("survey.csv", kSurvey);
  Check(RunBatch(folder, {"--gross-limit=off", "survey.csv"}), {kSurveyOutput, "", 0});
  // The same from standard input, and to a file.
  Check(RunBatch(folder, {"--gross-limit", "off", "-o", "out.csv", "-"}, kSurvey), {"", "", 0});
  // With -o the rows go to the named file and standard output stays empty, as the run above
  // expects; the bytes are the same either way.
  EXPECT_EQ(folder.Read("out.csv"), kSurveyOutput);
}

TEST(BatchForward, DialectsDecimalCommaAndOutputForms) {
  ScratchFolder folder;
  folder.Write("tab.txt", "nr\tXA\tYA\tXB\tYB\tL\td\th\n1\t100,5\t200\t300,5\t200\t200\t50,25\t0,5\n");
  // The file starts with a UTF-8 byte order mark and ends its lines with CR LF. A mark left in
  // place would become part of the first column's name, and a CR left in place would follow the
  // closing quote of the last cell. The number "1;a" holds a semicolon to try the quoting of the
  // output.
  folder.Write("comma.csv",
               "\xEF\xBB\xBF\"nr\",\"XA\",\"YA\",\"XB\",\"YB\",\"L\",\"d\",\"h\"\r\n"
               "\"1;a\",100.5,200,300.5,200,200,50.25,0.5\r\n");
  const std::string expected = ";X;Y\n;150.75;200.50\n";
  // The point list follows the first table's separator and decimal mark.
  Check(RunBatch(folder, {"tab.txt"}), {"nr\tX\tY\n1\t150,75\t200,50\n", "", 0});
  // Separator and decimal mark are overridden apart from the input: this table is still read with
  // tabs and decimal commas, and only the output changes. The next run goes the other way, from
  // commas and points to tabs and decimal commas.
  Check(RunBatch(folder, {"tab.txt", "-s", ";", "--decimal-point"}), {"nr;X;Y\n1;150.75;200.50\n", "", 0});
  Check(RunBatch(folder, {"comma.csv", "--separator", "tab", "--decimal-comma", "-n3"}),
        {"nr\tX\tY\n1;a\t150,750\t200,500\n", "", 0});
  // A number text that holds the separator is quoted.
  Check(RunBatch(folder, {"comma.csv", "-n", "0"}), {"nr,X,Y\n1;a,151,201\n", "", 0});
  // Y is exactly 200.5, a tie, and is expected as 201; rounding half to even would give 200.
  Check(RunBatch(folder, {"comma.csv", "-n", "0", "-s", ";"}), {"nr;X;Y\n\"1;a\";151;201\n", "", 0});
  // The table has decimal commas, but with ',' as the output separator the numbers are written
  // with points; otherwise each would split into two cells.
  Check(RunBatch(folder, {"tab.txt", "-s", ",", "-n", "6"}), {"nr,X,Y\n1,150.750000,200.500000\n", "", 0});
}

const std::string kPoints =
    "# nr X Y code\n"
    "nr X Y\n"
    "12 1000.50 2000.25 pole\n"
    "13\t1100.50\t2000.25\n"
    "14;1000,50;2100,25\n"
    "15,1000.50,2000.25\n"
    "16 1 2 # the same number again, same place: quiet\n"
    "16 1 2\n";

// Row 2 repeats A, B and L and steps 2 m to the left of a line running north: 2000.25 - 2 =
// 1998.25. Row 3 ends before h and lies on its line, at 2000.25 + 10 = 2010.25, so the -2 above it
// is not repeated.
TEST(BatchForward, PointListLookups) {
  ScratchFolder folder;
  folder.Write("points.txt", kPoints);
  folder.Write("a.csv", "nr,A,B,L,d,h\n1,12,13,100,50,0\n2,,,,60,-2\n3,12,14,100,10\n4,15,13,100,100\n");
  Check(RunBatch(folder, {"--points=points.txt", "a.csv"}),
        {"nr,X,Y\n1,1050.50,2000.25\n2,1060.50,1998.25\n3,1000.50,2010.25\n4,1100.50,2000.25\n", "", 0});
}

// The nine messages stand for ten rejected rows, since rows 5 and 6 share the one about point 99.
// A rejected row still leaves its cells to be repeated: row 11 takes A and B from row 6, which was
// refused for its zero L. Row 10 asks for 1e308 * 100 / 0.5, beyond the largest double. The gross
// check is off because L = 0.5 on a line of 100 m would bring in a message of its own.
TEST(BatchForward, EveryGoodRowOfAFileWithBadRows) {
  ScratchFolder folder;
  folder.Write("points.txt", "12 1000 2000\n13 1100 2000\n");
  folder.Write("a.csv",
               "nr;A;B;L;d;h\n"
               "1;12;13;100;10;\n"
               "2;;;;abc;\n"         // not a number
               "3;;;;20;1e999\n"     // beyond the range
               "4;12;99;;30\n"       // unknown point
               "5;;;;40\n"           // B repeats the unknown point
               "6;12;13;0;50\n"      // zero length
               "7;;;;\n"             // empty d
               "8;;;100\n"           // the row ends before d
               "9;;;;\"60\n"         // unclosed quote
               "10;;;0.5;1e308;0\n"  // result beyond the double range
               "11;;;100;70;0\n");
  // The last A of a.csv is 12. If repeated cells outlived their file, this row would be computed
  // as 1005.00;2000.00 instead of being rejected.
  folder.Write("b.csv", "nr;A;B;L;d\n1;;13;100;5\n");  // nothing above to repeat
  const std::string error =
      "a.csv:3: column d: \"abc\": not a number\n"
      "a.csv:4: column h: \"1e999\": beyond the range of numbers\n"
      "a.csv:5: column B: \"99\": no such point in the point list (rows 5-6)\n"
      "a.csv:7: column L: \"0\": the measured length is zero\n"
      "a.csv:8: column d: empty\n"
      "a.csv:9: column d: the row ends before this column\n"
      "a.csv:10: a quote is not closed\n"
      "a.csv:11: column d: \"1e308\": the computed point is beyond the range of numbers\n"
      "b.csv:2: column A: empty, and no row above to repeat\n"
      "prosta-batch: rows rejected: 10, lines beyond the limit: 0\n";
  Check(RunBatch(folder, {"--gross-limit=off", "-p", "points.txt", "a.csv", "b.csv"}),
        {"nr;X;Y\n1;1010.00;2000.00\n11;1070.00;2000.00\n", error, 1});
}

// In row 1 A and B coincide as well, but the zero L is what gets reported. In row 2 each
// coordinate fits a double while their difference, -2e308, does not, so the range has to be
// checked after the subtraction. Row 3 has d = L = 5 and lands on B, which shows that the two bad
// lines leave nothing behind.
TEST(BatchForward, RowWithLZeroAfterAGoodLineAndLineFromCoordinates) {
  ScratchFolder folder;
  folder.Write("a.csv", "nr;XA;YA;XB;YB;L;d\n1;0;0;0;0;0;5\n2;1e308;0;-1e308;0;1;1\n3;0;0;3;4;5;5\n");
  Check(RunBatch(folder, {"a.csv"}), {"nr;X;Y\n3;3.00;4.00\n",
                                      "a.csv:2: column L: \"0\": the measured length is zero\n"
                                      "a.csv:3: column XB: \"-1e308\": the differences of the coordinates of "
                                      "A and B are beyond the range of "
                                      "numbers\n"
                                      "prosta-batch: rows rejected: 2, lines beyond the limit: 0\n",
                                      1});
}

// Bad lines of the point list count as rejected rows: four there and one in a.csv make the 5 of
// the closing line. Point 12 is refused for both of its places rather than settled by the first or
// the last, and the message in a.csv names both so that the user can find them.
TEST(BatchForward, BadLinesOfThePointListAreReportedAndTheRestUsed) {
  ScratchFolder folder;
  folder.Write("points.txt",
               "nr;X;Y\n"
               "12 1000 2000\n"
               "13 1100\n"
               "14 abc 2000\n"
               "15 1e999 0\n"
               "12 1000 2001\n"
               "17 1100 2000\n"
               "18 1200 2000\n");
  // 12 is listed twice with other coordinates: no row may use it.
  folder.Write("a.csv", "nr;A;B;L;d\n1;12;17;100;50\n2;17;18;100;50\n");
  Check(
      RunBatch(folder, {"-p", "points.txt", "a.csv"}),
      {"nr;X;Y\n2;1150.00;2000.00\n",
       "points.txt:3: fewer than three fields (nr X Y)\n"
       "points.txt:4: column X: \"abc\": not a number\n"
       "points.txt:5: column X: \"1e999\": beyond the range of numbers\n"
       "points.txt:6: point \"12\" listed again with other coordinates than at points.txt:2; no row may use "
       "it\n"
       "a.csv:2: column A: \"12\": listed with other coordinates at points.txt:2 and points.txt:6; correct "
       "the "
       "point list\n"
       "prosta-batch: rows rejected: 5, lines beyond the limit: 0\n",
       1});
  // A point list that cannot be opened stops the run before the header row is written. A missing
  // table, by contrast, still leaves nr;X;Y on standard output, as BadFilesGetAClearMessage
  // expects.
  Check(RunBatch(folder, {"-p", "missing.txt", "a.csv"}),
        {"", "prosta-batch: missing.txt: cannot open: no such file or folder\n", 1});
}

// The first "-" is the value of -o and means standard output; "--" ends the options; the last "-"
// is standard input, named <stdin> in messages. A and B differ by 0 and 1, so the line is good,
// but X - XA = 1e308 + 1e308 overflows. Row 2 repeats that line and gives d = 5, h = 0: rejecting
// the point does not discard its line.
TEST(BatchInverse, AResultBeyondTheRangeIsRejected) {
  ScratchFolder folder;
  Check(RunBatch(folder, {"-i", "-o", "-", "--", "-"},
                 "nr;XA;YA;XB;YB;X;Y\n1;-1e308;0;-1e308;1;1e308;0\n2;;;;;-1e308;5\n"),
        {"nr;d;h\n2;5.00;0.00\n",
         "<stdin>:2: column X: \"1e308\": the computed chainage or offset is beyond the range of numbers\n"
         "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
         1});
}

TEST(BatchInput, BadFilesGetAClearMessage) {
  ScratchFolder folder;
  folder.Write("empty.csv", "");
  folder.Write("comments.csv", "# nothing but a comment\n\n");
  folder.Write("nocols.csv", "nr;XA;YA;XB;YB;d\n1;0;0;1;1;1\n");
  folder.Write("noline.csv", "nr;A;XA;L;d\n");
  // The two names differ only in case, so the message shows that column names are compared without
  // regard to it.
  folder.Write("twice.csv", "nr;d;L;A;B;D\n");
  // The length is given because the text holds NUL bytes, at which a plain C string would end. The
  // literal is split after \x7f because a hex escape takes in the hex digits that follow it, and E
  // is one.
  folder.Write("binary.bin", std::string("\x7f"
                                         "ELF\x02\x01\x01\0\0\0\0\n\0\0",
                                         15));
  folder.Write("lookup.csv", "nr;A;B;L;d\n");
  folder.Write("long.csv", std::string(3U << 20U, 'x') + "\n");
  // The overlong row is skipped up to its line end and reading goes on, so the row after it is
  // still computed. In long.csv the skipped line was the only one, which leaves no header and
  // brings a second message.
  folder.Write("longrow.csv", "nr;XA;YA;XB;YB;L;d\n" + std::string(2U << 20U, '7') + "\n1;0;0;1;0;1;1\n");
  struct Case {
    std::string file;
    Expected expected;
  };
  // Each file fails by itself, yet the header of the output is written and the status is 1. A bad
  // header is no rejected row, so those cases have no closing count; a line skipped for its length
  // is one. For the folder the verb depends on the platform: Windows refuses to open it, elsewhere
  // opening succeeds and the first read fails.
  const std::vector<Case> cases = {
      {"empty.csv", {"nr;X;Y\n", "empty.csv: empty file, no header row\n", 1}},
      {"comments.csv", {"nr;X;Y\n", "comments.csv: empty file, no header row\n", 1}},
      {"nocols.csv", {"nr;X;Y\n", "nocols.csv:1: the header has no column L\n", 1}},
      {"noline.csv",
       {"nr;X;Y\n", "noline.csv:1: the header has neither the columns A and B nor XA, YA, XB and YB\n", 1}},
      {"twice.csv", {"nr;X;Y\n", "twice.csv:1: the header names a column twice: d\n", 1}},
      {"binary.bin", {"nr;X;Y\n", "binary.bin:1: the header holds a NUL byte: not a text table\n", 1}},
      {"lookup.csv",
       {"nr;X;Y\n", "lookup.csv:1: the columns A and B need a point list (--points FILE)\n", 1}},
      {"long.csv",
       {"nr;X;Y\n",
        "long.csv:1: line longer than 1048576 bytes, skipped\nlong.csv: no header row\n"
        "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
        1}},
      {"longrow.csv",
       {"nr;X;Y\n1;1.00;0.00\n",
        "longrow.csv:2: line longer than 1048576 bytes, skipped\n"
        "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
        1}},
      {"missing.csv", {"nr;X;Y\n", "prosta-batch: missing.csv: cannot open: no such file or folder\n", 1}},
      {".",
       {"nr;X;Y\n",
        std::string("prosta-batch: .: cannot ") + (PROSTA_BATCH_ON_WINDOWS ? "open" : "read") +
            ": it is a folder\n",
        1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Check(RunBatch(folder, {c.file}), c.expected);
  }
  // A binary row below a good header: each bad byte spelled out, short.
  folder.Write("garbage.csv", "nr;XA;YA;XB;YB;L;d\n" + std::string("1;0;0;1;0;1;\x01\x02\"\\") +
                                  std::string(60, 'z') + "\n");
  // The cell has 64 bytes and is quoted by its first 40: four spelled out in hex and 36 times z,
  // then the dots. The quote and the backslash are spelled out too, so they cannot be mistaken for
  // the message's own. A quote inside a cell does not open a quoted text, so the row is refused
  // for its number, not for an open quote.
  Check(RunBatch(folder, {"garbage.csv"}),
        {"nr;X;Y\n",
         "garbage.csv:2: column d: \"\\x01\\x02\\x22\\x5c" + std::string(36, 'z') +
             "...\": not a number\nprosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
         1});
}

// Every row is good (d from 0 to 99 on a line of 100 m), so the status 1 can come only from the
// writing. An output row has at least 12 bytes, which makes over 240 kB, more than common stream
// and pipe buffers hold.
TEST(BatchOutput, AFailedWriteIsReportedWithStatus1) {
  ScratchFolder folder;
  std::string big = "nr;XA;YA;XB;YB;L;d\n";
  for (int i = 0; i < 20000; ++i)
    big += std::to_string(i) + ";0;0;100;0;100;" + std::to_string(i % 100) + "\n";
  folder.Write("big.csv", big);
  // Thousands of rows cannot be written, but the failure is reported once.
  const ProgramResult full = RunBatch(folder, {"big.csv"}, "", OutputKind::FullDevice);
  EXPECT_EQ(full.error, "prosta-batch: <stdout>: cannot write: no space left on the device\n");
  EXPECT_EQ(full.exitStatus, 1);
  const ProgramResult closed = RunBatch(folder, {"big.csv"}, "", OutputKind::BrokenPipe);
  EXPECT_EQ(closed.error, "prosta-batch: <stdout>: cannot write: the reader has closed the pipe\n");
  EXPECT_EQ(closed.exitStatus, 1);
  // An output folder is refused at opening on every platform, so this text needs no switch like
  // the one for a folder as input.
  const ProgramResult folderOutput = RunBatch(folder, {"-o", ".", "big.csv"});
  EXPECT_EQ(folderOutput.error, "prosta-batch: .: cannot open: it is a folder\n");
  EXPECT_EQ(folderOutput.exitStatus, 1);
}

TEST(BatchCheck, ToleranceFlagsAndTheReport) {
  ScratchFolder folder;
  folder.Write("points.txt", "1 0 0\n2 300 400\n3 0 100\n");
  // Row 12 adds the offset across the line: X = 200 * 0.599976 - 1.5 * 0.799968 = 118.80 and Y =
  // 200 * 0.799968 + 1.5 * 0.599976 = 160.89. In row 21 the line runs east, so h = -2 moves the
  // point north: X = 2 * 100 / 100.5 = 1.99.
  folder.Write("a.csv",
               "nr;A;B;L;d;h\n"
               "11;1;2;500,02;100;0\n"  // f_d = 0.02, limit 0.03 + 0.0001*500.02 = 0.080002
               "12;;;;200;1,5\n"
               "21;1;3;100,5;50;-2\n");  // f_d = 0.5, beyond
  // Its decimal commas come back in the point list.
  const std::string output = "nr;X;Y\n11;60,00;80,00\n12;118,80;160,89\n21;1,99;49,75\n";
  // The flagged line's point is withheld from the point list, kept in the form.
  Check(RunBatch(folder, {"-p", "points.txt", "a.csv", "-r", "form.txt", "--tolerance=0.03:0.0001"}),
        {"nr;X;Y\n11;60,00;80,00\n12;118,80;160,89\n",
         "a.csv:4: line 1-3: f_d = 0.500 m beyond f_d max = 0.040 m\n"
         "prosta-batch: rows rejected: 0, lines beyond the limit: 1, points withheld: 1 (--write-flagged "
         "writes "
         "them)\n",
         1});
  EXPECT_EQ(
      folder.Read("form.txt"),
      "Coordinates of auxiliary points\n"
      "\n"
      "Object:\nLocation:\nJob number:\nContractor:\nComputed by:\nLicence number:\nChecked by:\nDate:\n"
      "Coordinate system:        not given\n"
      "Units:                    metres; X north, Y east (X is written first)\n"
      "Length tolerance:         f_d max = 0.030 m + 0.0001 \xC2\xB7 L\n"
      "Source of the tolerance:\n"
      "Program:                  prosta-batch 1.0.0\n"
      "\n"
      "Line 1   (a.csv:2)\n"
      "point             nr             X             Y\n"
      "A                  1          0.00          0.00\n"
      "B                  2        300.00        400.00\n"
      "d_AB = 500.000 m   L = 500.020 m   f_d = 0.020 m   f_d max = 0.080 m   within the limit\n"
      "\xCE\x94X_AB = 300.000 m   \xCE\x94Y_AB = 400.000 m   \xCE\x94X/L = 0.59997600   "
      "\xCE\x94Y/L = 0.79996800\n"
      "            nr             d             h             X             Y\n"
      "            11        100.00          0.00         60.00         80.00\n"
      "            12        200.00          1.50        118.80        160.89\n"
      "\n"
      "Line 2   (a.csv:4)\n"
      "point             nr             X             Y\n"
      "A                  1          0.00          0.00\n"
      "B                  3          0.00        100.00\n"
      "d_AB = 100.000 m   L = 100.500 m   f_d = 0.500 m   f_d max = 0.040 m   BEYOND THE LIMIT\n"
      "\xCE\x94X_AB = 0.000 m   \xCE\x94Y_AB = 100.000 m   \xCE\x94X/L = 0.00000000   "
      "\xCE\x94Y/L = 0.99502488\n"
      "            nr             d             h             X             Y\n"
      "            21         50.00         -2.00          1.99         49.75   withheld\n"
      "\n"
      "Summary: lines: 2, points written: 2, withheld: 1, rows rejected: 0\n"
      "\n"
      "Computed by:\n"
      "  place and date: ..............................   signature: ..............................\n"
      "\n"
      "Checked by:\n"
      "  place and date: ..............................   signature: ..............................\n");
  // The option changes what is written, not the verdict: the line is still reported and the status
  // is still 1. Only the part of the closing line about withheld points goes away.
  Check(RunBatch(folder, {"-p", "points.txt", "a.csv", "--tolerance=0.03:0.0001", "--write-flagged"}),
        {output,
         "a.csv:4: line 1-3: f_d = 0.500 m beyond f_d max = 0.040 m\n"
         "prosta-batch: rows rejected: 0, lines beyond the limit: 1\n",
         1});
  // Without --tolerance the check is written, never judged, and nothing is flagged.
  Check(RunBatch(folder, {"-p", "points.txt", "a.csv", "-r", "form.txt"}), {output, "", 0});
  // The gross check is not switched off in this run, and f_d = 0.5 m passes it without a message.
  EXPECT_NE(folder.Read("form.txt").find("f_d = 0.500 m   not judged (no tolerance given)\n"),
            std::string::npos);
}

// Row q: d = 118.8 * 0.6 + 160.9 * 0.8 = 200 and h = 160.9 * 0.6 - 118.8 * 0.8 = 1.5, with the
// same sign of h as in the forward computation. Points 2 and 3 have different numbers but one
// place; the list accepts them, and only the line between them is refused, as its length would be
// a divisor of zero.
TEST(BatchInverse, ChainageAndOffsetFromCoordinates) {
  ScratchFolder folder;
  folder.Write("points.txt", "1 0 0\n2 300 400\n3 300 400\n");
  folder.Write("a.csv",
               "nr;A;B;X;Y\n"
               "p;1;2;60;80\n"
               "q;;;118,8;160,9\n"
               "r;;;0;10\n"
               "s;2;3;1;1\n");
  Check(RunBatch(folder, {"-i", "-p", "points.txt", "a.csv", "--report", "form.txt", "-n3"}),
        {"nr;d;h\np;100.000;0.000\nq;200.000;1.500\nr;8.000;6.000\n",
         "a.csv:5: column B: \"3\": A and B coincide (d_AB = 0)\n"
         "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
         1});
  // Only the beginning is compared, down to the first point. The factors are divided by d_AB, as
  // their labels say, because there is no L to divide by.
  const std::string form = folder.Read("form.txt");
  // Without L there is no tolerance to state: the heading says so, not a gross limit.
  EXPECT_EQ(form.rfind("Chainages and offsets of points\n"
                       "\n"
                       "Object:\nLocation:\nJob number:\nContractor:\nComputed by:\nLicence number:\n"
                       "Checked by:\nDate:\n"
                       "Coordinate system:        not given\n"
                       "Units:                    metres; X north, Y east (X is written first)\n"
                       "Length tolerance:         no measured length: no length check\n"
                       "Source of the tolerance:\n"
                       "Program:                  prosta-batch 1.0.0\n"
                       "\n"
                       "Line 1   (a.csv:2)\n"
                       "point             nr             X             Y\n"
                       "A                  1         0.000         0.000\n"
                       "B                  2       300.000       400.000\n"
                       "d_AB = 500.000 m   no measured length (no column L)\n"
                       "\xCE\x94X_AB = 300.000 m   \xCE\x94Y_AB = 400.000 m   \xCE\x94X/d_AB = 0.60000000   "
                       "\xCE\x94Y/d_AB = 0.80000000\n"
                       "            nr             X             Y             d             h\n"
                       "             p        60.000        80.000       100.000         0.000\n",
                       0),
            0U)
      << form;
}

TEST(BatchMessages, InPolish) {
  ScratchFolder folder;
  Locale locale("pl_PL.UTF-8");
  folder.Write("points.txt", "1 0 0\n2 0 100\n");
  folder.Write("a.csv", "nr;A;B;L;d\nx;1;2;100,5;abc\ny;;;;10\nz;1;7;;1\n");
  Check(RunBatch(folder, {"-p", "points.txt", "-t", "0.1", "a.csv", "missing.csv"}),
        {"nr;X;Y\n",
         "a.csv:2: prosta 1-2: f_d = 0.500 m przekracza f_d max = 0.100 m\n"
         "a.csv:2: kolumna d: \"abc\": to nie jest liczba\n"
         "a.csv:4: kolumna B: \"7\": brak takiego punktu w wykazie\n"
         "prosta-batch: missing.csv: nie można otworzyć: nie ma takiego pliku ani folderu\n"
         "prosta-batch: odrzucone wiersze: 2, proste poza granicą odchyłki: 1, punkty wstrzymane: 1 "
         "(--write-flagged je zapisze)\n",
         1});
  // The same folder and file as above under another locale: the language is chosen for each run,
  // not kept from an earlier one.
  const Locale english("en_US.UTF-8");
  EXPECT_EQ(RunBatch(folder, {"missing.csv"}).error,
            "prosta-batch: missing.csv: cannot open: no such file or folder\n");
}

}  // namespace
}  // namespace prosta::testing
