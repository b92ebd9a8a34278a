// A sample of the mutation harness through the built prosta-batch: every
// entry of the catalogue on the clean surveys of two seeds, the files
// written to a folder and the program run there as a user runs it. It must
// give the exact bytes and status of the same run in memory (what the
// harness checks in volume), and keep the property where it is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_e2e.h"
#include "catalogue.h"
#include "harness.h"
#include "memory_run.h"
#include "property.h"
#include "truth.h"

namespace prosta::mutation {
namespace {

constexpr std::uint64_t kSeedsPerEntry = 2;

const std::vector<ModelLine>& Model() {
  static const std::vector<ModelLine> lines = LoadModelLines();
  return lines;
}

RunResult RunProgram(const Survey& survey) {
  const testing::ScratchFolder folder;
  for (const File& file : survey.files) folder.Write(file.name, Bytes(file));
  testing::ProgramRun run;
  run.launcher = testing::BatchLauncher();
  run.program = PROSTA_BATCH_PROGRAM;
  run.arguments = Arguments(survey);
  run.workingDirectory = folder.Path();
  // The messages in English, as the run in memory gives them.
  run.environment = {{"LC_ALL", "C"}};
  const testing::ProgramResult ran = testing::RunToEnd(run);
  RunResult result;
  result.status = ran.exitStatus;
  result.output = ran.output;
  result.errors = ran.error;
  const std::string geoJson = folder.Read(std::string(kGeoJsonName));
  result.wroteGeoJson = !geoJson.empty();
  result.geoJson = geoJson;
  return result;
}

class MutationsRun : public ::testing::TestWithParam<Mutation> {};

TEST_P(MutationsRun, AsInMemoryAndKeepThePropertyWhereChecked) {
  const Mutation& mutation = GetParam();
  for (std::uint64_t seed = 0; seed < kSeedsPerEntry; ++seed) {
    const std::optional<Survey> survey = Mutate(mutation, 104'729 * seed + 3, Model());
    if (!survey) continue;
    SCOPED_TRACE(Describe(*survey));
    const RunResult program = RunProgram(*survey);
    const RunResult memory = RunInMemory(*survey);
    EXPECT_EQ(program.status, memory.status);
    EXPECT_EQ(program.output, memory.output);
    EXPECT_EQ(program.errors, memory.errors);
    EXPECT_EQ(program.wroteGeoJson, memory.wroteGeoJson && !memory.geoJson.empty());
    EXPECT_EQ(program.geoJson, memory.geoJson);
    if (mutation.status != Status::Checked) continue;
    const Verdict verdict = CheckRun(*survey, program);
    std::string holes;
    for (const std::string& hole : verdict.holes) holes += hole + "\n";
    EXPECT_TRUE(verdict.holes.empty()) << holes << program.errors;
  }
}

std::string NameOf(const ::testing::TestParamInfo<Mutation>& info) {
  std::string name(info.param.name);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MutationsRun, ::testing::ValuesIn(Catalogue().begin(), Catalogue().end()),
                         NameOf);

}  // namespace
}  // namespace prosta::mutation
