// The files a run is given, in memory: an output that names an input or
// another output is refused before anything is read or written; a named
// output replaces its file only when the whole run has been written; the
// keyboard is announced when the survey is to be typed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemoryFiles;
using testing::MemorySink;

// The line runs from X 0 to X 100 and d is 50, so the one point falls at X 50, Y 0, which is the
// row kTable expects.
const std::string kSurvey = "nr;XA;YA;XB;YB;L;d\n1;0;0;100;0;100;50\n";
// The same line with its ends given by point number: 10 and 20 are found in kPoints, so this
// survey can't be computed without a point list.
const std::string kListedSurvey = "nr;A;B;L;d\n1;10;20;100;50\n";
const std::string kPoints = "10 0 0\n20 100 0\n";
// The survey has ';' and integers only, so the table keeps ';' and writes decimal points.
const std::string kTable = "nr;X;Y\n1;50.00;0.00\n";

struct Outcome {
  int status;
  std::string errors;
};

// Runs the whole batch on files held in memory. The caller's files are changed in place, so a test
// looks there for what was written, while the status and the error text come back in the Outcome.
Outcome RunIn(MemoryFiles& files, const Options& options, Language language = Language::English) {
  std::string errors;
  MemorySink sink(errors);
  const int status = RunBatch(options, language, files, sink, batch_app::ProgramOutputs());
  return Outcome{status, errors};
}

// The check has to come before any reading or writing: an output opened over its own input would
// destroy the survey. Each case therefore expects a usage error, the inputs unchanged and no
// output at all.
TEST(OutputFiles, AnOutputThatNamesAnInputOrAnotherOutputIsAUsageError) {
  struct Case {
    const char* name;
    // Called after the common files and the input a.csv are set, so a case states just what
    // differs and may replace the inputs.
    std::function<void(MemoryFiles&, Options&)> arrange;
    std::string english;
    std::string polish;
  };
  // An output not set goes to "-": the case "standard output twice" sets only the report, yet the
  // message names "-" for -o as well. Where two outputs clash, the message names them in the order
  // -o, -r, --sketch.
  const Case cases[] = {
      {"the table over the survey", [](MemoryFiles&, Options& options) { options.output = "a.csv"; },
       "the output \"a.csv\" (-o) is the input \"a.csv\"",
       "plik wynikowy \"a.csv\" (-o) jest plikiem wejściowym \"a.csv\""},
      {"the form over the point list",
       [](MemoryFiles&, Options& options) {
         options.inputs = {"b.csv"};
         options.points = {"points.txt"};
         options.report = "points.txt";
       },
       "the output \"points.txt\" (-r) is the input \"points.txt\"",
       "plik wynikowy \"points.txt\" (-r) jest plikiem wejściowym \"points.txt\""},
      {"the sketch over the table, a file not there yet",
       [](MemoryFiles&, Options& options) {
         options.output = "new.txt";
         options.sketch = "new.txt";
       },
       "the outputs \"new.txt\" (-o) and \"new.txt\" (--sketch) are one file",
       "pliki wynikowe \"new.txt\" (-o) i \"new.txt\" (--sketch) to jeden plik"},
      {"the survey by another name",
       [](MemoryFiles& files, Options& options) {
         // The names differ as text but lead to one file, so comparing the strings would let this
         // output overwrite the survey. The message gives both names as they were typed.
         files.SameFile("link.csv", "a.csv");
         options.output = "link.csv";
       },
       "the output \"link.csv\" (-o) is the input \"a.csv\"",
       "plik wynikowy \"link.csv\" (-o) jest plikiem wejściowym \"a.csv\""},
      {"one new file by two names",
       [](MemoryFiles& files, Options& options) {
         // Neither name exists yet, so the clash must be found without a file to look at.
         files.SameFile("./new.txt", "new.txt");
         options.report = "new.txt";
         options.sketch = "./new.txt";
       },
       "the outputs \"new.txt\" (-r) and \"./new.txt\" (--sketch) are one file",
       "pliki wynikowe \"new.txt\" (-r) i \"./new.txt\" (--sketch) to jeden plik"},
      {"standard output twice", [](MemoryFiles&, Options& options) { options.report = "-"; },
       "the outputs \"-\" (-o) and \"-\" (-r) are one file",
       "pliki wynikowe \"-\" (-o) i \"-\" (-r) to jeden plik"},
      {"standard output appended to the survey",
       [](MemoryFiles& files, Options&) { files.standardOutputFile = "a.csv"; },
       "standard output (-o) is the input \"a.csv\"",
       "standardowe wyjście (-o) jest plikiem wejściowym \"a.csv\""},
      {"the point list, which is missing, is not read first",
       [](MemoryFiles&, Options& options) {
         // No file of this name is set up. If the lists were read before the outputs were checked,
         // the run would report the missing list instead of the clash over a.csv.
         options.points = {"gone.txt"};
         options.report = "a.csv";
       },
       "the output \"a.csv\" (-r) is the input \"a.csv\"",
       "plik wynikowy \"a.csv\" (-r) jest plikiem wejściowym \"a.csv\""},
  };
  for (const Case& test : cases) {
    for (const Language language : {Language::English, Language::Polish}) {
      SCOPED_TRACE(std::string(test.name) + (language == Language::Polish ? ", Polish" : ""));
      // Made anew for each language, so that the English run can't leave anything behind for the
      // Polish one.
      MemoryFiles files;
      files.inputs["a.csv"] = kSurvey;
      files.inputs["b.csv"] = kListedSurvey;
      files.inputs["points.txt"] = kPoints;
      Options options;
      options.inputs = {"a.csv"};
      test.arrange(files, options);
      // Copied after arrange, so that the comparison below shows what the run did and not what the
      // case set up.
      const std::map<std::string, std::string, std::less<>> inputsBefore = files.inputs;
      const Outcome outcome = RunIn(files, options, language);
      EXPECT_EQ(outcome.status, kStatusUsage);
      EXPECT_EQ(
          outcome.errors,
          language == Language::Polish
              ? "prosta-batch: " + test.polish + "\nWięcej informacji: 'prosta-batch --help'.\n"
              : "prosta-batch: " + test.english + "\nTry 'prosta-batch --help' for more information.\n");
      EXPECT_EQ(files.inputs, inputsBefore);
      EXPECT_TRUE(files.outputs.empty()) << "nothing opened for writing";
    }
  }
}

// Devices and pipes destroy nothing when named twice; standard output to a
// file that is no input is written as before.
TEST(OutputFiles, OutputsOnDistinctFilesRun) {
  MemoryFiles files;
  files.inputs["a.csv"] = kSurvey;
  // Standard output sent to a file is refused only when that file is an input; log.txt is none, so
  // the table, the form and the sketch are all written.
  files.standardOutputFile = "log.txt";
  Options options;
  options.inputs = {"a.csv"};
  options.report = "form.txt";
  options.sketch = "sketch.svg";
  const Outcome outcome = RunIn(files, options);
  EXPECT_EQ(outcome.status, kStatusClean);
  EXPECT_EQ(outcome.errors, "");
  // The table is found under "-" because options.output was left alone.
  EXPECT_EQ(files.outputs["-"], kTable);
  EXPECT_NE(files.outputs["form.txt"], "");
  EXPECT_NE(files.outputs["sketch.svg"], "");
}

// What each named file holds after a run that fails or succeeds at writing.
TEST(OutputFiles, ANamedFileIsReplacedOnlyWhenTheWholeRunWasWritten) {
  struct Case {
    const char* name;
    std::function<void(MemoryFiles&)> arrange;
    int status;
    std::string errors;
    // Kept apart from formReplaced because the two can differ: files are moved into place one by
    // one, and a form that fails to move leaves the table already replaced.
    bool tableReplaced;
    bool formReplaced;
  };
  // A failure while opening or writing comes before any move, so both old files stay: with the
  // form stopped after 10 characters, even the finished table isn't put in place. The status
  // doesn't tell the outcomes apart, as a rejected row also gives kStatusRejected but replaces
  // both files.
  const Case cases[] = {
      {"a clean run", [](MemoryFiles&) {}, kStatusClean, "", true, true},
      {"the form fails: neither is replaced",
       [](MemoryFiles& files) { files.FailOutputAfter("form.txt", 10); }, kStatusRejected,
       "prosta-batch: form.txt: cannot write: no space left on the device\n", false, false},
      {"the table fails: neither is replaced",
       [](MemoryFiles& files) { files.FailOutputAfter("out.csv", 3); }, kStatusRejected,
       "prosta-batch: out.csv: cannot write: no space left on the device\n", false, false},
      {"the form cannot be opened: the table is not replaced",
       [](MemoryFiles& files) { files.RefuseOutput("form.txt", platform::FileError::AccessDenied, 13); },
       kStatusRejected, "prosta-batch: form.txt: cannot open: permission denied\n", false, false},
      {"the form cannot be moved into place: reported, the table still is",
       [](MemoryFiles& files) { files.FailMove("form.txt", testing::kDiskFullCode); }, kStatusRejected,
       "prosta-batch: form.txt: cannot write: no space left on the device\n", true, false},
      {"no table could be read: neither is replaced",
       [](MemoryFiles& files) { files.inputs["a.csv"] = "nr;A;B;L;d\n1;10;20;100;50\n"; }, kStatusRejected,
       "a.csv:1: the columns A and B need a point list (--points FILE)\n"
       "prosta-batch: no table could be read; the output files are left as they were\n",
       false, false},
      {"a rejected row is no failed write", [](MemoryFiles& files) { files.inputs["a.csv"] += "2;;;;;;x\n"; },
       kStatusRejected,
       "a.csv:3: column d: \"x\": not a number\nprosta-batch: rows rejected: 1, lines beyond the limit: 0\n",
       true, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryFiles files;
    files.inputs["a.csv"] = kSurvey;
    // Old contents are needed to tell a file left alone from one replaced or emptied.
    files.outputs["out.csv"] = "the table before\n";
    files.outputs["form.txt"] = "the form before\n";
    // Must follow the lines above, since some cases overwrite a.csv or add a row to it.
    test.arrange(files);
    Options options;
    options.inputs = {"a.csv"};
    options.output = "out.csv";
    options.report = "form.txt";
    const Outcome outcome = RunIn(files, options);
    EXPECT_EQ(outcome.status, test.status);
    EXPECT_EQ(outcome.errors, test.errors);
    // The rejected-row case expects the same kTable: row 2 is left out and row 1 is still written.
    EXPECT_EQ(files.outputs["out.csv"], test.tableReplaced ? kTable : "the table before\n");
    if (test.formReplaced) {
      // Searching backwards from position 0 can match only at the start, so this tests how the
      // form begins. The title is English because RunIn was given no language.
      EXPECT_EQ(files.outputs["form.txt"].rfind("Coordinates of auxiliary points", 0), 0U)
          << files.outputs["form.txt"];
    } else {
      EXPECT_EQ(files.outputs["form.txt"], "the form before\n");
    }
  }
}

// A new file that the failed run would have made is not made at all.
TEST(OutputFiles, AFailedRunMakesNoNewFile) {
  MemoryFiles files;
  files.inputs["a.csv"] = kSurvey;
  // Only the form fails, yet the table must not appear either, as it waits for the whole run.
  files.FailOutputAfter("form.txt", 10);
  Options options;
  options.inputs = {"a.csv"};
  options.output = "out.csv";
  options.report = "form.txt";
  EXPECT_EQ(RunIn(files, options).status, kStatusRejected);
  // Asked with contains, since indexing a map would itself create the entry.
  EXPECT_FALSE(files.outputs.contains("out.csv"));
  EXPECT_FALSE(files.outputs.contains("form.txt"));
}

// Two conditions must hold together: the survey comes from standard input, and that input is a
// terminal. A pipe ends by itself, and a named file needs no typing.
TEST(OutputFiles, TheKeyboardIsAnnouncedOnlyWhenTheSurveyIsTypedOnATerminal) {
  // The key that ends typed input depends on the platform, so the expected text is chosen by the
  // same constant; Ctrl-Z has to be followed by Enter.
  const std::string english =
      platform::kTerminalEndsWithControlZ
          ? "prosta-batch: reading the survey from standard input; end it with Ctrl-Z, then Enter\n"
          : "prosta-batch: reading the survey from standard input; end it with Ctrl-D\n";
  const std::string polish =
      platform::kTerminalEndsWithControlZ
          ? "prosta-batch: czytam pomiar ze standardowego wejścia; zakończ go klawiszami Ctrl-Z, a potem "
            "Enter\n"
          : "prosta-batch: czytam pomiar ze standardowego wejścia; zakończ go klawiszami Ctrl-D\n";
  struct Case {
    const char* name;
    bool terminal;
    std::vector<std::string_view> inputs;
    Language language;
    std::string errors;
  };
  // An empty list of inputs means standard input, just as "-" does, so both are announced on a
  // terminal.
  const Case cases[] = {
      {"no file on a terminal", true, {}, Language::English, english},
      {"no file on a terminal, in Polish", true, {}, Language::Polish, polish},
      {"- on a terminal", true, {"-"}, Language::English, english},
      {"a named file on a terminal", true, {"a.csv"}, Language::English, ""},
      {"no file on a pipe", false, {}, Language::English, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryFiles files;
    files.inputs["a.csv"] = kSurvey;
    // The name "-" holds what standard input delivers. It is the same survey as a.csv, so each
    // case expects the same table wherever it was read from.
    files.inputs["-"] = kSurvey;
    files.terminalInput = test.terminal;
    Options options;
    options.inputs = test.inputs;
    const Outcome outcome = RunIn(files, options, test.language);
    // The announcement is no fault: the run still counts as clean, and the text goes to the
    // errors, apart from the table on standard output.
    EXPECT_EQ(outcome.status, kStatusClean);
    EXPECT_EQ(outcome.errors, test.errors);
    EXPECT_EQ(files.outputs["-"], kTable);
  }
}

}  // namespace
}  // namespace prosta::batch
