// How far a point lies from its line's measured part: the chainage before A
// or beyond the end and the offset, each against its limit at the
// millimetre the messages write.
#include "survey/reach.h"

#include <gtest/gtest.h>

namespace prosta::survey {
namespace {

// The extension limit is 50 and the offset limit 70. The third value switches on the chainage
// check and the fourth the offset check.
const ReachLimits kLimits{50, 70, true, true};

TEST(Reach, ChainagesBeforeAAndBeyondTheEndAgainstTheExtension) {
  struct Case {
    const char* name;
    double d, end;
    Overreach chainage;
    double extension;
  };
  // With the end at 104, a chainage of 154.0004 leaves 50.0004, which is written 50.000 and
  // passes, while 154.001 leaves 50.001 and fails. The extension is a positive length on either
  // side, so -80 gives 80, and it is 0 under None even where the point lies past an end, as at
  // 154.
  const Case cases[] = {
      {"on the line", 52, 104, Overreach::None, 0},
      {"at A", 0, 104, Overreach::None, 0},
      {"negative zero", -0.0, 104, Overreach::None, 0},
      {"beyond B within the limit", 154, 104, Overreach::None, 0},
      {"beyond B by 50.0004 m, written 50.000 m", 154.0004, 104, Overreach::None, 0},
      {"beyond B by a millimetre more", 154.001, 104, Overreach::BeyondB, 50.001},
      {"the issue's 5000 on 104", 5000, 104, Overreach::BeyondB, 4896},
      {"before A within the limit", -50, 104, Overreach::None, 0},
      {"before A beyond it", -80, 104, Overreach::BeforeA, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reach reach = JudgeReach(c.d, 0, c.end, kLimits);
    EXPECT_EQ(reach.chainage, c.chainage);
    // A tolerance is needed because 154.001 - 104 in binary doubles need not equal the literal
    // 50.001.
    EXPECT_NEAR(reach.extension, c.extension, 1e-9);
    EXPECT_FALSE(reach.offsetBeyond);
  }
}

TEST(Reach, OffsetsEitherSideAgainstTheirLimit) {
  struct Case {
    const char* name;
    double h;
    bool beyond;
  };
  const Case cases[] = {
      {"none", 0, false},
      {"right, at the limit", 70, false},
      {"left, at the limit", -70, false},
      {"a hair beyond, still 70.000 m as written", 70.0004, false},
      {"a millimetre beyond", 70.001, true},
      {"left, a millimetre beyond", -70.001, true},
      {"centimetres typed as metres", 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JudgeReach(10, c.h, 104, kLimits).offsetBeyond, c.beyond);
    // The bare check takes the limit itself and must agree with the verdict JudgeReach gives.
    EXPECT_EQ(OffsetBeyond(c.h, 70), c.beyond);
  }
}

TEST(Reach, EachCheckCanBeOff) {
  // Chainage 5000 and offset 250 break both limits, so a cleared flag must silence its own check
  // and leave the other's verdict standing.
  const ReachLimits noExtension{50, 70, false, true};
  EXPECT_EQ(JudgeReach(5000, 250, 104, noExtension).chainage, Overreach::None);
  EXPECT_TRUE(JudgeReach(5000, 250, 104, noExtension).offsetBeyond);
  const ReachLimits noOffset{50, 70, true, false};
  EXPECT_EQ(JudgeReach(5000, 250, 104, noOffset).chainage, Overreach::BeyondB);
  EXPECT_FALSE(JudgeReach(5000, 250, 104, noOffset).offsetBeyond);
}

}  // namespace
}  // namespace prosta::survey
