// The mutation harness of tests/mutation for millions of runs: the fuzzer
// picks the clean survey's seed and a chain of mutations from the
// catalogue's checked entries, and every run in memory must keep the
// property (every point written right to the millimetre, or its row refused
// or withheld with a message naming its place and a status not 0; no row
// lost unreported).
// Input: eight bytes of seed, then pairs of bytes, each an entry and its choices.
// With PROSTA_FUZZ_KNOWN_HOLES=1 in the environment the pending and found
// entries join the draw, to see what their holes combine with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "harness.h"
#include "memory_run.h"
#include "property.h"
#include "truth.h"

namespace {

const std::vector<prosta::mutation::ModelLine>* model = nullptr;
const std::vector<const prosta::mutation::Mutation*>* entries = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  static const std::vector<prosta::mutation::ModelLine> lines = prosta::mutation::LoadModelLines();
  const char* known = std::getenv("PROSTA_FUZZ_KNOWN_HOLES");
  static const std::vector<const prosta::mutation::Mutation*> drawn =
      prosta::mutation::ChainEntries(known != nullptr && known[0] == '1');
  model = &lines;
  entries = &drawn;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A chain of eight mutations at most: longer ones find nothing the shorter miss, slower.
  if (size < 8 || size > 8 + 2 * 8) return 0;
  std::uint64_t seed = 0;
  for (std::size_t at = 0; at < 8; ++at) seed = (seed << 8U) | data[at];
  std::vector<std::string> applied;
  const prosta::mutation::Survey survey = prosta::mutation::MutateChain(
      seed, std::span<const std::uint8_t>(data + 8, size - 8), *entries, *model, applied);
  const prosta::mutation::RunResult result = prosta::mutation::RunInMemory(survey);
  const prosta::mutation::Verdict verdict = prosta::mutation::CheckRun(survey, result);
  if (verdict.holes.empty()) return 0;
  std::string report = "the property is broken by:";
  for (const std::string& name : applied) report += " " + name;
  report += "\n";
  for (const std::string& hole : verdict.holes) report += "  " + hole + "\n";
  report +=
      prosta::mutation::Describe(survey) + "status " + std::to_string(result.status) + "\n" + result.errors;
  std::fprintf(stderr, "%s", report.c_str());
  std::abort();
}
