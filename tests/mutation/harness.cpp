#include "harness.h"

#include "generator.h"

namespace prosta::mutation {

std::optional<Survey> Mutate(const Mutation& mutation, std::uint64_t seed,
                             const std::vector<ModelLine>& model) {
  for (std::uint64_t attempt = 0; attempt < 40; ++attempt) {
    const std::uint64_t surveySeed = seed + attempt * 0x9E3779B97F4A7C15U;
    Survey survey = MakeSurvey(surveySeed, model);
    Random random(surveySeed ^ 0x5DEECE66DU);
    if (mutation.apply(survey, random)) return survey;
  }
  return std::nullopt;
}

std::vector<const Mutation*> ChainEntries(bool withKnownHoles) {
  std::vector<const Mutation*> entries;
  for (const Mutation& mutation : Catalogue()) {
    if (mutation.status == Status::Checked || (withKnownHoles && mutation.status != Status::OutOfScope)) {
      entries.push_back(&mutation);
    }
  }
  return entries;
}

Survey MutateChain(std::uint64_t seed, std::span<const std::uint8_t> chain,
                   const std::vector<const Mutation*>& entries, const std::vector<ModelLine>& model,
                   std::vector<std::string>& applied) {
  Survey survey = MakeSurvey(seed, model);
  for (std::size_t at = 0; at + 1 < chain.size() && !entries.empty(); at += 2) {
    const Mutation& mutation = *entries[chain[at] % entries.size()];
    Random random(seed ^ (std::uint64_t{chain[at + 1]} << 8U) ^ at);
    if (mutation.apply(survey, random)) applied.emplace_back(mutation.name);
  }
  return survey;
}

}  // namespace prosta::mutation
