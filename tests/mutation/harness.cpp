#include "harness.h"

#include <algorithm>
#include <array>
#include <string_view>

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

namespace {

// Entries left out of chains while the catalogue still has the known hole
// that would show through them: an entry of that status and class.
struct Shadow {
  std::string_view entry;
  Status status;
  int issueClass;
};
constexpr std::array<Shadow, 5> kShadowed = {{
    // Only the last -p list is read: a chain that gives two lists and changes one shows that.
    {"point-lists-given-twice-alike", Status::Pending, 3},
    {"point-list-split-in-two", Status::Pending, 3},
    // A number listed twice is safe while its first listing is read: one that spoils it shows finding 4.
    {"point-listed-twice-moved-after", Status::Found, 4},
    {"point-lists-given-twice-one-moved", Status::Found, 4},
    // Decimal commas between blanks are refused while both readings work: a no-break space after a
    // number leaves one, finding 6.
    {"fixed-width-decimal-comma", Status::Found, 6},
}};

bool Shadowed(const Mutation& mutation) {
  for (const Shadow& shadow : kShadowed) {
    if (shadow.entry != mutation.name) continue;
    for (const Mutation& other : Catalogue()) {
      if (other.status == shadow.status && other.issueClass == shadow.issueClass) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<const Mutation*> ChainEntries(bool withKnownHoles) {
  std::vector<const Mutation*> entries;
  for (const Mutation& mutation : Catalogue()) {
    if (withKnownHoles ? mutation.status == Status::OutOfScope
                       : mutation.status != Status::Checked || Shadowed(mutation)) {
      continue;
    }
    entries.push_back(&mutation);
  }
  return entries;
}

namespace {

// The order a chain applies its entries in: what shapes the files first, the
// cells last and the cut at the very end, so that an entry finds the file as
// it will be read (a cell's entry whose column another then moved first
// would be another entry's case).
int Stage(Kind kind) {
  switch (kind) {
    case Kind::Layout: return 0;
    case Kind::Encoding: return 1;
    case Kind::FillDown: return 2;
    case Kind::Lists: return 3;
    case Kind::Cells: return 4;
    case Kind::Spreadsheet: return 5;
    case Kind::Units: return 6;
    case Kind::Order: return 7;
    case Kind::Truncation: return 8;
  }
  return 9;
}

}  // namespace

Survey MutateChain(std::uint64_t seed, std::span<const std::uint8_t> chain,
                   const std::vector<const Mutation*>& entries, const std::vector<ModelLine>& model,
                   std::vector<std::string>& applied) {
  Survey survey = MakeSurvey(seed, model);
  struct Step {
    const Mutation* mutation;
    std::uint8_t choices;
    std::size_t at;
  };
  std::vector<Step> steps;
  bool slipped = false;
  for (std::size_t at = 0; at + 1 < chain.size() && !entries.empty(); at += 2) {
    const Mutation* mutation = entries[chain[at] % entries.size()];
    // One slip in any forms: two slips may mend each other's mistake (L in millimetres beside a
    // line made 460 km long passes the length check), and a survey with two may be a valid one.
    if (mutation->effect == Effect::Slip && slipped) continue;
    slipped = slipped || mutation->effect == Effect::Slip;
    // Each entry once: twice, some make what another entry is (one end's axes exchanged twice are
    // a line's both ends).
    if (std::find_if(steps.begin(), steps.end(),
                     [mutation](const Step& step) { return step.mutation == mutation; }) != steps.end()) {
      continue;
    }
    steps.push_back(Step{mutation, chain[at + 1], at});
  }
  std::stable_sort(steps.begin(), steps.end(), [](const Step& left, const Step& right) {
    return Stage(left.mutation->kind) < Stage(right.mutation->kind);
  });
  for (const Step& step : steps) {
    Random random(seed ^ (std::uint64_t{step.choices} << 8U) ^ step.at);
    if (step.mutation->apply(survey, random)) applied.emplace_back(step.mutation->name);
  }
  return survey;
}

}  // namespace prosta::mutation
