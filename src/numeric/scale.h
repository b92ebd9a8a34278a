// Decimal scaling of extended values by the power-of-ten tables.
#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace prosta::numeric {

// x multiplied (n > 0) or divided (n < 0) by 10^|n| in up to three table steps:
// 10^(a mod 32), then 10^(32 * ((a div 32) mod 16)), then 10^(512 * (a div 512)).
// n >= 5120 gives +infinity and n <= -5120 gives +0, whatever x is. A product
// beyond the extended range is an overflow fault.
[[nodiscard]] Rounded ScaleByPowerOfTen(Extended x, std::int32_t n);

}  // namespace prosta::numeric
