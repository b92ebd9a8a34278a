// A small seeded generator of 64-bit numbers (splitmix64): the same seed
// gives the same sequence on every machine, so a test of random cases checks
// the same cases in every run.
#pragma once

#include <cstdint>

namespace prosta::testing {

class SplitMix64 {
 public:
  constexpr explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  constexpr std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

// The generator's known first outputs: a change to it would change every
// test's cases unnoticed.
static_assert([] {
  SplitMix64 generator(0);
  return generator.Next() == 0xE220A8397B1DCDAFU && generator.Next() == 0x6E789E6AA1B965F4U &&
         generator.Next() == 0x06C45D188009454FU;
}());

}  // namespace prosta::testing
