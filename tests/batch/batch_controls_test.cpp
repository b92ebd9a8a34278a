// Control measures through the built prosta-batch: a front measure that
// catches an offset typed on the wrong side and withholds both its points,
// the gross rule without a tolerance, props at a chainage, a diagonal across
// two lines, controls on a flagged line or a missing point (not judged,
// status 1), the inverse, and tables that cannot be used. Exact bytes and
// status, in English and in Polish.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// One run of the batch program and all it must produce. The same files, arguments, output and
// status serve for both languages; only the standard error text is given twice.
struct Case {
  // Goes into the failure trace, so a mismatch in the loop names the case it came from.
  const char* name;
  // File name and full contents, written to the scratch folder before the run. The names come back
  // in messages such as k.csv:2, so renaming a file here means changing the expected texts too.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> arguments;
  // Standard output, byte for byte. There is one copy because the decimal comma and the header are
  // expected to be the same whichever language the messages use.
  std::string output;
  std::string english;  // standard error
  std::string polish;
  // Exit status: 0 only where nothing is refused, beyond a limit or impossible to compute. One bad
  // control is enough for 1, even when points are still written.
  int status;
};

const std::pair<std::string, std::string> kPoints = {"p.txt", "100 0 0\n101 50 0\n102 50 40\n"};
// Point 2's offset typed on the wrong side: -3 for 3.
const std::pair<std::string, std::string> kSurvey = {"s.csv",
                                                     "nr;A;B;L;d;h\n"
                                                     "1;100;101;50,00;10,00;3,00\n"
                                                     "2;100;101;50,00;14,00;-3,00\n"
                                                     "3;100;101;50,00;20,00;3,00\n"};
// The first measure fails: from (10, 3) to (14, -3) is the root of 16 + 36, or 7.211 m, so f =
// 4.000 - 7.211 = -3.211; with the offset at +3 it would be exactly 4.000. The second joins points
// 1 and 3, 10 m apart, and agrees. Its empty rodzaj is still reported as a front. Point 3 takes
// part in no failing measure, so it is the one point left to write.
const std::pair<std::string, std::string> kFronts = {"k.csv",
                                                     "od;do;miara;rodzaj\n"
                                                     "1;2;4,00;czołówka\n"
                                                     "1;3;10,00;\n"};

// The expected texts are whole, so any change of wording, digits or order in the program has to be
// carried into both languages here. Messages on the survey rows come first, then one for each
// control row in table order, then the summary. The summary is absent when all is within limits
// and when the table is refused outright; in the latter case even the output header is missing.
// The clause on withheld points appears only when some are withheld. Figures in messages keep the
// decimal point in Polish as well.
std::vector<Case> Cases() {
  // In the third case the tolerance 0.02:0.001 is a constant plus a part for each metre measured:
  // 3 m gives 0.020 + 0.003 = 0.023, and 41 m gives 0.061. The diagonal from (10, 3) to (50, 10)
  // is the root of 1600 + 49, or 40.608 m, so f = 0.392. Point 1 passes its first prop but fails
  // the second and the diagonal; it is withheld, and counted, once. With point 4, and point 5 on
  // the flagged line, that makes 3 withheld and leaves only the header in the output.
  return {
      {"a front measure catches the offset on the wrong side and withholds both its points",
       {kPoints, kSurvey, kFronts},
       {"-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.02", "s.csv"},
       "nr;X;Y\n"
       "3;20,00;3,00\n",
       "k.csv:2: control measure 1-2: measured 4.000 m, computed 7.211 m, f = -3.211 m beyond the limit of "
       "0.020 m; check the chainages and offsets of 1 and 2; both points withheld (--write-flagged writes "
       "them)\n"
       "k.csv:3: control measure 1-3: measured 10.000 m, computed 10.000 m, f = 0.000 m within the limit of "
       "0.020 m\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, control measures judged: 2, beyond the "
       "limit: 1, not judged: 0, points withheld: 2 (--write-flagged writes them)\n",
       "k.csv:2: miara kontrolna 1-2: pomierzona 4.000 m, obliczona 7.211 m, f = -3.211 m przekracza granicę "
       "0.020 m; sprawdź odcięte i rzędne punktów 1 i 2; oba punkty wstrzymane (--write-flagged je "
       "zapisze)\n"
       "k.csv:3: miara kontrolna 1-3: pomierzona 10.000 m, obliczona 10.000 m, f = 0.000 m w granicy 0.020 "
       "m\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, miary kontrolne ocenione: 2, "
       "poza granicą: 1, bez oceny: 0, punkty wstrzymane: 2 (--write-flagged je zapisze)\n",
       1},
      {"without a tolerance the gross rule still flags the blunder; --write-flagged writes its points",
       {kPoints, kSurvey, kFronts},
       {"-p", "p.txt", "--controls", "k.csv", "--write-flagged", "s.csv"},
       "nr;X;Y\n"
       "1;10,00;3,00\n"
       "2;14,00;-3,00\n"
       "3;20,00;3,00\n",
       "k.csv:2: control measure 1-2: measured 4.000 m, computed 7.211 m, f = -3.211 m beyond the gross "
       "limit "
       "of 0.180 m: no measuring error; check the chainages and offsets of 1 and 2\n"
       "k.csv:3: control measure 1-3: measured 10.000 m, computed 10.000 m, f = 0.000 m, not judged: no "
       "--control-tolerance\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 0, control measures judged: 1, beyond the "
       "limit: 1, not judged: 1\n",
       "k.csv:2: miara kontrolna 1-2: pomierzona 4.000 m, obliczona 7.211 m, f = -3.211 m przekracza granicę "
       "błędu grubego 0.180 m: to nie jest błąd pomiaru; sprawdź odcięte i rzędne punktów 1 i 2\n"
       "k.csv:3: miara kontrolna 1-3: pomierzona 10.000 m, obliczona 10.000 m, f = 0.000 m, bez oceny: brak "
       "--control-tolerance\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 0, miary kontrolne ocenione: 1, "
       "poza granicą: 1, bez oceny: 1\n",
       1},
      {"props at a chainage, a diagonal across two lines, a flagged line, a number that is not the run's",
       {kPoints,
        {"s.csv",
         "nr;A;B;L;d;h\n"
         "1;100;101;50,00;10,00;3,00\n"
         "4;101;102;40,00;10,00;0,00\n"
         "5;100;102;60,00;30,00;0,00\n"},
        {"k.csv",
         "od;do;A;B;d;miara;rodzaj\n"
         "1;;100;101;10,00;3,00;podpórka\n"
         "1;;100;101;12,00;3,00;\n"
         "1;4;;;;41,00;przekątna\n"
         "5;1;;;;12,20;\n"
         "1;;100;102;5;1;\n"
         "1;04;;;;1;\n"}},
       {"-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.02:0.001", "s.csv"},
       "nr;X;Y\n",
       "s.csv:4: line 100-102: f_d = -4.031 m beyond the gross limit of 1.300 m: no measuring error; check L "
       "and the coordinates of A and B\n"
       "k.csv:2: control measure 1-(100-101 at d = 10.000): measured 3.000 m, computed 3.000 m, f = 0.000 m "
       "within the limit of 0.023 m\n"
       "k.csv:3: control measure 1-(100-101 at d = 12.000): measured 3.000 m, computed 3.606 m, f = -0.606 m "
       "beyond the limit of 0.023 m; check the chainage and offset of 1; the point withheld (--write-flagged "
       "writes it)\n"
       "k.csv:4: control measure 1-4: measured 41.000 m, computed 40.608 m, f = 0.392 m beyond the limit of "
       "0.061 m; check the chainages and offsets of 1 and 4; both points withheld (--write-flagged writes "
       "them)\n"
       "k.csv:5: control measure 5-1: 5 lies on a flagged line; the control measure is not judged\n"
       "k.csv:6: control measure 1-(100-102 at d = 5.000): 100-102 lies on a flagged line; the control "
       "measure is not judged\n"
       "k.csv:7: control measure 1-04: column do: \"04\": no such point computed in this run or in the point "
       "list; did you mean \"4\"?; the control measure is not judged\n"
       "prosta-batch: rows rejected: 0, lines beyond the limit: 1, control measures judged: 3, beyond the "
       "limit: 2, not judged: 3, points withheld: 3 (--write-flagged writes them)\n",
       "s.csv:4: prosta 100-102: f_d = -4.031 m przekracza granicę błędu grubego 1.300 m: to nie jest błąd "
       "pomiaru; sprawdź L i współrzędne A i B\n"
       "k.csv:2: miara kontrolna 1-(100-101 w d = 10.000): pomierzona 3.000 m, obliczona 3.000 m, f = 0.000 "
       "m "
       "w granicy 0.023 m\n"
       "k.csv:3: miara kontrolna 1-(100-101 w d = 12.000): pomierzona 3.000 m, obliczona 3.606 m, f = "
       "-0.606 m przekracza granicę 0.023 m; sprawdź odciętą i rzędną punktu 1; punkt wstrzymany "
       "(--write-flagged go zapisze)\n"
       "k.csv:4: miara kontrolna 1-4: pomierzona 41.000 m, obliczona 40.608 m, f = 0.392 m przekracza "
       "granicę "
       "0.061 m; sprawdź odcięte i rzędne punktów 1 i 4; oba punkty wstrzymane (--write-flagged je "
       "zapisze)\n"
       "k.csv:5: miara kontrolna 5-1: 5 leży na oznaczonej prostej; miara kontrolna bez oceny\n"
       "k.csv:6: miara kontrolna 1-(100-102 w d = 5.000): 100-102 leży na oznaczonej prostej; miara "
       "kontrolna bez oceny\n"
       "k.csv:7: miara kontrolna 1-04: kolumna do: \"04\": brak takiego punktu wśród obliczonych i w "
       "wykazie; "
       "czy chodziło o \"4\"?; miara kontrolna bez oceny\n"
       "prosta-batch: odrzucone wiersze: 0, proste poza granicą odchyłki: 1, miary kontrolne ocenione: 3, "
       "poza granicą: 2, bez oceny: 3, punkty wstrzymane: 3 (--write-flagged je zapisze)\n",
       1},
      {"the inverse: points given by coordinates, a prop on d_AB; all within: status 0",
       {kPoints,
        {"i.csv",
         "nr;A;B;X;Y\n"
         "1;100;101;10,00;3,00\n"
         "2;100;101;14,00;3,00\n"},
        {"k.csv",
         "od;do;A;B;d;miara\n"
         "1;2;;;;4,00\n"
         "2;;100;101;14;3,01\n"}},
       {"-i", "-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.02", "i.csv"},
       "nr;d;h\n"
       "1;10,00;3,00\n"
       "2;14,00;3,00\n",
       "k.csv:2: control measure 1-2: measured 4.000 m, computed 4.000 m, f = 0.000 m within the limit of "
       "0.020 m\n"
       "k.csv:3: control measure 2-(100-101 at d = 14.000): measured 3.010 m, computed 3.000 m, f = 0.010 m "
       "within the limit of 0.020 m\n",
       "k.csv:2: miara kontrolna 1-2: pomierzona 4.000 m, obliczona 4.000 m, f = 0.000 m w granicy 0.020 m\n"
       "k.csv:3: miara kontrolna 2-(100-101 w d = 14.000): pomierzona 3.010 m, obliczona 3.000 m, f = "
       "0.010 m w granicy 0.020 m\n",
       0},
      {"a control on a refused row names the row, not the point list",
       {kPoints,
        {"s.csv",
         "nr;A;B;L;d;h\n"
         "1;100;101;50,00;10,00;3,00\n"
         "2;100;101;50,00;14,0x;3,00\n"},
        {"k.csv", "od;do;miara\n1;2;4\n"}},
       {"-p", "p.txt", "--controls", "k.csv", "s.csv"},
       "nr;X;Y\n"
       "1;10,00;3,00\n",
       "s.csv:3: column d: \"14,0x\": not a number\n"
       "k.csv:2: control measure 1-2: column do: \"2\": its row was refused, at s.csv:3; the control measure "
       "is "
       "not judged\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0, control measures judged: 0, beyond the "
       "limit: 0, not judged: 1\n",
       "s.csv:3: kolumna d: \"14,0x\": to nie jest liczba\n"
       "k.csv:2: miara kontrolna 1-2: kolumna do: \"2\": jego wiersz odrzucono, w s.csv:3; miara kontrolna "
       "bez "
       "oceny\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0, miary kontrolne ocenione: 0, "
       "poza granicą: 0, bez oceny: 1\n",
       1},
      {"a table without a second point is refused before any output is written",
       {kPoints, kSurvey, {"k.csv", "od;miara\n1;2\n"}},
       {"-p", "p.txt", "--controls", "k.csv", "s.csv"},
       "",
       "k.csv:1: the header has neither the column do (to) nor the columns A, B and d of a prop\n",
       "k.csv:1: w nagłówku nie ma ani kolumny do (to), ani kolumn A, B i d podpórki\n",
       1},
      {"a refused row of the table counts, its neighbours are judged",
       {kPoints, kSurvey, {"k.csv", "od;do;miara\n1;3;-10\n1;3;10\n"}},
       {"-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.01", "s.csv"},
       "nr;X;Y\n"
       "1;10,00;3,00\n"
       "2;14,00;-3,00\n"
       "3;20,00;3,00\n",
       "k.csv:2: column miara: \"-10\": the measured distance is negative\n"
       "k.csv:3: control measure 1-3: measured 10.000 m, computed 10.000 m, f = 0.000 m within the limit of "
       "0.010 m\n"
       "prosta-batch: rows rejected: 1, lines beyond the limit: 0, control measures judged: 1, beyond the "
       "limit: 0, not judged: 0\n",
       "k.csv:2: kolumna miara: \"-10\": pomierzona odległość jest ujemna\n"
       "k.csv:3: miara kontrolna 1-3: pomierzona 10.000 m, obliczona 10.000 m, f = 0.000 m w granicy 0.010 "
       "m\n"
       "prosta-batch: odrzucone wiersze: 1, proste poza granicą odchyłki: 0, miary kontrolne ocenione: 1, "
       "poza granicą: 0, bez oceny: 0\n",
       1},
  };
}

TEST(BatchControls, EachControlMeasureIsSaidWithItsFiguresAndWithholdsWhatFails) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, since the cases reuse the names k.csv and s.csv with other
    // contents. Both language runs share it, as they read the same inputs.
    ScratchFolder folder;
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    for (const bool polish : {false, true}) {
      SCOPED_TRACE(polish ? "Polish" : "English");
      // Must be constructed before the run and still be alive during it, so it is a named object
      // in the loop body rather than a temporary. It ends with the iteration, before the next
      // language or case begins.
      const Locale locale(polish ? "pl_PL.UTF-8" : nullptr);
      const ProgramResult result = RunBatch(folder, c.arguments);
      // These are expectations, not assertions, so one run shows the differences in output,
      // messages and status together, and the remaining cases still run.
      EXPECT_EQ(result.output, c.output);
      EXPECT_EQ(result.error, polish ? c.polish : c.english);
      EXPECT_EQ(result.exitStatus, c.status);
    }
  }
}

// The forms list every control after the lines, with its figures, verdict
// and place, and count them in the summary; the withheld points are marked.
TEST(BatchControls, TheFormsListTheControlMeasures) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : {kPoints, kSurvey, kFronts}) folder.Write(name, bytes);
  // The points go to points.csv and the form to f.txt. The position of the form's name in this
  // list matters: it is replaced by index further down.
  const std::vector<std::string> arguments = {
      "-p", "p.txt",      "--controls", "k.csv", "--control-tolerance=0.02",
      "-o", "points.csv", "-r",         "f.txt", "s.csv"};
  // Status 1 is the expected result here, because measure 1-2 is beyond its limit; the form has to
  // be written all the same. An assertion, as there is no sense in searching a form from a run
  // that went wrong.
  ASSERT_EQ(RunBatch(folder, arguments).exitStatus, 1);
  const std::string text = folder.Read("f.txt");
  // A withheld point keeps its row and figures in the form, with the reason on the line below; it
  // is missing only from the written points.
  EXPECT_NE(text.find("             1         10.00          3.00         10.00          3.00\n"
                      "withheld: a control measure beyond its limit\n"),
            std::string::npos)
      << text;
  // Pins the column widths, the place under each row and the wrapped summary. All three survey
  // rows lie on 100-101, hence one line; points 1 and 2 are withheld, hence one written. The
  // second measure had no rodzaj and is listed as front.
  EXPECT_NE(
      text.find("\nControl measures\n"
                "kind             from         to   measured   computed          f      limit   verdict\n"
                "front               1          2      4.000      7.211     -3.211      0.020   BEYOND THE "
                "LIMIT\n"
                "          k.csv:2\n"
                "front               1          3     10.000     10.000      0.000      0.020   within the "
                "limit\n"
                "          k.csv:3\n"
                "\n"
                "Summary: lines: 1, points written: 1, withheld: 2, rows rejected: 0, control measures: 2, "
                "beyond the\n"
                "limit: 1, not judged: 0\n"),
      std::string::npos)
      << text;

  // Set only now, so that the text form above is made in English and the page below in Polish.
  const Locale polish("pl_PL.UTF-8");
  std::vector<std::string> html = arguments;
  // Element 8 is the value after -r. Nothing else changes between the two runs, so the name f.html
  // alone has to bring the HTML form. Inserting an argument before it would make this overwrite
  // the wrong one.
  html[8] = "f.html";
  ASSERT_EQ(RunBatch(folder, html).exitStatus, 1);
  const std::string page = folder.Read("f.html");
  // On the page the place stands in the same cell as the verdict, not on a line of its own as in
  // the text form. Only the failing row is compared in full.
  EXPECT_NE(
      page.find(
          "<h2>Miary kontrolne</h2>\n<table class=\"controls\">\n<thead><tr><th>rodzaj</th><th>od</th>"
          "<th>do</th><th>pomierzona [m]</th><th>obliczona [m]</th><th>f [m]</th><th>granica [m]</th>"
          "<th>ocena</th></tr></thead>\n<tbody>\n"
          "<tr><td>czołówka</td><td>1</td><td>2</td><td class=\"n\">4.000</td><td class=\"n\">7.211</td>"
          "<td class=\"n\">-3.211</td><td class=\"n\">0.020</td><td>PONAD GRANICĘ ODCHYŁKI "
          "(k.csv:2)</td></tr>\n"),
      std::string::npos)
      << page;
  // The closing tag is part of the search, so the control counts must be the last thing in the
  // summary paragraph.
  EXPECT_NE(page.find(", miary kontrolne: 2, poza granicą: 1, bez oceny: 0</p>"), std::string::npos);
}

// A run with controls holds its records until they are judged; what it hands
// the files for other programs then is what a run without them writes: every
// point and offset with its foot, and the controls besides.
TEST(BatchControls, HeldRecordsGiveTheFilesForOtherProgramsWhatAStreamedRunGives) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : {kPoints, kSurvey}) folder.Write(name, bytes);
  // The measure agrees with the computed 10 m, so no point is withheld and the two runs can be
  // expected to hand over the same points.
  folder.Write("k.csv", "od;do;miara\n1;3;10,00\n");
  // The reference run, without controls. It uses the same survey file and its own output names, so
  // both sets of files remain for comparison.
  ASSERT_EQ(RunBatch(folder, {"-p", "p.txt", "--geojson", "a.geojson", "--dxf", "a.dxf", "s.csv"}).exitStatus,
            0);
  // No tolerance is given, so a measure with f = 0.000 is only reported, not judged. That alone
  // leaves the status at 0, unlike a control whose point is missing or whose line is flagged.
  ASSERT_EQ(RunBatch(folder, {"-p", "p.txt", "--controls", "k.csv", "--geojson", "b.geojson", "--dxf",
                              "b.dxf", "s.csv"})
                .exitStatus,
            0);
  // The features one a line, without the comma that parts them and without the controls.
  const auto features = [](const std::string& geojson) {
    std::string kept;
    std::size_t at = 0;
    while (at < geojson.size()) {
      // The last line may have no newline. Taking the end of the text then also ends the loop:
      // npos + 1 would wrap round to 0 and start again from the first line.
      std::size_t end = geojson.find('\n', at);
      if (end == std::string::npos) end = geojson.size();
      std::string line = geojson.substr(at, end - at);
      // The last feature has no comma after it, but the same feature gets one when controls
      // follow. Without taking it off, the two files would differ there although the feature is
      // the same.
      if (!line.empty() && line.back() == ',') line.pop_back();
      // Lines that hold no feature, such as the opening and closing ones, are kept and so compared
      // as well.
      if (line.find("\"kind\":\"control\"") == std::string::npos) kept += line + '\n';
      at = end + 1;
    }
    return kept;
  };
  const std::string streamed = features(folder.Read("a.geojson"));
  EXPECT_EQ(features(folder.Read("b.geojson")), streamed);
  // Two files without any offsets would also compare equal, so this makes sure there was something
  // to compare.
  EXPECT_NE(streamed.find("\"kind\":\"offset\""), std::string::npos) << streamed;
  // The drawing's offsets, on their layer, are the same.
  const auto offsets = [](const std::string& dxf) {
    std::size_t count = 0;
    // The newline in front makes this count lines that begin with the layer's name, not mentions
    // of it inside other text. Each search resumes one character past the last match.
    for (std::size_t at = dxf.find("\nDOMIARY"); at != std::string::npos; at = dxf.find("\nDOMIARY", at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(offsets(folder.Read("b.dxf")), offsets(folder.Read("a.dxf")));
  // More than one, because a DXF file may name a layer once in its layer table; a single match
  // would not show that an offset was drawn.
  EXPECT_GT(offsets(folder.Read("a.dxf")), 1U);
}

// As JSON, each control is one object of kind control with its figures: a
// front measure beyond its limit, its points withheld, and a prop whose line
// is not in the run.
TEST(BatchControls, JsonCarriesEachControlWithItsFigures) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : {kPoints, kSurvey}) folder.Write(name, bytes);
  // One table holds both kinds. The first row fills do and leaves A, B and d empty, which makes a
  // front; the second leaves do empty and names 100-102 at 12 m, which makes a prop. Both ends of
  // that line are in the point list, but no survey row uses it.
  folder.Write("k.csv", "od;do;miara;A;B;d\n1;2;4,00;;;\n3;;2,5;100;102;12\n");
  const std::vector<std::string> arguments = {
      "--messages=json", "-p", "p.txt", "--controls", "k.csv", "--control-tolerance=0.02", "s.csv"};
  const ProgramResult result = RunBatch(folder, arguments);
  EXPECT_EQ(result.exitStatus, 1);
  // The text field opens with the place, while detail is the same sentence without it. Fields that
  // belong to a prop are null for a front. The raw strings need their j delimiter because the
  // message itself contains a closing bracket followed by a quote, which would end a plain raw
  // string. The newline is in an ordinary literal, as a raw one would keep the backslash, and it
  // pins the object to the end of its line.
  EXPECT_NE(
      result.error.find(
          R"j({"kind":"control","file":"k.csv","line":2,"column":null,"point":"1","reason":"control-beyond",)j"
          R"j("text":"k.csv:2: control measure 1-2: measured 4.000 m, computed 7.211 m, f = -3.211 m beyond )j"
          R"j(the limit of 0.020 m; check the chainages and offsets of 1 and 2; both points withheld )j"
          R"j((--write-flagged writes them)","detail":"control measure 1-2: measured 4.000 m, computed )j"
          R"j(7.211 m, f = -3.211 m beyond the limit of 0.020 m; check the chainages and offsets of 1 and )j"
          R"j(2; both points withheld (--write-flagged writes them)","from":"1","to":"2","A":null,)j"
          R"j("B":null,"d":null,"control_kind":"front","measured":4.000,"computed":7.211,"f":-3.211,)j"
          R"j("limit":0.020,"verdict":"beyond","gross":false,"withheld":true})j"
          "\n"),
      std::string::npos)
      << result.error;
  // The reason code is checked apart from the figures, so this test does not fix the wording of
  // the message between them.
  EXPECT_NE(result.error.find(R"j(,"reason":"control-no-such-line",)j"), std::string::npos) << result.error;
  // The measured distance is known even though the control cannot be judged, so it is given as
  // 2.500. What depends on the computed distance is null rather than 0, which could be taken for
  // perfect agreement, and the limit is null too.
  EXPECT_NE(
      result.error.find(R"j("from":"3","to":null,"A":"100","B":"102","d":12.000,"control_kind":"prop",)j"
                        R"j("measured":2.500,"computed":null,"f":null,"limit":null,"verdict":"not-judged",)j"
                        R"j("gross":false,"withheld":false})j"
                        "\n"),
      std::string::npos)
      << result.error;
}

}  // namespace
}  // namespace prosta::testing
