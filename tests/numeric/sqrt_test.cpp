#include "numeric/sqrt.h"

#include <gtest/gtest.h>

#include <string>

#include "extended_printers.h"
#include "numeric/extended.h"
#include "vectors.h"

namespace prosta::numeric {
namespace {

TEST(SquareRootTest, MatchesTheModelTable) {
  for (const auto& row : testing::LoadVectors("batch_sqrt.tsv", 2)) {
    SCOPED_TRACE("batch_sqrt.tsv:" + std::to_string(row.line) + " " + row.fields[0]);
    const Extended operand = ParseExtended(row.fields[0].c_str());
    const Rounded actual = SquareRoot(operand);
    if (row.fields[1] == "EInvalidOp") {
      EXPECT_EQ(actual.fault, Fault::InvalidOperation);
    } else {
      EXPECT_EQ(actual, (Rounded{ParseExtended(row.fields[1].c_str()), Fault::None}));
    }
  }
}

// What the table cannot say: the value delivered with the invalid fault.
struct Case {
  const char* name;
  Extended operand;
  Extended value;
  Fault fault;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class SquareRootCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(SquareRootCaseTest, GivesTheX87Result) {
  const Case& c = GetParam();
  EXPECT_EQ(SquareRoot(c.operand), (Rounded{c.value, c.fault}));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SquareRootCaseTest,
    ::testing::Values(
        Case{"Four", Extended{0x4001, 0x8000000000000000}, Extended{0x4000, 0x8000000000000000}, Fault::None},
        Case{"NegativeZero", kNegativeZero, kNegativeZero, Fault::None},
        Case{"NegativeOne", Extended{0xBFFF, 0x8000000000000000}, kDefaultNaN, Fault::InvalidOperation},
        Case{"NegativeSubnormal", Extended{0x8000, 1}, kDefaultNaN, Fault::InvalidOperation},
        Case{"NegativeInfinity", kNegativeInfinity, kDefaultNaN, Fault::InvalidOperation},
        Case{"NegativeQuietNaNPasses", Extended{0xFFFF, 0xC000000000000002},
             Extended{0xFFFF, 0xC000000000000002}, Fault::None},
        Case{"SignallingNaNIsQuieted", Extended{0x7FFF, 0x8000000000000001},
             Extended{0x7FFF, 0xC000000000000001}, Fault::InvalidOperation},
        Case{"Unnormal", Extended{0x3FFF, 0x4000000000000000}, kDefaultNaN, Fault::InvalidOperation},
        Case{"PseudoInfinity", Extended{0x7FFF, 0}, kDefaultNaN, Fault::InvalidOperation},
        // 2^-16382 written as a denormal: its root 2^-8191 is normal.
        Case{"PseudoDenormal", Extended{0x0000, 0x8000000000000000}, Extended{0x2000, 0x8000000000000000},
             Fault::None},
        // 2^-16445, an odd power: the root is sqrt(2) * 2^-8223, rounded down.
        Case{"SmallestSubnormal", Extended{0x0000, 1}, Extended{0x1FE0, 0xB504F333F9DE6484}, Fault::None},
        // sqrt(4 - 2^-62) * 2^8191 lies just below the halfway point to 2^8192.
        Case{"Largest", Extended{0x7FFE, 0xFFFFFFFFFFFFFFFF}, Extended{0x5FFE, 0xFFFFFFFFFFFFFFFF},
             Fault::None}),
    [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace prosta::numeric
