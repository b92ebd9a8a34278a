// What the operations pass on beside the point: the foot of its offset.
#include "batch/operation.h"

#include <gtest/gtest.h>

namespace prosta::batch {
namespace {

LineRecord AlongNorth() {
  LineRecord line;
  line.line = survey::Line{100, 200, 200, 200, 50};  // L is half d_AB
  line.check.ComputedLength = 100;
  return line;
}

TEST(TakeFoot, IsThePointAtTheSameChainageOnTheLine) {
  PointRecord point;
  point.d = 25;
  point.h = 3;
  // Forward: chainages on L, so 25 of 50 is halfway.
  TakeFoot(kForward, AlongNorth(), point);
  ASSERT_TRUE(point.hasFoot);
  EXPECT_EQ(point.footX, 150);
  EXPECT_EQ(point.footY, 200);
  // Inverse: chainages on d_AB.
  point.hasFoot = false;
  TakeFoot(kInverse, AlongNorth(), point);
  ASSERT_TRUE(point.hasFoot);
  EXPECT_EQ(point.footX, 125);
  EXPECT_EQ(point.footY, 200);
}

TEST(TakeFoot, NoneWithoutAnOffset) {
  PointRecord point;
  point.d = 25;
  TakeFoot(kForward, AlongNorth(), point);
  EXPECT_FALSE(point.hasFoot);
  point.h = -0.0;
  TakeFoot(kForward, AlongNorth(), point);
  EXPECT_FALSE(point.hasFoot);
}

}  // namespace
}  // namespace prosta::batch
