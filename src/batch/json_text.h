// JSON's strings, for every file and message the programs write as JSON.
#pragma once

#include <string_view>

#include "batch/streams.h"

namespace prosta::batch {

// Writes text as a JSON string, quoted: the quote and the backslash
// escaped, control characters as \u00XX, UTF-8 kept and a byte that is not
// UTF-8 as U+FFFD, so that the JSON stays valid whatever the input was.
void PutJsonString(LineWriter& writer, std::string_view text);

}  // namespace prosta::batch
