// Every row of the model's tables for the line computations: the texts are
// read as the program reads them, the results written as it writes them.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "survey/line.h"
#include "text/plain_number.h"
#include "vectors.h"

namespace prosta::survey {
namespace {

using numeric::Fault;

// The failure classes of the tables.
std::string_view ClassOf(Fault fault) {
  switch (fault) {
    case Fault::None: return "";
    case Fault::InvalidOperation: return "EInvalidOp";
    case Fault::DivisionByZero: return "EZeroDivide";
    case Fault::Overflow: return "EOverflow";
  }
  return "?";
}

// The first count fields read as numbers; a text beyond the range fails as
// an overflow, as the dialogue's answers do.
template <std::size_t count>
Fault ReadAll(const testing::VectorRow& row, std::array<double, count>& values) {
  for (std::size_t i = 0; i < count; ++i) {
    const text::CellNumber read = text::ReadCellNumber(row.fields[i]);
    EXPECT_NE(read.status, text::CellStatus::NotANumber) << row.fields[i];
    if (read.status == text::CellStatus::OutOfRange) return Fault::Overflow;
    values[i] = read.value;
  }
  return Fault::None;
}

std::string Written(double value, int decimals) {
  text::NumberBuffer buffer;
  return std::string(text::FormatNumber(value, decimals, text::DecimalMark::Point, buffer));
}

// The results of a row: the pairs written with 2 then 3 decimals, or the
// failure class in every field.
void ExpectResults(const testing::VectorRow& row, std::size_t first, Fault fault,
                   std::initializer_list<double> pair, std::initializer_list<int> decimals) {
  std::size_t field = first;
  for (const int places : decimals) {
    for (const double value : pair) {
      const std::string& expected = row.fields[field++];
      if (fault != Fault::None) {
        EXPECT_EQ(ClassOf(fault), expected);
      } else {
        EXPECT_EQ(Written(value, places), expected);
      }
    }
  }
}

TEST(LineVectorsTest, ForwardPointsMatchTheModel) {
  for (const auto& row : testing::LoadVectors("batch_forward.tsv", 11)) {
    SCOPED_TRACE("batch_forward.tsv:" + std::to_string(row.line));
    std::array<double, 7> in{};
    Fault fault = ReadAll(row, in);
    PointResult point;
    if (fault == Fault::None) {
      const Line line{in[0], in[1], in[2], in[3], in[4]};
      point = ComputePoint(line, in[5], in[6]);
      fault = point.fault;
      // The line's steps taken once give the same bits, and a fault where this does.
      const PointResult prepared = ComputePreparedPoint(PrepareLine(line), in[5], in[6]);
      EXPECT_EQ(prepared.fault != Fault::None, fault != Fault::None);
      if (fault == Fault::None) {
        EXPECT_EQ(numeric::BitsOf(prepared.X), numeric::BitsOf(point.X));
        EXPECT_EQ(numeric::BitsOf(prepared.Y), numeric::BitsOf(point.Y));
      }
    }
    ExpectResults(row, 7, fault, {point.X, point.Y}, {2, 3});
  }
}

TEST(LineVectorsTest, LengthChecksMatchTheModel) {
  for (const auto& row : testing::LoadVectors("batch_length.tsv", 7)) {
    SCOPED_TRACE("batch_length.tsv:" + std::to_string(row.line));
    std::array<double, 5> in{};
    Fault fault = ReadAll(row, in);
    LengthCheck check;
    if (fault == Fault::None) {
      check = CheckLength(Line{in[0], in[1], in[2], in[3], in[4]});
      fault = check.fault;
    }
    ExpectResults(row, 5, fault, {check.ComputedLength, check.Misclosure}, {3});
  }
}

TEST(LineVectorsTest, InverseMatchesTheModel) {
  for (const auto& row : testing::LoadVectors("batch_inverse.tsv", 10)) {
    SCOPED_TRACE("batch_inverse.tsv:" + std::to_string(row.line));
    std::array<double, 6> in{};
    Fault fault = ReadAll(row, in);
    Offsets offsets;
    if (fault == Fault::None) {
      offsets = ComputeOffsets(Line{in[0], in[1], in[2], in[3], 0}, in[4], in[5]);
      fault = offsets.fault;
    }
    ExpectResults(row, 6, fault, {offsets.Chainage, offsets.Offset}, {2, 3});
  }
}

}  // namespace
}  // namespace prosta::survey
