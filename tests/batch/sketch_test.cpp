// The sketch through whole runs in memory: what it costs a run without it,
// its failures, and the texts it takes from the input.
#include "batch/sketch.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::sketch {
namespace {

using batch::Options;
using batch::testing::MemoryFiles;
using batch::testing::MemorySink;

// The files in memory, with the sketch's file refused or cut short on request.
struct SketchFiles {
  // Kept by reference through the whole run, so a test can read the outputs from here afterwards.
  MemoryFiles files;
  bool refuse = false;
  // SIZE_MAX means no limit: RunSketch arranges a failing write for other values alone.
  std::size_t limit = SIZE_MAX;
};

struct Outcome {
  int status;
  std::string errors;
};

// The failures are put into the memory files before the run starts, as the run opens the sketch's
// file itself. What it writes stays in files.files.outputs; what it reports comes back in the
// Outcome.
Outcome RunSketch(SketchFiles& files, const Options& options,
                  batch::Language language = batch::Language::English) {
  if (files.refuse) files.files.RefuseOutput("s.svg", platform::FileError::AccessDenied, 13);
  if (files.limit != SIZE_MAX) files.files.FailOutputAfter("s.svg", files.limit);
  std::string errors;
  MemorySink sink(errors);
  const int status = batch::RunBatch(options, language, files.files, sink, batch_app::ProgramOutputs());
  return Outcome{status, errors};
}

// Row 1 gives the line, 100 long, and a number full of XML's special characters. Rows 2 and 3
// leave the line's cells empty and stay on that line: row 2 has a d that is no number, row 3 a d
// of 120, which is 20 beyond B.
const std::string kSurvey =
    "nr;XA;YA;XB;YB;L;d;h\n"
    "<1&>;0;0;100;0;100;50;2\n"
    "2;;;;;;abc;0\n"
    "3;;;;;;120;0\n";

Options SketchOptions() {
  Options options;
  options.inputs = {"a.csv"};
  options.sketch = "s.svg";
  return options;
}

TEST(Sketch, WithoutTheOptionNothingChanges) {
  SketchFiles with;
  with.files.inputs["a.csv"] = kSurvey;
  SketchFiles without;
  without.files.inputs["a.csv"] = kSurvey;
  Options options = SketchOptions();
  const Outcome drawn = RunSketch(with, options);
  options.sketch = {};
  const Outcome plain = RunSketch(without, options);
  EXPECT_EQ(drawn.status, plain.status);
  EXPECT_EQ(drawn.errors, plain.errors);
  EXPECT_EQ(with.files.outputs["-"], without.files.outputs["-"]);
  // Asked with count, because operator[] would create the very entry that must be missing.
  EXPECT_EQ(without.files.outputs.count("s.svg"), 0U);
  // rfind with position 0 matches at the start alone, so this is a test of the prefix.
  EXPECT_EQ(with.files.outputs["s.svg"].rfind("<?xml version='1.0' encoding='UTF-8'?>\n<svg ", 0), 0U);
}

TEST(Sketch, ShowsTheRowsAndTextsOfItsLineSafely) {
  SketchFiles files;
  files.files.inputs["a.csv"] = kSurvey;
  // The rejected status comes from the "abc" of row 2; the drawing is written all the same.
  EXPECT_EQ(RunSketch(files, SketchOptions()).status, batch::kStatusRejected);
  const std::string& svg = files.files.outputs["s.svg"];
  EXPECT_NE(svg.find("<tspan class='nr'>&lt;1&amp;&gt;</tspan>"), std::string::npos);
  EXPECT_EQ(svg.find("<1&>"), std::string::npos);
  EXPECT_NE(svg.find("a.csv:3  nr 2: column d: &quot;abc&quot;: not a number</text>"), std::string::npos);
  EXPECT_NE(svg.find("<circle class='pt out'"), std::string::npos) << "the point beyond B";
  EXPECT_NE(svg.find("<line class='ext'"), std::string::npos);
  // "</svg>" and the line feed are 7 bytes: the drawing was written to its end.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Sketch, SpeaksPolishWhenTheRunDoes) {
  SketchFiles files;
  files.files.inputs["a.csv"] = kSurvey;
  (void)RunSketch(files, SketchOptions(), batch::Language::Polish);
  const std::string& svg = files.files.outputs["s.svg"];
  EXPECT_NE(svg.find(">Prosta 1:"), std::string::npos);
  EXPECT_NE(svg.find("Wiersze odrzucone dla tej prostej:"), std::string::npos);
  EXPECT_NE(svg.find("kolumna d: &quot;abc&quot;: to nie jest liczba"), std::string::npos);
}

TEST(Sketch, AFileThatCannotBeOpenedOrWrittenIsReported) {
  struct Case {
    const char* name;
    bool refuse;
    std::size_t limit;
    std::string message;
  };
  const Case cases[] = {
      {"refused", true, SIZE_MAX, "prosta-batch: s.svg: cannot open: permission denied\n"},
      {"a full disk", false, 100, "prosta-batch: s.svg: cannot write: no space left on the device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SketchFiles files;
    // The single row is good, so the status and the message can come from the sketch's file alone.
    files.files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d\n1;0;0;100;0;100;50\n";
    files.refuse = c.refuse;
    files.limit = c.limit;
    const Outcome outcome = RunSketch(files, SketchOptions());
    EXPECT_EQ(outcome.status, batch::kStatusRejected);
    EXPECT_EQ(outcome.errors, c.message);
  }
}

}  // namespace
}  // namespace prosta::sketch
