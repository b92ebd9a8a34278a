// The program's name and version, as --version answers and the documents
// and drawings name their maker: "prosta-batch 1.2.0".
#pragma once

#include <string_view>

namespace prosta::batch {

[[nodiscard]] std::string_view ProgramAndVersion();

}  // namespace prosta::batch
