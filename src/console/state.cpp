/*
 * Defines the one state object that both streams share, with its reset and the access to its
 * pending code.
 */
#include "console/state.h"

#include "console/console.h"

namespace prosta::console {

detail::ConsoleState detail::state;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void ResetConsole() {
  // Assigning in place keeps references to its members valid; output still in the buffer is
  // dropped unsent.
  detail::state = detail::ConsoleState{};
}

std::int32_t PeekIOError() {
  return detail::state.pendingIOError;
}

std::int32_t TakeIOError() {
  const std::int32_t code = detail::state.pendingIOError;
  detail::state.pendingIOError = 0;
  return code;
}

}  // namespace prosta::console
