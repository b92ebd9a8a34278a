// How far a point lies from the measured part of its line: a chainage
// before A or beyond the line's end, and an offset, each against a limit.
// A point far outside them is no measurement of the orthogonal method but a
// slip (a chainage typed in centimetres, a height in the offset's column).
#pragma once

#include <cstdint>

namespace prosta::survey {

struct ReachLimits {
  double extension = 0;  // metres before A or beyond the end
  double offset = 0;     // metres either side
  bool checkExtension = true;
  bool checkOffset = true;
};

enum class Overreach : std::uint8_t { None, BeforeA, BeyondB };

// The chainage against the end of the line (L forward, d_AB in the
// inverse): the extension is store(-d) before A and store(d - end) beyond
// it. Each length is compared with its limit at the millimetre (halves up),
// as the messages write them; values beyond the range of whole millimetres
// are compared as they are.
struct Reach {
  Overreach chainage = Overreach::None;
  double extension = 0;
  bool offsetBeyond = false;
};
[[nodiscard]] Reach JudgeReach(double d, double h, double end, const ReachLimits& limits);

// |h| beyond the limit, compared as JudgeReach does.
[[nodiscard]] bool OffsetBeyond(double h, double limit);

}  // namespace prosta::survey
