/*
 * Checks the memory of point numbers already used: Use answers with nothing for a new number and
 * with the place of its first use for a repeated one, across files, until a fixed limit stops new
 * numbers from being kept.
 */
#include "batch/point_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace prosta::batch {
namespace {

TEST(PointNumbers, ASecondUseGivesTheFirstPlace) {
  PointNumbers numbers;
  const std::string a = "a.csv";
  const std::string b = "b.csv";
  EXPECT_FALSE(numbers.Use("101", Place{a, 2}).has_value());
  EXPECT_FALSE(numbers.Use("102", Place{a, 3}).has_value());
  // "1010" begins with "101" but is a number of its own.
  EXPECT_FALSE(numbers.Use("1010", Place{b, 2}).has_value());
  const std::optional<Place> again = numbers.Use("101", Place{b, 7});
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->file, "a.csv");
  EXPECT_EQ(again->line, 2U);
  const std::optional<Place> third = numbers.Use("1010", Place{b, 9});
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->file, "b.csv");
  EXPECT_EQ(third->line, 2U);
}

// Past the limit nothing new is remembered, once said, and what was kept still answers.
TEST(PointNumbers, MemoryStaysBoundedPastTheLimit) {
  PointNumbers numbers;
  const std::string file = "big.csv";
  bool filled = false;
  for (std::size_t i = 0; i <= PointNumbers::kLimit + 10; ++i) {
    EXPECT_FALSE(numbers.Use("P" + std::to_string(i), Place{file, i + 2}).has_value());
    if (numbers.JustFilled()) {
      EXPECT_FALSE(filled) << "said twice";
      // Index kLimit is use number kLimit + 1, the first one past the limit.
      EXPECT_EQ(i, PointNumbers::kLimit);
      filled = true;
    }
  }
  EXPECT_TRUE(filled);
  EXPECT_TRUE(numbers.Use("P0", Place{file, 1}).has_value());
  // The loop has already used this number, yet it is answered as new.
  EXPECT_FALSE(numbers.Use("P" + std::to_string(PointNumbers::kLimit + 5), Place{file, 1}).has_value());
}

}  // namespace
}  // namespace prosta::batch
