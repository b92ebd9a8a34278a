// The name by which the command line means standard input or output.
#pragma once

#include <string_view>

namespace prosta::batch {

inline constexpr std::string_view kStandardStream = "-";

}  // namespace prosta::batch
