#include "sketch/frame.h"

#include <algorithm>
#include <bit>

namespace prosta::sketch {

namespace {

// Differences are kept below this, so that a product of two is below 2^61 and
// a sum of two products stays inside 64 bits.
constexpr int kDifferenceBits = 30;
constexpr std::int64_t kFarthest = std::int64_t{1} << (kDifferenceBits + 1);

std::int64_t Magnitude(std::int64_t value) {
  return value < 0 ? -value : value;
}

}  // namespace

std::int64_t SquareRoot(std::int64_t value) {
  if (value <= 0) return 0;
  // Newton's steps from above the root, in integers only.
  const auto width = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(value)));
  std::int64_t root = std::int64_t{1} << ((width + 1) / 2);
  while (true) {
    const std::int64_t next = (root + value / root) / 2;
    if (next >= root) return root;
    root = next;
  }
}

LineFrame::LineFrame(WorldPoint A, WorldPoint B) : origin_(A) {
  const std::int64_t dX = B.X - A.X;
  const std::int64_t dY = B.Y - A.Y;
  const std::int64_t larger = std::max(Magnitude(dX), Magnitude(dY));
  const auto width = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(larger)));
  shift_ = std::max(width - kDifferenceBits, 0);
  dX_ = dX / (std::int64_t{1} << shift_);
  dY_ = dY / (std::int64_t{1} << shift_);
  length_ = std::max<std::int64_t>(SquareRoot(dX_ * dX_ + dY_ * dY_), 1);
  if (dX_ == 0 && dY_ == 0) dX_ = 1;  // A on B: drawn as if B lay north of it
}

LinePoint LineFrame::Locate(WorldPoint point) const {
  // A point absurdly far from its line is drawn at the edge of the frame's reach.
  const std::int64_t dX =
      std::clamp((point.X - origin_.X) / (std::int64_t{1} << shift_), -kFarthest, kFarthest);
  const std::int64_t dY =
      std::clamp((point.Y - origin_.Y) / (std::int64_t{1} << shift_), -kFarthest, kFarthest);
  const std::int64_t along = DivideRounded(dX * dX_ + dY * dY_, length_);
  const std::int64_t across = DivideRounded(dY * dX_ - dX * dY_, length_);
  return LinePoint{along * (std::int64_t{1} << shift_), across * (std::int64_t{1} << shift_)};
}

PagePoint LineFrame::North(Units length) const {
  return PagePoint{DivideRounded(length * dX_, length_), DivideRounded(-length * dY_, length_)};
}

}  // namespace prosta::sketch
