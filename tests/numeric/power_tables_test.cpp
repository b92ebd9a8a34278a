/*
 * Recomputes the powers of ten with exact integers and compares the tables in the numeric library
 * with them. A growing big integer is multiplied by ten up to the exponent of an entry and then
 * rounded once to 64 bits, so errors do not build up from one entry to the next. A second test
 * derives the exact small powers from powers of five, without the big integer.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "numeric/power_tables.h"

namespace prosta::numeric {
namespace {

// Just enough of an unsigned big integer to hold exact powers of ten and
// round them to 64 bits.
class BigUnsigned {
 public:
  // Limbs are stored with the least significant first, and there is at least one.
  explicit BigUnsigned(std::uint32_t value) : limbs_{value} {}

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      // Cannot overflow: (2^32 - 1)^2 plus a carry of at most 2^32 - 1 is still below 2^64.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
  }

  [[nodiscard]] int BitLength() const {
    int length = static_cast<int>(limbs_.size()) * 32;
    for (std::uint32_t top = limbs_.back(); (top & 0x80000000U) == 0 && length > 0; top <<= 1) {
      --length;
    }
    return length;
  }

  [[nodiscard]] bool Bit(int index) const {
    // Positions outside the number read as zero. NearestExtended relies on this for values shorter
    // than 64 bits, where its lowest index is negative and zeros fill the significand from below.
    if (index < 0 || index / 32 >= static_cast<int>(limbs_.size())) {
      return false;
    }
    return ((limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1U) != 0;
  }

  [[nodiscard]] bool AnyBitBelow(int index) const {
    for (int i = 0; i < index; ++i) {
      if (Bit(i)) {
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// The extended value nearest to a positive integer, ties to even.
Extended NearestExtended(const BigUnsigned& value) {
  const int length = value.BitLength();
  const int lowest = length - 64;  // index of the last bit that is kept
  std::uint64_t significand = 0;
  for (int i = length - 1; i >= lowest; --i) {
    significand = (significand << 1) | (value.Bit(i) ? 1U : 0U);
  }
  int exponent = length - 1;
  if (lowest > 0) {
    const bool half = value.Bit(lowest - 1);
    const bool sticky = value.AnyBitBelow(lowest - 1);
    if (half && (sticky || (significand & 1U) != 0)) {
      ++significand;
      // Rounding up an all-ones significand wraps to zero; the value is then the next power of
      // two.
      if (significand == 0) {
        significand = Extended::kIntegerBit;
        ++exponent;
      }
    }
  }
  return Extended{static_cast<std::uint16_t>(exponent + Extended::kExponentBias), significand};
}

struct TableView {
  const char* name;
  const Extended* entries;
  int count;
  int step;  // entry i is 10^(step * i)
};

TEST(PowerTablesTest, EveryEntryIsTheNearestExtendedValue) {
  const TableView tables[] = {
      {"small", kSmallPowersOfTen, kSmallPowerCount, 1},
      {"medium", kMediumPowersOfTen, kMediumPowerCount, 32},
      {"large", kLargePowersOfTen, kLargePowerCount, 512},
  };
  for (const TableView& table : tables) {
    BigUnsigned power(1);
    int exponent = 0;
    for (int i = 0; i < table.count; ++i) {
      // The power and its exponent carry over between entries, so a table costs one multiplication
      // per decimal place.
      for (; exponent < table.step * i; ++exponent) {
        power.MultiplySmall(10);
      }
      SCOPED_TRACE(std::string(table.name) + " 1E" + std::to_string(exponent));
      EXPECT_EQ(table.entries[i], NearestExtended(power));
    }
  }
}

TEST(PowerTablesTest, SmallPowersAreExactUpTo1E27) {
  // 10^i is 5^i shifted by i places, and 5^27 still fits in 64 bits.
  std::uint64_t fivePower = 1;
  for (int i = 0; i <= 27; ++i) {
    SCOPED_TRACE("1E" + std::to_string(i));
    const int shift = std::countl_zero(fivePower);
    EXPECT_EQ(kSmallPowersOfTen[i].significand, fivePower << shift);
    // For i = 1, 5 has 61 leading zeros, so 63 - 61 + 1 = 3, and 10 is 1.25 * 2^3.
    EXPECT_EQ(BinaryExponent(kSmallPowersOfTen[i]), 63 - shift + i);
    // The last pass wraps past 64 bits, but that product is not used.
    fivePower *= 5;
  }
}

}  // namespace
}  // namespace prosta::numeric
