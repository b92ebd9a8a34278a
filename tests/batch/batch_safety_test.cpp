// The slips a Polish office makes, through the built prosta-batch: rows wider
// than their header, numbers with a hint in them, lengths in the wrong unit,
// missing and repeated point numbers, and the form that lists all of it.
// Exact bytes and status, in English, in Polish and, for some, in Polish
// without its letters.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// Runs prosta-batch on small sets of files and compares standard output, standard error, exit
// status and, where a case expects one, form.txt with exact bytes. Cases() holds the inputs and
// the expected texts, putting together the shared constants and the generated tables above it. The
// test at the end gives each case its own folder, writes the files once, then runs the program
// there in English, in Polish, and in Polish without UTF-8 if that text is given. Standard output
// has one expected value for all these runs, while messages and forms have one per language.
struct Case {
  const char* name;
  // Names and bytes, written before the first run. There can be more than one table: a point
  // number is checked across a.csv and b.csv together, so 102 in b.csv is refused because a.csv:3
  // used it.
  std::vector<std::pair<std::string, std::string>> files;
  // Passed on in this order. The file names here return unchanged in messages such as "b.csv:3:".
  // An option can shift what counts as an error: with --gross-limit=0.5:0.1 an L of 110 on a 100 m
  // line passes, as f_d = 10 is within 0.5 + 0.1 * 110 = 11.5, while 200 fails, as 100 is beyond
  // 20.5.
  std::vector<std::string> arguments;
  // The same in every language, so a locale must not leak into the coordinates. The expected text
  // follows the table instead: it takes over the separator ',', ';' or tab, and writes decimal
  // commas where a table separated by ';' uses them, as in "101;-0,02;0,01". With ',' as the
  // separator the decimals have a point, even if the input quoted "1,16".
  std::string output;
  std::string english;  // standard error
  // Numbers in these messages keep the decimal point, as in f_d = 10296.000 m, although Polish
  // locales write a comma.
  std::string polish;
  // With std::nullopt the third run is left out. An empty string is something else: the run takes
  // place and must print no error.
  std::optional<std::string> plain;  // standard error where the locale's character set is not UTF-8
  // 0 when there is nothing to report or only a note, 1 when a row is rejected, a line is beyond
  // the limit or a header is refused, 2 for an option that can't be read. A flagged line gives 1
  // even when --write-flagged writes its points.
  int status;
  std::string formEnglish;  // form.txt, when the case writes it
  std::string formPolish;   // the same in either Polish locale: files keep the letters
};

// Number, X, Y. The line runs 104 m along Y, so with L = 104 a point's d becomes its Y and a
// positive h a negative X: d = 1.16 and h = 2 give -2.00 and 1.16.
const std::string kIssuePoints = "2523-1204 0 0\n2523-1205 0 104\n";
// A line of 100 m along Y. Distances are scaled by d_AB / L, so a wrong L shows in Y: d = 50 gives
// 50.00 with L = 100, 49.50 with L = 101 and 0.50 with L = 10000. A change of these coordinates
// changes the expected numbers in most of the cases.
const std::string kPoints = "12 0 0\n13 0 100\n";
// The closing count for one rejected row and no flagged line. The part about withheld points is
// missing since none are withheld; cases that have some spell out the whole sentence.
const std::string kNoLine = "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n";
const std::string kNoLinePl = "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n";
// The same sentence with the marks taken off its letters, ą becoming a and ł becoming l. Nothing
// else may differ, neither a '?' in place of a letter nor a changed length.
const std::string kNoLinePlain = "prosta-batch: odrzucone wiersze: 1, proste poza granica odchylki: 0\n";
// Starts with "; " because it continues "no measuring error" in the same message. The question is
// expected where L is a hundred times d_AB, as 10400 for 104 or 10000 for 100. A thousand times
// asks about millimetres, and a factor that fits no unit, as 110 for 100, asks to check L and the
// coordinates.
const std::string kCentimetres = "; is L in centimetres? Lengths are in metres\n";
const std::string kCentimetresPl = "; czy L jest w centymetrach? Długości podaje się w metrach\n";
const std::string kCentimetresPlain = "; czy L jest w centymetrach? Dlugosci podaje sie w metrach\n";

// A comment line of more than 1048576 bytes besides its end.
std::string LongLine() {
  // The '#' and 2^20 = 1048576 dashes make 1048577 bytes, one over the limit. Though it would be a
  // comment, the line is expected to be reported and counted as a rejected row, and the file is
  // read on after it.
  return "#" + std::string(std::size_t{1} << 20, '-') + "\n";
}

// A line of 28 rows whose point B is missing, then a line that is computed.
std::string MissingOnLongLine() {
  std::string table = "nr;A;B;L;d\n1;12;99;100;1\n";
  for (int row = 2; row <= 28; ++row) table += std::to_string(row) + ";;;;" + std::to_string(row) + "\n";
  // Names A, B and L again, which begins a new line. It shows that the missing point spoils only
  // its own rows: this one is still written, as 0.00 and 50.00.
  return table + "29;12;13;100;50\n";
}

// 49153 points numbered 1 up, then 1 again: the numbers kept for the check
// stop at 49152, which is said once, and the first ones are still checked.
std::string ManyPoints() {
  std::string table = "nr;XA;YA;XB;YB;L;d\n1;0;0;0;100;100;1\n";
  // Six separators between the number and d leave the four coordinates and L empty, so the rows
  // all lie on the line given by the first one.
  for (int point = 2; point <= 49153; ++point) table += std::to_string(point) + ";;;;;;1\n";
  // With d = 2 a repeated row that slipped through would add "1;0.00;2.00" to the output, which
  // ManyPointsOutput() doesn't have.
  return table + "1;;;;;;2\n";
}
// What ManyPoints() must give: 49153 rows and none for the repeated 1. With d = 1 on a line of 100
// m along Y the coordinates are the same in each row.
std::string ManyPointsOutput() {
  std::string output = "nr;X;Y\n";
  for (int point = 1; point <= 49153; ++point) output += std::to_string(point) + ";0.00;1.00\n";
  return output;
}

// Covers what the form has to place. Row 1 and the point with a two-byte letter are written, with
// row 2, whose d is no number, listed between them. Row 4 gives an L of 10000 and starts a second
// line, so it and row 5 are withheld. Row 6 names a missing B and belongs to no computed line.
// That makes two points written, two withheld and two rows rejected, as the summary says.
const std::string kFormTable =
    "nr;A;B;L;d;h\n1;12;13;100;10;0\n2;;;;x;0\n\xC5\x9Br-1;;;;20;1\n4;12;13;10000;30;0\n5;;;;40;0\n6;12;99;"
    "100;1;0\n";
const std::string kFormPoints = "            nr             d             h             X             Y\n";
// The heading of a form without a job file, a system or a tolerance, and its signature lines.
const std::string kFormHeading =
    "Object:\nLocation:\nJob number:\nContractor:\nComputed by:\nLicence number:\nChecked by:\nDate:\n"
    "Coordinate system:        not given\n"
    "Units:                    metres; X north, Y east (X is written first)\n"
    "Length tolerance:         not given; gross check f_d max = 0.100 m + 0.02 \xC2\xB7 L\n"
    "Source of the tolerance:\n"
    "Program:                  prosta-batch 1.0.0\n\n";
// Values start two columns after the longest label, counted in characters and not in bytes: 43 + 2
// = 45 here, 24 + 2 = 26 in English. A longer label would move them all. The tolerance takes two
// lines, the second one indented to the same column. Its gross limit is the one the messages use:
// 0.100 + 0.02 * 10000 = 200.100 m.
const std::string kFormHeadingPl =
    "Obiekt:\nLokalizacja (jednostka ewidencyjna, obręb):\nNr roboty:\nWykonawca:\nSporządził:\n"
    "Nr uprawnień:\nSprawdził:\nData:\n"
    "Układ współrzędnych:                         nie podano\n"
    "Jednostki:                                   metry; X na północ, Y na wschód (X pisany pierwszy)\n"
    "Odchyłka dopuszczalna:                       nie podano;\n"
    "                                             kontrola błędu grubego f_d max = 0.100 m + 0.02 \xC2\xB7 "
    "L\n"
    "Źródło odchyłki dopuszczalnej:\n"
    "Program:                                     prosta-batch 1.0.0\n\n";
// The last bytes of the form. The line break in front makes the blank line after the summary,
// which ends with a break of its own.
const std::string kFormSignatures =
    "\nComputed by:\n  place and date: ..............................   signature: "
    "..............................\n"
    "\nChecked by:\n  place and date: ..............................   signature: "
    "..............................\n";
const std::string kFormSignaturesPl =
    "\nSporządził:\n  miejscowość i data: ..............................   podpis: "
    "..............................\n"
    "\nSprawdził:\n  miejscowość i data: ..............................   podpis: "
    "..............................\n";

// Built when the test runs, after the string constants above are initialised, so their order of
// definition doesn't matter to it. Cases next to each other often differ in one point, such as the
// gross check left on or turned off, and a new one fits best beside its kin. Some rules show only
// in the expected output: in the case of numbers without digits, row 8 takes A, B and L from row 1
// although row 1 is rejected for its d.
std::vector<Case> Cases() {
  // Fields are filled by position, and swapped English and Polish texts would still compile.
  // Literals are split after some hex escapes, as in "\xC2\xA0" "792", because an escape takes in
  // all hex digits that follow and would swallow the 7. A doubled backslash as in "\\x22" is text
  // the program prints. In the millimetre case 100.03 - 100 is slightly more than 0.03 in binary,
  // yet must pass a limit of 0.03, since it is judged as 0.030; 100.04 must not.
  return {
      {"the issue's row: a comma separator splits its decimal commas",
       {{"p.txt", kIssuePoints}, {"t.csv", "nr,A,B,L,d,h\n101,2523-1204,2523-1205,104,00,1,16,\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr,X,Y\n",
       "t.csv:2: the row has 8 cells, the header only 6; a decimal comma split a number? Separate the cells "
       "with ';' or quote the numbers (\"104,00\")\n" +
           kNoLine,
       "t.csv:2: wiersz ma 8 komórek, a nagłówek tylko 6; przecinek dziesiętny rozdzielił liczbę? Rozdziel "
       "komórki znakiem ';' albo ujmij liczby w cudzysłów (\"104,00\")\n" +
           kNoLinePl,
       "t.csv:2: wiersz ma 8 komorek, a naglowek tylko 6; przecinek dziesietny rozdzielil liczbe? Rozdziel "
       "komorki znakiem ';' albo ujmij liczby w cudzyslow (\"104,00\")\n" +
           kNoLinePlain,
       1,
       "",
       ""},
      {"a cell beyond the header, with ';': no word about decimal commas; empty ones are no cells",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50;;\n2;;;;25;7\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "t.csv:3: the row has 6 cells, the header only 5\n" + kNoLine,
       "t.csv:3: wiersz ma 6 komórek, a nagłówek tylko 5\n" + kNoLinePl,
       std::nullopt,
       1,
       "",
       ""},
      // Blank lines, which end the line above: row 2 repeats nothing across them.
      {"rows of separators and blanks are blank lines",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n;;;;;;\n ; ;\t\n2;;;;25\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "t.csv:5: column A: empty, and the blank row above ended the line; repeat A, B and L below it\n" +
           kNoLine,
       "t.csv:5: kolumna A: pusta, a pusty wiersz powyżej zakończył prostą; powtórz pod nim A, B i L\n" +
           kNoLinePl,
       std::nullopt,
       1,
       "",
       ""},
      {"quoted decimal commas with a comma separator",
       {{"p.txt", kIssuePoints}, {"t.csv", "nr,A,B,L,d,h\n101,2523-1204,2523-1205,\"104,00\",\"1,16\",2\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr,X,Y\n101,-2.00,1.16\n",
       "",
       "",
       std::nullopt,
       0,
       "",
       ""},
      {"empty cells at the end of a tab-separated row are kept",
       {{"p.txt", kPoints}, {"t.csv", "nr\tA\tB\tL\td\th\n2\t12\t13\t100\t50\t\n3\t\t\t\t25\t\t\t\t\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr\tX\tY\n2\t0.00\t50.00\n3\t0.00\t25.00\n",
       "",
       "",
       std::nullopt,
       0,
       "",
       ""},
      // A '#' inside a row is data: the quote inside a cell no longer ends at a comment.
      {"quotes: text after a closing one, one inside a cell before a '#', one left open",
       {{"p.txt", kPoints},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n2\"a;;;;10 # 5\"\n3;;;;\"4\"0\n4;;;;20;\"open\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "t.csv:3: column d: \"10 # 5\\x22\": not a number\n"
       "t.csv:4: text after the closing quote of a cell\nt.csv:5: a quote is not closed\n"
       "prosta-batch: rows rejected: 3, lines beyond the limit: 0\n",
       "t.csv:3: kolumna d: \"10 # 5\\x22\": to nie jest liczba\n"
       "t.csv:4: tekst po cudzysłowie zamykającym komórkę\nt.csv:5: cudzysłów nie jest zamknięty\n"
       "prosta-batch: odrzucone wiersze: 3, proste poza granicą odchyłki: 0\n",
       std::nullopt,
       1,
       "",
       ""},
      {"numbers without digits, grouped, dashed, with the letter O; the Unicode minus is a minus",
       {{"p.txt", kPoints},
        {"t.csv",
         "nr;A;B;L;d;h\n1;12;13;100;.;0\n2;;;;-.;0\n3;;;;E5;0\n4;;;;\"5 792 341,12\";0\n"
         "5;;;;\"\xE2\x80\x93"
         "2,5\";0\n6;;;;\xE2\x80\x94"
         "2.5;0\n7;;;;3O.00;0\n8;;;;\"\xE2\x88\x92"
         "1,5\";0\n"
         "9;;;;5\xC2\xA0"
         "792;0\n10;;;;5\xE2\x80\xAF"
         "792;0\n11;;;;5'792;0\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n8;0,00;-1,50\n",
       "t.csv:2: column d: \".\": not a number: no digits\n"
       "t.csv:3: column d: \"-.\": not a number: no digits\n"
       "t.csv:4: column d: \"E5\": not a number: no digits\n"
       "t.csv:5: column d: \"5 792 341,12\": not a number: digits grouped by blanks; write them without\n"
       "t.csv:6: column d: \"\xE2\x80\x93"
       "2,5\": not a number: a dash where the minus belongs; write '-'\n"
       "t.csv:7: column d: \"\xE2\x80\x94"
       "2.5\": not a number: a dash where the minus belongs; write '-'\n"
       "t.csv:8: column d: \"3O.00\": not a number: the letter O among the digits; write the digit 0\n"
       "t.csv:10: column d: \"5\xC2\xA0"
       "792\": not a number: a no-break space in it (copied from a PDF?); did you mean \"5792\"?\n"
       "t.csv:11: column d: \"5\xE2\x80\xAF"
       "792\": not a number: a no-break space in it (copied from a PDF?); did you mean \"5792\"?\n"
       "t.csv:12: column d: \"5'792\": not a number: digits grouped by blanks; write them without\n"
       "prosta-batch: rows rejected: 10, lines beyond the limit: 0\n",
       "t.csv:2: kolumna d: \".\": to nie jest liczba: brak cyfr\n"
       "t.csv:3: kolumna d: \"-.\": to nie jest liczba: brak cyfr\n"
       "t.csv:4: kolumna d: \"E5\": to nie jest liczba: brak cyfr\n"
       "t.csv:5: kolumna d: \"5 792 341,12\": to nie jest liczba: cyfry rozdzielone odstępami; wpisz je bez "
       "odstępów\n"
       "t.csv:6: kolumna d: \"\xE2\x80\x93"
       "2,5\": to nie jest liczba: myślnik zamiast minusa; wpisz '-'\n"
       "t.csv:7: kolumna d: \"\xE2\x80\x94"
       "2.5\": to nie jest liczba: myślnik zamiast minusa; wpisz '-'\n"
       "t.csv:8: kolumna d: \"3O.00\": to nie jest liczba: litera O wśród cyfr; wpisz cyfrę 0\n"
       "t.csv:10: kolumna d: \"5\xC2\xA0"
       "792\": to nie jest liczba: zawiera twardą spację (skopiowana z PDF?); czy chodziło o \"5792\"?\n"
       "t.csv:11: kolumna d: \"5\xE2\x80\xAF"
       "792\": to nie jest liczba: zawiera twardą spację (skopiowana z PDF?); czy chodziło o \"5792\"?\n"
       "t.csv:12: kolumna d: \"5'792\": to nie jest liczba: cyfry rozdzielone odstępami; wpisz je bez "
       "odstępów\n"
       "prosta-batch: odrzucone wiersze: 10, proste poza granicą odchyłki: 0\n",
       std::nullopt,
       1,
       "",
       ""},
      {"a negative L, A = B and an empty point number",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;-100;50\n2;12;12;100;50\n;12;13;100;50\n"}},
       // Without the gross check, which would flag the line of A = B as well.
       {"-p", "p.txt", "--gross-limit=off", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: column L: \"-100\": the measured length is negative\n"
       "t.csv:3: column B: \"12\": A and B coincide (d_AB = 0)\n"
       "t.csv:4: column nr: empty\n"
       "prosta-batch: rows rejected: 3, lines beyond the limit: 0\n",
       "t.csv:2: kolumna L: \"-100\": pomierzona długość jest ujemna\n"
       "t.csv:3: kolumna B: \"12\": punkty A i B pokrywają się (d_AB = 0)\n"
       "t.csv:4: kolumna nr: pusta\n"
       "prosta-batch: odrzucone wiersze: 3, proste poza granicą odchyłki: 0\n",
       std::nullopt,
       1,
       "",
       ""},
      {"f_d is judged at the millimetre the form prints",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;100.03;50\n2;12;13;100.04;50\n"}},
       {"-p", "p.txt", "-t", "0.03", "t.csv"},
       "nr;X;Y\n1;0.00;49.99\n",
       "t.csv:3: line 12-13: f_d = 0.040 m beyond f_d max = 0.030 m\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 1, points withheld: 1 (--write-flagged "
       "writes "
       "them)\n",
       "t.csv:3: prosta 12-13: f_d = 0.040 m przekracza f_d max = 0.030 m\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 1, punkty wstrzymane: 1 "
       "(--write-flagged je zapisze)\n",
       std::nullopt,
       1,
       "",
       ""},
      {"the issue's L in centimetres: flagged, its points withheld",
       {{"p.txt", kIssuePoints},
        {"t.csv",
         "nr,A,B,L,d,h\n101,2523-1204,2523-1205,10400,\"1,16\",2\n102,,,,\"5,00\",1\n201,2523-1204,2523-1205,"
         "104,10,0\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr,X,Y\n201,0.00,10.00\n",
       "t.csv:2: line 2523-1204-2523-1205: f_d = 10296.000 m beyond the gross limit of 208.100 m: no "
       "measuring "
       "error" +
           kCentimetres +
           "prosta-batch: rows rejected: 0, lines beyond the limit: 1, points withheld: 2 (--write-flagged "
           "writes them)\n",
       "t.csv:2: prosta 2523-1204-2523-1205: f_d = 10296.000 m przekracza granicę błędu grubego 208.100 m: "
       "to "
       "nie jest błąd pomiaru" +
           kCentimetresPl +
           "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 1, punkty wstrzymane: 2 "
           "(--write-flagged je zapisze)\n",
       "t.csv:2: prosta 2523-1204-2523-1205: f_d = 10296.000 m przekracza granice bledu grubego 208.100 m: "
       "to "
       "nie jest blad pomiaru" +
           kCentimetresPlain +
           "prosta-batch: odrzucone wiersze: 0, proste poza granica odchylki: 1, punkty wstrzymane: 2 "
           "(--write-flagged je zapisze)\n",
       1,
       "",
       ""},
      {"--write-flagged writes the points of a flagged line",
       {{"p.txt", kIssuePoints}, {"t.csv", "nr;A;B;L;d;h\n101;2523-1204;2523-1205;10400;1,16;2\n"}},
       {"-p", "p.txt", "--write-flagged", "t.csv"},
       "nr;X;Y\n101;-0,02;0,01\n",
       "t.csv:2: line 2523-1204-2523-1205: f_d = 10296.000 m beyond the gross limit of 208.100 m: no "
       "measuring "
       "error" +
           kCentimetres + "prosta-batch: rows rejected: 0, lines beyond the limit: 1\n",
       "t.csv:2: prosta 2523-1204-2523-1205: f_d = 10296.000 m przekracza granicę błędu grubego 208.100 m: "
       "to "
       "nie jest błąd pomiaru" +
           kCentimetresPl + "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 1\n",
       std::nullopt,
       1,
       "",
       ""},
      {"L in millimetres, and a gross error of no unit",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;100000;50\n2;12;13;110;50\n3;12;13;101;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n3;0.00;49.50\n",
       "t.csv:2: line 12-13: f_d = 99900.000 m beyond the gross limit of 2000.100 m: no measuring error; is "
       "L "
       "in millimetres? Lengths are in metres\n"
       "t.csv:3: line 12-13: f_d = 10.000 m beyond the gross limit of 2.300 m: no measuring error; check L "
       "and "
       "the coordinates of A and B\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 2, points withheld: 2 (--write-flagged "
       "writes "
       "them)\n",
       "t.csv:2: prosta 12-13: f_d = 99900.000 m przekracza granicę błędu grubego 2000.100 m: to nie jest "
       "błąd "
       "pomiaru; czy L jest w milimetrach? Długości podaje się w metrach\n"
       "t.csv:3: prosta 12-13: f_d = 10.000 m przekracza granicę błędu grubego 2.300 m: to nie jest błąd "
       "pomiaru; sprawdź L i współrzędne A i B\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 2, punkty wstrzymane: 2 "
       "(--write-flagged je zapisze)\n",
       std::nullopt,
       1,
       "",
       ""},
      {"--gross-limit moves the limit",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;110;50\n2;12;13;200;50\n"}},
       {"-p", "p.txt", "--gross-limit=0.5:0.1", "t.csv"},
       "nr;X;Y\n1;0.00;45.45\n",
       "t.csv:3: line 12-13: f_d = 100.000 m beyond the gross limit of 20.500 m: no measuring error; check L "
       "and the coordinates of A and B\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 1, points withheld: 1 (--write-flagged "
       "writes "
       "them)\n",
       "t.csv:3: prosta 12-13: f_d = 100.000 m przekracza granicę błędu grubego 20.500 m: to nie jest błąd "
       "pomiaru; sprawdź L i współrzędne A i B\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 1, punkty wstrzymane: 1 "
       "(--write-flagged je zapisze)\n",
       std::nullopt,
       1,
       "",
       ""},
      {"--gross-limit=off turns the check off",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d\n1;12;13;10000;50\n"}},
       {"-p", "p.txt", "--gross-limit=off", "t.csv"},
       "nr;X;Y\n1;0.00;0.50\n",
       "",
       "",
       std::nullopt,
       0,
       "",
       ""},
      {"a --gross-limit that is no limit",
       {{"t.csv", "nr;XA;YA;XB;YB;L;d\n1;0;0;0;100;100;50\n"}},
       {"--gross-limit=-1", "t.csv"},
       "",
       "prosta-batch: --gross-limit needs A, A:B (metres, not negative) or off: \"-1\"\n"
       "Try 'prosta-batch --help' for more information.\n",
       "prosta-batch: --gross-limit wymaga A, A:B (w metrach, nieujemnych) albo off: \"-1\"\n"
       "Więcej informacji: 'prosta-batch --help'.\n",
       "prosta-batch: --gross-limit wymaga A, A:B (w metrach, nieujemnych) albo off: \"-1\"\n"
       "Wiecej informacji: 'prosta-batch --help'.\n",
       2,
       "",
       ""},
      {"a control point missing from a line of 28 rows is reported once",
       {{"p.txt", kPoints}, {"t.csv", MissingOnLongLine()}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n29;0.00;50.00\n",
       "t.csv:2: column B: \"99\": no such point in the point list (rows 2-29)\n"
       "prosta-batch: rows rejected: 28, lines beyond the limit: 0\n",
       "t.csv:2: kolumna B: \"99\": brak takiego punktu w wykazie (wiersze 2-29)\n"
       "prosta-batch: odrzucone wiersze: 28, proste poza granicą odchyłki: 0\n",
       "t.csv:2: kolumna B: \"99\": brak takiego punktu w wykazie (wiersze 2-29)\n"
       "prosta-batch: odrzucone wiersze: 28, proste poza granica odchylki: 0\n",
       1,
       "",
       ""},
      {"did you mean: leading zeros and letter case",
       {{"p.txt", "0012 0 0\nP.101 0 100\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;P.101;100;50\n2;0012;p.101;100;50\n3;;;;25\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: column A: \"12\": no such point in the point list; did you mean \"0012\"?\n"
       "t.csv:3: column B: \"p.101\": no such point in the point list; did you mean \"P.101\"? (rows 3-4)\n"
       "prosta-batch: rows rejected: 3, lines beyond the limit: 0\n",
       "t.csv:2: kolumna A: \"12\": brak takiego punktu w wykazie; czy chodziło o \"0012\"?\n"
       "t.csv:3: kolumna B: \"p.101\": brak takiego punktu w wykazie; czy chodziło o \"P.101\"? (wiersze "
       "3-4)\n"
       "prosta-batch: odrzucone wiersze: 3, proste poza granicą odchyłki: 0\n",
       std::nullopt,
       1,
       "",
       ""},
      {"a point number used twice, in one file and in two",
       {{"p.txt", kPoints},
        {"a.csv", "nr;A;B;L;d\n101;12;13;100;10\n102;;;;20\n101;;;;25\n"},
        {"b.csv", "nr;A;B;L;d\n103;12;13;100;30\n102;;;;40\n"}},
       {"-p", "p.txt", "a.csv", "b.csv"},
       "nr;X;Y\n101;0.00;10.00\n102;0.00;20.00\n103;0.00;30.00\n",
       "a.csv:4: column nr: \"101\": the number is used already, at a.csv:2\n"
       "b.csv:3: column nr: \"102\": the number is used already, at a.csv:3\n"
       "prosta-batch: rows rejected: 2, lines beyond the limit: 0\n",
       "a.csv:4: kolumna nr: \"101\": ten numer jest już użyty, w a.csv:2\n"
       "b.csv:3: kolumna nr: \"102\": ten numer jest już użyty, w a.csv:3\n"
       "prosta-batch: odrzucone wiersze: 2, proste poza granicą odchyłki: 0\n",
       std::nullopt,
       1,
       "",
       ""},
      {"beyond 49152 point numbers a note",
       {{"t.csv", ManyPoints()}},
       {"t.csv"},
       ManyPointsOutput(),
       "t.csv:49154: note: numbers used twice are looked for among the first 49152 points only\n"
       "t.csv:49155: column nr: \"1\": the number is used already, at t.csv:2\n" +
           kNoLine,
       "t.csv:49154: uwaga: powtórzone numery są szukane tylko wśród pierwszych 49152 punktów\n"
       "t.csv:49155: kolumna nr: \"1\": ten numer jest już użyty, w t.csv:2\n" +
           kNoLinePl,
       std::nullopt,
       1,
       "",
       ""},
      {"H beside h is a height, carried on; H alone is the offset",
       {{"p.txt", kPoints},
        {"a.csv", "nr;A;B;L;d;h;H\n1;12;13;100;50;2;210.5\n"},
        {"b.csv", "nr;A;B;L;d;H\n2;12;13;100;50;3\n"}},
       {"-p", "p.txt", "a.csv", "b.csv"},
       "nr;X;Y;H\n1;-2.00;50.00;210.5\n2;-3.00;50.00;\n",
       // H alone is said: to a surveyor it is a height.
       "b.csv:1: note: column H is read as the offset h, the header having no h; a value beyond --max-offset "
       "is "
       "refused as a height. Name the offset h, and a height column H beside it\n",
       "b.csv:1: uwaga: kolumna H jest czytana jako rzędna h, bo w nagłówku nie ma h; wartość ponad "
       "--max-offset "
       "jest odrzucana jako wysokość. Nazwij rzędną h, a kolumnę wysokości H obok niej\n",
       std::nullopt,
       0,
       "",
       ""},
      {"h twice is still a column named twice",
       {{"p.txt", kPoints}, {"t.csv", "nr;A;B;L;d;h;h\n1;12;13;100;50;2;3\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "t.csv:1: the header names a column twice: h\n",
       "t.csv:1: nagłówek podaje kolumnę dwa razy: h\n",
       std::nullopt,
       1,
       "",
       ""},
      {"a line over 1 MiB before the header is a row skipped",
       {{"t.csv", LongLine() + "nr;XA;YA;XB;YB;L;d\n1;0;0;0;100;100;50\n"}},
       {"t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "t.csv:1: line longer than 1048576 bytes, skipped\n" + kNoLine,
       "t.csv:1: wiersz dłuższy niż 1048576 bajtów, pominięty\n" + kNoLinePl,
       "t.csv:1: wiersz dluzszy niz 1048576 bajtow, pominiety\n" + kNoLinePlain,
       1,
       "",
       ""},
      {"a line over 1 MiB and no header after it",
       {{"t.csv", LongLine()}},
       {"t.csv"},
       "nr;X;Y\n",
       "t.csv:1: line longer than 1048576 bytes, skipped\nt.csv: no header row\n" + kNoLine,
       "t.csv:1: wiersz dłuższy niż 1048576 bajtów, pominięty\nt.csv: brak wiersza nagłówka\n" + kNoLinePl,
       std::nullopt,
       1,
       "",
       ""},
      {"quoted text: control bytes, quotes and backslashes escaped, the cut whole characters",
       {{"p.txt", kPoints},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;\"a\tb\\c\"\"d\"\n2;12;13;100;x" +
                      [] {
                        // The letter takes two bytes, and the x before the first one puts the
                        // letters at odd offsets. A cut after an even number of bytes would
                        // therefore fall inside a letter and leave half of it in the message. The
                        // expected text has whole letters and then three dots.
                        std::string letters;
                        // With the x this makes a cell of 51 bytes, long enough to be shortened.
                        // The other row of this case has a short cell, which is quoted in full.
                        for (int i = 0; i < 25; ++i) letters += "\xC4\x85";
                        return letters;
                      }() +
                      "\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: column d: \"a\\x09b\\x5cc\\x22d\": not a number\n"
       "t.csv:3: column d: "
       "\"x\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85"
       "\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85...\": not a number\n"
       "prosta-batch: rows rejected: 2, lines beyond the limit: 0\n",
       "t.csv:2: kolumna d: \"a\\x09b\\x5cc\\x22d\": to nie jest liczba\n"
       "t.csv:3: kolumna d: "
       "\"x\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85"
       "\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85...\": to nie jest liczba\n"
       "prosta-batch: odrzucone wiersze: 2, proste poza granicą odchyłki: 0\n",
       std::nullopt,
       1,
       "",
       ""},
      {"the form: rejected rows under their line, withheld points, a summary",
       {{"p.txt", kPoints}, {"t.csv", kFormTable}},
       {"-p", "p.txt", "-r", "form.txt", "t.csv"},
       "nr;X;Y\n1;0.00;10.00\n\xC5\x9Br-1;-1.00;20.00\n",
       "t.csv:3: column d: \"x\": not a number\n"
       "t.csv:5: line 12-13: f_d = 9900.000 m beyond the gross limit of 200.100 m: no measuring error" +
           kCentimetres +
           "t.csv:7: column B: \"99\": no such point in the point list\n"
           "prosta-batch: rows rejected: 2, lines beyond the limit: 1, points withheld: 2 (--write-flagged "
           "writes them)\n",
       "t.csv:3: kolumna d: \"x\": to nie jest liczba\n"
       "t.csv:5: prosta 12-13: f_d = 9900.000 m przekracza granicę błędu grubego 200.100 m: to nie jest błąd "
       "pomiaru" +
           kCentimetresPl +
           "t.csv:7: kolumna B: \"99\": brak takiego punktu w wykazie\n"
           "prosta-batch: odrzucone wiersze: 2, proste poza granicą odchyłki: 1, punkty wstrzymane: 2 "
           "(--write-flagged je zapisze)\n",
       "t.csv:3: kolumna d: \"x\": to nie jest liczba\n"
       "t.csv:5: prosta 12-13: f_d = 9900.000 m przekracza granice bledu grubego 200.100 m: to nie jest blad "
       "pomiaru" +
           kCentimetresPlain +
           "t.csv:7: kolumna B: \"99\": brak takiego punktu w wykazie\n"
           "prosta-batch: odrzucone wiersze: 2, proste poza granica odchylki: 1, punkty wstrzymane: 2 "
           "(--write-flagged je zapisze)\n",
       1,
       "Coordinates of auxiliary points\n\n" + kFormHeading +
           "Line 1   (t.csv:2)\n"
           "point             nr             X             Y\n"
           "A                 12          0.00          0.00\n"
           "B                 13          0.00        100.00\n"
           "d_AB = 100.000 m   L = 100.000 m   f_d = 0.000 m   not judged (no tolerance given)\n"
           "\xCE\x94X_AB = 0.000 m   \xCE\x94Y_AB = 100.000 m   \xCE\x94X/L = 0.00000000   "
           "\xCE\x94Y/L = 1.00000000\n" +
           kFormPoints +
           "             1         10.00          0.00          0.00         10.00\n"
           "  rejected  t.csv:3  nr 2: column d: \"x\": not a number\n"
           "          \xC5\x9Br-1         20.00          1.00         -1.00         20.00\n\n"
           "Line 2   (t.csv:5)\n"
           "point             nr             X             Y\n"
           "A                 12          0.00          0.00\n"
           "B                 13          0.00        100.00\n"
           "d_AB = 100.000 m   L = 10000.000 m   f_d = 9900.000 m   f_d max = 200.100 m\n"
           "   BEYOND THE GROSS LIMIT: NO MEASURING ERROR\n"
           "\xCE\x94X_AB = 0.000 m   \xCE\x94Y_AB = 100.000 m   \xCE\x94X/L = 0.00000000   "
           "\xCE\x94Y/L = 0.01000000\n" +
           kFormPoints +
           "             4         30.00          0.00          0.00          0.30   withheld\n"
           "             5         40.00          0.00          0.00          0.40   withheld\n\n"
           "Rejected, on no computed line\n"
           "  rejected  t.csv:7  nr 6: column B: \"99\": no such point in the point list\n\n"
           "Summary: lines: 2, points written: 2, withheld: 2, rows rejected: 2\n" +
           kFormSignatures,
       "Obliczenie współrzędnych punktów posiłkowych\n\n" + kFormHeadingPl +
           "Prosta 1   (t.csv:2)\n"
           "punkt             nr             X             Y\n"
           "A                 12          0.00          0.00\n"
           "B                 13          0.00        100.00\n"
           "d_AB = 100.000 m   L = 100.000 m   f_d = 0.000 m   nie oceniono (nie podano odchyłki "
           "dopuszczalnej)\n"
           "\xCE\x94X_AB = 0.000 m   \xCE\x94Y_AB = 100.000 m   \xCE\x94X/L = 0.00000000   "
           "\xCE\x94Y/L = 1.00000000\n" +
           kFormPoints +
           "             1         10.00          0.00          0.00         10.00\n"
           "  odrzucony  t.csv:3  nr 2: kolumna d: \"x\": to nie jest liczba\n"
           "          \xC5\x9Br-1         20.00          1.00         -1.00         20.00\n\n"
           "Prosta 2   (t.csv:5)\n"
           "punkt             nr             X             Y\n"
           "A                 12          0.00          0.00\n"
           "B                 13          0.00        100.00\n"
           "d_AB = 100.000 m   L = 10000.000 m   f_d = 9900.000 m   f_d max = 200.100 m\n"
           "   PONAD GRANICĘ BŁĘDU GRUBEGO: TO NIE BŁĄD POMIARU\n"
           "\xCE\x94X_AB = 0.000 m   \xCE\x94Y_AB = 100.000 m   \xCE\x94X/L = 0.00000000   "
           "\xCE\x94Y/L = 0.01000000\n" +
           kFormPoints +
           "             4         30.00          0.00          0.00          0.30   wstrzymany\n"
           "             5         40.00          0.00          0.00          0.40   wstrzymany\n\n"
           "Odrzucony, bez obliczonej prostej\n"
           "  odrzucony  t.csv:7  nr 6: kolumna B: \"99\": brak takiego punktu w wykazie\n\n"
           "Podsumowanie: proste: 2, punkty zapisane: 2, wstrzymane: 2, wiersze odrzucone: 2\n" +
           kFormSignaturesPl},
      {"the form: six decimals apart, a line that overflows not numbered",
       {{"t.csv",
         "nr;XA;YA;XB;YB;L;d\n1;-1e308;0;1e308;0;100;50\n2;5712345.12;7400000.5;5712445.12;7400000.5;100;"
         "50\n"}},
       {"-n", "6", "-r", "form.txt", "t.csv"},
       "nr;X;Y\n2;5712395.120000;7400000.500000\n",
       "t.csv:2: column XB: \"1e308\": the differences of the coordinates of A and B are beyond the range of "
       "numbers\n"
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with "
       "it checks each L reduced to the grid\n" +
           kNoLine,
       "t.csv:2: kolumna XB: \"1e308\": różnice współrzędnych A i B są poza zakresem liczb\n"
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a "
       "--crs z nim kontroluje każdą L zredukowaną do układu\n" +
           kNoLinePl,
       std::nullopt,
       1,
       "Coordinates of auxiliary points\n\n" + kFormHeading +
           "Rejected, on no computed line\n"
           "  rejected  t.csv:2  nr 1: column XB: \"1e308\": the differences of the coordinates of A and B "
           "are\n"
           "    beyond the range of numbers\n\n"
           "Line 1   (t.csv:3)\n"
           "point             nr             X             Y\n"
           "A                    5712345.120000 7400000.500000\n"
           "B                    5712445.120000 7400000.500000\n"
           "d_AB = 100.000 m   L = 100.000 m   f_d = 0.000 m   not judged (no tolerance given)\n"
           "\xCE\x94X_AB = 100.000 m   \xCE\x94Y_AB = 0.000 m   \xCE\x94X/L = 1.00000000   "
           "\xCE\x94Y/L = 0.00000000\n"
           "system recognised: PL-2000 zone 7 (EPSG:2178)\n" +
           kFormPoints +
           "             2     50.000000      0.000000 5712395.120000 7400000.500000\n\n"
           "Summary: lines: 1, points written: 1, withheld: 0, rows rejected: 1\n" +
           kFormSignatures,
       "Obliczenie współrzędnych punktów posiłkowych\n\n" + kFormHeadingPl +
           "Odrzucony, bez obliczonej prostej\n"
           "  odrzucony  t.csv:2  nr 1: kolumna XB: \"1e308\": różnice współrzędnych A i B są poza zakresem "
           "liczb\n\n"
           "Prosta 1   (t.csv:3)\n"
           "punkt             nr             X             Y\n"
           "A                    5712345.120000 7400000.500000\n"
           "B                    5712445.120000 7400000.500000\n"
           "d_AB = 100.000 m   L = 100.000 m   f_d = 0.000 m   nie oceniono (nie podano odchyłki "
           "dopuszczalnej)\n"
           "\xCE\x94X_AB = 100.000 m   \xCE\x94Y_AB = 0.000 m   \xCE\x94X/L = 1.00000000   "
           "\xCE\x94Y/L = 0.00000000\n"
           "układ rozpoznany: PL-2000 strefa 7 (EPSG:2178)\n" +
           kFormPoints +
           "             2     50.000000      0.000000 5712395.120000 7400000.500000\n\n"
           "Podsumowanie: proste: 1, punkty zapisane: 1, wstrzymane: 0, wiersze odrzucone: 1\n" +
           kFormSignaturesPl},
  };
}

// The language is the only thing that changes between the runs of a case: folder, files and
// arguments stay the same. A difference in standard output or status therefore comes from the
// translation or the locale.
TEST(BatchSafety, SlipsAreReportedAndNoPointIsSilentlyWrong) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Made anew for every case, so that no table or form.txt of an earlier case is there to be
    // read. It lasts until all runs of the case are over.
    ScratchFolder folder;
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    // What differs from run to run. The pointers refer to strings inside c, which outlives the
    // runs, so the large expected texts are not copied. A null lang stands for the English run.
    struct Run {
      const char* lang;
      const std::string* error;
      const std::string* form;
    };
    // These two runs are made for every case, so each one needs both texts, even if both are
    // empty.
    std::vector<Run> runs = {{nullptr, &c.english, &c.formEnglish},
                             {"pl_PL.UTF-8", &c.polish, &c.formPolish}};
    // The address is that of the string inside the optional, which exists only if it holds a
    // value; hence the check comes first. The form is the UTF-8 one again, as the character set of
    // the locale affects the messages and not the file.
    if (c.plain) runs.push_back({"pl_PL", &*c.plain, &c.formPolish});
    for (const Run& run : runs) {
      // The null pointer is replaced by a word, so that a failure in the first run also says which
      // language it was.
      SCOPED_TRACE(run.lang != nullptr ? run.lang : "English");
      // Must come before RunBatch() and have a name: an unnamed object would be destroyed at the
      // end of its own statement, before the program starts.
      const Locale locale(run.lang);
      const ProgramResult result = RunBatch(folder, c.arguments);
      // EXPECT and not ASSERT, so that one failure reports output, messages and status together,
      // and the remaining languages and cases still run.
      EXPECT_EQ(result.output, c.output);
      EXPECT_EQ(result.error, *run.error);
      EXPECT_EQ(result.exitStatus, c.status);
      // An empty text is no demand for an empty form; most cases pass no -r and have no form.txt
      // to read.
      if (!run.form->empty()) {
        // Read before the next run, which writes its form under the same name in another language
        // or character set.
        EXPECT_EQ(folder.Read("form.txt"), *run.form);
      }
    }
  }
}

}  // namespace
}  // namespace prosta::testing
