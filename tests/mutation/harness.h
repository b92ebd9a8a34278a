// Mutated surveys from seeds: one catalogue entry on the clean survey of a
// seed, as the test runs it, or a chain of entries chosen by bytes, as the
// fuzz target runs them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalogue.h"
#include "survey.h"
#include "truth.h"

namespace prosta::mutation {

// The clean survey of the seed, or of the next seeds when the mutation does
// not apply to it (it needs a point list, a column, a system), mutated; none
// when it applied to none of a few.
[[nodiscard]] std::optional<Survey> Mutate(const Mutation& mutation, std::uint64_t seed,
                                           const std::vector<ModelLine>& model);

// The entries a chain draws from: those whose property is checked (but for a
// few that a known hole would show through), or all but the out-of-scope ones.
[[nodiscard]] std::vector<const Mutation*> ChainEntries(bool withKnownHoles);

// The clean survey of the seed changed by each entry a pair of bytes picks
// (the entry, then its choices): each entry once, one slip at most among
// the forms, in the order of their kinds (the files' shape first, the cells
// after, a cut last), those that do not apply left out; the names of those
// applied in `applied`.
[[nodiscard]] Survey MutateChain(std::uint64_t seed, std::span<const std::uint8_t> chain,
                                 const std::vector<const Mutation*>& entries,
                                 const std::vector<ModelLine>& model, std::vector<std::string>& applied);

}  // namespace prosta::mutation
