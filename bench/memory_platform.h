// Standard input from memory, read over and over, and an output that takes
// every byte and keeps none, so that a benchmark measures the streams and not
// the system.
#pragma once

#include <string_view>

namespace prosta::bench {

// The text must outlive the reads; after its last byte the reads start again
// from its first, so the stream never comes to end of input.
void SetCircularInput(std::string_view text);

}  // namespace prosta::bench
