// The files a Polish office has, through the built prosta-batch: encodings,
// line ends, point lists with titles, headers and GIS order, decimal commas
// that read two ways and exchanged axes. Exact bytes and status, in English
// and in Polish.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// One run of prosta-batch and what it must give. The test writes the files, then runs the
// arguments once in English and once in Polish; the two runs share the expected output and status
// and differ only in the text on standard error. The fields are filled by position in Cases(), so
// their order here is part of the table.
struct Case {
  const char* name;
  // File name and exact bytes. The bytes are a std::string because UTF-16 content holds zero
  // bytes, at which a plain C string would end.
  std::vector<std::pair<std::string, std::string>> files;
  // Files are named without a folder, since RunBatch makes the scratch folder the working
  // directory; the messages expected below repeat the names as given here.
  std::vector<std::string> arguments;
  // Standard output byte for byte, line ends included. The numbers and the header do not change
  // with the language.
  std::string output;
  std::string english;  // standard error
  std::string polish;
  // In the cases below it is 1 where a row is rejected or a point withheld, and 0 where there is
  // at most a note on standard error.
  int status;
};

// Puts the byte-order mark first, then widens each character with a zero byte: "1" (0x31) becomes
// 31 00 in little-endian order and 00 31 in big-endian. This holds for ASCII input only; a byte
// from a multi-byte UTF-8 letter would turn into a character of its own.
std::string Utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  // The braces matter: they list two characters, while parentheses would choose the constructor
  // that takes a count and a fill character.
  for (const char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

// Lines of nothing but a comment, this many bytes in all.
std::string CommentLines(std::size_t bytes) {
  // Each line is 2 + 61 + 1 = 64 bytes, and only whole lines are added, so the size is rounded
  // down to a multiple of 64: 70000 gives 1093 lines, 69952 bytes.
  std::string text;
  while (text.size() + 64 <= bytes) text += "# " + std::string(61, '-') + "\n";
  return text;
}

// The issue's names: śr-1, Ł-12, 12/4; ż-1 and ż-2 for the rows.
const std::string kPolishPoints = "\xC5\x9Br-1 5000 6000\n\xC5\x81-12 5000 6100\n12/4 5100 6000\n";
const std::string kPolishTable1250 =
    "nr;A;B;L;d\n\xBF-1;\x9Cr-1;\xA3-12;100;50\n\xBF-2;12/4;\x9Cr-1;100;30\n";
// The same table with two bytes for each Polish letter; keep its rows in step with the
// Windows-1250 one, as the cases expect the same points from both.
const std::string kPolishTableUtf8 =
    "nr;A;B;L;d\n\xC5\xBC-1;\xC5\x9Br-1;\xC5\x81-12;100;50\n\xC5\xBC-2;12/4;\xC5\x9Br-1;100;30\n";
// d is measured from A towards B. Row 1 goes 50 of 100 from (5000, 6000) to (5000, 6100), giving Y
// 6050; row 2 starts at 12/4, (5100, 6000), and goes 30 back towards (5000, 6000), giving X 5070.
const std::string kPolishOutput = "nr;X;Y\n\xC5\xBC-1;5000.00;6050.00\n\xC5\xBC-2;5070.00;6000.00\n";

const std::string kLineTable = "nr;A;B;L;d\n1;12;13;100;50\n";
// Halfway between eastings 7502215.47 and 7502315.47 at one northing. It fits only the lists with
// those points that are read in GIS order; other cases with kLineTable have their own output.
const std::string kLineOutput = "nr;X;Y\n1;5593418.12;7502265.47\n";
// Until the order is stated, the lines from such a list are flagged and their points withheld.
const std::string kExchangedHint =
    "; the lines computed from it are flagged until the order is stated: --points-en for a list in GIS order "
    "(easting first, or a column X that is the easting), --points-axes ne if its X is the northing\n"
    "prosta-batch: rows rejected: 0, lines beyond the limit: 0, lines with exchanged axes: 1, points "
    "withheld: "
    "1 (--write-flagged writes them)\n";
// The tail of the warning, joined on right after the quoted point names, with the closing summary
// included. Its counts, one line and one point withheld, suit tables of a single row; a case with
// more rows needs its own text. Change both languages together.
const std::string kExchangedHintPl =
    "; proste obliczone z niego są oznaczone, dopóki kolejność nie zostanie podana: --points-en dla wykazu w "
    "kolejności GIS (najpierw wschodnia albo kolumna X ze współrzędną wschodnią), --points-axes ne, jeśli "
    "jego X to współrzędna północna\n"
    "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, proste z zamienionymi osiami: 1, "
    "punkty wstrzymane: 1 (--write-flagged je zapisze)\n";

// Grid coordinates all in whole metres, as the zone-5 lists below are written.
const std::string kWholeMetres =
    "p.txt: note: every coordinate of the list is in whole metres; if a spreadsheet rounded them for "
    "display, "
    "format the columns as numbers with 2 decimals and export again\n";
// The file name is part of the text, so the list must be called p.txt. Local coordinates such as
// 5000 6000 are whole numbers too, yet the cases with them expect no such note.
const std::string kWholeMetresPl =
    "p.txt: uwaga: wszystkie współrzędne wykazu są w pełnych metrach; jeśli arkusz zaokrąglił je do "
    "wyświetlenia, sformatuj kolumny jako liczby z 2 miejscami po przecinku i wyeksportuj plik ponownie\n";

std::vector<Case> Cases() {
  const std::string bigAscii = CommentLines(70000);
  const std::size_t bigLines = bigAscii.size() / 64;
  return {
      // The point list follows the table's encoding, with CR LF, for a Polish spreadsheet's double click.
      {"a Windows-1250 table against a UTF-8 point list",
       {{"p.txt", kPolishPoints}, {"t.csv", kPolishTable1250}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\r\n\xBF-1;5000.00;6050.00\r\n\xBF-2;5070.00;6000.00\r\n",
       "t.csv: not UTF-8; read as Windows-1250\n",
       "t.csv: nie jest w UTF-8; odczytany jako Windows-1250\n",
       0},
      {"a Windows-1250 point list against a UTF-8 table",
       {{"p.txt", "\x9Cr-1 5000 6000\n\xA3-12 5000 6100\n12/4 5100 6000\n"}, {"t.csv", kPolishTableUtf8}},
       {"-p", "p.txt", "t.csv"},
       kPolishOutput,
       "p.txt: not UTF-8; read as Windows-1250\n",
       "p.txt: nie jest w UTF-8; odczytany jako Windows-1250\n",
       0},
      {"byte-order marks before a point list and before a comment above a header",
       {{"p.txt", "\xEF\xBB\xBF" + kPolishPoints}, {"t.csv", "\xEF\xBB\xBF# survey\n" + kPolishTableUtf8}},
       {"-p", "p.txt", "t.csv"},
       kPolishOutput,
       "",
       "",
       0},
      {"UTF-16 LE and BE with their marks",
       {{"p.txt", Utf16("12 0 0\n13 0 100\n", false)},
        {"t.csv", Utf16("nr;A;B;L;d\r\n1;12;13;100;50\r\n", true)}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "",
       "",
       0},
      // Read as Windows-1250 from before its first point: the list follows it.
      {"a switch to Windows-1250 after the first block",
       {{"p.txt", kPolishPoints}, {"t.csv", bigAscii + kPolishTable1250}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\r\n\xBF-1;5000.00;6050.00\r\n\xBF-2;5070.00;6000.00\r\n",
       "t.csv:" + std::to_string(bigLines + 2) +
           ": not UTF-8 from here on; the rest of the file is read as Windows-1250\n",
       "t.csv:" + std::to_string(bigLines + 2) +
           ": od tego miejsca nie jest w UTF-8; reszta pliku odczytana jako Windows-1250\n",
       0},
      {"lines ended by a lone CR",
       {{"p.txt", "12 0 0\r13 0 100\r"}, {"t.csv", "nr;A;B;L;d\r1;12;13;100;50\r2;;;;25\r"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n2;0.00;25.00\n",
       "",
       "",
       0},
      {"a CR LF line of 1048576 bytes besides its end",
       {{"t.csv", "#" + std::string((std::size_t{1} << 20) - 1, '-') +
                      "\r\nnr;XA;YA;XB;YB;L;d\r\n1;0;0;0;100;100;50\r\n"}},
       {"t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "",
       "",
       0},
      {"title lines above a point list's header",
       {{"p.txt",
         "Wykaz współrzędnych punktów\nUkład: PL-2000 strefa 7\n\nNr X Y H Kod\n12 0 0 210 a\n13 0 100\n"},
        {"t.csv", "nr;A;B;L;d\n1;12;13;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;0.00;50.00\n",
       "p.txt: skipped as a title, not points: lines 1, 2\n",
       "p.txt: pominięte jako tytuł, nie punkty: wiersze 1, 2\n",
       0},
      {"a header in its own order, with an empty code",
       {{"p.txt", "Lp;Kod;Y;X;Nr\n1;;6000,5;5000,25;12\n2;;6100,5;5000,25;13\n"}, {"t.csv", kLineTable}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;5000.25;6050.50\n",
       "",
       "",
       0},
      {"a QGIS export read by name: X is the easting, so its line is flagged",
       {{"p.txt", "X,Y,nr,H\n7502215.47,5593418.12,12,210.5\n7502315.47,5593418.12,13,210.5\n"},
        {"t.csv", kLineTable}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt: X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing) in 2 of 2 points: "
       "\"12\", \"13\"" +
           kExchangedHint,
       "p.txt: X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna) w 2 z 2 "
       "punktów: \"12\", \"13\"" +
           kExchangedHintPl,
       1},
      {"the QGIS export in GIS order",
       {{"p.txt", "X,Y,nr,H\n7502215.47,5593418.12,12,210.5\n7502315.47,5593418.12,13,210.5\n"},
        {"t.csv", kLineTable}},
       {"--points-en", "-p", "p.txt", "t.csv"},
       kLineOutput,
       // Read right, the points lie in zone 7, which is said once.
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n",
       0},
      {"a list without a header in GIS order",
       {{"p.txt", "12 7502215.47 5593418.12\n13 7502315.47 5593418.12\n"}, {"t.csv", kLineTable}},
       {"-p", "p.txt", "--points-en", "t.csv"},
       kLineOutput,
       // Read right, the points lie in zone 7, which is said once.
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n",
       0},
      // The coordinates contradict the order stated: withheld as if none were given.
      {"GIS order given for a list that is not",
       {{"p.txt", "12 5593418.12 7502215.47\n13 5593418.12 7502315.47\n"}, {"t.csv", kLineTable}},
       {"-p", "p.txt", "--points-en", "t.csv"},
       "nr;X;Y\n",
       "p.txt: X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing) in 2 of 2 points: "
       "\"12\", \"13\"; so read in GIS order, as stated (--points-en), the coordinates contradict it: the "
       "lines computed from it are flagged; drop --points-en if the list has X the northing first\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, lines with exchanged axes: 1, points "
       "withheld: 1 (--write-flagged writes them)\n",
       "p.txt: X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna) w 2 z 2 "
       "punktów: \"12\", \"13\"; tak odczytane w kolejności GIS, jak podano (--points-en), współrzędne temu "
       "przeczą: proste obliczone z niego są oznaczone; usuń --points-en, jeśli wykaz ma najpierw X, "
       "współrzędną północną\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, proste z zamienionymi osiami: "
       "1, "
       "punkty wstrzymane: 1 (--write-flagged je zapisze)\n",
       1},
      {"exchanged axes in zone 5, the first three named",
       {{"p.txt",
         "1 5596600 5617800\n2 5596700 5617800\n3 5596800 5617800\n4 5596900 5617800\n5 5617800 "
         "5596600\n"},
        {"t.csv", "nr;A;B;L;d\n1;1;2;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       // The list's notes come as it is read, its warning once every list is: the summary last.
       kWholeMetres +
           "p.txt: X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing) in 4 of 5 "
           "points: "
           "\"1\", \"2\", \"3\", ..." +
           kExchangedHint,
       kWholeMetresPl +
           "p.txt: X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna) w 4 "
           "z "
           "5 punktów: \"1\", \"2\", \"3\", ..." +
           kExchangedHintPl,
       1},
      {"right zone-5 data: no warning",
       {{"p.txt", "1 5617800 5596600\n2 5617800 5596700\n3 6050000 5560000\n"},
        {"t.csv", "nr;A;B;L;d\n1;1;2;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n1;5617800.00;5596650.00\n",
       kWholeMetres +
           "prosta-batch: note: the eastings lie in PL-2000 zone 5 (EPSG:2176); the files name it, and --crs "
           "with "
           "it checks each L reduced to the grid\n",
       kWholeMetresPl +
           "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 5 (EPSG:2176); pliki go "
           "podają, a "
           "--crs z nim kontroluje każdą L zredukowaną do układu\n",
       0},
      {"a blank-separated line with decimal commas is refused",
       {{"p.txt", "14 5000 6000\n15 5000,50 6000,25\n"}, {"t.csv", "nr;A;B;L;d\n1;14;15;100;50\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt:2: blanks and commas both separate fields here, and a comma between digits may be a decimal "
       "comma: separate the fields with ';' or tabs, or write decimal points\n"
       "t.csv:2: column B: \"15\": no such point in the point list\n"
       "prosta-batch: rows rejected: 2, lines beyond the limit: 0\n",
       "p.txt:2: pola rozdzielają tu i odstępy, i przecinki, a przecinek między cyframi może być dziesiętny: "
       "rozdziel pola znakiem ';' lub tabulatorem albo pisz kropkę dziesiętną\n"
       "t.csv:2: kolumna B: \"15\": brak takiego punktu w wykazie\n"
       "prosta-batch: odrzucone wiersze: 2, proste poza granicą odchyłki: 0\n",
       1},
  };
}

// Both languages run over one set of files, which works because no case names an output file: the
// second run finds the folder as the first did.
TEST(BatchEncodings, FilesAsAPolishOfficeHasThem) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    for (const bool polish : {false, true}) {
      SCOPED_TRACE(polish ? "Polish" : "English");
      // Clears LC_ALL and LC_MESSAGES as well, since either would take precedence over LANG; with
      // nullptr all three stay unset, which is the English run. It needs a name and must come
      // before RunBatch: an unnamed object would restore the variables at once.
      const Locale locale(polish ? "pl_PL.UTF-8" : nullptr);
      const ProgramResult result = RunBatch(folder, c.arguments);
      EXPECT_EQ(result.output, c.output);
      // The whole text is compared, order of the messages included, so a note added to the program
      // has to be added to both languages of each case it touches.
      EXPECT_EQ(result.error, polish ? c.polish : c.english);
      EXPECT_EQ(result.exitStatus, c.status);
    }
  }
}

}  // namespace
}  // namespace prosta::testing
