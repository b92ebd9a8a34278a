// The text of --help, its options written from their declarations.
#pragma once

#include <string>

#include "batch/messages.h"

namespace prosta::batch {

[[nodiscard]] std::string HelpText(Language language);

}  // namespace prosta::batch
