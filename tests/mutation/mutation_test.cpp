// The mutation harness in memory: clean surveys are written to the
// millimetre, and every entry of the catalogue, on the clean surveys of many
// seeds, keeps the property, or is a known hole that the log counts, or is
// out of scope; chains of the checked entries keep it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.h"
#include "generator.h"
#include "harness.h"
#include "memory_run.h"
#include "property.h"
#include "splitmix.h"
#include "truth.h"

namespace prosta::mutation {
namespace {

// Seeds a catalogue entry is tried on, and chains of checked entries.
constexpr std::uint64_t kSeedsPerEntry = 64;
constexpr std::uint64_t kChains = 300;

const std::vector<ModelLine>& Model() {
  static const std::vector<ModelLine> lines = LoadModelLines();
  return lines;
}

// PROSTA_MUTATION_REPRO=1 shows how to reproduce a known hole too, for the one who mends it.
bool ShowRepro() {
  const char* value = std::getenv("PROSTA_MUTATION_REPRO");
  return value != nullptr && std::string_view(value) == "1";
}

std::string Holes(const Verdict& verdict) {
  std::string text;
  for (const std::string& hole : verdict.holes) text += "  " + hole + "\n";
  return text;
}

std::string Report(const Survey& survey, const RunResult& result, const Verdict& verdict) {
  return Holes(verdict) + "reproduce with:\n" + Describe(survey) + "status " + std::to_string(result.status) +
         "\nstandard error:\n" + result.errors + "point list:\n" + result.output;
}

TEST(TheModel, AgreesWithTheSurveyLibraryOnEveryPlausibleLine) {
  const std::vector<ModelLine>& lines = Model();
  // Most of the table is plausible; a filter that let few through would leave the generator to its own lines.
  EXPECT_GT(lines.size(), 2000U);
  for (const ModelLine& line : lines) {
    const std::optional<PointTexts> point = ForwardTruth(line.line, line.d, line.h);
    ASSERT_TRUE(point) << line.line.XA;
    EXPECT_EQ(point->first, line.X) << line.line.XA << " " << line.line.YA << " d " << line.d;
    EXPECT_EQ(point->second, line.Y) << line.line.XA << " " << line.line.YA << " d " << line.d;
  }
}

TEST(CleanSurveys, AreWrittenToTheMillimetreWithStatus0) {
  std::map<std::string, int> kinds;
  for (std::uint64_t seed = 0; seed < 300; ++seed) {
    const Survey survey = MakeSurvey(seed, Model());
    const RunResult result = RunInMemory(survey);
    const Verdict verdict = CheckRun(survey, result);
    ASSERT_TRUE(verdict.holes.empty()) << Report(survey, result, verdict);
    ASSERT_EQ(result.status, 0) << Report(survey, result, verdict);
    ASSERT_EQ(verdict.written, survey.points.size()) << Report(survey, result, verdict);
    kinds[survey.inverse ? "inverse" : "forward"]++;
    kinds[survey.pointLists.empty() ? "coordinates" : "point list"]++;
    kinds[survey.tables.size() > 1 ? "two tables" : "one table"]++;
    kinds[survey.epsg < 0 ? "model" : survey.epsg == 0 ? "local" : survey.epsg == 2180 ? "1992" : "2000"]++;
  }
  // Every shape of survey the mutations start from comes up often.
  for (const char* kind : {"inverse", "forward", "coordinates", "point list", "two tables", "one table",
                           "model", "local", "1992", "2000"}) {
    EXPECT_GE(kinds[kind], 25) << kind;
  }
}

TEST(TheCatalogue, NamesEachMutationOnceWithItsStatusAndReason) {
  std::set<std::string_view> names;
  std::set<Kind> kinds;
  std::map<Status, int> statuses;
  for (const Mutation& mutation : Catalogue()) {
    SCOPED_TRACE(std::string(mutation.name));
    EXPECT_TRUE(names.insert(mutation.name).second) << "named twice";
    EXPECT_FALSE(mutation.reason.empty());
    EXPECT_NE(mutation.apply, nullptr);
    kinds.insert(mutation.kind);
    statuses[mutation.status]++;
    switch (mutation.status) {
      case Status::Pending:
        EXPECT_GE(mutation.issueClass, 1);
        EXPECT_LE(mutation.issueClass, 12);
        break;
      case Status::Found: EXPECT_GE(mutation.issueClass, 1) << "a finding has its number"; break;
      case Status::Checked:
      case Status::OutOfScope: EXPECT_EQ(mutation.issueClass, 0); break;
    }
  }
  EXPECT_EQ(kinds.size(), 9U) << "every kind of mutation has entries";
  std::printf("catalogue: %zu mutations, %d checked, %d pending, %d found, %d out of scope\n",
              Catalogue().size(), statuses[Status::Checked], statuses[Status::Pending],
              statuses[Status::Found], statuses[Status::OutOfScope]);
}

class Mutations : public ::testing::TestWithParam<Mutation> {};

TEST_P(Mutations, KeepThePropertyOrAreCountedAsKnown) {
  const Mutation& mutation = GetParam();
  std::size_t applied = 0;
  std::size_t broken = 0;
  std::string first;
  for (std::uint64_t seed = 0; seed < kSeedsPerEntry; ++seed) {
    const std::optional<Survey> survey = Mutate(mutation, 7919 * seed + 1, Model());
    if (!survey) continue;
    ++applied;
    const RunResult result = RunInMemory(*survey);
    const Verdict verdict = CheckRun(*survey, result);
    if (verdict.holes.empty()) continue;
    if (broken++ == 0) first = Report(*survey, result, verdict);
  }
  // An entry that finds nothing to change tests nothing.
  ASSERT_GE(applied, kSeedsPerEntry / 2) << "applies to too few surveys";
  const std::string counts = std::to_string(broken) + " of " + std::to_string(applied) + " runs";
  switch (mutation.status) {
    case Status::Checked:
      EXPECT_EQ(broken, 0U) << counts << " break the property; the first:\n" << first;
      break;
    case Status::Pending:
    case Status::Found:
      if (broken == 0) {
        FAIL() << "no run breaks the property any more: mark '" << mutation.name
               << "' checked in catalogue.cpp";
      }
      GTEST_SKIP() << "KNOWN HOLE, " << (mutation.status == Status::Pending ? "pending class " : "finding ")
                   << mutation.issueClass << ": " << counts << " break the property; the first:\n"
                   << (ShowRepro() ? first : first.substr(0, first.find("reproduce with:")));
    case Status::OutOfScope:
      GTEST_SKIP() << "out of scope (" << mutation.reason << "): " << counts
                   << " differ from the clean survey";
  }
}

std::string NameOf(const ::testing::TestParamInfo<Mutation>& info) {
  std::string name(info.param.name);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Mutations, ::testing::ValuesIn(Catalogue().begin(), Catalogue().end()),
                         NameOf);

// What the fuzz target does, briefly: chains of checked mutations on one survey.
TEST(MutationChains, OfCheckedEntriesKeepTheProperty) {
  const std::vector<const Mutation*> entries = ChainEntries(false);
  testing::SplitMix64 random(29);
  for (std::uint64_t chain = 0; chain < kChains; ++chain) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(2 * (2 + random.Next() % 3)));
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random.Next());
    std::vector<std::string> applied;
    const Survey survey = MutateChain(random.Next(), bytes, entries, Model(), applied);
    const RunResult result = RunInMemory(survey);
    const Verdict verdict = CheckRun(survey, result);
    std::string names;
    for (const std::string& name : applied) names += " " + name;
    ASSERT_TRUE(verdict.holes.empty()) << "mutations:" << names << "\n" << Report(survey, result, verdict);
  }
}

}  // namespace
}  // namespace prosta::mutation
