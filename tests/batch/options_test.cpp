/*
 * Checks how the words of a command line become an action and a set of options, and how the
 * locale's variables choose the language of messages. The command-line tests go through one helper
 * that puts a program name before the words and calls the parser, so no process is started and no
 * file is opened. A test of accepted words first asserts that the action is Run and then compares
 * the options; a test of refused words compares the error and the argument it is reported with.
 * The tests share no state, and most run through a table of cases, so a new spelling usually needs
 * one more row.
 */
#include "batch/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace prosta::batch {
namespace {

// The vector is taken by value because the program name has to go in front: the parser gets it as
// words[0], as main would. Unlike main's array, this one has no null after the last word, so the
// parser must stop by the count. The array is gone once this returns, while the options hold
// string views, so these must point at the characters of the words (literals here) and not into
// the array.
CommandLine Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "prosta-batch");
  return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

// These are the values the program runs on when nothing is said, so changing one here changes the
// meaning of command lines already in use. No table named is still a Run with an empty list of
// inputs, not an error.
TEST(CommandLine, Defaults) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, Action::Run);
  EXPECT_TRUE(line.options.inputs.empty());
  EXPECT_EQ(line.options.output, "-");
  EXPECT_EQ(line.options.decimals, 2);
  EXPECT_EQ(line.options.separator, ';');
  EXPECT_FALSE(line.options.inverse);
  EXPECT_FALSE(line.options.hasTolerance);
  EXPECT_FALSE(line.options.pointsEastingFirst);
}

TEST(CommandLine, EveryFormOfAnOptionValue) {
  // A short option takes its value from the next word or from the rest of its own; a long one from
  // the next word or after "=". All four must end in the same 3, which differs from the default of
  // 2, so a value that was ignored would show.
  const std::vector<std::vector<const char*>> forms = {
      {"-n", "3"}, {"-n3"}, {"--decimals", "3"}, {"--decimals=3"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form[0]);
    const CommandLine line = Parse(form);
    // An assertion rather than an expectation: after a usage error the options say nothing useful,
    // so the test stops here.
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.decimals, 3);
  }
}

TEST(CommandLine, AllOptions) {
  const CommandLine line =
      Parse({"-p", "pts.txt", "--points-en", "--output=out.csv", "-r", "form.txt", "--tolerance",
             "0,05:0.0001", "-i", "-s", "tab", "--decimal-comma", "a.csv", "-", "--", "-n"});
  ASSERT_EQ(line.action, Action::Run);
  const Options& options = line.options;
  EXPECT_EQ(options.points, std::vector<std::string_view>{"pts.txt"});
  EXPECT_TRUE(options.pointsEastingFirst);
  EXPECT_EQ(options.output, "out.csv");
  EXPECT_EQ(options.report, "form.txt");
  EXPECT_TRUE(options.hasTolerance);
  // Compared exactly, not nearly: "0,05" must give the same double as the literal 0.05.
  EXPECT_EQ(options.tolerance.constant, 0.05);
  EXPECT_EQ(options.tolerance.proportional, 0.0001);
  EXPECT_TRUE(options.inverse);
  EXPECT_EQ(options.separator, '\t');
  EXPECT_TRUE(options.decimalComma);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(options.inputs, (std::vector<std::string_view>{"a.csv", "-", "-n"}));
}

// The point list follows the input unless its separator or mark is given.
TEST(CommandLine, TheDialectOfThePointList) {
  struct Case {
    std::vector<const char*> arguments;
    bool separatorGiven;
    bool markGiven;
    bool comma;
    bool excel;
  };
  // The given flags record that an option was named, not that it changed a value: "-s ;" repeats
  // the default separator and still sets separatorGiven. Of two decimal marks the last one counts,
  // so comma is false in the fifth row while markGiven stays true. --excel sets neither flag by
  // itself.
  const std::vector<Case> cases = {
      {{}, false, false, false, false},
      {{"-s", ";"}, true, false, false, false},
      {{"--decimal-comma"}, false, true, true, false},
      {{"--decimal-point"}, false, true, false, false},
      {{"--decimal-comma", "--decimal-point"}, false, true, false, false},
      {{"--excel"}, false, false, false, true},
      {{"--excel", "-s", ",", "--decimal-point"}, true, true, false, true},
  };
  for (const Case& c : cases) {
    std::string words;
    // All the words go into the trace, as the first row has none to name it by and several rows
    // begin with the same option.
    for (const char* word : c.arguments) words.append(word).append(" ");
    SCOPED_TRACE(words);
    const CommandLine line = Parse(c.arguments);
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.separatorGiven, c.separatorGiven);
    EXPECT_EQ(line.options.markGiven, c.markGiven);
    EXPECT_EQ(line.options.decimalComma, c.comma);
    EXPECT_EQ(line.options.excel, c.excel);
  }
}

TEST(CommandLine, TheEncodingOfThePointList) {
  using Encoding = Options::Encoding;
  EXPECT_EQ(Parse({}).options.encoding, Encoding::FirstTable);
  EXPECT_EQ(Parse({"--encoding", "utf-8"}).options.encoding, Encoding::Utf8);
  EXPECT_EQ(Parse({"--encoding=UTF-8"}).options.encoding, Encoding::Utf8);
  EXPECT_EQ(Parse({"--encoding=windows-1250"}).options.encoding, Encoding::Windows1250);
  EXPECT_EQ(Parse({"--encoding", "Windows-1250"}).options.encoding, Encoding::Windows1250);
  // Near misses are refused rather than guessed at, and the error carries the word as it was
  // typed.
  for (const char* wrong : {"cp1250", "utf8", "latin2", ""}) {
    SCOPED_TRACE(wrong);
    const CommandLine line = Parse({"--encoding", wrong});
    EXPECT_EQ(line.action, Action::UsageError);
    EXPECT_EQ(line.error, Text::BadEncoding);
    EXPECT_EQ(line.argument, wrong);
  }
}

TEST(CommandLine, TheFilesForOtherPrograms) {
  const CommandLine line =
      Parse({"--geojson", "a.geojson", "--dxf=a.dxf", "--csvt", "p.csvt", "--prj=p.prj"});
  ASSERT_EQ(line.action, Action::Run);
  EXPECT_EQ(line.options.geojson, "a.geojson");
  EXPECT_EQ(line.options.dxf, "a.dxf");
  EXPECT_EQ(line.options.csvt, "p.csvt");
  EXPECT_EQ(line.options.prj, "p.prj");
  EXPECT_EQ(Parse({}).options.geojson, "");
  EXPECT_EQ(Parse({}).options.dxf, "");
}

// Under its English name or the Polish one the office knows it by.
TEST(CommandLine, TheListOfCoordinates) {
  for (const std::vector<const char*>& form :
       std::vector<std::vector<const char*>>{{"--coordinate-list", "w.txt"},
                                             {"--coordinate-list=w.txt"},
                                             {"--wykaz", "w.txt"},
                                             {"--wykaz=w.txt"}}) {
    SCOPED_TRACE(form[0]);
    const CommandLine line = Parse(form);
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.coordinateList, "w.txt");
  }
  EXPECT_EQ(Parse({}).options.coordinateList, "");
  // The last word has no value after it, which is a usage error and not an empty name.
  EXPECT_EQ(Parse({"--wykaz"}).action, Action::UsageError);
}

// Every -p is a list to read, in the order given: none is dropped.
TEST(CommandLine, EveryPointListGiven) {
  EXPECT_TRUE(Parse({}).options.points.empty());
  EXPECT_EQ(Parse({"-p", "old.txt", "--points=new.txt", "-pmore.txt"}).options.points,
            (std::vector<std::string_view>{"old.txt", "new.txt", "more.txt"}));
}

// The order of the axes, stated or not, for the point lists and the tables apart.
TEST(CommandLine, TheOrderOfTheAxes) {
  struct Case {
    std::vector<const char*> words;
    bool pointsEastingFirst, pointsGiven, tableEastingFirst, tableGiven;
  };
  // --points-en is the same as --points-axes=en. Stating the default order, as "NE" does, leaves
  // EastingFirst false but sets the given flag, so a stated order can be told from an assumed one.
  // The last row checks that the two options do not touch each other.
  const std::vector<Case> cases = {
      {{}, false, false, false, false},
      {{"--points-en"}, true, true, false, false},
      {{"--points-axes", "en"}, true, true, false, false},
      {{"--points-axes=NE"}, false, true, false, false},
      {{"--axes", "en"}, false, false, true, true},
      {{"--axes=ne", "--points-axes=en"}, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "none" : c.words[0]);
    const CommandLine line = Parse(c.words);
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.pointsEastingFirst, c.pointsEastingFirst);
    EXPECT_EQ(line.options.pointsOrderGiven, c.pointsGiven);
    EXPECT_EQ(line.options.tableEastingFirst, c.tableEastingFirst);
    EXPECT_EQ(line.options.tableOrderGiven, c.tableGiven);
  }
}

TEST(CommandLine, TheLimitsOfAPointsReach) {
  struct Case {
    std::vector<const char*> words;
    bool checkExtension;
    double extension;
    bool checkOffset;
    double offset;
  };
  // "off" clears the check but leaves the distance at its default, here 50 or 70. A later number
  // turns the check on again, so "off" followed by 30 ends as a checked offset of 30.
  const std::vector<Case> cases = {
      {{}, true, 50, true, 70},
      {{"--max-offset", "25"}, true, 50, true, 25},
      {{"--max-offset=100,5"}, true, 50, true, 100.5},
      {{"--max-extension", "400"}, true, 400, true, 70},
      {{"--max-extension=off", "--max-offset=off"}, false, 50, false, 70},
      {{"--max-offset=off", "--max-offset=30"}, true, 50, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "none" : c.words[0]);
    const CommandLine line = Parse(c.words);
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.reach.checkExtension, c.checkExtension);
    EXPECT_EQ(line.options.reach.extension, c.extension);
    EXPECT_EQ(line.options.reach.checkOffset, c.checkOffset);
    EXPECT_EQ(line.options.reach.offset, c.offset);
  }
}

TEST(CommandLine, TheJobFile) {
  EXPECT_EQ(Parse({"--job", "job.txt"}).options.jobFile, "job.txt");
  EXPECT_EQ(Parse({"--job=j"}).options.jobFile, "j");
  EXPECT_EQ(Parse({}).options.jobFile, "");
  EXPECT_EQ(Parse({"--job"}).action, Action::UsageError);
}

TEST(CommandLine, EveryNameOfAGridSystem) {
  struct Case {
    const char* name;
    std::uint16_t epsg;
  };
  // For zones 5 to 8 of the 2000 system the code is 2171 plus the zone: 2000/5 gives 2176 and
  // 2000/8 gives 2179. A slash or a colon may stand before the zone, the PL- and EPSG: prefixes
  // are read in either case, and a bare code works too.
  const Case cases[] = {
      {"2000/5", 2176}, {"2000/6", 2177},  {"2000:7", 2178},    {"PL-2000:8", 2179}, {"pl-2000/7", 2178},
      {"1992", 2180},   {"PL-1992", 2180}, {"EPSG:2176", 2176}, {"epsg:2180", 2180}, {"2177", 2177},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = Parse({"--crs", c.name});
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.crs, c.epsg);
  }
  EXPECT_EQ(Parse({}).options.crs, 0);
}

TEST(CommandLine, AScaleFactorByHand) {
  struct Case {
    const char* text;
    double scale;
  };
  // Both ends of the range, 0.99 and 1.01, are accepted; UsageErrors has 0.98 and 1.02 just beyond
  // them.
  const Case cases[] = {
      {"0.9993", 0.9993}, {"0,999923", 0.999923}, {"1", 1.0}, {"0.99", 0.99}, {"1.01", 1.01}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandLine line = Parse({"--scale", c.text});
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.scale, c.scale);
  }
  // Zero lies outside the accepted range, so it can stand for no scale given.
  EXPECT_EQ(Parse({}).options.scale, 0.0);
}

TEST(CommandLine, TheSketchsPaperAndScale) {
  struct Case {
    std::vector<const char*> words;
    Paper paper;
    std::uint32_t scale;
  };
  // "1:1000" and "1000" mean the same, as only the denominator is kept. The largest accepted is
  // 1000000, and 0 is refused as a value, so the default 0 cannot be mistaken for a scale that was
  // asked for.
  const std::vector<Case> cases = {
      {{}, Paper::A4, 0},
      {{"--paper", "A3"}, Paper::A3, 0},
      {{"--paper=a4"}, Paper::A4, 0},
      {{"--sketch-scale", "500"}, Paper::A4, 500},
      {{"--sketch-scale=1:1000", "--paper", "a3"}, Paper::A3, 1000},
      {{"--sketch-scale", "1000000"}, Paper::A4, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.empty() ? "none" : c.words[0]);
    const CommandLine line = Parse(c.words);
    ASSERT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.options.paper, c.paper);
    EXPECT_EQ(line.options.sketchScale, c.scale);
  }
}

TEST(CommandLine, HelpAndVersionAnswerFirst) {
  EXPECT_EQ(Parse({"--help"}).action, Action::Help);
  // Help is answered as soon as it is met: the unknown option after it is not reported.
  EXPECT_EQ(Parse({"-h", "--bogus"}).action, Action::Help);
  EXPECT_EQ(Parse({"-V"}).action, Action::Version);
  EXPECT_EQ(Parse({"--version"}).action, Action::Version);
}

TEST(CommandLine, UsageErrors) {
  struct Case {
    std::vector<const char*> words;
    Text error;
    // What the message quotes: the bad value alone, as "7" for "-n 7", but the whole word where
    // the option itself is at fault, as "-iv", since -i takes no value.
    const char* argument;
  };
  // A word after an option that needs a value is that value even if it starts with a dash, so "-n
  // -1" is BadDecimals and not an unknown option. "EPSG:1992" fails although "1992" is a name,
  // because the prefix must be followed by a code.
  const std::vector<Case> cases = {
      {{"--bogus"}, Text::UnknownOption, "--bogus"},
      {{"-x"}, Text::UnknownOption, "-x"},
      {{"--points"}, Text::MissingArgument, "--points"},
      {{"--inverse=yes"}, Text::UnexpectedArgument, "--inverse=yes"},
      {{"-iv"}, Text::UnexpectedArgument, "-iv"},
      {{"-n", "7"}, Text::BadDecimals, "7"},
      {{"-n", "-1"}, Text::BadDecimals, "-1"},
      {{"--decimals="}, Text::BadDecimals, ""},
      {{"-t", "x"}, Text::BadTolerance, "x"},
      {{"-t", "-0.01"}, Text::BadTolerance, "-0.01"},
      {{"-t", "0.01:"}, Text::BadTolerance, "0.01:"},
      {{"-t", "0.01:-1"}, Text::BadTolerance, "0.01:-1"},
      {{"-s", "|"}, Text::BadSeparator, "|"},
      {{"-s", ",", "--decimal-comma"}, Text::CommaClash, ""},
      {{"--crs", "2000/4"}, Text::BadCrs, "2000/4"},
      {{"--crs", "2000/9"}, Text::BadCrs, "2000/9"},
      {{"--crs", "2000"}, Text::BadCrs, "2000"},
      {{"--crs", "EPSG:1992"}, Text::BadCrs, "EPSG:1992"},
      {{"--crs", "EPSG:2175"}, Text::BadCrs, "EPSG:2175"},
      {{"--crs", "4326"}, Text::BadCrs, "4326"},
      {{"--crs="}, Text::BadCrs, ""},
      {{"--scale", "9993"}, Text::BadScale, "9993"},
      {{"--scale", "0.98"}, Text::BadScale, "0.98"},
      {{"--scale", "1.02"}, Text::BadScale, "1.02"},
      {{"--scale", "k"}, Text::BadScale, "k"},
      {{"--paper", "A5"}, Text::BadPaper, "A5"},
      {{"--paper", "letter"}, Text::BadPaper, "letter"},
      {{"--sketch-scale", "0"}, Text::BadSketchScale, "0"},
      {{"--sketch-scale", "1:0"}, Text::BadSketchScale, "1:0"},
      {{"--sketch-scale", "500.5"}, Text::BadSketchScale, "500.5"},
      {{"--sketch-scale", "-500"}, Text::BadSketchScale, "-500"},
      {{"--sketch-scale", "1000001"}, Text::BadSketchScale, "1000001"},
      {{"--axes", "xy"}, Text::BadAxes, "xy"},
      {{"--axes="}, Text::BadAxes, ""},
      {{"--points-axes", "yx"}, Text::BadPointsAxes, "yx"},
      {{"--max-offset", "-1"}, Text::BadMaxOffset, "-1"},
      {{"--max-offset", "70m"}, Text::BadMaxOffset, "70m"},
      {{"--max-extension", "Off"}, Text::BadMaxExtension, "Off"},
      {{"--max-extension="}, Text::BadMaxExtension, ""},
      // Standard input has one reader: the second would compute from nothing.
      {{"-p", "-"}, Text::StandardInputTwice, "-"},
      {{"--job", "-"}, Text::StandardInputTwice, "-"},
      {{"-p", "-", "--job", "-", "t.csv"}, Text::StandardInputTwice, "-p -"},
      {{"-p", "-", "t.csv", "-"}, Text::StandardInputTwice, "-"},
      {{"-p", "a.txt", "-p", "-", "-p", "-", "t.csv"}, Text::StandardInputTwice, "-p -"},
      {{"t.csv", "-", "u.csv", "-"}, Text::StandardInputTwice, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    const CommandLine line = Parse(c.words);
    EXPECT_EQ(line.action, Action::UsageError);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.argument, c.argument);
  }
}

TEST(Locale, PolishWhenTheFirstSetVariableNamesPolish) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    Language language;
  };
  // The variables are tried in the order of the fields, and the first one set decides alone: "C"
  // in the first gives English whatever lang says. The language must be exactly "pl", so "plx" is
  // not Polish. UTF-8 is recognised as "utf8" too, and with a modifier such as "@euro" after it.
  const std::vector<Case> cases = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "pl_PL.UTF-8", Language::Polish},
      // Without UTF-8 in the name, the terminal's set may lack the Polish letters.
      {nullptr, nullptr, "pl", Language::PolishWithoutLetters},
      {"", "pl_PL", "en_US.UTF-8", Language::PolishWithoutLetters},
      {nullptr, nullptr, "pl_PL.ISO-8859-2", Language::PolishWithoutLetters},
      {nullptr, nullptr, "pl_PL.utf8", Language::Polish},
      {nullptr, nullptr, "pl_PL.UTF-8@euro", Language::Polish},
      {"C", nullptr, "pl_PL.UTF-8", Language::English},
      {"en_GB.UTF-8", "pl_PL", nullptr, Language::English},
      {nullptr, nullptr, "plx", Language::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.all, c.messages, c.lang), c.language);
  }
}

TEST(Locale, PolishWithoutLettersKeepsEveryOtherByte) {
  // The phrase holds all nine Polish letters with diacritics, in both cases.
  EXPECT_EQ(WithoutDiacritics("zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), "zazolc gesla jazn ZAZOLC GESLA JAZN");
  // The bytes C3 A9 are é, which is not a Polish letter, so both stay: a name quoted in a message
  // is not altered beyond the Polish letters.
  EXPECT_EQ(WithoutDiacritics("nr \"12\xC3\xA9\": x"), "nr \"12\xC3\xA9\": x");
  EXPECT_EQ(Say(Language::PolishWithoutLetters, Text::CannotOpen), "nie mozna otworzyc: ");
  EXPECT_EQ(Say(Language::Polish, Text::CannotOpen), "nie można otworzyć: ");
}

}  // namespace
}  // namespace prosta::batch
