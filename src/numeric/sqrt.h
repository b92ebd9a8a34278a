// The square root of the software extended format, as the x87 unit delivers it.
#pragma once

#include "numeric/extended.h"

namespace prosta::numeric {

// Rounded to nearest (a square root is never halfway). A negative non-zero
// operand, infinity included, is invalid and gives the default NaN; -0 gives
// -0; a quiet NaN passes through, a signalling NaN is quieted and invalid,
// an unsupported encoding is invalid. The result of a finite operand is
// always normal, so it never overflows.
[[nodiscard]] Rounded SquareRoot(Extended x);

}  // namespace prosta::numeric
