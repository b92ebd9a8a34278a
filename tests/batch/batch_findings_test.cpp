// What the mutation harness found, each by the rule that covers its kind,
// through the built prosta-batch: rows that read two ways, rows that a
// refused row above would have fed, points listed or measured twice, the
// formulas a spreadsheet saves, and the headers and orders of other programs.
// Exact bytes and status, in English and in Polish.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

struct Case {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> arguments;
  std::string output;
  std::string english;  // standard error
  std::string polish;
  int status;
};

std::string Rejected(int rows) {
  return "prosta-batch: rows rejected: " + std::to_string(rows) + ", lines beyond the limit: 0\n";
}
std::string RejectedPl(int rows) {
  return "prosta-batch: odrzucone wiersze: " + std::to_string(rows) + ", proste poza granicą odchyłki: 0\n";
}

const std::string kSplit =
    "; a decimal comma split a number? Separate the cells with ';' or quote the numbers (\"104,00\")\n";
const std::string kSplitPl =
    "; przecinek dziesiętny rozdzielił liczbę? Rozdziel komórki znakiem ';' albo ujmij liczby w cudzysłów "
    "(\"104,00\")\n";

const std::string kRefusedAbove =
    "empty, and the row above that began the line was refused; mend that row, or repeat A, B and L here\n";
const std::string kRefusedAbovePl =
    "pusta, a wiersz powyżej, który zaczynał prostą, został odrzucony; popraw tamten wiersz albo powtórz tu "
    "A, B i L\n";

std::vector<Case> Cases() {
  return {
      // --- a comma table whose numbers a decimal comma split -----------------------------
      // The empty cells at the row's end take up the room of the split numbers: L = 100, d = 50,
      // h = 10, opis 25, or L = 100,50, d = 10,25 and no offset. The cells of the second row are no
      // whole numbers, those of the third quoted: each reads one way.
      {"a comma-separated row that fits the header only by its empty last cells is refused",
       {{"t.csv",
         "nr,XA,YA,XB,YB,L,d,h,opis\n1,0.00,0.00,0.00,100.00,100,50,10,25,,\n"
         "2,0.00,0.00,0.00,100.00,100.00,10.25,0.5,,,\n"
         "3,0.00,0.00,0.00,100.00,\"100,00\",\"20,00\",\"0,00\",,,\n"}},
       {"t.csv"},
       "nr,X,Y,opis\n2,-0.50,10.25,\n3,0.00,20.00,\n",
       "t.csv:2: the row has 11 cells, the header only 9" + kSplit + Rejected(1),
       "t.csv:2: wiersz ma 11 komórek, a nagłówek tylko 9" + kSplitPl + RejectedPl(1),
       1},
      // --- a refused row that began a line ends its fill-down ----------------------------------
      // Row 3 ends before L and row 6 is refused whole: the rows below them would take the L, or
      // the whole line, of the line above. Row 5 gives its own line.
      {"a refused row that began a line: the rows below it are not computed on the line above",
       {{"p.txt", "12 0 0\n13 0 100\n14 100 0\n"},
        {"t.csv",
         "nr;A;B;L;d\n1;12;13;100;10\n2;12;14\n3;;;;20\n4;12;14;100;30\n5;13;12;\"100\"x;40\n6;;;;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;10.00\n4;30.00;0.00\n",
       "t.csv:3: column L: the row ends before this column\n"
       "t.csv:4: column L: " +
           kRefusedAbove +
           "t.csv:6: text after the closing quote of a cell\n"
           "t.csv:7: column A: " +
           kRefusedAbove + Rejected(4),
       "t.csv:3: kolumna L: wiersz kończy się przed tą kolumną\n"
       "t.csv:4: kolumna L: " +
           kRefusedAbovePl +
           "t.csv:6: tekst po cudzysłowie zamykającym komórkę\n"
           "t.csv:7: kolumna A: " +
           kRefusedAbovePl + RejectedPl(4),
       1},
      // --- a number on a line of the list that is no point --------------------------------
      // Its coordinates are not known: the number names no point from its other line either.
      {"a number whose line was refused names no point from a later line",
       {{"p.txt", "12 3O.00 0\n13 0 100\n12 30.00 0\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;13;104.40;50\n2;;;;60\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt:1: column X: \"3O.00\": not a number: the letter O among the digits; write the digit 0\n"
       "p.txt:3: point \"12\" listed also on a line not read as a point, at p.txt:1; no row may use it\n"
       "t.csv:2: column A: \"12\": listed at p.txt:3 and on a line not read as a point at p.txt:1; correct "
       "the "
       "point list (rows 2-3)\n" +
           Rejected(4),
       "p.txt:1: kolumna X: \"3O.00\": to nie jest liczba: litera O wśród cyfr; wpisz cyfrę 0\n"
       "p.txt:3: punkt \"12\" podany także w wierszu nieodczytanym jako punkt, w p.txt:1; żaden wiersz nie "
       "może "
       "go użyć\n"
       "t.csv:2: kolumna A: \"12\": podany w p.txt:3 i w wierszu nieodczytanym jako punkt w p.txt:1; popraw "
       "wykaz współrzędnych (wiersze 2-3)\n" +
           RejectedPl(4),
       1},
      {"a number on a line skipped as a title names no point from a later line",
       {{"p.txt", "12 30.00\n13 0 100\n12 30.00 0\n"}, {"t.csv", "nr;A;B;L;d\n1;12;13;104.40;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt: skipped as a title, not points: lines 1\n"
       "p.txt:3: point \"12\" listed also on a line not read as a point, at p.txt:1; no row may use it\n"
       "t.csv:2: column A: \"12\": listed at p.txt:3 and on a line not read as a point at p.txt:1; correct "
       "the "
       "point list\n" +
           Rejected(2),
       "p.txt: pominięte jako tytuł, nie punkty: wiersze 1\n"
       "p.txt:3: punkt \"12\" podany także w wierszu nieodczytanym jako punkt, w p.txt:1; żaden wiersz nie "
       "może "
       "go użyć\n"
       "t.csv:2: kolumna A: \"12\": podany w p.txt:3 i w wierszu nieodczytanym jako punkt w p.txt:1; popraw "
       "wykaz współrzędnych\n" +
           RejectedPl(2),
       1},
      // --- a point line that reads two ways ------------------------------------------------
      // A copy from a PDF: with decimal commas Y has a no-break space after it, without them Y = 12.
      {"a blank-separated line with decimal commas and a no-break space after it is refused",
       {{"p.txt", "14 5792341.50 7512345.25\n15 5792341,12 7512345,67\xC2\xA0\n"},
        {"t.csv", "nr;A;B;L;d\n1;14;15;1;1\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt:2: blanks and commas both separate fields here, and a comma between digits may be a decimal "
       "comma: separate the fields with ';' or tabs, or write decimal points\n"
       "t.csv:2: column B: \"15\": no such point in the point list\n" +
           Rejected(2),
       "p.txt:2: pola rozdzielają tu i odstępy, i przecinki, a przecinek między cyframi może być dziesiętny: "
       "rozdziel pola znakiem ';' lub tabulatorem albo pisz kropkę dziesiętną\n"
       "t.csv:2: kolumna B: \"15\": brak takiego punktu w wykazie\n" +
           RejectedPl(2),
       1},
  };
}

TEST(BatchFindings, EachByTheRuleOfItsKind) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    for (const bool polish : {false, true}) {
      SCOPED_TRACE(polish ? "Polish" : "English");
      const Locale locale(polish ? "pl_PL.UTF-8" : nullptr);
      const ProgramResult result = RunBatch(folder, c.arguments);
      EXPECT_EQ(result.output, c.output);
      EXPECT_EQ(result.error, polish ? c.polish : c.english);
      EXPECT_EQ(result.exitStatus, c.status);
    }
  }
}

}  // namespace
}  // namespace prosta::testing
