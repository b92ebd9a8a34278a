/*
 * Turns a byte offset where the encoding changes into the line a message names; Windows-1250 from
 * offset 0 is said of the whole file.
 */
#include "batch/decoded_lines.h"

namespace prosta::batch {

void DecodedLines::ReadAsUtf8From(std::uint64_t offset) {
  diagnostics_.FileFailure(Place{fileName_, reader_.LineAt(offset)}, Text::MixedEncodings);
}

void DecodedLines::ReadAsWindows1250(std::uint64_t offset) {
  if (offset == 0) {
    diagnostics_.FileNote(Place{fileName_, 0}, Text::ReadAsWindows1250);
  } else {
    diagnostics_.FileNote(Place{fileName_, reader_.LineAt(offset)}, Text::SwitchedToWindows1250);
  }
}

}  // namespace prosta::batch
