/*
 * Joins the program's name and PROSTA_VERSION into one literal at compile time.
 */
#include "batch/version.h"

namespace prosta::batch {

std::string_view ProgramAndVersion() {
  return "prosta-batch " PROSTA_VERSION;
}

}  // namespace prosta::batch
