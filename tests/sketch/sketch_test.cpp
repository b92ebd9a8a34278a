// The sketch through whole runs in memory: what it costs a run without it,
// its failures, and the texts it takes from the input.
#include "sketch/sketch.h"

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

// Runs whole batch jobs on files held in memory and searches the drawing they leave for telling
// pieces of text. A test puts CSV text under an input name, sets the options and calls RunSketch,
// which returns the status and the error text here. The drawing stays in the MemoryFiles object
// under the sketch's name, so that object must outlive the run and is read afterwards.
struct Outcome {
  int status;
  std::string errors;
};

Outcome RunSketch(MemoryFiles& files, const Options& options,
                  batch::Language language = batch::Language::English) {
  // Declared before the sink, which writes into it during the run.
  std::string errors;
  MemorySink sink(errors);
  const int status = batch::RunBatch(options, language, files, sink, batch_app::ProgramOutputs());
  return Outcome{status, errors};
}

// One line of 100 m with three rows; the later two leave the line's columns blank and stay on the
// line of the first. The first number holds characters that markup must escape, the second row is
// rejected for its d, and the third lies at 120 m, beyond B.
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
  MemoryFiles with;
  with.inputs["a.csv"] = kSurvey;
  MemoryFiles without;
  without.inputs["a.csv"] = kSurvey;
  Options options = SketchOptions();
  const Outcome drawn = RunSketch(with, options);
  // The same options with the sketch cleared, so a difference between the two runs can come from
  // the drawing alone.
  options.sketch = {};
  const Outcome plain = RunSketch(without, options);
  EXPECT_EQ(drawn.status, plain.status);
  EXPECT_EQ(drawn.errors, plain.errors);
  EXPECT_EQ(with.outputs["-"], without.outputs["-"]);
  EXPECT_EQ(without.outputs.count("s.svg"), 0U);
  // rfind with position 0 matches at the start only, so this tests a prefix.
  EXPECT_EQ(with.outputs["s.svg"].rfind("<?xml version='1.0' encoding='UTF-8'?>\n<svg ", 0), 0U);
}

TEST(Sketch, ShowsTheRowsAndTextsOfItsLineSafely) {
  MemoryFiles files;
  files.inputs["a.csv"] = kSurvey;
  // The rejected status comes from the row with abc; the drawing is still written and lists that
  // row.
  EXPECT_EQ(RunSketch(files, SketchOptions()).status, batch::kStatusRejected);
  const std::string& svg = files.outputs["s.svg"];
  EXPECT_NE(svg.find(">&lt;1&amp;&gt;</text>"), std::string::npos);
  EXPECT_EQ(svg.find("<1&>"), std::string::npos);
  EXPECT_NE(svg.find("a.csv:3  nr 2: column d: &quot;abc&quot;: not a number</text>"), std::string::npos);
  EXPECT_NE(svg.find("class='pt on out'"), std::string::npos) << "the point beyond B";
  EXPECT_NE(svg.find("<line class='ext'"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Sketch, SpeaksPolishWhenTheRunDoes) {
  MemoryFiles files;
  files.inputs["a.csv"] = kSurvey;
  (void)RunSketch(files, SketchOptions(), batch::Language::Polish);
  const std::string& svg = files.outputs["s.svg"];
  EXPECT_NE(svg.find(">Prosta 1:"), std::string::npos);
  // The point at 120 m stretches the extent: at 1:500 it takes 240 mm, just inside the 241 mm an
  // A4 page holds, while 1:250 would need 480 mm.
  EXPECT_NE(svg.find(">skala 1:500</text>"), std::string::npos);
  EXPECT_NE(svg.find(">str. 1 z 1</text>"), std::string::npos);
  EXPECT_NE(svg.find("Wiersze odrzucone dla tej prostej:"), std::string::npos);
  EXPECT_NE(svg.find("kolumna d: &quot;abc&quot;: to nie jest liczba"), std::string::npos);
}

// The title block's fields: the job's details where given, a rule to write
// on where not; the system where known.
TEST(Sketch, TheTitleBlockCarriesTheJobAndTheLine) {
  MemoryFiles files;
  // In zone 7, as --crs says: a system the coordinates contradict draws no line.
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d;h\n1;5600000;7500000;5600100;7500000;100;50;2\n";
  Options options = SketchOptions();
  options.job.object = "Ogrodzenie <dz. 12/3>";
  options.job.surveyor = "J. Kowalski";
  options.job.licence = "12345";
  options.crs = 2178;
  (void)RunSketch(files, options, batch::Language::Polish);
  const std::string& svg = files.outputs["s.svg"];
  EXPECT_NE(svg.find(">obiekt:</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Ogrodzenie &lt;dz. 12/3&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">J. Kowalski</text>"), std::string::npos);
  EXPECT_NE(svg.find(">12345</text>"), std::string::npos);
  EXPECT_NE(svg.find(">sprawdził:</text>"), std::string::npos) << "an empty field keeps its word and rule";
  EXPECT_NE(svg.find(">PL-2000/7 (EPSG:2178)</text>"), std::string::npos);
}

// An .html name: one inline svg per sheet of the paper asked for.
TEST(Sketch, AnHtmlNamePrintsAPagePerSheet) {
  MemoryFiles files;
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d;h\n1;0;0;900;0;900;450;2\n2;0;0;10;0;10;5;1\n";
  Options options = SketchOptions();
  // The ending is recognised in capitals as well, and the output keeps the name as it was given.
  options.sketch = "s.HTML";
  options.paper = batch::Paper::A3;
  (void)RunSketch(files, options);
  const std::string& html = files.outputs["s.HTML"];
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0U);
  EXPECT_NE(html.find("@page{size:A3 landscape;margin:0}"), std::string::npos);
  // Counts the opening tags, each search starting one character past the last match. A page holds
  // 364 mm * 2000 = 728 m, hence two for the 900 m line.
  std::size_t pages = 0;
  for (std::size_t at = html.find("<svg class='page"); at != std::string::npos;
       at = html.find("<svg class='page", at + 1)) {
    ++pages;
  }
  // 900 m at 1:2000 on A3 (364 mm of it a page) takes two sheets, the 10 m line one.
  EXPECT_EQ(pages, 3U);
  EXPECT_NE(html.find("width='420mm' height='297mm'"), std::string::npos);
  EXPECT_NE(html.find(">continued on page 2</text>"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
  EXPECT_EQ(FormOf("a.htm"), SketchForm::Html);
  EXPECT_EQ(FormOf("a.svg"), SketchForm::Svg);
  // Without a dot the name has no ending, so it falls back to svg.
  EXPECT_EQ(FormOf("html"), SketchForm::Svg);
}

// A scale asked for holds where the offsets fit; a long line continues, in Polish too.
TEST(Sketch, AGivenScaleAndAContinuedLineInPolish) {
  MemoryFiles files;
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d;h\n1;0;0;300;0;300;150;2\n2;0;0;0;20;20;10;-120\n";
  Options options = SketchOptions();
  options.sketchScale = 1000;
  (void)RunSketch(files, options, batch::Language::Polish);
  const std::string& svg = files.outputs["s.svg"];
  // 300 m at 1:1000 is 300 mm: two pages of 241 mm; an offset of 120 m needs 1:2000.
  EXPECT_NE(svg.find(">ciąg dalszy na str. 2</text>"), std::string::npos);
  EXPECT_NE(svg.find(">ciąg dalszy ze str. 1</text>"), std::string::npos);
  // Pages are numbered through the whole drawing, not per line: two for the first line and one for
  // the second make 3.
  EXPECT_NE(svg.find(">str. 2 z 3</text>"), std::string::npos);
  EXPECT_NE(svg.find("id='page-2' data-line='1' data-scale='1000'"), std::string::npos);
  EXPECT_NE(svg.find("id='page-3' data-line='2' data-scale='2000'"), std::string::npos);
  EXPECT_EQ(svg.find(">-0.00<"), std::string::npos);
}

// An offset the point list writes as 0.00 is no offset: no h label, the
// point's mark on the line. Another is written as its length, the side of
// the line it is drawn on giving its sign.
TEST(Sketch, AnOffsetWrittenAsZeroIsDrawnOnTheLine) {
  MemoryFiles files;
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;X;Y\n1;0;0;100;0;50;0.004\n2;;;;;60;-0.004\n3;;;;;70;-2\n";
  Options options = SketchOptions();
  options.inverse = true;
  (void)RunSketch(files, options);
  const std::string& svg = files.outputs["s.svg"];
  std::size_t squares = 0;
  for (std::size_t at = svg.find("class='pt on'"); at != std::string::npos;
       at = svg.find("class='pt on'", at + 1)) {
    ++squares;
  }
  EXPECT_EQ(squares, 2U);
  EXPECT_EQ(svg.find(">0.00<"), std::string::npos);
  EXPECT_EQ(svg.find(">-0.00<"), std::string::npos);
  EXPECT_EQ(svg.find(">-2.00<"), std::string::npos);
  EXPECT_NE(svg.find("data-label='offset' data-point='3'"), std::string::npos);
  EXPECT_NE(svg.find(">2.00<"), std::string::npos);
}

TEST(Sketch, AFileThatCannotBeOpenedOrWrittenIsReported) {
  struct Case {
    const char* name;
    bool refuse;
    std::size_t limit;
    std::string message;
  };
  // SIZE_MAX stands for no limit. The limit of 100 lets the file open and then stops it partway
  // through the drawing.
  const Case cases[] = {
      {"refused", true, SIZE_MAX, "prosta-batch: s.svg: cannot open: permission denied\n"},
      {"a full disk", false, 100, "prosta-batch: s.svg: cannot write: no space left on the device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files;
    // Every row here is valid, so the rejected status and the single message can only come from
    // the sketch.
    files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d\n1;0;0;100;0;100;50\n";
    if (c.refuse) files.RefuseOutput("s.svg", platform::FileError::AccessDenied, 13);
    if (c.limit != SIZE_MAX) files.FailOutputAfter("s.svg", c.limit);
    const Outcome outcome = RunSketch(files, SketchOptions());
    EXPECT_EQ(outcome.status, batch::kStatusRejected);
    EXPECT_EQ(outcome.errors, c.message);
  }
}

}  // namespace
}  // namespace prosta::sketch
