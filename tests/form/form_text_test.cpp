// The text form through whole runs in memory: the same heading as the HTML
// form, the check and the coefficients, the height and descriptions, the
// remarks, and lines of at most 100 characters on the widest case.
#include "form/form_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "form_run.h"
#include "text/utf8.h"

namespace prosta::form {
namespace {

using batch::Language;
using batch::Options;
using testing::Form;
using testing::FormOptions;
using testing::Has;

// Form returns the output stored under options.report, so the name set here is also the one the
// page is read back by. The inputs and the tolerance of 0.03 + 0.0002 · L stay those of
// FormOptions.
Options TextOptions() {
  Options options = FormOptions();
  options.report = "form.txt";
  return options;
}

TEST(TextForm, HeadedAsTheHtmlForm) {
  Options options = TextOptions();
  // Filled by position: the first eight values come out in this order, from Object to Date. The
  // ninth, the source of the tolerance, is printed further down, after the system, the units and
  // the tolerance itself.
  options.job = {"Fence and gate", "Zielonka 0005", "GK.1",       "Geo s.c.",       "Łukasz Wąs",
                 "12345",          "Ewa Kęs",       "2026-12-15", "office standard"};
  options.crs = 2178;
  // The zone's points are kPoints shifted by 5595000 in X and 7494000 in Y, so the survey's lines
  // keep their lengths while the coordinates suit the system named in crs.
  const std::string form = Form(options, Language::English, testing::kSurvey, testing::kZone7Points);
  // rfind with position 0 can match only at the very start, so the result is 0 or npos: text
  // before the heading fails the test as surely as a wrong line in it.
  EXPECT_EQ(form.rfind("Coordinates of auxiliary points\n"
                       "\n"
                       "Object:                   Fence and gate\n"
                       "Location:                 Zielonka 0005\n"
                       "Job number:               GK.1\n"
                       "Contractor:               Geo s.c.\n"
                       "Computed by:              Łukasz Wąs\n"
                       "Licence number:           12345\n"
                       "Checked by:               Ewa Kęs\n"
                       "Date:                     2026-12-15\n"
                       "Coordinate system:        PL-2000 zone 7 (EPSG:2178)\n"
                       "Units:                    metres; X north, Y east (X is written first)\n"
                       "Length tolerance:         f_d max = 0.030 m + 0.0002 \xC2\xB7 L\n"
                       "Source of the tolerance:  office standard\n"
                       "Program:                  prosta-batch 1.0.0\n"
                       "\n"
                       "Line 1   (survey.csv:2)\n",
                       0),
            0U)
      << form;
  const std::string signatures =
      "\n"
      "Computed by: Łukasz Wąs, licence no. 12345\n"
      "  place and date: ..............................   signature: ..............................\n"
      "\n"
      "Checked by: Ewa Kęs\n"
      "  place and date: ..............................   signature: ..............................\n";
  // Compares the very end of the form, so nothing may follow the signatures. The form must be at
  // least as long as they are: the unsigned difference would otherwise wrap and substr would
  // throw.
  EXPECT_EQ(form.substr(form.size() - signatures.size()), signatures);
  // Polish, where the values of several parts break between them.
  options.hasTolerance = false;
  // The tolerance's numbers are still in the options; hasTolerance alone decides that the limit
  // for gross errors is shown instead. The second part starts under the first, at the 45 columns
  // the Polish labels take.
  EXPECT_TRUE(Has(Form(options, Language::Polish, testing::kSurvey, testing::kZone7Points),
                  "Odchyłka dopuszczalna:                       nie podano;\n"
                  "                                             kontrola błędu grubego f_d max = 0.100 m + "
                  "0.02 \xC2\xB7 L\n"));
}

TEST(TextForm, ALineWithItsCheckTheCoefficientsAndItsPoints) {
  // Rows 102 to 104 leave A, B and L empty and stay on the line that row 101 opened. The empty h
  // of 101 counts as 0.00, and its d and H show both kinds of number, whole and with a decimal
  // comma. The last row repeats number 101 to be rejected.
  const std::string survey =
      "nr;A;B;L;d;h;H;kod;inne\n"
      "101;12;13;100,02;40;;101,5;K1;x\n"
      "102;;;;-3;1,5;;;y\n"
      "103;;;;abc;;;;\n"
      "104;;;;101;;;słup;\n"
      "101;;;;50;;;;\n";
  // With ΔX/L = 60 / 100.02 and ΔY/L = 80 / 100.02, point 102 (d = -3, h = 1.5) gets X = 5000 -
  // 1.80 - 1.20 = 4997.00 and Y = 6000 - 2.40 + 0.90 = 5998.50. A negative d is noted as before A,
  // and d = 101 against L = 100.02 as beyond B. Rejected rows keep their place among the points.
  EXPECT_TRUE(
      Has(Form(TextOptions(), Language::English, survey),
          "Line 1   (survey.csv:2)\n"
          "point             nr             X             Y\n"
          "A                 12       5000.00       6000.00\n"
          "B                 13       5060.00       6080.00\n"
          "d_AB = 100.000 m   L = 100.020 m   f_d = 0.020 m   f_d max = 0.050 m   within the limit\n"
          "\xCE\x94X_AB = 60.000 m   \xCE\x94Y_AB = 80.000 m   \xCE\x94X/L = 0.59988002   "
          "\xCE\x94Y/L = 0.79984003\n"
          "            nr             d             h             X             Y             H   kod\n"
          "           101         40.00          0.00       5024.00       6031.99         101.5   K1\n"
          "           102         -3.00          1.50       4997.00       5998.50                "
          "    before A\n"
          "  rejected  survey.csv:4  nr 103: column d: \"abc\": not a number\n"
          // The notes would pass the 100th character: they go on the next line, under the figures.
          "           104        101.00          0.00       5060.59       6080.78                 słup\n"
          "              beyond B\n"
          "  rejected  survey.csv:6  nr 101: column nr: \"101\": the number is used already, at "
          "survey.csv:2\n"))
      << Form(TextOptions(), Language::English, survey);
}

// The widest a form gets: long point numbers, six decimals of coordinates
// in a grid, L reduced, a tolerance of eight decimals, long descriptions
// and job details, 140 points.
TEST(TextForm, NoLineIsLongerThan100CharactersOnTheWidestCase) {
  Options options = TextOptions();
  options.decimals = 6;
  options.crs = 2178;
  options.tolerance = {0.03, 0.00012345};
  options.job.object = std::string(150, 'o') + " building";
  // The last word has 60 letters, more than the 55 columns left beside the Polish labels, so it
  // cannot be placed whole on a line there.
  options.job.toleranceSource =
      "the terms of the job, clause 7 of the contract made on 15.12.2026 " + std::string(60, 's');
  const std::string hundredTwenty = "N" + std::string(119, '7');
  std::string survey = "nr;XA;YA;XB;YB;L;d;h;H;opis\n";
  // Each row repeats the same ends and L, with coordinates instead of point numbers. The numbers
  // must stay unique, since a repeated one is rejected; adding i to 1000 sees to that. From i =
  // 131 on, d = 0.7 · i exceeds L = 91.02.
  for (int i = 1; i <= 140; ++i) {
    std::string number = "P" + std::to_string(i);
    if (i % 10 == 0) number = "SLUP-OGRODZENIA-ZACHODNI-" + std::to_string(1000 + i);
    if (i == 7) number = hundredTwenty;
    survey += number + ";5602118.42;7503215.87;5602196.32;7503262.94;91.02;" + std::to_string(i * 0.7) + ";" +
              (i % 2 == 0 ? "-" : "") + std::to_string(i % 13) + ".25;10" + std::to_string(i % 10) + ",125;" +
              (i % 3 == 0 ? "a fence post of the western fence, concrete, leaning to the east" : "") + "\n";
  }
  // A d that is no number, so that a remark on a rejected row with a long value is measured too.
  survey += "x;5602118.42;7503215.87;5602196.32;7503262.94;91.02;" + std::string(40, 'q') + ";0;;\n";
  const std::string form = Form(options, Language::Polish, survey);
  std::istringstream lines(form);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Counts characters and not bytes: a Polish letter takes two bytes in UTF-8, so line.size()
    // would fail lines that fit.
    EXPECT_LE(text::CharacterCount(line), 100U) << line;
  }
  // An empty form would pass the loop above without a single check.
  EXPECT_GT(count, 150U);
  // Nothing cut off: the longest number goes on on the next line.
  EXPECT_TRUE(Has(form, "\n" + hundredTwenty.substr(0, 100) + "\n" + hundredTwenty.substr(100) + "\n"));
  // Row 10: the long number takes a line of its own, and d = 10 · 0.7 follows on the next.
  EXPECT_TRUE(Has(form, "\nSLUP-OGRODZENIA-ZACHODNI-1010\n                    7.000000"));
  EXPECT_TRUE(Has(form, "L*k = "));
  EXPECT_TRUE(Has(form, "0.00012345 \xC2\xB7 L"));
  // Values start after 45 columns, which leaves 55: the 150 letters break into 55, 55 and 40, and
  // " building" still fits behind the last 40.
  const std::string indent(45, ' ');
  EXPECT_TRUE(Has(form, "Obiekt:" + std::string(38, ' ') + std::string(55, 'o') + "\n" + indent +
                            std::string(55, 'o') + "\n" + indent + std::string(40, 'o') + " building\n"));
}

}  // namespace
}  // namespace prosta::form
