// Counts the heap allocations of this process while counting is on: every
// malloc-family call, and so every operator new and every exception object,
// including those made inside the shared C++ run-time.
#pragma once

#include <cstddef>

namespace prosta::testing {

// False where the allocator cannot be watched; a test must then skip.
[[nodiscard]] bool CanCountAllocations();

void StartCountingAllocations();
// Stops counting and returns the allocations since the start.
[[nodiscard]] std::size_t StopCountingAllocations();

}  // namespace prosta::testing
