// The outputs prosta-batch can write, in the order they are opened: the one
// line to add for a new format.
#pragma once

#include <span>

#include "batch/outputs.h"

namespace prosta::batch_app {

[[nodiscard]] std::span<const batch::OutputKind> ProgramOutputs();

}  // namespace prosta::batch_app
