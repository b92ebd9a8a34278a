// Whole runs in memory for the documents' tests: the README's example with a
// rejected row, the options of a form, and the files a run wrote.
#pragma once

#include <string>

#include "batch/options.h"
#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::form::testing {

// Two lines, the second beyond the tolerance, and a rejected row on the first.
inline const std::string kSurvey =
    "nr;A;B;L;d;h\n"
    "101;12;13;100,02;40;\n"
    "102;;;;80;1,5\n"
    "103;;;;abc;\n"
    "201;13;14;50,10;25;-2\n";
inline const std::string kPoints = "12 5000.00 6000.00\n13 5060.00 6080.00\n14 5060.00 6130.00\n";
// The same points where PL-2000 zone 7 has them, for a run that names the system.
inline const std::string kZone7Points =
    "12 5600000.00 7500000.00\n13 5600060.00 7500080.00\n14 5600060.00 7500130.00\n";

inline batch::Options FormOptions() {
  batch::Options options;
  options.inputs = {"survey.csv"};
  options.points = {"points.txt"};
  options.report = "form.html";
  options.hasTolerance = true;
  options.tolerance = {0.03, 0.0002};
  return options;
}

// Every file the run wrote, by name, and its messages.
struct Written {
  batch::testing::MemoryFiles files;
  std::string errors;
  [[nodiscard]] const std::string& operator[](const std::string& name) { return files.outputs[name]; }
};

inline void RunInMemory(Written& written, const batch::Options& options, batch::Language language,
                        const std::string& survey, const std::string& points = kPoints) {
  written.files.inputs["survey.csv"] = survey;
  written.files.inputs["points.txt"] = points;
  batch::testing::MemorySink sink(written.errors);
  (void)batch::RunBatch(options, language, written.files, sink, batch_app::ProgramOutputs());
}

// The form the options name.
inline std::string Form(const batch::Options& options, batch::Language language = batch::Language::English,
                        const std::string& survey = kSurvey, const std::string& points = kPoints) {
  Written written;
  RunInMemory(written, options, language, survey, points);
  return written[std::string(options.report)];
}

inline bool Has(const std::string& page, const std::string& part) {
  return page.find(part) != std::string::npos;
}

}  // namespace prosta::form::testing
