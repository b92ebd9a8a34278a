// The rules of reading, each of a kind of input a spreadsheet, a PDF, a
// printed list or a cut file makes, through the built prosta-batch: what is
// data and what a comment, a spreadsheet's error values and display
// rounding, header names of more words, bytes that are not UTF-8, blank rows
// in a fill-down, a file cut inside a row, the first line sep=, digit groups
// and no-break spaces, the lines of a printed list, quotes in a header, and
// the point list's encoding. Exact bytes and status, in English and Polish.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// Runs the built prosta-batch on small tables and point lists and compares its output, its
// messages and its exit status byte for byte. Cases() builds the inputs with the texts expected of
// them, joining the message constants and Rejected() or RejectedPl() after a file, line and column
// prefix. The test writes a case's files into a scratch folder, then runs the program there twice,
// in English and in Polish, against the same point list and status. The files must be written and
// the locale set before a run. The unnamed namespace keeps Case, Rejected and Cases apart from the
// same names in batch_findings_test.cpp.
struct Case {
  // Shown by SCOPED_TRACE when a check fails. The cases share one TEST and the same three EXPECT
  // lines, so without this text a failure would not say which input caused it.
  const char* name;
  // Pairs of file name and content. The order here does not set the order of reading, which comes
  // from the arguments. The contents come from string literals, which end at a zero byte, so a
  // case that needs one would have to build its std::string with a length.
  std::vector<std::pair<std::string, std::string>> files;
  // Options and file names as the program gets them. The names are bare, as in files, and the
  // messages repeat them bare ("t.csv:6: ..."), so the expected text does not depend on where the
  // scratch folder lies.
  std::vector<std::string> arguments;
  // The point list, the same for both languages. Line ends are part of it: LF as a rule, but CR LF
  // when the list is written in Windows-1250 or with --excel, which also puts a byte order mark
  // first and writes decimal commas. A table refused whole, as the one under sep=|, still leaves
  // the header row "nr;X;Y".
  std::string output;
  // The whole text in the order it is written: messages and notes first, then the line with the
  // count when rows were refused. A message printed twice or in another place fails the case as
  // surely as a wrong word.
  std::string english;  // standard error
  // The counterpart of english, with the same line numbers, quoted cells and counts; only the
  // words around them change. It is compared as UTF-8, even where the point list itself is in
  // Windows-1250.
  std::string polish;
  // 0 when nothing was refused, even if there were notes such as lines skipped as a title or a
  // file read as Windows-1250. 1 when a row, a point line or a file was refused, and also when a
  // file mixes two encodings though its rows are computed. 2 when the job file has a slip, which
  // stops the run.
  int status;
};

// Number, X and Y without a header. The line from 12 to 13 runs along Y and is 100 long, the same
// as the L = 100 of the tables, so no misfit alters the results: d = 10 gives 0.00;10.00, and an
// offset h = 1,5 at d = 20 gives -1,50;20,00. Changing a coordinate here changes the expected
// output of each case that uses it.
const std::string kPoints = "12 0 0\n13 0 100\n";

std::string Rejected(int rows) {
  // The second count is fixed at 0, so a case with a line beyond the limit cannot use this helper
  // as it stands.
  return "prosta-batch: rows rejected: " + std::to_string(rows) + ", lines beyond the limit: 0\n";
}
// The same count for the Polish run; a case must pass the same number to both helpers, since
// refusal does not depend on the language.
std::string RejectedPl(int rows) {
  // The number stands after its label, so the Polish noun keeps one form for 1, 3 or 11 rows,
  // unlike the "6 wierszy" of the message on skipped lines.
  return "prosta-batch: odrzucone wiersze: " + std::to_string(rows) + ", proste poza granicą odchyłki: 0\n";
}

// Follows a prefix such as t.csv:2: column nr: "#ARG!": and brings its own line end, so messages
// can be joined directly. The value is refused even at the start of a line, where a '#' otherwise
// makes a comment: "#2;;;;20" is skipped, "#ARG!;12;13" is a refused row. These constants are
// written out by hand, so a change of the program's wording has to be made here too.
const std::string kErrorValue =
    "the spreadsheet's error value: its formula failed; mend it in the spreadsheet and export again\n";
const std::string kErrorValuePl =
    "wartość błędu arkusza: jego formuła się nie powiodła; popraw ją w arkuszu i wyeksportuj plik ponownie\n";
// Told apart from the error values because no formula failed: "#######" in d means that the file
// holds the signs shown and not the number, so the advice is to widen the column. Only that row is
// lost; A, B and L remain for the rows below.
const std::string kHashes =
    "the spreadsheet's sign of a number too wide for its column: widen the column and export again\n";
const std::string kHashesPl =
    "znak arkusza, że liczba nie mieści się w kolumnie: poszerz kolumnę i wyeksportuj plik ponownie\n";
// For a cell that begins with '=', in nr or in a column carried to the output. The row "=A2+1"
// began the line, yet its A, B and L can be read, so row 2 below it is still computed as
// 0.00;20.00. The cell is quoted with its inner quotes as \x22, so the message keeps clear bounds.
const std::string kFormula =
    "a formula saved in place of its value: save the cells as values (paste values) and export again\n";
// The function name in the cell, HIPERLINK, is quoted as it stands in both languages; the
// program's words alone are translated.
const std::string kFormulaPl =
    "formuła zapisana zamiast jej wartości: zapisz komórki jako wartości (wklej wartości) i wyeksportuj plik "
    "ponownie\n";
// For text in nr or a carried column that begins with a sign but is no number: "+48 600", "@P4"
// and "-studnia" are refused. The number -6 in nr, the height -1.25 and the placeholders "-" and
// "--" pass and reach the output unchanged, so the rule must not be widened to each cell with a
// leading minus.
const std::string kComputed =
    "begins with +, - or @ and is no number: a spreadsheet opening the point list would compute it as a "
    "formula; write the text without that sign at its start\n";
// The line break inside the sentence is only in the source; adjacent literals join into one line,
// so the blank before each closing quote has to stay.
const std::string kComputedPl =
    "zaczyna się od +, - lub @ i nie jest liczbą: arkusz otwierający wykaz punktów policzyłby go jak "
    "formułę; "
    "zapisz tekst bez tego znaku na początku\n";
// Depends on the digits given, not on the notation. In 5,79234E+06 the last digit stands for 10
// metres and in 5.79E6 for 10 kilometres, so both are refused. 5,79234112E+06 is 5792341,12, exact
// to the centimetre, and its row is computed: 50 along the line of 100 gives X = 5792391,12.
const std::string kRounded =
    "rounded for display in E-notation, too few digits for centimetres: format the column as a number with 2 "
    "decimals and export again\n";
const std::string kRoundedPl =
    "zaokrąglona do wyświetlenia w zapisie wykładniczym, za mało cyfr na centymetry: sformatuj kolumnę jako "
    "liczbę z 2 miejscami po przecinku i wyeksportuj plik ponownie\n";
const std::string kLost =
    "a character lost to the encoding (a byte that is not UTF-8 in a UTF-8 file, or U+FFFD); retype the "
    "letters, or save the file again in one encoding\n";
// In the job file this message is the whole of the error text: the run stops with status 2 before
// any table is read, so no count of rows follows.
const std::string kLostPl =
    "znak utracony przez kodowanie (bajt spoza UTF-8 w pliku UTF-8 albo U+FFFD); wpisz litery ponownie albo "
    "zapisz plik ponownie w jednym kodowaniu\n";
const std::string kBlank = "empty, and the blank row above ended the line; repeat A, B and L below it\n";
// The adjective is feminine to agree with "kolumna A:" before it, so the text fits only after a
// column prefix.
const std::string kBlankPl = "pusta, a pusty wiersz powyżej zakończył prostą; powtórz pod nim A, B i L\n";
// Needs both signs, no line end and too few cells. "2;0;0;0;100;100;2" has 7 cells under a header
// of 8, and its d = 2 may be the start of a longer number, so it is not computed.
// "3;0;0;0;100;100;30;1" has its 8 cells and is accepted without a line end. A row of 8 under a
// row of 9 is refused as well, though the header is satisfied.
const std::string kCut =
    "the file ends inside this row: fewer cells than the header or the row above and no line end; was it cut "
    "short? Save or "
    "copy the whole file again\n";
// Holds for a point list too: "13 0 100" under the header nr X Y H lacks its fourth field. Point
// 13 is then not in the list, and the table row that uses it is refused in its turn, which makes 2
// in the count.
const std::string kCutPl =
    "plik kończy się wewnątrz tego wiersza: mniej komórek niż w nagłówku albo wierszu powyżej i brak końca "
    "wiersza; czy plik "
    "został ucięty? Zapisz albo skopiuj cały plik ponownie\n";
// Left open on purpose: the case adds the suggested value in quotes, a question mark and the line
// end. "50" with a no-break space after it gives "50"?, and "1", a narrow no-break space and
// "000,5" give "1000,5"?. The program suggests the number but does not use it; the row is refused.
const std::string kNoBreak = "not a number: a no-break space in it (copied from a PDF?); did you mean ";
// Ends with a blank, like the English text, since the suggestion follows at once. The decimal
// comma of the suggestion is kept as in the cell, in both languages.
const std::string kNoBreakPl =
    "to nie jest liczba: zawiera twardą spację (skopiowana z PDF?); czy chodziło o ";
// "12 5 792 341,12 7 501 234,56" falls into seven fields at its blanks, and taken in order it
// would give X = 5 and Y = 792. The line is refused instead, so point 12 is missing from the list
// and the table row that names it is refused too. The line of point 14, without groups, is kept.
const std::string kGroups =
    "digit groups separated by blanks where blanks separate the fields: the columns cannot be told apart; "
    "write the numbers without blanks in them, or separate the fields with ';' or tabs\n";
// Takes the place of the no-such-number message on these lines: the fields are numbers one by one,
// so only their grouping can be named as the reason.
const std::string kGroupsPl =
    "grupy cyfr rozdzielone odstępami tam, gdzie odstępy rozdzielają pola: nie da się rozpoznać kolumn; pisz "
    "liczby bez odstępów albo rozdziel pola znakiem ';' lub tabulatorem\n";
// For a cell, not a whole table: the check mark in opis and the root sign in nr cost their own
// rows, while the row with U+015B, which Windows-1250 has as byte 9C, is written. A column name
// with such a character has a message of its own and refuses the table.
const std::string kNotIn1250 =
    "a character that Windows-1250 cannot hold, for the point list in Windows-1250; give --encoding utf-8\n";
// The cell before this text is quoted in UTF-8, so the character is readable in the message though
// the point list could not hold it.
const std::string kNotIn1250Pl =
    "znak, którego nie ma w Windows-1250, a wykaz punktów jest w Windows-1250; podaj --encoding utf-8\n";
// A note for the whole file, with no line number, and not a refusal: the rows are computed and the
// status stays 0 if nothing else is wrong. With no option, the point list then takes over
// Windows-1250; --encoding utf-8 and --excel keep UTF-8. A change found further on in a file has
// another message, which names the line.
const std::string kRead1250 = "not UTF-8; read as Windows-1250\n";
// Expected in UTF-8 as the other messages are, also where the same run writes its point list in
// Windows-1250.
const std::string kRead1250Pl = "nie jest w UTF-8; odczytany jako Windows-1250\n";

// More ASCII than the first read of a file holds.
std::string BlockOfComments() {
  // Each line added below is 2 + 61 + 1 = 64 bytes, the line end included. Cases() divides by that
  // length to count the lines, so the two must change together.
  std::string text;
  while (text.size() < 70000) text += "# " + std::string(61, '-') + "\n";
  // 1094 lines, 70016 bytes: the loop stops at the first whole line that reaches 70000. The block
  // is plain ASCII and reads the same in UTF-8 and Windows-1250, so it gives no sign of the
  // encoding.
  return text;
}

// Builds the table of cases when the test calls it, after the string constants above have been set
// up. Bytes are written as \x escapes where the encoding matters. A \x escape takes in every hex
// digit that follows, so a literal is split where the next letter is one: "\xAF" "ANA" and not
// "\xAFANA". A new case needs its expected text in both languages, with the same line numbers and
// count.
std::vector<Case> Cases() {
  // Put twice into the table of mixed encodings, before either row with Polish letters, so that
  // those letters lie far from the start of the file and from each other.
  const std::string comments = BlockOfComments();
  const std::size_t commentLines = comments.size() / 64;
  return {
      // --- a comment only where a line begins with '#' ---------------------------------
      {"a comment only where a line begins with '#'; a '#' in a row is data, kept whole",
       {{"p.txt", kPoints},
        {"t.csv",
         "# the survey\nnr;A;B;L;d;opis\n   # an indented comment\n1;12;13;100;10;studnia #3\n"
         "#2;;;;20;a row put out of use\n3;;;;30 # a note;\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y;opis\n1;0.00;10.00;\"studnia #3\"\n",
       "t.csv:6: column d: \"30 # a note\": not a number\n" + Rejected(1),
       "t.csv:6: kolumna d: \"30 # a note\": to nie jest liczba\n" + RejectedPl(1),
       1},
      // --- a spreadsheet's error values -----------------------------------------------
      {"error values in nr, d, h, L and A, Polish and English, and ####### : each refused, none vanishes",
       {{"p.txt", kPoints},
        {"t.csv",
         "nr;A;B;L;d;h\n#ARG!;12;13;100;10;\n2;;;;#N/D!;\n3;;;;30;#DZIEL/0!\n4;;;;#VALUE!;\n5;;;;50;#N/A\n"
         "6;;;;#######;\n7;12;13;#ADR!;70;\n8;;;;80;\n9;#NAZWA?;13;100;90;\n10;12;13;100;100;#LICZBA!\n"
         "#REF!;12;13;100;55;\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: column nr: \"#ARG!\": " + kErrorValue + "t.csv:3: column d: \"#N/D!\": " + kErrorValue +
           "t.csv:4: column h: \"#DZIEL/0!\": " + kErrorValue +
           "t.csv:5: column d: \"#VALUE!\": " + kErrorValue + "t.csv:6: column h: \"#N/A\": " + kErrorValue +
           "t.csv:7: column d: \"#######\": " + kHashes + "t.csv:8: column L: \"#ADR!\": " + kErrorValue +
           "t.csv:9: column L: \"#ADR!\" (from line 8): " + kErrorValue +
           "t.csv:10: column A: \"#NAZWA?\": " + kErrorValue + "t.csv:11: column h: \"#LICZBA!\": " +
           kErrorValue + "t.csv:12: column nr: \"#REF!\": " + kErrorValue + Rejected(11),
       "t.csv:2: kolumna nr: \"#ARG!\": " + kErrorValuePl + "t.csv:3: kolumna d: \"#N/D!\": " +
           kErrorValuePl + "t.csv:4: kolumna h: \"#DZIEL/0!\": " + kErrorValuePl +
           "t.csv:5: kolumna d: \"#VALUE!\": " + kErrorValuePl + "t.csv:6: kolumna h: \"#N/A\": " +
           kErrorValuePl + "t.csv:7: kolumna d: \"#######\": " + kHashesPl +
           "t.csv:8: kolumna L: \"#ADR!\": " + kErrorValuePl +
           "t.csv:9: kolumna L: \"#ADR!\" (z wiersza 8): " + kErrorValuePl +
           "t.csv:10: kolumna A: \"#NAZWA?\": " + kErrorValuePl + "t.csv:11: kolumna h: \"#LICZBA!\": " +
           kErrorValuePl + "t.csv:12: kolumna nr: \"#REF!\": " + kErrorValuePl + RejectedPl(11),
       1},
      // Found by the mutation fuzz target: a no-break space after the value made the row a comment.
      {"an error value with a no-break space after it at a line's start: a row, refused, not a comment",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n#N/D!\xC2\xA0;12;13;100;10\n2;12;13;100;20\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n2;0.00;20.00\n",
       "t.csv:2: column nr: \"#N/D!\xC2\xA0\": " + kErrorValue + Rejected(1),
       "t.csv:2: kolumna nr: \"#N/D!\xC2\xA0\": " + kErrorValuePl + RejectedPl(1),
       1},
      // --- formulas, and texts a spreadsheet would compute ---------------------------
      {"a formula, or a text a spreadsheet opening the point list would compute, in nr or a carried "
       "column: refused; negative heights, -12 and placeholders kept",
       {{"p.txt", kPoints},
        {"t.csv",
         "nr;A;B;L;d;h;H;opis\n=A2+1;12;13;100;10;;;\n2;;;;20;;-1.25;-\n3;;;;30;;;+48 600\n@P4;;;;40;;;\n"
         "5;;;;50;;;=HIPERLINK(\"x\")\n-6;;;;60;;-0.5;--\n7;;;;70;;;-studnia\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y;H;opis\n2;0.00;20.00;-1.25;-\n-6;0.00;60.00;-0.5;--\n",
       "t.csv:2: column nr: \"=A2+1\": " + kFormula + "t.csv:4: column opis: \"+48 600\": " + kComputed +
           "t.csv:5: column nr: \"@P4\": " + kComputed +
           "t.csv:6: column opis: \"=HIPERLINK(\\x22x\\x22)\": " + kFormula +
           "t.csv:8: column opis: \"-studnia\": " + kComputed + Rejected(5),
       "t.csv:2: kolumna nr: \"=A2+1\": " + kFormulaPl + "t.csv:4: kolumna opis: \"+48 600\": " +
           kComputedPl + "t.csv:5: kolumna nr: \"@P4\": " + kComputedPl +
           "t.csv:6: kolumna opis: \"=HIPERLINK(\\x22x\\x22)\": " + kFormulaPl +
           "t.csv:8: kolumna opis: \"-studnia\": " + kComputedPl + RejectedPl(5),
       1},
      // Found by the fuzz target: a row refused for A ends the rows of a missing B said as one.
      {"an error value in A among the rows of a missing point: each row said once",
       {{"p.txt", kPoints},
        {"t.csv", "nr;A;B;L;d\n1;12;99;100;10\n2;#ARG!;;;20\n3;;;;30\n4;12;;;40\n5;;;;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: column B: \"99\": no such point in the point list\nt.csv:3: column A: \"#ARG!\": " +
           kErrorValue + "t.csv:4: column A: \"#ARG!\" (from line 3): " + kErrorValue +
           "t.csv:5: column B: \"99\" (from line 2): no such point in the point list (rows 5-6)\n" +
           Rejected(5),
       "t.csv:2: kolumna B: \"99\": brak takiego punktu w wykazie\nt.csv:3: kolumna A: \"#ARG!\": " +
           kErrorValuePl + "t.csv:4: kolumna A: \"#ARG!\" (z wiersza 3): " + kErrorValuePl +
           "t.csv:5: kolumna B: \"99\" (z wiersza 2): brak takiego punktu w wykazie (wiersze 5-6)\n" +
           RejectedPl(5),
       1},
      // Point 12's line with the error value is refused, so its line below names no point either.
      {"error values in a point list's number and coordinates; a comment stays one",
       {{"p.txt", "# nr X Y\n#N/D! 0 0\n12 0 #ZERO!\n12 0 0\n13 0 100\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt:2: column nr: \"#N/D!\": " + kErrorValue + "p.txt:3: column Y: \"#ZERO!\": " + kErrorValue +
           "p.txt:4: point \"12\" listed also on a line not read as a point, at p.txt:3; no row may use it\n"
           "t.csv:2: column A: \"12\": listed at p.txt:4 and on a line not read as a point at p.txt:3; "
           "correct the point "
           "list\n" +
           Rejected(4),
       "p.txt:2: kolumna nr: \"#N/D!\": " + kErrorValuePl +
           "p.txt:3: kolumna Y: \"#ZERO!\": " + kErrorValuePl +
           "p.txt:4: punkt \"12\" podany także w wierszu nieodczytanym jako punkt, w p.txt:3; żaden wiersz "
           "nie może go "
           "użyć\n"
           "t.csv:2: kolumna A: \"12\": podany w p.txt:4 i w wierszu nieodczytanym jako punkt w p.txt:3; "
           "popraw wykaz "
           "współrzędnych\n" +
           RejectedPl(4),
       1},
      // --- header names of more words in a point list ------------------------------
      {"a known name of more words is one name: Nr punktu",
       {{"p.txt", "Nr punktu X Y H Kod\n12 0 0 210 a\n13 0 100 211 b\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "",
       "",
       0},
      {"Numer pkt, with the columns in another order, separated",
       {{"q.txt", "Numer pkt;Y;X\n12;0;0\n13;100;0\n"}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "q.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "",
       "",
       0},
      {"an unknown name of more words before X and Y: refused before anything is written, not shifted",
       {{"p.txt", "Nr pomiaru X Y\n12 0 0\n13 0 100\n"}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "",
       "p.txt:1: the header's names cannot be matched one to one with the fields of line 2 (names: 4, "
       "fields: "
       "3); is a name of more than one word? Separate the header's names with ';' or tabs, or join the words "
       "of "
       "a name (Nr_punktu)\n",
       "p.txt:1: nazw nagłówka nie da się przypisać jeden do jednego polom wiersza 2 (nazwy: 4, pola: 3); "
       "czy "
       "nazwa ma więcej niż jedno słowo? Rozdziel nazwy nagłówka znakiem ';' lub tabulatorem albo połącz "
       "słowa "
       "nazwy (Nr_punktu)\n",
       1},
      {"an unknown name that the lines confirm is a column of its own",
       {{"p.txt", "Lp Nr Opis X Y\n1 12 a 0 0\n2 13 b 0 100\n"}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "",
       "",
       0},
      // --- a GNSS export's N and E --------------------------------------------------
      {"a point list headed Name,E,N,Z,Code: N is the northing X, E the easting Y, whatever order is given",
       {{"p.txt", "Name,E,N,Z,Code\n12,0.00,0.00,1.0,A\n13,100.00,0.00,1.0,A\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;10\n"}},
       {"-p", "p.txt", "--points-axes=en", "t.csv"},
       "nr;X;Y\n1;0.00;10.00\n",
       "",
       "",
       0},
      // --- bytes that are not UTF-8 ---------------------------------------------------
      {"a stray Windows-1250 byte in a UTF-8 table: its row refused, every Polish letter kept",
       {{"p.txt", "\xC5\x9Br-1 0 0\n\xC5\x81-12 0 100\n"},
        {"t.csv",
         "nr;A;B;L;d\ns\xB3.1;\xC5\x9Br-1;\xC5\x81-12;100;10\ns\xC5\x82.2;;;;20\n"
         "s\xC5\x82.3;\xC5\x9Br-1;\xC5\x81-12;10\xB3;30\ns\xC5\x82.4;;;;40\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\ns\xC5\x82.2;0.00;20.00\n",
       "t.csv:2: column nr: \"s\xEF\xBF\xBD.1\": " + kLost + "t.csv:4: column L: \"10\xEF\xBF\xBD\": " +
           kLost + "t.csv:5: column L: \"10\xEF\xBF\xBD\" (from line 4): " + kLost + Rejected(3),
       "t.csv:2: kolumna nr: \"s\xEF\xBF\xBD.1\": " + kLostPl + "t.csv:4: kolumna L: \"10\xEF\xBF\xBD\": " +
           kLostPl + "t.csv:5: kolumna L: \"10\xEF\xBF\xBD\" (z wiersza 4): " + kLostPl + RejectedPl(3),
       1},
      {"a stray byte in a UTF-8 point list: its line refused, the others kept",
       {{"p.txt", "\xC5\x9Br-1 0 0\n\xB3-12 0 100\n\xC5\x81-12 0 100\n"},
        {"t.csv", "nr;A;B;L;d\n1;\xC5\x9Br-1;\xC5\x81-12;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "p.txt:2: " + kLost + Rejected(1),
       "p.txt:2: " + kLostPl + RejectedPl(1),
       1},
      {"a stray byte in the job file stops the run, as its other slips do",
       {{"j.txt", "obiekt: dzia\xB3ka \xC5\x82\xC4\x85ka\n"},
        {"t.csv", "nr;XA;YA;XB;YB;L;d\n1;0;0;0;100;100;50\n"}},
       {"--job", "j.txt", "t.csv"},
       "",
       "j.txt:1: " + kLost,
       "j.txt:1: " + kLostPl,
       2},
      // Ó and Ż of Windows-1250 make a valid UTF-8 pair (U+04EF), which shows no UTF-8.
      {"Windows-1250 capitals before a letter (R\xD3\xAF"
       "ANA) are no UTF-8",
       {{"t.csv",
         "nr;XA;YA;XB;YB;L;d;opis\n1;0;0;0;100;100;50;ul. R\xD3\xAF"
         "ANA, \xB3\xB9ka\n"}},
       {"t.csv"},
       "nr;X;Y;opis\r\n1;0.00;50.00;ul. R\xD3\xAF"
       "ANA, \xB3\xB9ka\r\n",
       "t.csv: " + kRead1250,
       "t.csv: " + kRead1250Pl,
       0},
      {"a file read as Windows-1250 that shows UTF-8 further on mixes them: said, its status 1",
       {{"t.csv", "nr;XA;YA;XB;YB;L;d;opis\n" + comments + "1;0;0;0;100;100;50;\xB3\xB9ka\n" + comments +
                      "2;0;0;0;100;100;60;\xC5\x82\xC4\x85ka\n"}},
       {"--encoding", "utf-8", "t.csv"},
       "nr;X;Y;opis\n1;0.00;50.00;\xC5\x82\xC4\x85ka\n2;0.00;60.00;\xC5\x82\xC4\x85ka\n",
       "t.csv:" + std::to_string(commentLines + 2) +
           ": not UTF-8 from here on; the rest of the file is read as Windows-1250\nt.csv:" +
           std::to_string(2 * commentLines + 3) +
           ": UTF-8 from here on, read as Windows-1250 above: the file mixes two encodings and its lines "
           "above may "
           "be read wrong; save the file again in one encoding\n",
       "t.csv:" + std::to_string(commentLines + 2) +
           ": od tego miejsca nie jest w UTF-8; reszta pliku odczytana jako Windows-1250\nt.csv:" +
           std::to_string(2 * commentLines + 3) +
           ": od tego miejsca UTF-8, powyżej odczytany jako Windows-1250: plik łączy dwa kodowania i wiersze "
           "powyżej mogą być odczytane błędnie; zapisz plik ponownie w jednym kodowaniu\n",
       1},
      // --- display rounding ----------------------------------------------------------
      {"E-notation rounded for display is refused, with enough digits kept",
       {{"t.csv",
         "nr;XA;YA;XB;YB;L;d\n1;5,79234E+06;7,50122E+06;5792441,12;7501223,45;100;50\n"
         "2;5.79E6;7501223.45;5792441.12;7501223.45;100;50\n"
         "3;5,79234112E+06;7501223,45;5792441,12;7501223,45;100;50\n"}},
       {"--gross-limit=off", "t.csv"},
       "nr;X;Y\n3;5792391,12;7501223,45\n",
       "t.csv:2: column XA: \"5,79234E+06\": " + kRounded + "t.csv:3: column XA: \"5.79E6\": " + kRounded +
           "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
           "with "
           "it checks each L reduced to the grid\n" +
           Rejected(2),
       "t.csv:2: kolumna XA: \"5,79234E+06\": " + kRoundedPl +
           "t.csv:3: kolumna XA: \"5.79E6\": " + kRoundedPl +
           "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go "
           "podają, a "
           "--crs z nim kontroluje każdą L zredukowaną do układu\n" +
           RejectedPl(2),
       1},
      {"a point list of grid coordinates all in whole metres: one note; rounded E-notation refused",
       {{"p.txt", "1 5792341 7501223\n2 5792441 7501223\n3 5.79244E6 7501223\n"},
        {"t.csv", "nr;A;B;L;d\n10;1;2;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n10;5792391.00;7501223.00\n",
       "p.txt:3: column X: \"5.79244E6\": " + kRounded +
           "p.txt: note: every coordinate of the list is in whole metres; if a spreadsheet rounded them for "
           "display, format the columns as numbers with 2 decimals and export again\n"
           "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
           "with "
           "it checks each L reduced to the grid\n" +
           Rejected(1),
       "p.txt:3: kolumna X: \"5.79244E6\": " + kRoundedPl +
           "p.txt: uwaga: wszystkie współrzędne wykazu są w pełnych metrach; jeśli arkusz zaokrąglił je do "
           "wyświetlenia, sformatuj kolumny jako liczby z 2 miejscami po przecinku i wyeksportuj plik "
           "ponownie\n"
           "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go "
           "podają, a "
           "--crs z nim kontroluje każdą L zredukowaną do układu\n" +
           RejectedPl(1),
       1},
      // --- a blank row ends the fill-down ---------------------------------------------
      {"a blank row ends the line above; a comment line does not",
       {{"p.txt", kPoints},
        {"t.csv",
         "nr;A;B;L;d\n1;12;13;100;10\n# the line goes on\n2;;;;20\n\n3;;;;30\n4;;;;40\n5;12;13;100;50\n;;;;\n"
         "6;;13;;60\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;10.00\n2;0.00;20.00\n5;0.00;50.00\n",
       "t.csv:6: column A: " + kBlank + "t.csv:7: column A: " + kBlank + "t.csv:10: column A: " + kBlank +
           Rejected(3),
       "t.csv:6: kolumna A: " + kBlankPl + "t.csv:7: kolumna A: " + kBlankPl +
           "t.csv:10: kolumna A: " + kBlankPl + RejectedPl(3),
       1},
      // --- a file cut inside a row ----------------------------------------------------
      {"a file cut inside its last row: refused; a whole last row without a line end is fine",
       {{"a.csv", "nr;XA;YA;XB;YB;L;d;h\n1;0;0;0;100;100;10;1\n2;0;0;0;100;100;2"},
        {"b.csv", "nr;XA;YA;XB;YB;L;d;h\n3;0;0;0;100;100;30;1"},
        {"c.csv", "nr;XA;YA;XB;YB;L;d;opis\n4;0;0;0;100;100;40;\"ul. D\xC5\x82uga"},
        // Rows with a spreadsheet's empty cell at their end: the last, narrower, is cut (70.45 to 70);
        // and a last line of separators narrower than the rows.
        {"d.csv", "nr;XA;YA;XB;YB;L;d;h\n5;0;0;0;100;100;50;1;\n6;0;0;0;100;100;60;70"},
        {"e.csv", "nr;XA;YA;XB;YB;L;d;h\n7;0;0;0;100;100;70;1\n;;;"}},
       {"a.csv", "b.csv", "c.csv", "d.csv", "e.csv"},
       "nr;X;Y\n1;-1.00;10.00\n3;-1.00;30.00\n5;-1.00;50.00\n7;-1.00;70.00\n",
       "a.csv:3: " + kCut +
           "c.csv:2: the file ends inside a quoted cell of this row; was it cut short? Save or copy the "
           "whole file "
           "again\n" +
           "d.csv:3: " + kCut + "e.csv:3: " + kCut + Rejected(4),
       "a.csv:3: " + kCutPl +
           "c.csv:2: plik kończy się wewnątrz komórki w cudzysłowie w tym wierszu; czy plik został ucięty? "
           "Zapisz "
           "albo skopiuj cały plik ponownie\n" +
           "d.csv:3: " + kCutPl + "e.csv:3: " + kCutPl + RejectedPl(4),
       1},
      {"a point list cut inside its last line",
       {{"p.txt", "nr X Y H\n12 0 0 210\n13 0 100"}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt:3: " + kCut + "t.csv:2: column B: \"13\": no such point in the point list\n" + Rejected(2),
       "p.txt:3: " + kCutPl + "t.csv:2: kolumna B: \"13\": brak takiego punktu w wykazie\n" + RejectedPl(2),
       1},
      // --- sep= ----------------------------------------------------------------------
      {"sep=; and sep=, on the first line name the separator",
       {{"p.txt", kPoints},
        {"a.csv", "sep=;\nnr;A;B;L;d\n1;12;13;100;12,5\n"},
        {"b.csv", "\"sep=,\"\nnr,A,B,L,d,h\n2,12,13,100,20,\"1,5\"\n"}},
       {"-p", "p.txt", "a.csv", "b.csv"},
       "nr;X;Y\n1;0,00;12,50\n2;-1,50;20,00\n",
       "",
       "",
       0},
      {"a separator this program does not read: the file is refused",
       {{"t.csv", "sep=|\nnr|XA|YA|XB|YB|L|d\n1|0|0|0|100|100|50\n"}},
       {"t.csv"},
       "nr;X;Y\n",
       "t.csv:1: the first line names a separator this program does not read; save the file with tab, ';' or "
       "',': "
       "sep=|\n",
       "t.csv:1: pierwszy wiersz podaje separator, którego program nie czyta; zapisz plik z tabulatorem, ';' "
       "albo "
       "',': sep=|\n",
       1},
      // --- digit groups and no-break spaces -------------------------------------------
      {"digit groups where blanks separate a point list's fields: their own reason, no X = 5",
       {{"p.txt", "12 5 792 341,12 7 501 234,56\n13 5 792 441.12 7 501 234.56\n14 5792441.12 7501234.56\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;14;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt:1: " + kGroups + "p.txt:2: " + kGroups +
           "t.csv:2: column A: \"12\": no such point in the point list\n" + Rejected(3),
       "p.txt:1: " + kGroupsPl + "p.txt:2: " + kGroupsPl +
           "t.csv:2: kolumna A: \"12\": brak takiego punktu w wykazie\n" + RejectedPl(3),
       1},
      // The first line a point with a slip, not a title; then a no-break space after Y, a figure space, and
      // fields held apart by no-break spaces only.
      // The list's points with a slip are others than the table's: a number on a refused line names no point.
      {"no-break spaces copied from a PDF: did you mean, in a table and a point list",
       {{"p.txt",
         "15 0 0\xC2\xA0\n12 0 0\n16 0 100\xE2\x80\x87\n13 0 100\n14\xC2\xA0"
         "0\xC2\xA0"
         "0\n"},
        {"t.csv",
         "nr;A;B;L;d\n1;12;13;100;50\xC2\xA0\n2;;;;1\xE2\x80\xAF"
         "000,5\n3;;;;25\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n3;0.00;25.00\n",
       "p.txt:1: column Y: \"0\xC2\xA0\": " + kNoBreak +
           "\"0\"?\np.txt:3: column Y: \"100\xE2\x80\x87\": " + kNoBreak +
           "\"100\"?\np.txt:5: the fields are separated by no-break spaces (copied from a PDF?): write "
           "blanks "
           "between them\nt.csv:2: column d: \"50\xC2\xA0\": " +
           kNoBreak +
           "\"50\"?\nt.csv:3: column d: \"1\xE2\x80\xAF"
           "000,5\": " +
           kNoBreak + "\"1000,5\"?\n" + Rejected(5),
       "p.txt:1: kolumna Y: \"0\xC2\xA0\": " + kNoBreakPl +
           "\"0\"?\np.txt:3: kolumna Y: \"100\xE2\x80\x87\": " + kNoBreakPl +
           "\"100\"?\np.txt:5: pola są rozdzielone twardymi spacjami (skopiowane z PDF?): rozdziel je "
           "zwykłymi "
           "odstępami\nt.csv:2: kolumna d: \"50\xC2\xA0\": " +
           kNoBreakPl +
           "\"50\"?\nt.csv:3: kolumna d: \"1\xE2\x80\xAF"
           "000,5\": " +
           kNoBreakPl + "\"1000,5\"?\n" + RejectedPl(5),
       1},
      // --- a printed list's rules, page headers and footers ----------------------------
      {"ruled lines, page headers and footers of a printed list: skipped, said once with their count",
       {{"p.txt",
         "Wykaz współrzędnych\nNr X Y\n----------------\n12 0 0\n\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80\n"
         "Strona 1 z 2\n================\nNr X Y\n13 0 100\nSporządził: J. Kowalski\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "p.txt: skipped as a title, not points: lines 1\n"
       "p.txt: skipped, not points (ruled lines, page headers and footers): 6 lines: 3, 5, 6, 7, 8, 10\n",
       "p.txt: pominięte jako tytuł, nie punkty: wiersze 1\n"
       "p.txt: pominięte, to nie punkty (linie, nagłówki i stopki stron): 6 wierszy: 3, 5, 6, 7, 8, 10\n",
       0},
      {"a header again with its columns in another order: the list is refused",
       {{"p.txt", "Nr X Y\n12 0 0\nY X Nr\n100 0 13\n"}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "",
       "p.txt:3: a header again, with its columns in another order: the lines below it would be read by the "
       "first; "
       "make a list of one header, or a file of each\n",
       "p.txt:3: ponownie nagłówek, z kolumnami w innej kolejności: wiersze pod nim byłyby czytane według "
       "pierwszego; zrób wykaz z jednym nagłówkiem albo osobny plik dla każdego\n",
       1},
      // --- quotes in a header ----------------------------------------------------------
      {"text after a closing quote in the header, and a quote left open there: the file refused",
       {{"a.csv", "nr;XA;YA;XB;YB;\"L\"x;d\n1;0;0;0;100;100;50\n"},
        {"b.csv", "nr;XA;YA;XB;YB;L;\"d\n1;0;0;0;100;100;50\n"}},
       {"a.csv", "b.csv"},
       "nr;X;Y\n",
       "a.csv:1: text after the closing quote of a cell of the header; write the whole name inside the "
       "quotes\n"
       "b.csv:1: a quote in the header is not closed\n",
       "a.csv:1: tekst po cudzysłowie zamykającym komórkę nagłówka; wpisz całą nazwę w cudzysłowie\n"
       "b.csv:1: cudzysłów w nagłówku nie jest zamknięty\n",
       1},
      // --- the point list's encoding ----------------------------------------------------
      {"a Windows-1250 table: its point list in Windows-1250 with CR LF; a later character it lacks is "
       "refused",
       {{"a.csv", "nr;XA;YA;XB;YB;L;d;opis\n\xBF-1;0;0;0;100;100;10;\xB3\xB9ka\n"},
        {"b.csv",
         "nr;XA;YA;XB;YB;L;d;opis\n\xE2\x88\x9A"
         "2;0;0;0;100;100;20;a\n3;0;0;0;100;100;30;\xE2\x9C\x93\n"
         "4;0;0;0;100;100;40;\xC5\x9B\n"}},
       {"a.csv", "b.csv"},
       "nr;X;Y;opis\r\n\xBF-1;0.00;10.00;\xB3\xB9ka\r\n4;0.00;40.00;\x9C\r\n",
       "a.csv: " + kRead1250 +
           "b.csv:2: column nr: \"\xE2\x88\x9A"
           "2\": " +
           kNotIn1250 + "b.csv:3: column opis: \"\xE2\x9C\x93\": " + kNotIn1250 + Rejected(2),
       "a.csv: " + kRead1250Pl +
           "b.csv:2: kolumna nr: \"\xE2\x88\x9A"
           "2\": " +
           kNotIn1250Pl + "b.csv:3: kolumna opis: \"\xE2\x9C\x93\": " + kNotIn1250Pl + RejectedPl(2),
       1},
      {"--encoding utf-8 and --excel keep UTF-8 for a Windows-1250 table",
       {{"a.csv", "nr;XA;YA;XB;YB;L;d;opis\n\xBF-1;0;0;0;100;100;10;\xB3\xB9ka\n"}},
       {"--encoding", "utf-8", "a.csv"},
       "nr;X;Y;opis\n\xC5\xBC-1;0.00;10.00;\xC5\x82\xC4\x85ka\n",
       "a.csv: " + kRead1250,
       "a.csv: " + kRead1250Pl,
       0},
      {"--excel over a Windows-1250 table",
       {{"a.csv", "nr;XA;YA;XB;YB;L;d;opis\n\xBF-1;0;0;0;100;100;10;\xB3\xB9ka\n"}},
       {"--excel", "a.csv"},
       "\xEF\xBB\xBFnr;X;Y;opis\r\n\xC5\xBC-1;0,00;10,00;\xC5\x82\xC4\x85ka\r\n",
       "a.csv: " + kRead1250,
       "a.csv: " + kRead1250Pl,
       0},
      {"--encoding windows-1250 for a UTF-8 table whose column name it cannot hold: the table refused",
       {{"a.csv", "nr;XA;YA;XB;YB;L;d;\xE2\x9C\x93\n1;0;0;0;100;100;10;a\n"},
        {"b.csv", "nr;XA;YA;XB;YB;L;d;opis\n\xC5\xBC-1;0;0;0;100;100;20;\xC5\x82\xC4\x85ka\n"}},
       {"--encoding", "windows-1250", "a.csv", "b.csv"},
       "nr;X;Y;opis\r\n\xBF-1;0.00;20.00;\xB3\xB9ka\r\n",
       "a.csv:1: a column's name holds a character that Windows-1250 cannot hold, for the point list in "
       "Windows-1250; give --encoding utf-8: \"\xE2\x9C\x93\"\n",
       "a.csv:1: nazwa kolumny zawiera znak, którego nie ma w Windows-1250, a wykaz punktów jest w "
       "Windows-1250; "
       "podaj --encoding utf-8: \"\xE2\x9C\x93\"\n",
       1},
  };
}

// Takes the cases one after another, each in its own folder and in both languages. The checks are
// EXPECT and not ASSERT, so a failure in one case or language does not hide those after it.
TEST(BatchReading, EveryKindOfInputByItsRule) {
  // Cases() returns a temporary vector; the range-for keeps it alive until the loop ends, so c and
  // the strings it refers to stay valid.
  for (const Case& c : Cases()) {
    // Stays in force for the whole body of the loop, so it covers both languages.
    SCOPED_TRACE(c.name);
    // A new folder for each case, because the cases use the same names, t.csv and p.txt, for
    // different contents.
    ScratchFolder folder;
    // The files are written once, before the first run, and both languages read the same bytes.
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    for (const bool polish : {false, true}) {
      // A second trace inside the first: a failure names the case and the language, which the
      // shared line number could not tell.
      SCOPED_TRACE(polish ? "Polish" : "English");
      // Has to be a named object made before RunBatch: it lives to the end of this pass, whereas
      // an unnamed temporary would be gone before the program starts.
      const Locale locale(polish ? "pl_PL.UTF-8" : nullptr);
      const ProgramResult result = RunBatch(folder, c.arguments);
      // One expected text for both passes: the language may change the messages but not a byte of
      // the point list, its decimal sign included.
      EXPECT_EQ(result.output, c.output);
      // Compares the complete text, so the order of messages, their grouping into row ranges and
      // the count at the end are checked along with the wording.
      EXPECT_EQ(result.error, polish ? c.polish : c.english);
      // The status is checked apart from the text because scripts may rely on it alone, and it
      // must not differ between the languages.
      EXPECT_EQ(result.exitStatus, c.status);
    }
  }
}

}  // namespace
}  // namespace prosta::testing
