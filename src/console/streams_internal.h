// Shared by the input and output halves of the console; not for callers.
#pragma once

namespace prosta::console::detail {

void MarkInputNotOpen();
void MarkOutputNotOpen();

}  // namespace prosta::console::detail
