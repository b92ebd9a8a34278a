// The checks of a whole run, through the built prosta-batch: every point list
// given is used and a number in two of them with other coordinates names no
// point; a lone H holding heights; --crs against the coordinates; exchanged
// axes; chainages and offsets beyond their limits; and what the form says of
// a row rejected inside a line and of a line whose A and B coincide. Exact
// bytes and status, in English and in Polish.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// One run of the program as plain data: what lies in its folder, what it is called with, and what
// must come back. The members are filled by position from the braces in Cases(), so their order
// here is part of the table. Several neighbours are of the same type, such as the English and the
// Polish text, and exchanging two of those would still compile and only show as failing
// comparisons. No member has a default, and each entry spells out all of them, down to the three
// empty strings where no written file is compared.
struct Case {
  // A sentence saying which behaviour the case holds, not an identifier. It takes no part in the
  // run: the test hands it to SCOPED_TRACE, so it is the only thing that tells a failing case from
  // the others inside the single test. It points at a string literal, which outlives the table.
  const char* name;
  // File name and bytes, in the order they are written. The names come back bare in the arguments
  // and in the expected messages, so renaming a file means changing it in all three. Messages
  // count lines from 1: t.csv:2 is the first row under a table's header, while new.txt:1 is
  // already a point, as the lists have no header. Empty cells under A, B and L continue the line
  // above, so "2;;;;60;1" is still measured on 12-13 with L = 104.
  std::vector<std::pair<std::string, std::string>> files;
  // The words after the program's name, one element each, with no shell to split or unquote them.
  // An option and its value are therefore two elements, as in "--max-extension", "5000", or one
  // joined by an equals sign, as in "--max-offset=off"; one case uses both forms. The order counts
  // where -p stands twice: the conflict over point 12 is reported at new.txt, the later list, and
  // refers back to old.txt:1.
  std::vector<std::string> arguments;
  // Standard output, one text for both languages. The header line stands even when no point
  // follows, and is nr;d;h instead of nr;X;Y under -i. A positive h lies to the right when looking
  // from A to B: on a line running east from X = 5600000, d = 60 and h = 1.5 give X = 5600000 -
  // 1.5 = 5599998.50 and Y = 7500000 + 60 = 7500060.00. The inverse agrees: X = 5600002 on the
  // same line, north of it and so to the left, gives h = -2.00.
  std::string output;
  // Compared as one text, so the order of the messages is tested as well as their wording. A
  // complaint about a point list comes before those about the table, and the counts come last. The
  // counts stand in the cases that end with status 1; those with status 0 have notes at most. The
  // zone note has no fixed place: with two conflicting lists it follows the refusal of rows 2-3,
  // because the first usable line there, 13-14, comes below them.
  std::string english;  // standard error
  // The same messages in the same order as the English text, with the same places, numbers and
  // option names; only the words differ. Values keep the decimal point here too, as in d =
  // 5000.000 m. The bytes are UTF-8, so this source has to stay saved in that encoding for the
  // comparison to hold. A change to one message has to be made in both texts.
  std::string polish;
  // The exit status, 0 or 1 in this table. Notes alone leave it at 0, as when zone 5 and zone 7
  // meet in one table. A refused row, a withheld point or a flagged point makes it 1, and writing
  // the flagged points does not take that back: with --write-flagged all three points are in the
  // output and the status is still 1. Raising the limits does, because then nothing is flagged.
  int status;
  // This has to be the same name that the arguments give to -r or --geojson, since the test reads
  // it back from the folder by this name after the run. The empty string switches the comparison
  // off, and the two texts below are then not looked at.
  std::string written;         // a file the run writes, to compare; empty: none
  // A form shows more than standard output does: withheld points keep their computed coordinates,
  // with the reason on the line beneath, and a rejected row stands at its place between its
  // neighbours. So d = 5000 appears with Y = 7500000 + 5000 = 7505000.00 although only point 1 was
  // written. Where A = B, d_AB = 0 and L = 10 give f_d = 10.000 m, far over the 0.030 m allowed,
  // yet the form names the coincidence and the row counts as rejected, not as a line beyond the
  // limit.
  std::string writtenEnglish;  // its bytes
  // The Polish form has its own layout, not just other words: the values in its head start further
  // to the right, and the gross check has a line of its own. The padding is counted in characters,
  // not bytes, since letters such as ł and ę take two bytes each in UTF-8 and the column still
  // lines up. For the GeoJSON case this text equals the English one, as that file holds no words
  // to translate.
  std::string writtenPolish;
};

// Builds the whole table anew at each call and returns it by value, so no case can leave a changed
// expectation behind for another. Long texts are split into adjacent literals that the compiler
// joins; only a comma ends a member, so a comma missing or added in the middle of a message shifts
// everything after it. The cases do not depend on one another, and a new one can be put at any
// place as long as it fills all members in order.
std::vector<Case> Cases() {
  // Most numbers follow from one line, A = (5600000, 7500000) and B = (5600000, 7500104), running
  // 104 m east. Without options a chainage may pass A or B by 50 m and an offset may reach 70 m: d
  // = 5000 lies 5000 - 104 = 4896 m beyond B, and d = -80 lies 80 m before A, so both are flagged.
  // With --max-extension 5000 the same 4896 m is within the limit. The first digit of a PL-2000
  // easting is its zone, so 7500000 is zone 7; zone 5 eastings, such as 5607000, are as large as
  // northings and must not be taken for exchanged axes.
  return {
      {"-p twice: a point moved in the later list refuses every row that uses it, naming both places",
       {{"old.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"new.txt",
         "12 5600000.50 7500000.00\n"
         "14 5600104.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"
         "2;;;;60;1\n"
         "3;13;14;104;10;0\n"}},
       {"-p", "old.txt", "-p", "new.txt", "t.csv"},
       "nr;X;Y\n"
       "3;5600010.00;7500104.00\n",
       "new.txt:1: point \"12\" listed again with other coordinates than at old.txt:1; no row may use it\n"
       "t.csv:2: column A: \"12\": listed with other coordinates at old.txt:1 and new.txt:1; correct the "
       "point list (rows 2-3)\n"
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "prosta-batch: rows rejected: 3, lines beyond the limit: 0\n",
       "new.txt:1: punkt \"12\" podany ponownie z innymi współrzędnymi niż w old.txt:1; żaden wiersz nie "
       "może go użyć\n"
       "t.csv:2: kolumna A: \"12\": podany z różnymi współrzędnymi w old.txt:1 i new.txt:1; popraw wykaz "
       "współrzędnych (wiersze 2-3)\n"
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "prosta-batch: odrzucone wiersze: 3, proste poza granicą odchyłki: 0\n",
       1,
       "",
       "",
       ""},
      {"-p twice: the same point in both lists is one point, and the later list's points are used",
       {{"old.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"new.txt",
         "13 5600000.00 7500104.00\n"
         "14 5600104.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"
         "3;13;14;104;10;0\n"}},
       {"-p", "old.txt", "-p", "new.txt", "t.csv"},
       "nr;X;Y\n"
       "1;5600000.00;7500050.00\n"
       "3;5600010.00;7500104.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n",
       0,
       "",
       "",
       ""},
      {"a lone H of heights: the row whose H no offset can be is refused",
       {{"p.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;H\n"
         "1;12;13;104;50;101.25\n"
         "2;;;;60;1.5\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n"
       "2;5599998.50;7500060.00\n",
       "t.csv:1: note: column H is read as the offset h, the header having no h; a value beyond "
       "--max-offset is refused as a height. Name the offset h, and a height column H beside it\n"
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "t.csv:2: column H: \"101.25\": longer than --max-offset: a height, not an offset? The offset is h; "
       "heights go in H beside it\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       "t.csv:1: uwaga: kolumna H jest czytana jako rzędna h, bo w nagłówku nie ma h; wartość ponad "
       "--max-offset jest odrzucana jako wysokość. Nazwij rzędną h, a kolumnę wysokości H obok niej\n"
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "t.csv:2: kolumna H: \"101.25\": dłuższa niż --max-offset: wysokość, nie rzędna? Rzędna to h; "
       "wysokości wpisuje się w H obok niej\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n",
       1,
       "",
       "",
       ""},
      {"--crs 2000/7 on zone-6 eastings: the line is refused, and the GeoJSON names no system",
       {{"p.txt",
         "12 5600000.00 6500000.00\n"
         "13 5600000.00 6500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"}},
       {"-p", "p.txt", "--crs", "2000/7", "--geojson", "g.json", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: line 12-13: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): the "
       "eastings lie in PL-2000 zone 6 (EPSG:2177); give --crs 2000/6\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       "t.csv:2: prosta 12-13: A i B nie leżą w układzie z --crs, PL-2000 strefa 7 (EPSG:2178): współrzędne "
       "Y leżą w strefie układu PL-2000 nr 6 (EPSG:2177); podaj --crs 2000/6\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n",
       1,
       "g.json",
       "{\"type\":\"FeatureCollection\",\"features\":[\n"
       "]}\n",
       "{\"type\":\"FeatureCollection\",\"features\":[\n"
       "]}\n"},
      {"PL-1992 coordinates with --crs 2000/7 are said for what they are, not blamed on L",
       {{"p.txt",
         "12 500000.00 600000.00\n"
         "13 500000.00 600104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"}},
       {"-p", "p.txt", "--crs", "2000/7", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: line 12-13: A and B do not lie in the system of --crs, PL-2000 zone 7 (EPSG:2178): these "
       "are coordinates of PL-1992 (EPSG:2180); give --crs 1992\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       "t.csv:2: prosta 12-13: A i B nie leżą w układzie z --crs, PL-2000 strefa 7 (EPSG:2178): to "
       "współrzędne układu PL-1992 (EPSG:2180); podaj --crs 1992\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n",
       1,
       "",
       "",
       ""},
      {"PL-2000 coordinates with --crs 1992",
       {{"p.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"}},
       {"-p", "p.txt", "--crs", "1992", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: line 12-13: A and B do not lie in the system of --crs, PL-1992 (EPSG:2180): the eastings "
       "lie in PL-2000 zone 7 (EPSG:2178); give --crs 2000/7\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       "t.csv:2: prosta 12-13: A i B nie leżą w układzie z --crs, PL-1992 (EPSG:2180): współrzędne Y leżą w "
       "strefie układu PL-2000 nr 7 (EPSG:2178); podaj --crs 2000/7\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n",
       1,
       "",
       "",
       ""},
      {"a table's XA..YB with the easting in X: the line's points are withheld until the order is stated",
       {{"t.csv",
         "nr;XA;YA;XB;YB;L;d\n"
         "1;7500000;5600000;7500104;5600000;104;50\n"}},
       {"t.csv"},
       "nr;X;Y\n",
       "t.csv:2: line: XA, YA or XB, YB look exchanged (PL-2000: X reads as an easting, Y as a northing); "
       "give --axes en if the table's X is the easting, or --axes ne if it is the northing\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, lines with exchanged axes: 1, points "
       "withheld: 1 (--write-flagged writes them)\n",
       "t.csv:2: prosta: XA, YA lub XB, YB wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y "
       "jak północna); podaj --axes en, jeśli X tabeli to współrzędna wschodnia, albo --axes ne, jeśli "
       "północna\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, proste z zamienionymi osiami: "
       "1, punkty wstrzymane: 1 (--write-flagged je zapisze)\n",
       1,
       "",
       "",
       ""},
      {"--axes en reads the table's X as the easting",
       {{"t.csv",
         "nr;XA;YA;XB;YB;L;d\n"
         "1;7500000;5600000;7500104;5600000;104;50\n"}},
       {"--axes", "en", "t.csv"},
       "nr;X;Y\n"
       "1;5600000.00;7500050.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n",
       0,
       "",
       "",
       ""},
      {"--points-axes en reads a GIS list east first",
       {{"p.txt",
         "12 7500000.00 5600000.00\n"
         "13 7500104.00 5600000.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"}},
       {"-p", "p.txt", "--points-axes", "en", "t.csv"},
       "nr;X;Y\n"
       "1;5600000.00;7500050.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n",
       0,
       "",
       "",
       ""},
      {"a list listing a point twice counts it once, and its line is withheld",
       {{"p.txt",
         "12 7500000.00 5600000.00\n"
         "12 7500000.00 5600000.00\n"
         "13 7500104.00 5600000.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"}},
       {"-p", "p.txt", "t.csv"},
       "nr;X;Y\n",
       "p.txt: X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing) in 2 of 2 points: "
       "\"12\", \"13\"; the lines computed from it are flagged until the order is stated: --points-en for a "
       "list in GIS order (easting first, or a column X that is the easting), --points-axes ne if its X is "
       "the northing\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, lines with exchanged axes: 1, points "
       "withheld: 1 (--write-flagged writes them)\n",
       "p.txt: X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna) w 2 z 2 "
       "punktów: \"12\", \"13\"; proste obliczone z niego są oznaczone, dopóki kolejność nie zostanie "
       "podana: --points-en dla wykazu w kolejności GIS (najpierw wschodnia albo kolumna X ze współrzędną "
       "wschodnią), --points-axes ne, jeśli jego X to współrzędna północna\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, proste z zamienionymi osiami: "
       "1, punkty wstrzymane: 1 (--write-flagged je zapisze)\n",
       1,
       "",
       "",
       ""},
      {"the inverse: a point whose X and Y look exchanged is withheld",
       {{"t.csv",
         "nr;XA;YA;XB;YB;X;Y\n"
         "1;5600000;7500000;5600104;7500000;7500050;5600001\n"
         "2;;;;;5600050;7500002\n"}},
       {"-i", "t.csv"},
       "nr;d;h\n"
       "2;50.00;2.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "t.csv:2: point \"1\": X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing); "
       "give --axes en if the table's X is the easting, or --axes ne if it is the northing\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, points flagged: 1, points withheld: 1 "
       "(--write-flagged writes them)\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "t.csv:2: punkt \"1\": X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak "
       "północna); podaj --axes en, jeśli X tabeli to współrzędna wschodnia, albo --axes ne, jeśli "
       "północna\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, punkty oznaczone: 1, punkty "
       "wstrzymane: 1 (--write-flagged je zapisze)\n",
       1,
       "",
       "",
       ""},
      {"d = 5000 on L = 104, h = 250 and d = -80: flagged, withheld, and marked in the form",
       {{"p.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"
         "2;;;;5000;0\n"
         "3;;;;60;250\n"
         "4;;;;-80;0\n"}},
       {"-p", "p.txt", "-r", "form.txt", "t.csv"},
       "nr;X;Y\n"
       "1;5600000.00;7500050.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "t.csv:3: point \"2\": the chainage d = 5000.000 m lies beyond B by 4896.000 m, more than "
       "--max-extension 50.000 m\n"
       "t.csv:4: point \"3\": the offset h = 250.000 m is longer than --max-offset 70.000 m; check it and "
       "its unit: lengths are in metres\n"
       "t.csv:5: point \"4\": the chainage d = -80.000 m lies before A by 80.000 m, more than "
       "--max-extension 50.000 m\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, points flagged: 3, points withheld: 3 "
       "(--write-flagged writes them)\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "t.csv:3: punkt \"2\": odcięta d = 5000.000 m wychodzi za B o 4896.000 m, więcej niż --max-extension "
       "50.000 m\n"
       "t.csv:4: punkt \"3\": rzędna h = 250.000 m jest dłuższa niż --max-offset 70.000 m; sprawdź ją i jej "
       "jednostkę: długości podaje się w metrach\n"
       "t.csv:5: punkt \"4\": odcięta d = -80.000 m wychodzi przed A o 80.000 m, więcej niż --max-extension "
       "50.000 m\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, punkty oznaczone: 3, punkty "
       "wstrzymane: 3 (--write-flagged je zapisze)\n",
       1,
       "form.txt",
       "Coordinates of auxiliary points\n"
       "\n"
       "Object:\n"
       "Location:\n"
       "Job number:\n"
       "Contractor:\n"
       "Computed by:\n"
       "Licence number:\n"
       "Checked by:\n"
       "Date:\n"
       "Coordinate system:        not given\n"
       "Units:                    metres; X north, Y east (X is written first)\n"
       "Length tolerance:         not given; gross check f_d max = 0.100 m + 0.02 · L\n"
       "Source of the tolerance:\n"
       "Program:                  prosta-batch 1.0.0\n"
       "\n"
       "Line 1   (t.csv:2)\n"
       "point             nr             X             Y\n"
       "A                 12    5600000.00    7500000.00\n"
       "B                 13    5600000.00    7500104.00\n"
       "d_AB = 104.000 m   L = 104.000 m   f_d = 0.000 m   not judged (no tolerance given)\n"
       "ΔX_AB = 0.000 m   ΔY_AB = 104.000 m   ΔX/L = 0.00000000   ΔY/L = 1.00000000\n"
       "system recognised: PL-2000 zone 7 (EPSG:2178)\n"
       "            nr             d             h             X             Y\n"
       "             1         50.00          0.00    5600000.00    7500050.00\n"
       "             2       5000.00          0.00    5600000.00    7505000.00\n"
       "withheld: chainage beyond the limit of the line's extension; beyond B\n"
       "             3         60.00        250.00    5599750.00    7500060.00\n"
       "withheld: offset beyond the limit\n"
       "             4        -80.00          0.00    5600000.00    7499920.00\n"
       "withheld: chainage beyond the limit of the line's extension; before A\n"
       "\n"
       "Summary: lines: 1, points written: 1, withheld: 3, rows rejected: 0\n"
       "\n"
       "Computed by:\n"
       "  place and date: ..............................   signature: "
       "..............................\n"
       "\n"
       "Checked by:\n"
       "  place and date: ..............................   signature: "
       "..............................\n",
       "Obliczenie współrzędnych punktów posiłkowych\n"
       "\n"
       "Obiekt:\n"
       "Lokalizacja (jednostka ewidencyjna, obręb):\n"
       "Nr roboty:\n"
       "Wykonawca:\n"
       "Sporządził:\n"
       "Nr uprawnień:\n"
       "Sprawdził:\n"
       "Data:\n"
       "Układ współrzędnych:                         nie podano\n"
       "Jednostki:                                   metry; X na północ, Y na wschód (X pisany "
       "pierwszy)\n"
       "Odchyłka dopuszczalna:                       nie podano;\n"
       "                                             kontrola błędu grubego f_d max = 0.100 m + "
       "0.02 · L\n"
       "Źródło odchyłki dopuszczalnej:\n"
       "Program:                                     prosta-batch 1.0.0\n"
       "\n"
       "Prosta 1   (t.csv:2)\n"
       "punkt             nr             X             Y\n"
       "A                 12    5600000.00    7500000.00\n"
       "B                 13    5600000.00    7500104.00\n"
       "d_AB = 104.000 m   L = 104.000 m   f_d = 0.000 m   nie oceniono (nie podano odchyłki "
       "dopuszczalnej)\n"
       "ΔX_AB = 0.000 m   ΔY_AB = 104.000 m   ΔX/L = 0.00000000   ΔY/L = 1.00000000\n"
       "układ rozpoznany: PL-2000 strefa 7 (EPSG:2178)\n"
       "            nr             d             h             X             Y\n"
       "             1         50.00          0.00    5600000.00    7500050.00\n"
       "             2       5000.00          0.00    5600000.00    7505000.00\n"
       "wstrzymany: odcięta poza granicą przedłużenia prostej; za B\n"
       "             3         60.00        250.00    5599750.00    7500060.00\n"
       "wstrzymany: rzędna ponad granicę domiaru\n"
       "             4        -80.00          0.00    5600000.00    7499920.00\n"
       "wstrzymany: odcięta poza granicą przedłużenia prostej; przed A\n"
       "\n"
       "Podsumowanie: proste: 1, punkty zapisane: 1, wstrzymane: 3, wiersze odrzucone: 0\n"
       "\n"
       "Sporządził:\n"
       "  miejscowość i data: ..............................   podpis: "
       "..............................\n"
       "\n"
       "Sprawdził:\n"
       "  miejscowość i data: ..............................   podpis: "
       "..............................\n"},
      {"--write-flagged writes the flagged points, and the status stays 1",
       {{"p.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"
         "2;;;;5000;0\n"
         "3;;;;60;250\n"}},
       {"-p", "p.txt", "--write-flagged", "t.csv"},
       "nr;X;Y\n"
       "1;5600000.00;7500050.00\n"
       "2;5600000.00;7505000.00\n"
       "3;5599750.00;7500060.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "t.csv:3: point \"2\": the chainage d = 5000.000 m lies beyond B by 4896.000 m, more than "
       "--max-extension 50.000 m\n"
       "t.csv:4: point \"3\": the offset h = 250.000 m is longer than --max-offset 70.000 m; check it and "
       "its unit: lengths are in metres\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, points flagged: 2\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "t.csv:3: punkt \"2\": odcięta d = 5000.000 m wychodzi za B o 4896.000 m, więcej niż --max-extension "
       "50.000 m\n"
       "t.csv:4: punkt \"3\": rzędna h = 250.000 m jest dłuższa niż --max-offset 70.000 m; sprawdź ją i jej "
       "jednostkę: długości podaje się w metrach\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, punkty oznaczone: 2\n",
       1,
       "",
       "",
       ""},
      {"--max-extension and --max-offset set the limits",
       {{"p.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;104;50;0\n"
         "2;;;;5000;0\n"
         "3;;;;60;250\n"}},
       {"-p", "p.txt", "--max-extension", "5000", "--max-offset=off", "t.csv"},
       "nr;X;Y\n"
       "1;5600000.00;7500050.00\n"
       "2;5600000.00;7505000.00\n"
       "3;5599750.00;7500060.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n",
       0,
       "",
       "",
       ""},
      {"the inverse: a point 5 km beyond B is flagged",
       {{"p.txt",
         "12 5600000.00 7500000.00\n"
         "13 5600000.00 7500104.00\n"},
        {"t.csv",
         "nr;A;B;X;Y\n"
         "1;12;13;5600002;7500050\n"
         "2;;;5600000;7505000\n"}},
       {"-p", "p.txt", "-i", "t.csv"},
       "nr;d;h\n"
       "1;50.00;-2.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 7 (EPSG:2178); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "t.csv:3: point \"2\": the chainage d = 5000.000 m lies beyond B by 4896.000 m, more than "
       "--max-extension 50.000 m\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, points flagged: 1, points withheld: 1 "
       "(--write-flagged writes them)\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "t.csv:3: punkt \"2\": odcięta d = 5000.000 m wychodzi za B o 4896.000 m, więcej niż --max-extension "
       "50.000 m\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, punkty oznaczone: 1, punkty "
       "wstrzymane: 1 (--write-flagged je zapisze)\n",
       1,
       "",
       "",
       ""},
      {"a row with more cells than its header stays under its line in the form, with the same reason",
       {{"p.txt",
         "12 0 0\n"
         "13 0 100\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;13;100;10;0\n"
         "2;;;;20;0;x\n"
         "3;;;;30;0\n"}},
       {"-p", "p.txt", "-r", "form.txt", "t.csv"},
       "nr;X;Y\n"
       "1;0.00;10.00\n"
       "3;0.00;30.00\n",
       "t.csv:3: the row has 7 cells, the header only 6\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       "t.csv:3: wiersz ma 7 komórek, a nagłówek tylko 6\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n",
       1,
       "form.txt",
       "Coordinates of auxiliary points\n"
       "\n"
       "Object:\n"
       "Location:\n"
       "Job number:\n"
       "Contractor:\n"
       "Computed by:\n"
       "Licence number:\n"
       "Checked by:\n"
       "Date:\n"
       "Coordinate system:        not given\n"
       "Units:                    metres; X north, Y east (X is written first)\n"
       "Length tolerance:         not given; gross check f_d max = 0.100 m + 0.02 · L\n"
       "Source of the tolerance:\n"
       "Program:                  prosta-batch 1.0.0\n"
       "\n"
       "Line 1   (t.csv:2)\n"
       "point             nr             X             Y\n"
       "A                 12          0.00          0.00\n"
       "B                 13          0.00        100.00\n"
       "d_AB = 100.000 m   L = 100.000 m   f_d = 0.000 m   not judged (no tolerance given)\n"
       "ΔX_AB = 0.000 m   ΔY_AB = 100.000 m   ΔX/L = 0.00000000   ΔY/L = 1.00000000\n"
       "            nr             d             h             X             Y\n"
       "             1         10.00          0.00          0.00         10.00\n"
       "  rejected  t.csv:3: the row has 7 cells, the header only 6\n"
       "             3         30.00          0.00          0.00         30.00\n"
       "\n"
       "Summary: lines: 1, points written: 2, withheld: 0, rows rejected: 1\n"
       "\n"
       "Computed by:\n"
       "  place and date: ..............................   signature: "
       "..............................\n"
       "\n"
       "Checked by:\n"
       "  place and date: ..............................   signature: "
       "..............................\n",
       "Obliczenie współrzędnych punktów posiłkowych\n"
       "\n"
       "Obiekt:\n"
       "Lokalizacja (jednostka ewidencyjna, obręb):\n"
       "Nr roboty:\n"
       "Wykonawca:\n"
       "Sporządził:\n"
       "Nr uprawnień:\n"
       "Sprawdził:\n"
       "Data:\n"
       "Układ współrzędnych:                         nie podano\n"
       "Jednostki:                                   metry; X na północ, Y na wschód (X pisany "
       "pierwszy)\n"
       "Odchyłka dopuszczalna:                       nie podano;\n"
       "                                             kontrola błędu grubego f_d max = 0.100 m + "
       "0.02 · L\n"
       "Źródło odchyłki dopuszczalnej:\n"
       "Program:                                     prosta-batch 1.0.0\n"
       "\n"
       "Prosta 1   (t.csv:2)\n"
       "punkt             nr             X             Y\n"
       "A                 12          0.00          0.00\n"
       "B                 13          0.00        100.00\n"
       "d_AB = 100.000 m   L = 100.000 m   f_d = 0.000 m   nie oceniono (nie podano odchyłki "
       "dopuszczalnej)\n"
       "ΔX_AB = 0.000 m   ΔY_AB = 100.000 m   ΔX/L = 0.00000000   ΔY/L = 1.00000000\n"
       "            nr             d             h             X             Y\n"
       "             1         10.00          0.00          0.00         10.00\n"
       "  odrzucony  t.csv:3: wiersz ma 7 komórek, a nagłówek tylko 6\n"
       "             3         30.00          0.00          0.00         30.00\n"
       "\n"
       "Podsumowanie: proste: 1, punkty zapisane: 2, wstrzymane: 0, wiersze odrzucone: 1\n"
       "\n"
       "Sporządził:\n"
       "  miejscowość i data: ..............................   podpis: "
       "..............................\n"
       "\n"
       "Sprawdził:\n"
       "  miejscowość i data: ..............................   podpis: "
       "..............................\n"},
      {"A = B with -t: the form says they coincide, not that the line was not judged",
       {{"p.txt",
         "12 0 0\n"
         "13 0 100\n"},
        {"t.csv",
         "nr;A;B;L;d;h\n"
         "1;12;12;10;5;0\n"}},
       {"-p", "p.txt", "-t", "0.03", "-r", "form.txt", "t.csv"},
       "nr;X;Y\n",
       "t.csv:2: column B: \"12\": A and B coincide (d_AB = 0)\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       "t.csv:2: kolumna B: \"12\": punkty A i B pokrywają się (d_AB = 0)\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0\n",
       1,
       "form.txt",
       "Coordinates of auxiliary points\n"
       "\n"
       "Object:\n"
       "Location:\n"
       "Job number:\n"
       "Contractor:\n"
       "Computed by:\n"
       "Licence number:\n"
       "Checked by:\n"
       "Date:\n"
       "Coordinate system:        not given\n"
       "Units:                    metres; X north, Y east (X is written first)\n"
       "Length tolerance:         f_d max = 0.030 m\n"
       "Source of the tolerance:\n"
       "Program:                  prosta-batch 1.0.0\n"
       "\n"
       "Line 1   (t.csv:2)\n"
       "point             nr             X             Y\n"
       "A                 12          0.00          0.00\n"
       "B                 12          0.00          0.00\n"
       "d_AB = 0.000 m   L = 10.000 m   f_d = 10.000 m   A and B coincide (d_AB = 0)\n"
       "ΔX_AB = 0.000 m   ΔY_AB = 0.000 m   ΔX/L = 0.00000000   ΔY/L = 0.00000000\n"
       "  rejected  t.csv:2  nr 1: column B: \"12\": A and B coincide (d_AB = 0)\n"
       "\n"
       "Summary: lines: 1, points written: 0, withheld: 0, rows rejected: 1\n"
       "\n"
       "Computed by:\n"
       "  place and date: ..............................   signature: "
       "..............................\n"
       "\n"
       "Checked by:\n"
       "  place and date: ..............................   signature: "
       "..............................\n",
       "Obliczenie współrzędnych punktów posiłkowych\n"
       "\n"
       "Obiekt:\n"
       "Lokalizacja (jednostka ewidencyjna, obręb):\n"
       "Nr roboty:\n"
       "Wykonawca:\n"
       "Sporządził:\n"
       "Nr uprawnień:\n"
       "Sprawdził:\n"
       "Data:\n"
       "Układ współrzędnych:                         nie podano\n"
       "Jednostki:                                   metry; X na północ, Y na wschód (X pisany "
       "pierwszy)\n"
       "Odchyłka dopuszczalna:                       f_d max = 0.030 m\n"
       "Źródło odchyłki dopuszczalnej:\n"
       "Program:                                     prosta-batch 1.0.0\n"
       "\n"
       "Prosta 1   (t.csv:2)\n"
       "punkt             nr             X             Y\n"
       "A                 12          0.00          0.00\n"
       "B                 12          0.00          0.00\n"
       "d_AB = 0.000 m   L = 10.000 m   f_d = 10.000 m   punkty A i B pokrywają się (d_AB = 0)\n"
       "ΔX_AB = 0.000 m   ΔY_AB = 0.000 m   ΔX/L = 0.00000000   ΔY/L = 0.00000000\n"
       "  odrzucony  t.csv:2  nr 1: kolumna B: \"12\": punkty A i B pokrywają się (d_AB = 0)\n"
       "\n"
       "Podsumowanie: proste: 1, punkty zapisane: 0, wstrzymane: 0, wiersze odrzucone: 1\n"
       "\n"
       "Sporządził:\n"
       "  miejscowość i data: ..............................   podpis: "
       "..............................\n"
       "\n"
       "Sprawdził:\n"
       "  miejscowość i data: ..............................   podpis: "
       "..............................\n"},
      {"zone 5's south is recognised, and a line in another zone is noted at its place",
       {{"t.csv",
         "nr;XA;YA;XB;YB;L;d\n"
         "1;5569000;5607000;5569100;5607000;100;50\n"
         "2;5600000;7500000;5600104;7500000;104;50\n"}},
       {"t.csv"},
       "nr;X;Y\n"
       "1;5569050.00;5607000.00\n"
       "2;5600050.00;7500000.00\n",
       "prosta-batch: note: the eastings lie in PL-2000 zone 5 (EPSG:2176); the files name it, and --crs "
       "with it checks each L reduced to the grid\n"
       "t.csv:3: note: line: the eastings lie in PL-2000 zone 7 (EPSG:2178), an earlier line in zone 5; the "
       "files name no one system\n",
       "prosta-batch: uwaga: współrzędne Y leżą w strefie układu PL-2000 nr 5 (EPSG:2176); pliki go podają, "
       "a --crs z nim kontroluje każdą L zredukowaną do układu\n"
       "t.csv:3: uwaga: prosta: współrzędne Y leżą w strefie układu PL-2000 nr 7 (EPSG:2178), a "
       "wcześniejsza prosta w strefie nr 5; pliki nie podają jednego układu\n",
       0,
       "",
       "",
       ""},

  };
}

// Puts the files of a case into a folder, runs the program on them once in English and once in
// Polish, and compares everything that comes out. The checks are EXPECT and not ASSERT, so a
// difference in one text does not hide the others, and the remaining languages and cases still
// run. One failing case therefore fails the test as a whole, and the traces tell which case and
// language it was.
TEST(BatchChecks, EachCheckOfTheRunSaysWhatItFoundAndWritesNoWrongPoint) {
  // Cases() is called once, and the vector it returns lives until the loop ends, because the range
  // of a for statement keeps its temporary alive. The reference is thus valid through the whole
  // body, and the long texts are not copied again for each case.
  for (const Case& c : Cases()) {
    // The trace is added to each failure reported until the end of this loop body, so it has to
    // stand before the files are written and the program is run. The language is added to it
    // further in, and a failure shows both.
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so each case gets an object of its own: nearly all of them use the
    // names p.txt and t.csv, with different contents. Both languages share it, which means the
    // form of the English run may still be there when the Polish run starts. The Polish run has to
    // replace it with its own text for the comparison to hold.
    ScratchFolder folder;
    // All inputs have to be in place before the first run, as the arguments refer to them by name.
    // They are written once and not again between the languages, so both runs are given the same
    // files and a difference between them comes from the language alone.
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    // English goes first, then Polish. The flag picks the locale and the expected messages and
    // form; the files, the arguments, the standard output and the status are the same for both,
    // which is how the test holds that the language changes words and never results.
    for (const bool polish : {false, true}) {
      // Without this a wrong status or a wrong standard output could not be assigned to a run,
      // since those two are compared with the same expected value in both languages.
      SCOPED_TRACE(polish ? "Polish" : "English");
      // The object has a name so that it lives to the end of this pass and is still there while
      // the program runs; an unnamed temporary would be gone at the end of its own statement. It
      // has to come before RunBatch for the same reason. English is asked for with a null pointer
      // instead of a locale name.
      const Locale locale(polish ? "pl_PL.UTF-8" : nullptr);
      // Runs the program on this folder and keeps both streams and the exit status together, so
      // that all the checks below speak of one and the same run. The arguments hold bare file
      // names and the expected messages repeat them as t.csv:2, so no path of the folder may show
      // up in what the program prints.
      const ProgramResult result = RunBatch(folder, c.arguments);
      // The language has no part in this comparison. Polish usage writes a decimal comma, yet
      // 7500050.00 must keep its point under pl_PL.UTF-8 as well, or the result could not be read
      // back the same way everywhere. It also proves that a withheld or refused point is absent,
      // because one extra row would make the texts differ.
      EXPECT_EQ(result.output, c.output);
      // The whole stream is compared and not searched for a phrase, so an additional note, a
      // missing count or two messages in the other order fail as surely as a wrong word.
      EXPECT_EQ(result.error, polish ? c.polish : c.english);
      // Checked apart from the texts because a script may look at nothing else: a run that
      // withholds a point must not end like one that wrote them all, even though both print a
      // well-formed table.
      EXPECT_EQ(result.exitStatus, c.status);
      // Only the cases that ask for a form or a GeoJSON file name one here. For the others there
      // is nothing to read back, and reading an empty name would not mean any file.
      if (!c.written.empty()) {
        // Read only after RunBatch has returned an exit status, and inside the language loop: the
        // next pass writes to the same name, so the English text has to be compared before the
        // Polish run begins.
        EXPECT_EQ(folder.Read(c.written), polish ? c.writtenPolish : c.writtenEnglish);
      }
    }
  }
}

}  // namespace
}  // namespace prosta::testing
