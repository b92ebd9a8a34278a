/*
 * Holds a pending code and passes one not-open request to the input half, then the output half.
 */
#include "console/console.h"
#include "console/streams_internal.h"

namespace prosta::console {

std::int32_t PendingIOError = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void MarkStreamsNotOpen() {
  detail::MarkInputNotOpen();
  detail::MarkOutputNotOpen();
}

}  // namespace prosta::console
