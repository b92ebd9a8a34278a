// The line's own frame: the sketch draws each line along its page, A on the
// left and B on the right, as a field sketch is drawn, so a point is placed
// by its distance along A->B and across it (right positive), both worked out
// from its coordinates in whole micrometres.
#pragma once

#include <cstdint>

#include "sketch/geometry.h"

namespace prosta::sketch {

struct LinePoint {
  std::int64_t along = 0;   // micrometres from A towards B
  std::int64_t across = 0;  // micrometres to the right of A->B
};

class LineFrame {
 public:
  LineFrame(WorldPoint A, WorldPoint B);

  [[nodiscard]] LinePoint Locate(WorldPoint point) const;
  // d_AB in micrometres, as the frame sees it.
  [[nodiscard]] std::int64_t Length() const { return length_ << shift_; }
  // North as a page vector of the given length: x along the line, y to its right.
  [[nodiscard]] PagePoint North(Units length) const;

 private:
  WorldPoint origin_;  // A
  int shift_ = 0;      // differences are shifted right by this, so products stay inside 64 bits
  std::int64_t dX_ = 0, dY_ = 0, length_ = 1;
};

// The integer square root, rounded down.
[[nodiscard]] std::int64_t SquareRoot(std::int64_t value);

}  // namespace prosta::sketch
