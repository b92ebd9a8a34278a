// The power-of-ten tables behind ScaleByPowerOfTen. Each entry is the extended
// value nearest to its power of ten, ties to even, held as its exact bit pattern.
#pragma once

#include "numeric/extended.h"

namespace prosta::numeric {

inline constexpr int kSmallPowerCount = 32;   // 10^0 .. 10^31
inline constexpr int kMediumPowerCount = 16;  // 10^0, 10^32 .. 10^480 in steps of 32
inline constexpr int kLargePowerCount = 10;   // 10^0, 10^512 .. 10^4608 in steps of 512

extern const Extended kSmallPowersOfTen[kSmallPowerCount];
extern const Extended kMediumPowersOfTen[kMediumPowerCount];
extern const Extended kLargePowersOfTen[kLargePowerCount];

}  // namespace prosta::numeric
