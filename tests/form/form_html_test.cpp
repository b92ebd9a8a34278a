// The printable form through whole runs in memory: its header, a line with
// its points, the rows rejected under it, both languages, and that no text
// from a file can reach the page as markup.
#include "form/form_html.h"

#include <gtest/gtest.h>

#include <string>

#include "form/html_out.h"
#include "form_run.h"

namespace prosta::form {
namespace {

using batch::Language;
using batch::Options;
using batch::testing::MemorySink;
using testing::Form;
using testing::FormOptions;
using testing::Has;

// Besides the markup characters, NUL and the control character 1B are replaced by U+FFFD, while a
// tab and letters beyond ASCII pass unchanged.
TEST(HtmlOut, EscapesEveryCharacterThatCouldBeMarkup) {
  // The string with the NUL is given its length of 4, or it would end after the a. The expected
  // text is split after \xBD because the b that follows is a hex digit and would be drawn into the
  // escape.
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"a & b", "a &amp; b"},
      {"<script>", "&lt;script&gt;"},
      {"\"x\" 'y'", "&quot;x&quot; &#39;y&#39;"},
      {"Łódź\tżółw", "Łódź\tżółw"},
      {std::string("a\0b\x1b", 4),
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
  };
  for (const auto& test : cases) {
    std::string out;
    MemorySink sink(out);
    batch::LineWriter writer(sink);
    PutEscaped(writer, test.text);
    // The text is read after the flush, since the writer may still hold part of it until then. A
    // failure ends the test, as comparing half a text would say little.
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(out, test.escaped);
  }
}

// Case does not matter and the last extension counts. The name "html" has no extension and gives
// text.
TEST(HtmlForm, ChosenByTheFileNameOnly) {
  const struct {
    const char* name;
    bool html;
  } cases[] = {{"form.html", true}, {"FORM.HTM", true}, {"a.Html", true},        {"form.txt", false},
               {"form", false},     {"html", false},    {"form.html.txt", false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Both the decision and its effect are tested, so the form cannot choose its kind by another
    // rule than NamesHtml.
    EXPECT_EQ(batch::NamesHtml(test.name), test.html);
    Options options = FormOptions();
    options.report = test.name;
    const std::string page = Form(options);
    EXPECT_EQ(page.rfind(test.html ? "<!DOCTYPE html>\n" : "Coordinates of auxiliary points\n", 0), 0U);
  }
}

TEST(HtmlForm, HeaderHoldsTheJobDetailsEscaped) {
  Options options = FormOptions();
  // The details are set by position, so their order must stay that of the members: object, place,
  // job number, contractor, surveyor, licence, checker, date, source of the tolerance. Several
  // hold characters that have to come out escaped.
  options.job = {"Fence <north> & \"gate\"",
                 "Zielonka 0005",
                 "GK.1'2",
                 "Geo s.c.",
                 "Łukasz Wąs",
                 "12345",
                 "Ewa Kęs",
                 "2026-12-15",
                 "office standard"};
  options.crs = 2178;
  const std::string page = Form(options);
  // The title takes the job number through the same escaping as the table: the apostrophe becomes
  // &#39;.
  EXPECT_TRUE(Has(page, "<title>Coordinates of auxiliary points \xE2\x80\x93 GK.1&#39;2</title>"));
  EXPECT_TRUE(
      Has(page,
          "<tr><th>Object</th><td>Fence &lt;north&gt; &amp; &quot;gate&quot;</td></tr>\n"
          "<tr><th>Location</th><td>Zielonka 0005</td></tr>\n"
          "<tr><th>Job number</th><td>GK.1&#39;2</td></tr>\n"
          "<tr><th>Contractor</th><td>Geo s.c.</td></tr>\n"
          "<tr><th>Computed by</th><td>Łukasz Wąs</td></tr>\n"
          "<tr><th>Licence number</th><td>12345</td></tr>\n"
          "<tr><th>Checked by</th><td>Ewa Kęs</td></tr>\n"
          "<tr><th>Date</th><td>2026-12-15</td></tr>\n"
          "<tr><th>Coordinate system</th><td>PL-2000 zone 7 (EPSG:2178)</td></tr>\n"
          "<tr><th>Units</th><td>metres; X north, Y east (X is written first)</td></tr>\n"
          "<tr><th>Length tolerance</th><td>f<sub>d max</sub> = 0.030 m + 0.0002 \xC2\xB7 L</td></tr>\n"
          "<tr><th>Source of the tolerance</th><td>office standard</td></tr>\n"))
      << page;
  EXPECT_TRUE(Has(page, "<tr><th>Program</th><td>prosta-batch 1.0.0</td></tr>"));
  EXPECT_TRUE(Has(page, "<td>Computed by: Łukasz Wąs, licence no. 12345</td><td>Checked by: Ewa Kęs</td>"));
  // Nothing the page would fetch or run.
  for (const char* outside : {"<script", "http:", "https:", "url(", "@import", "src=", "<link"}) {
    // The page has to stand alone: a script, an import or an address in it would make it depend on
    // something outside the file.
    EXPECT_FALSE(Has(page, outside)) << outside;
  }
  EXPECT_TRUE(Has(page, "@page {\n  size: A4;"));
  EXPECT_TRUE(Has(page, "content: \"page \" counter(page) \" of \" counter(pages);"));
  // This rule makes a browser repeat the column headings when a table runs over several printed
  // pages.
  EXPECT_TRUE(Has(page, "thead { display: table-header-group; }"));
  // 16 is the length of the two closing tags with their line breaks, so nothing may follow them.
  EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
}

// What stands for a tolerance not given, and the system where none was named.
TEST(HtmlForm, HeaderSaysWhatCheckAndSystemApply) {
  Options options = FormOptions();
  // Without a tolerance the gross check takes over, and the heading has to say so, or the reader
  // would take its wide limit for one that was chosen.
  options.hasTolerance = false;
  std::string page = Form(options);
  EXPECT_TRUE(Has(page,
                  "<tr><th>Length tolerance</th><td>not given; gross check "
                  "f<sub>d max</sub> = 0.100 m + 0.02 \xC2\xB7 L</td></tr>"));
  EXPECT_TRUE(Has(page, "<tr><th>Coordinate system</th><td>not given</td></tr>"));
  // With the gross check off as well there is no limit at all. The line is then reported as not
  // judged, which is different from being within the limit.
  options.grossCheck = false;
  page = Form(options);
  EXPECT_TRUE(Has(page, "<tr><th>Length tolerance</th><td>not given; no gross check</td></tr>"));
  EXPECT_TRUE(Has(page, "Length check: not judged (no tolerance given)</p>"));

  // Eastings of zone 7: the system recognised is said at the line; named,
  // it heads the form and L is reduced to the grid.
  const std::string zone7 = "nr;XA;YA;XB;YB;L;d\n1;5602118.42;7503215.87;5602196.32;7503262.94;91.02;10\n";
  // Recognised from the eastings alone, the zone is mentioned at the line, but L is not reduced,
  // so the table has no column for L times k.
  page = Form(FormOptions(), Language::English, zone7);
  EXPECT_TRUE(Has(page, "; system recognised: PL-2000 zone 7 (EPSG:2178)</p>"));
  EXPECT_FALSE(Has(page, "<th>L\xC2\xB7k [m]</th>"));
  options = FormOptions();
  options.crs = 2178;
  page = Form(options, Language::English, zone7);
  EXPECT_TRUE(Has(page, "<th>L\xC2\xB7k [m]</th>"));
  // Just the start of the factor is compared, which is enough to show that one was applied and
  // printed.
  EXPECT_TRUE(Has(page, "; k = 0.99"));
  EXPECT_FALSE(Has(page, "system recognised"));
}

// The shared survey has two lines. The first carries two good points and one row whose d is no
// number, the second a point whose line is beyond the limit; together they cover each way a row
// can end up on the form.
TEST(HtmlForm, ALineWithItsCheckItsPointsAndItsRejectedRow) {
  const std::string page = Form(FormOptions());
  // A and B, the differences, d_AB, L, f_d, f_d max and the coefficients.
  EXPECT_TRUE(
      Has(page, "<tr><td>A</td><td>12</td><td class=\"n\">5000.00</td><td class=\"n\">6000.00</td></tr>"));
  EXPECT_TRUE(
      Has(page, "<tr><td>B</td><td>13</td><td class=\"n\">5060.00</td><td class=\"n\">6080.00</td></tr>"));
  // d_AB is sqrt(60^2 + 80^2) = 100 and f_d is 100.020 - 100.000 = 0.020. The limit is 0.030 +
  // 0.0002 * 100.02 = 0.050. The coefficients are divided by the measured L and not by d_AB: 60 /
  // 100.02 = 0.59988002 and 80 / 100.02 = 0.79984003.
  EXPECT_TRUE(
      Has(page,
          "<tbody><tr><td class=\"n\">60.000</td><td class=\"n\">80.000</td><td class=\"n\">100.000</td>"
          "<td class=\"n\">100.020</td><td class=\"n\">0.020</td><td class=\"n\">0.050</td>"
          "<td class=\"n\">0.59988002</td><td class=\"n\">0.79984003</td></tr></tbody>"))
      << page;
  // The verdict follows from 0.020 being no more than 0.050.
  EXPECT_TRUE(Has(page, "<p class=\"verdict\">Length check: within the limit</p>"));
  // Each point with its increments from A, in the point list's digits.
  EXPECT_TRUE(
      Has(page,
          "<tr><td>101</td><td class=\"n\">40.00</td><td class=\"n\">0.00</td><td class=\"n\">24.00</td>"
          "<td class=\"n\">31.99</td><td class=\"n\">5024.00</td><td class=\"n\">6031.99</td><td></td></tr>\n"
          "<tr><td>102</td><td class=\"n\">80.00</td><td class=\"n\">1.50</td><td class=\"n\">46.79</td>"
          "<td class=\"n\">64.89</td><td class=\"n\">5046.79</td><td class=\"n\">6064.89</td><td></td></tr>\n"
          "<tr class=\"rejected\"><td colspan=\"8\">rejected survey.csv:4 nr 103: column d: "
          "\xE2\x80\x9E"
          "abc\xE2\x80\x9D: not a number</td></tr>\n"
          "</tbody>\n</table>\n<h2>Line 2 <span class=\"place\">survey.csv:5</span></h2>"))
      << page;
  // The flagged line's point, withheld from the point list, is on the form, marked.
  EXPECT_TRUE(Has(page, "<p class=\"verdict beyond\">Length check: BEYOND THE LIMIT</p>"));
  // The increments start from the line's own A, here point 13 at X = 5060: 5062.00 - 5060.00 =
  // 2.00.
  EXPECT_TRUE(Has(page,
                  "<tr class=\"withheld\"><td>201</td><td class=\"n\">25.00</td><td class=\"n\">-2.00</td>"
                  "<td class=\"n\">2.00</td><td class=\"n\">24.95</td><td class=\"n\">5062.00</td>"
                  "<td class=\"n\">6104.95</td><td>withheld</td></tr>"));
  // The three counts of points and rows add up to the four rows of the survey: two written, one
  // withheld, one rejected.
  EXPECT_TRUE(Has(page, "<p>lines: 2, points written: 2, withheld: 1, rows rejected: 1</p>"));
}

// Point 99 does not exist, so the row can open no line. The form still has to be a whole page and
// to show the row, though there is no line table to put it in.
TEST(HtmlForm, RowsRejectedBeforeAnyLineStandApart) {
  const std::string page = Form(FormOptions(), Language::English, "nr;A;B;L;d;h\n1;12;99;10;5;\n");
  EXPECT_TRUE(Has(page,
                  "<p class=\"rejected\">Rejected, on no computed line: rejected survey.csv:2 nr 1: "
                  "column B: \xE2\x80\x9E"
                  "99\xE2\x80\x9D: no such point in the point list</p>"))
      << page;
  // Under the heading, which waits for the first line to say what it checks.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0U);
  // The first table is the heading, and the rejected row comes after it.
  EXPECT_LT(page.find("</table>"), page.find("<p class=\"rejected\">"));
  const std::string before =
      Form(FormOptions(), Language::English, "nr;A;B;L;d;h\n1;12;99;10;5;\n2;12;13;100;5;\n");
  EXPECT_EQ(before.rfind("<!DOCTYPE html>\n", 0), 0U);
  // When a good line follows, the row rejected earlier keeps its place in front of that line.
  EXPECT_LT(before.find("<p class=\"rejected\">"), before.find("<h2>Line 1"));
}

// Both Polish variants must give the same page: the variant without letters does not strip them
// from the HTML, whose fixed texts keep their diacritics.
TEST(HtmlForm, PolishWithItsLettersAndTheDecimalComma) {
  Options options = FormOptions();
  options.decimalComma = true;
  options.separator = '\t';
  options.job.surveyor = "Łukasz Wąs";
  for (const Language language : {Language::Polish, Language::PolishWithoutLetters}) {
    const std::string page = Form(options, language);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"pl\">\n", 0), 0U);
    EXPECT_TRUE(Has(page, "<h1>Obliczenie współrzędnych punktów posiłkowych</h1>"));
    EXPECT_TRUE(Has(page, "<tr><th>Sporządził</th><td>Łukasz Wąs</td></tr>"));
    EXPECT_TRUE(
        Has(page, "<tr><th>Jednostki</th><td>metry; X na północ, Y na wschód (X pisany pierwszy)</td></tr>"));
    EXPECT_TRUE(Has(page, "f<sub>d max</sub> = 0,030 m + 0,0002 \xC2\xB7 L"));
    // The decimal comma holds for every number checked here: the tolerance, the coefficients and
    // the measures in the table.
    EXPECT_TRUE(Has(page, "<td class=\"n\">0,59988002</td>"));
    EXPECT_TRUE(Has(page, "<td>102</td><td class=\"n\">80,00</td><td class=\"n\">1,50</td>"));
    EXPECT_TRUE(Has(page, "<p class=\"verdict beyond\">Kontrola długości: PONAD GRANICĘ ODCHYŁKI</p>"));
    EXPECT_TRUE(Has(page, "<td>wstrzymany</td>"));
    EXPECT_TRUE(Has(page, "content: \"strona \" counter(page) \" z \" counter(pages);"));
    EXPECT_TRUE(Has(page, "miejscowość i data"));
  }
}

// In the inverse the coordinates are given and d and h are sought, so X and Y come first in the
// table and the increments are plain differences from A: 5024.50 - 5000 = 24.50 and 6031.25 - 6000
// = 31.25.
TEST(HtmlForm, TheInverseGivesTheIncrementsFromTheCoordinates) {
  Options options = FormOptions();
  options.inverse = true;
  const std::string page = Form(options, Language::English, "nr;A;B;L;X;Y\n7;12;13;100.02;5024.5;6031.25\n");
  EXPECT_TRUE(Has(page,
                  "<th>nr</th><th>X [m]</th><th>Y [m]</th><th>\xCE\x94X [m]</th><th>\xCE\x94Y [m]</th>"
                  "<th>d [m]</th><th>h [m]</th>"));
  EXPECT_TRUE(Has(page,
                  "<tr><td>7</td><td class=\"n\">5024.50</td><td class=\"n\">6031.25</td>"
                  "<td class=\"n\">24.50</td><td class=\"n\">31.25</td>"))
      << page;
  // The inverse divides by d_AB: 60 / 100 and 80 / 100.
  EXPECT_TRUE(Has(page, "<td class=\"n\">0.60000000</td><td class=\"n\">0.80000000</td>"));
}

// Texts placed in the style sheet need CSS escapes and not HTML ones. A quote, a backslash and an
// opening angle bracket become a backslash and their hex code.
TEST(HtmlOut, TextsFromFilesStayCssStrings) {
  // The space after each code belongs to the escape and ends it. Without it the b after \22 would
  // be read as one more hex digit, and the text would change.
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"GK.6640.1", "GK.6640.1"},
      {"a \"b\"", "a \\22 b\\22 "},
      {"c:\\d", "c:\\5c d"},
      {"</style><script>", "\\3c /style>\\3c script>"},
      {"Łąki\x01", "Łąki\xEF\xBF\xBD"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    std::string out;
    MemorySink sink(out);
    batch::LineWriter writer(sink);
    PutCssString(writer, test.text);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(out, test.escaped);
  }
}

// A page parted from the others still says whose it is and who made it.
TEST(HtmlForm, EveryPrintedPageCarriesTheJobAndTheProgram) {
  // An object name that tries to close the style sheet and open a script: the margin texts are CSS
  // strings inside the style element, where HTML escaping would not apply.
  Options options = FormOptions();
  options.job.object = "Fence </style><script>alert(1)</script> \"A\"";
  options.job.jobNumber = "GK.6640.77";
  const std::string page = Form(options);
  // The brackets that open a tag are gone, so the browser sees no end of the style element, yet
  // the printed margin shows the name as typed.
  EXPECT_TRUE(Has(page,
                  "  @top-left {\n    content: \"Object: Fence \\3c /style>\\3c script>alert(1)\\3c /script> "
                  "\\22 A\\22 \";\n"))
      << page;
  EXPECT_TRUE(Has(page, "  @top-right {\n    content: \"Job number: GK.6640.77\";\n"));
  EXPECT_TRUE(Has(page, "  @bottom-left {\n    content: \"prosta-batch 1.0.0\";\n"));
  // The object could not end the style sheet.
  EXPECT_EQ(page.find("</style>"), page.rfind("</style>"));
  EXPECT_FALSE(Has(page, "<script"));
}

// Nothing on a filed page tells the reader to type an option.
TEST(HtmlForm, NoPageNamesACommandLineOption) {
  // Eastings just over 3 km east of the meridian of zone 7, so that the remark on a recognised
  // system is printed as well.
  const std::string zone7 = "nr;XA;YA;XB;YB;L;d\n1;5602118.42;7503215.87;5602196.32;7503262.94;91.02;10\n";
  // Each change is a lambda without captures, which converts to the plain function pointer. It is
  // applied on top of the common options, so a case states just what is different in it.
  const struct {
    const char* name;
    void (*change)(Options&);
    std::string survey;
  } cases[] = {
      {"a tolerance, no system", [](Options&) {}, testing::kSurvey},
      {"no tolerance: the gross check", [](Options& o) { o.hasTolerance = false; }, testing::kSurvey},
      {"no check at all: not judged",
       [](Options& o) {
         o.hasTolerance = false;
         o.grossCheck = false;
       },
       testing::kSurvey},
      {"a zone recognised", [](Options& o) { o.hasTolerance = false; }, zone7},
      {"the inverse without L", [](Options& o) { o.inverse = true; }, "nr;A;B;X;Y\n7;12;13;5024.5;6031.25\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Options options = FormOptions();
    options.coordinateList = "list.html";
    test.change(options);
    // The list is written in both passes beside the form, so the HTML form, the text form and the
    // list page are all searched.
    for (const char* document : {"form.html", "form.txt"}) {
      options.report = document;
      // Fresh for each document, so that a text of the pass before cannot be taken for this one's.
      testing::Written written;
      testing::RunInMemory(written, options, Language::English, test.survey);
      // Two hyphens begin a long option, so none may occur in the documents at all. This also
      // rules out an HTML comment or a custom CSS property in the page, and job details or survey
      // texts with two hyphens in these cases.
      EXPECT_FALSE(Has(written[document], "--")) << written[document];
      EXPECT_FALSE(Has(written["list.html"], "--")) << written["list.html"];
    }
  }
}

// An inverse run without L has nothing to check a length against.
TEST(HtmlForm, TheInverseWithoutLengthsStatesNoTolerance) {
  // The tolerance is off while the gross check stays as FormOptions has it, so the heading could
  // wrongly announce a gross check that has no length to work on.
  Options options = FormOptions();
  options.inverse = true;
  options.hasTolerance = false;
  // A row rejected before the first line does not make the heading guess.
  for (const std::string survey :
       {"nr;A;B;X;Y\n7;12;13;5024.5;6031.25\n", "nr;A;B;X;Y\n6;12;99;1;1\n7;12;13;5024.5;6031.25\n"}) {
    SCOPED_TRACE(survey);
    const std::string page = Form(options, Language::English, survey);
    // The heading depends on whether the computed line has an L. The row with the unknown point 99
    // cannot tell, so the heading has to wait for the row after it.
    EXPECT_TRUE(Has(page, "<tr><th>Length tolerance</th><td>no measured length: no length check</td></tr>"))
        << page;
    EXPECT_FALSE(Has(page, "gross check"));
  }
  // With L the inverse checks it, and says against what.
  const std::string page = Form(options, Language::English, "nr;A;B;L;X;Y\n7;12;13;100.02;5024.5;6031.25\n");
  EXPECT_TRUE(Has(page, "<td>not given; gross check f<sub>d max</sub> = 0.100 m + 0.02 \xC2\xB7 L</td>"));
}

// A limit is a + b * L. With b = 0 the second term is left out altogether and not printed as 0 *
// L, both for the tolerance and for the gross limit.
TEST(HtmlForm, AZeroBIsNoTerm) {
  Options options = FormOptions();
  options.tolerance = {0.03, 0};
  std::string page = Form(options);
  EXPECT_TRUE(Has(page, "<tr><th>Length tolerance</th><td>f<sub>d max</sub> = 0.030 m</td></tr>")) << page;
  options.hasTolerance = false;
  options.grossLimit = {0.5, 0};
  page = Form(options);
  EXPECT_TRUE(Has(page, "<td>not given; gross check f<sub>d max</sub> = 0.500 m</td>")) << page;
}

// The remark the sketch shows in orange, said in words on the form.
TEST(HtmlForm, PointsBeforeAOrBeyondBAreRemarked) {
  // The notes expected are the exact content of the row's last cell, an empty string where there
  // is nothing to remark.
  const struct {
    const char* name;
    bool inverse;
    std::string survey;
    // Without the inverse the measured L is the end of the line: 100.02 is at B and 100.03 is
    // beyond it. The inverse without L takes d_AB = 100 instead: (72, 96) from A lies at 120,
    // beyond B, and (-18, -24) lies at -30, before A. Two remarks are joined by a semicolon.
    std::string notes;
  } cases[] = {
      {"before A", false, "nr;A;B;L;d;h\n1;12;13;100,02;-5;\n", "before A"},
      {"at B", false, "nr;A;B;L;d;h\n1;12;13;100,02;100,02;\n", ""},
      {"beyond B", false, "nr;A;B;L;d;h\n1;12;13;100,02;100,03;\n", "beyond B"},
      {"withheld and beyond B", false, "nr;A;B;L;d;h\n1;13;14;50,10;60;\n", "withheld; beyond B"},
      {"the inverse: beyond d_AB", true, "nr;A;B;X;Y\n1;12;13;5072;6096\n", "beyond B"},
      {"the inverse: before A", true, "nr;A;B;X;Y\n1;12;13;4982;5976\n", "before A"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Options options = FormOptions();
    options.inverse = test.inverse;
    const std::string page = Form(options, Language::English, test.survey);
    // The point's row in the calculation, which comes before the list.
    const std::size_t number = page.find("<td>1</td>");
    ASSERT_NE(number, std::string::npos) << page;
    // From the cell with the number the search goes back to the start of its row and then on to
    // the line break, which cuts out one row of the table.
    const std::size_t row = page.rfind("<tr", number);
    const std::string line = page.substr(row, page.find('\n', row) - row);
    // The notes are in the last cell without a class, which the backward search finds; the numbers
    // stand in cells with class n.
    EXPECT_EQ(line.substr(line.rfind("<td>")), "<td>" + test.notes + "</td></tr>") << line;
  }
  // The second row leaves A, B and L blank and so lies on the same line, where 101 is more than
  // 100.02.
  const std::string page =
      Form(FormOptions(), Language::Polish, "nr;A;B;L;d;h\n1;12;13;100,02;-5;\n2;;;;101;\n");
  EXPECT_TRUE(Has(page, "<td>przed A</td></tr>"));
  EXPECT_TRUE(Has(page, "<td>za B</td></tr>"));
}

// The height and the descriptions a table gives, under their names; other
// carried columns stay in the point list only.
TEST(HtmlForm, TheHeightAndTheDescriptionsArePrinted) {
  // H is taken as the height, and kod and Opis are taken as descriptions under the names the table
  // gives them. The column inne is there to show that an unknown name is left out.
  const std::string survey =
      "nr;A;B;L;d;h;H;kod;inne;Opis\n"
      "101;12;13;100,02;abc;;101,00;x;y;z\n"  // rejected before the table is known
      "102;;;;40;;101,25;K1;other;fence post\n"
      "103;;;;80;1,5;;;;\n";
  const std::string page = Form(FormOptions(), Language::English, survey);
  // The rejected row spans the 8 usual columns and the 3 carried ones, 11 in all. A count taken
  // before the carried columns are known would leave it too narrow.
  EXPECT_TRUE(Has(page,
                  "<th>X [m]</th><th>Y [m]</th><th>H [m]</th><th>kod</th><th>Opis</th><th>notes</th>"
                  "</tr></thead>\n<tbody>\n"
                  "<tr class=\"rejected\"><td colspan=\"11\">rejected survey.csv:2 nr 101: column d: "))
      << page;
  EXPECT_TRUE(Has(page,
                  "<td class=\"n\">6031.99</td><td class=\"n\">101.25</td><td>K1</td><td>fence post</td>"
                  "<td></td></tr>"))
      << page;
  // A point without a height or descriptions keeps its empty cells, so that the notes stay in
  // their own column.
  EXPECT_TRUE(Has(page, "<td class=\"n\">6064.89</td><td class=\"n\"></td><td></td><td></td><td></td></tr>"));
  // This is the value in the column inne.
  EXPECT_FALSE(Has(page, "other"));
  // The decimal comma of the form, whatever the table wrote.
  Options options = FormOptions();
  options.decimalComma = true;
  EXPECT_TRUE(Has(Form(options, Language::English, survey), "<td class=\"n\">101,25</td><td>K1</td>"));
}

// The second row is a valid point on the same line in every other respect. It is rejected for its
// number alone, and the message gives the place of the first use, so that both rows can be found.
TEST(HtmlForm, ANumberUsedTwiceNamesWhereItWasFirst) {
  const std::string page =
      Form(FormOptions(), Language::English, "nr;A;B;L;d;h\n101;12;13;100,02;40;\n101;;;;80;\n");
  EXPECT_TRUE(Has(page,
                  "<tr class=\"rejected\"><td colspan=\"8\">rejected survey.csv:3 nr 101: column nr: "
                  "\xE2\x80\x9E"
                  "101\xE2\x80\x9D: the number is used already, at survey.csv:2</td></tr>"))
      << page;
}

// A name over two lines moves both people's blanks down alike.
TEST(HtmlForm, TheSignatureLinesAreLevel) {
  // The surveyor has a licence and the checker does not, so the two name cells differ in length
  // and one may wrap where the other does not.
  Options options = FormOptions();
  options.job.surveyor = "Łukasz Wąs";
  options.job.licence = "12345";
  options.job.checker = "Ewa Kęs";
  const std::string page = Form(options);
  const std::string blanks = R"(<td><div class="blank"></div><div class="caption">)";
  // Names, places and dates, and signatures are three separate rows, and each holds the cells of
  // both people. A taller name cell therefore pushes both blanks down by the same amount.
  EXPECT_TRUE(Has(page,
                  "<table class=\"sign\">\n"
                  "<tr><td>Computed by: Łukasz Wąs, licence no. 12345</td><td>Checked by: Ewa Kęs</td></tr>\n"
                  "<tr>" +
                      blanks + "place and date</div></td>" + blanks +
                      "place and date</div></td></tr>\n"
                      "<tr>" +
                      blanks + "signature</div></td>" + blanks + "signature</div></td></tr>\n</table>"))
      << page;
}

// After the calculation, on a page of its own: the accepted points only.
TEST(HtmlForm, TheListOfCoordinatesFollowsTheCalculation) {
  Options options = FormOptions();
  options.job.jobNumber = "GK.1";
  std::string page = Form(options);
  // The opening of the section is the mark that parts the calculation from the list; everything
  // after it is examined on its own below.
  const std::size_t list = page.find("<section class=\"list\">\n<h1>List of coordinates</h1>");
  ASSERT_NE(list, std::string::npos) << page;
  // The calculation has its own place for signatures, which has to come before the list begins.
  EXPECT_LT(page.find("<table class=\"sign\">"), list);
  EXPECT_TRUE(Has(page, "section.list { break-before: page; }"));
  // Cutting the page here matters for the checks on 201, which does appear in the calculation,
  // marked as withheld.
  const std::string listed = page.substr(list);
  EXPECT_TRUE(Has(listed,
                  "<tr><td>101</td><td class=\"n\">5024.00</td><td class=\"n\">6031.99</td></tr>\n"
                  "<tr><td>102</td><td class=\"n\">5046.79</td><td class=\"n\">6064.89</td></tr>\n"
                  "</tbody>"))
      << listed;
  EXPECT_FALSE(Has(listed, "<td>201</td>"));
  // The point left out is counted, so that a reader of the list alone knows that it is not
  // complete.
  EXPECT_TRUE(
      Has(listed, "<p>Points listed: 2; points withheld (their line beyond the limit), not listed: 1</p>"));
  // The list repeats the job and the signatures, since it may be filed apart from the calculation.
  EXPECT_TRUE(Has(listed, "<tr><th>Job number</th><td>GK.1</td></tr>"));
  EXPECT_TRUE(Has(listed, "<table class=\"sign\">"));
  // 27 is the length of the three closing tags with their line breaks: the list is the last thing
  // in the body.
  EXPECT_EQ(listed.substr(listed.size() - 27), "</section>\n</body>\n</html>\n");
  // The inverse's results are its chainages: no list.
  options.inverse = true;
  page = Form(options, Language::English, "nr;A;B;L;X;Y\n7;12;13;100.02;5024.5;6031.25\n");
  EXPECT_FALSE(Has(page, "<section class=\"list\">"));
}

}  // namespace
}  // namespace prosta::form
