// The printable form through whole runs in memory: its header, a line with
// its points, the rows rejected under it, both languages, and that no text
// from a file can reach the page as markup.
#include "form/form_html.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "form/html_out.h"
#include "memory_files.h"

namespace prosta::form {
namespace {

using batch::Language;
using batch::Options;
using batch::testing::MemoryFiles;
using batch::testing::MemorySink;

// The README's example: two lines, the second beyond the tolerance.
const std::string kSurvey =
    "nr;A;B;L;d;h\n"
    "101;12;13;100,02;40;\n"
    "102;;;;80;1,5\n"
    "103;;;;abc;\n"
    "201;13;14;50,10;25;-2\n";
const std::string kPoints = "12 5000.00 6000.00\n13 5060.00 6080.00\n14 5060.00 6130.00\n";

Options FormOptions() {
  Options options;
  options.inputs = {"survey.csv"};
  options.points = {"points.txt"};
  options.report = "form.html";
  options.hasTolerance = true;
  options.tolerance = {0.03, 0.0002};
  return options;
}

std::string Form(const Options& options, Language language = Language::English,
                 const std::string& survey = kSurvey) {
  MemoryFiles files;
  files.inputs["survey.csv"] = survey;
  files.inputs["points.txt"] = kPoints;
  std::string errors;
  MemorySink sink(errors);
  (void)batch::RunBatch(options, language, files, sink, batch_app::ProgramOutputs());
  return files.outputs[std::string(options.report)];
}

bool Has(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

TEST(HtmlOut, EscapesEveryCharacterThatCouldBeMarkup) {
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
    batch::RowWriter writer(sink);
    PutEscaped(writer, test.text);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(out, test.escaped);
  }
}

TEST(HtmlForm, ChosenByTheFileNameOnly) {
  const struct {
    const char* name;
    bool html;
  } cases[] = {{"form.html", true}, {"FORM.HTM", true}, {"a.Html", true},        {"form.txt", false},
               {"form", false},     {"html", false},    {"form.html.txt", false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(batch::NamesHtml(test.name), test.html);
    Options options = FormOptions();
    options.report = test.name;
    const std::string page = Form(options);
    EXPECT_EQ(page.rfind(test.html ? "<!DOCTYPE html>\n" : "Coordinates of auxiliary points\n", 0), 0U);
  }
}

TEST(HtmlForm, HeaderHoldsTheJobDetailsEscaped) {
  Options options = FormOptions();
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
  EXPECT_TRUE(Has(page, "Computed by: Łukasz Wąs, licence no. 12345<div"));
  EXPECT_TRUE(Has(page, "Checked by: Ewa Kęs<div"));
  // Nothing the page would fetch or run.
  for (const char* outside : {"<script", "http:", "https:", "url(", "@import", "src=", "<link"}) {
    EXPECT_FALSE(Has(page, outside)) << outside;
  }
  EXPECT_TRUE(Has(page, "@page {\n  size: A4;"));
  EXPECT_TRUE(Has(page, "content: \"page \" counter(page) \" of \" counter(pages);"));
  EXPECT_TRUE(Has(page, "thead { display: table-header-group; }"));
  EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
}

// What stands for a tolerance not given, and the system where none was named.
TEST(HtmlForm, HeaderSaysWhatCheckAndSystemApply) {
  Options options = FormOptions();
  options.hasTolerance = false;
  std::string page = Form(options);
  EXPECT_TRUE(Has(page,
                  "<tr><th>Length tolerance</th><td>none given (--tolerance); gross check "
                  "f<sub>d max</sub> = 0.100 m + 0.02 \xC2\xB7 L</td></tr>"));
  EXPECT_TRUE(Has(page, "<tr><th>Coordinate system</th><td>not given (--crs)</td></tr>"));
  options.grossCheck = false;
  page = Form(options);
  EXPECT_TRUE(
      Has(page, "<tr><th>Length tolerance</th><td>none given (--tolerance); no gross check</td></tr>"));

  // Eastings of zone 7: the system recognised is said at the line; named,
  // it heads the form and L is reduced to the grid.
  const std::string zone7 = "nr;XA;YA;XB;YB;L;d\n1;5602118.42;7503215.87;5602196.32;7503262.94;91.02;10\n";
  page = Form(FormOptions(), Language::English, zone7);
  EXPECT_TRUE(Has(page, "; system recognised: PL-2000 zone 7 (EPSG:2178)</p>"));
  EXPECT_FALSE(Has(page, "<th>L\xC2\xB7k [m]</th>"));
  options = FormOptions();
  options.crs = 2178;
  page = Form(options, Language::English, zone7);
  EXPECT_TRUE(Has(page, "<th>L\xC2\xB7k [m]</th>"));
  EXPECT_TRUE(Has(page, "; k = 0.99"));
  EXPECT_FALSE(Has(page, "system recognised"));
}

TEST(HtmlForm, ALineWithItsCheckItsPointsAndItsRejectedRow) {
  const std::string page = Form(FormOptions());
  // A and B, the differences, d_AB, L, f_d, f_d max and the coefficients.
  EXPECT_TRUE(
      Has(page, "<tr><td>A</td><td>12</td><td class=\"n\">5000.00</td><td class=\"n\">6000.00</td></tr>"));
  EXPECT_TRUE(
      Has(page, "<tr><td>B</td><td>13</td><td class=\"n\">5060.00</td><td class=\"n\">6080.00</td></tr>"));
  EXPECT_TRUE(
      Has(page,
          "<tbody><tr><td class=\"n\">60.000</td><td class=\"n\">80.000</td><td class=\"n\">100.000</td>"
          "<td class=\"n\">100.020</td><td class=\"n\">0.020</td><td class=\"n\">0.050</td>"
          "<td class=\"n\">0.59988002</td><td class=\"n\">0.79984003</td></tr></tbody>"))
      << page;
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
  EXPECT_TRUE(Has(page,
                  "<tr class=\"withheld\"><td>201</td><td class=\"n\">25.00</td><td class=\"n\">-2.00</td>"
                  "<td class=\"n\">2.00</td><td class=\"n\">24.95</td><td class=\"n\">5062.00</td>"
                  "<td class=\"n\">6104.95</td><td>withheld</td></tr>"));
  EXPECT_TRUE(Has(page, "<p>lines: 2, points written: 2, withheld: 1, rows rejected: 1</p>"));
}

TEST(HtmlForm, RowsRejectedBeforeAnyLineStandApart) {
  const std::string page = Form(FormOptions(), Language::English, "nr;A;B;L;d;h\n1;12;99;10;5;\n");
  EXPECT_TRUE(Has(page,
                  "<p class=\"rejected\">Rejected, on no computed line: rejected survey.csv:2 nr 1: "
                  "column B: \xE2\x80\x9E"
                  "99\xE2\x80\x9D: no such point in the point list</p>"))
      << page;
}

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
    EXPECT_TRUE(Has(page, "<td class=\"n\">0,59988002</td>"));
    EXPECT_TRUE(Has(page, "<td>102</td><td class=\"n\">80,00</td><td class=\"n\">1,50</td>"));
    EXPECT_TRUE(Has(page, "<p class=\"verdict beyond\">Kontrola długości: PONAD GRANICĘ ODCHYŁKI</p>"));
    EXPECT_TRUE(Has(page, "<td>wstrzymany</td>"));
    EXPECT_TRUE(Has(page, "content: \"strona \" counter(page) \" z \" counter(pages);"));
    EXPECT_TRUE(Has(page, "miejscowość i data"));
  }
}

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

}  // namespace
}  // namespace prosta::form
