// The list of coordinates through whole runs in memory: the accepted points
// only, with the height and descriptions given, the withheld counted, the
// heading of the job, as text and as the HTML page the form also ends with.
#include "form/coordinate_list.h"

#include <gtest/gtest.h>

#include <string>

#include "form_run.h"

namespace prosta::form {
namespace {

using batch::Language;
using batch::Options;
using testing::Has;

// Two lines with three points. Row 102 leaves A, B and L blank and so belongs to the line of row
// 101; it has neither a height nor a kod. The line of 201 is beyond the limit, so that point is
// withheld.
const std::string kCarried =
    "nr;A;B;L;d;h;kod;H\n"
    "101;12;13;100,02;40;;K1;101,25\n"
    "102;;;;80;1,5;;\n"
    "201;13;14;50,10;25;-2;K2;99\n";

// The options of the form tests, with the report's name emptied so that the list is asked for
// without the form. The location and contractor are not set here, which shows how the heading
// prints blank details.
Options ListOptions(std::string_view name) {
  Options options = testing::FormOptions();
  options.report = {};
  options.coordinateList = name;
  options.job.object = "Fence";
  options.job.jobNumber = "GK.1";
  options.job.date = "15.12.2026";
  options.job.surveyor = "Łukasz Wąs";
  return options;
}

// Runs the survey in memory and returns the document stored under the list's own file name.
std::string List(const Options& options, Language language = Language::English,
                 const std::string& survey = kCarried) {
  testing::Written written;
  testing::RunInMemory(written, options, language, survey);
  return written[std::string(options.coordinateList)];
}

// The coordinates can be followed by hand. With A = (5000, 6000), B = (5060, 6080) and L = 100.02,
// point 102 at d = 80, h = 1.5 has X = 5000 + (80 * 60 - 1.5 * 80) / 100.02 = 5046.79 and Y = 6000
// + (80 * 80 + 1.5 * 60) / 100.02 = 6064.89.
TEST(CoordinateList, AsTextTheAcceptedPointsWithTheJobsHeading) {
  EXPECT_EQ(List(ListOptions("list.txt")),
            "List of coordinates\n"
            "\n"
            "Object:             Fence\n"
            "Location:\n"
            "Job number:         GK.1\n"
            "Contractor:\n"
            "Date:               15.12.2026\n"
            "Coordinate system:  not given\n"
            "Units:              metres; X north, Y east (X is written first)\n"
            "Program:            prosta-batch 1.0.0\n"
            "\n"
            "            nr             X             Y             H   kod\n"
            "           101       5024.00       6031.99        101.25   K1\n"
            "           102       5046.79       6064.89\n"
            "\n"
            "Points listed: 2; points withheld (their line beyond the limit), not listed: 1\n"
            "\n"
            "Computed by: Łukasz Wąs\n"
            "  place and date: ..............................   signature: ..............................\n"
            "\n"
            "Checked by:\n"
            "  place and date: ..............................   signature: ..............................\n");
  Options options = ListOptions("wykaz.txt");
  options.decimalComma = true;
  const std::string polish = List(options, Language::Polish);
  // A search backwards from position 0 can match there alone, so a result of 0 means that the text
  // starts this way.
  EXPECT_EQ(polish.rfind("Wykaz współrzędnych\n\nObiekt:", 0), 0U) << polish;
  EXPECT_TRUE(Has(polish, "           101       5024,00       6031,99        101,25   K1\n"));
  EXPECT_TRUE(Has(polish,
                  "Punkty w wykazie: 2; punkty wstrzymane (ich prosta ponad granicą odchyłki), nie "
                  "ujęte w wykazie: 1\n"));
}

// One page the office files alone, the same as the form's last.
TEST(CoordinateList, AsHtmlTheFormsListPage) {
  // Both documents come from the same run, so they can be compared piece by piece.
  Options options = ListOptions("list.html");
  options.report = "form.html";
  testing::Written written;
  testing::RunInMemory(written, options, Language::English, kCarried);
  const std::string& list = written["list.html"];
  const std::string& form = written["form.html"];
  EXPECT_EQ(list.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>List of coordinates \xE2\x80\x93 GK.1</title>\n<style>\n",
                       0),
            0U)
      << list;
  // The 7 skips "<body>" and its line break, which leaves the bare content of the page.
  const std::size_t body = list.find("<body>\n") + 7;
  const std::string page = list.substr(body, list.find("</body>") - body);
  // That content must reappear unchanged as the form's last section. A change to the list in one
  // place and not in the other fails here.
  EXPECT_TRUE(Has(form, "<section class=\"list\">\n" + page + "</section>\n</body>")) << list;
  EXPECT_TRUE(
      Has(page,
          "<thead><tr><th>nr</th><th>X [m]</th><th>Y [m]</th><th>H [m]</th><th>kod</th></tr></thead>\n"
          "<tbody>\n"
          "<tr><td>101</td><td class=\"n\">5024.00</td><td class=\"n\">6031.99</td>"
          "<td class=\"n\">101.25</td><td>K1</td></tr>\n"
          "<tr><td>102</td><td class=\"n\">5046.79</td><td class=\"n\">6064.89</td>"
          "<td class=\"n\"></td><td></td></tr>\n"
          "</tbody>"))
      << page;
  // 201 is absent from the rows, since its line is beyond the limit.
  EXPECT_FALSE(Has(page, "<td>201</td>"));
  EXPECT_TRUE(Has(list, "  @top-right {\n    content: \"Job number: GK.1\";\n"));
}

// The last extension decides, in capitals or not: list.html.txt is text, and so is a name without
// an extension.
TEST(CoordinateList, HtmlOrTextByTheFileName) {
  const struct {
    const char* name;
    const char* start;
  } cases[] = {{"list.HTM", "<!DOCTYPE html>\n"},
               {"list.html.txt", "List of coordinates\n"},
               {"list", "List of coordinates\n"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(List(ListOptions(test.name)).rfind(test.start, 0), 0U);
  }
}

// A list of coordinates is worth nothing without its system.
TEST(CoordinateList, TheSystemAsGivenOrAsEveryLineShowsIt) {
  const std::string zone7 = "nr;XA;YA;XB;YB;L;d\n1;5602118.42;7503215.87;5602196.32;7503262.94;91.02;10\n";
  // This has no heading row, so it can be appended to the zone 7 survey as its second line.
  const std::string zone6 = "2;5602118.42;6503215.87;5602196.32;6503262.94;91.02;10\n";
  // With no crs set, the heading names a system if the lines agree on one, and says that it was
  // recognised and not given. One line in zone 6 after one in zone 7 is enough to bring it back to
  // "not given".
  const struct {
    const char* name;
    std::uint16_t crs;
    std::string survey;
    std::string system;
  } cases[] = {
      {"given", 2180, kCarried, "PL-1992 (EPSG:2180)"},
      {"recognised on every line", 0, zone7, "not given; system recognised: PL-2000 zone 7 (EPSG:2178)"},
      {"lines of two zones", 0, zone7 + zone6, "not given"},
      {"none to recognise", 0, kCarried, "not given"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Options options = ListOptions("list.txt");
    options.crs = test.crs;
    options.hasTolerance = false;
    EXPECT_TRUE(
        Has(List(options, Language::English, test.survey), "Coordinate system:  " + test.system + "\n"));
  }
}

// Here X and Y are input, and the list repeats them with two decimals. The table has no L, so no
// line is withheld, and the count ends without the part about withheld points.
TEST(CoordinateList, TheInverseListsTheCoordinatesGiven) {
  Options options = ListOptions("list.txt");
  options.inverse = true;
  EXPECT_TRUE(Has(List(options, Language::English, "nr;A;B;X;Y\n7;12;13;5024.5;6031.25\n"),
                  "            nr             X             Y\n"
                  "             7       5024.50       6031.25\n\n"
                  "Points listed: 1\n"));
}

}  // namespace
}  // namespace prosta::form
