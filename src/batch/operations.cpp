#include <array>

#include "batch/operation.h"

namespace prosta::batch {

namespace {

// Every operation the run can make; a new one is its file and a line here.
const std::array<const Operation*, 2> kOperations = {&kForward, &kInverse};

}  // namespace

const Operation& ChosenOperation(const Options& options) {
  for (const Operation* operation : kOperations) {
    if (operation->chosenBy != nullptr && options.*operation->chosenBy) return *operation;
  }
  return kForward;
}

}  // namespace prosta::batch
