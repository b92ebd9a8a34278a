// The drawing's own geometry: positions in hundredths of a millimetre of
// paper (the SVG's user unit is the millimetre), held as integers. Nothing
// here is a surveyed number; integers keep the layout, and so the file's
// bytes, the same on every platform, whatever the floating-point unit does
// with doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace prosta::sketch {

using Units = std::int64_t;  // hundredths of a millimetre of paper
inline constexpr Units kUnit = 100;

// Half-open: [x, x + width) by [y, y + height); boxes that only touch do not intersect.
struct Box {
  Units x = 0, y = 0, width = 0, height = 0;
};
[[nodiscard]] bool Intersect(const Box& left, const Box& right);

// A surveyed position in whole micrometres: X north, Y east.
struct WorldPoint {
  std::int64_t X = 0, Y = 0;
};
struct PagePoint {
  Units x = 0, y = 0;
};

// Beyond about 2.3e12 m a coordinate is clamped: such a line is drawn, wrongly, but drawn.
inline constexpr std::int64_t kWorldLimit = std::int64_t{1} << 61;

// Metres to micrometres, rounded by the software arithmetic, so that no host
// floating-point step enters the layout.
[[nodiscard]] std::int64_t ToMicrometres(double metres);
[[nodiscard]] WorldPoint ToWorld(double X, double Y);

// value / divisor rounded half away from zero; the divisor is positive.
[[nodiscard]] std::int64_t DivideRounded(std::int64_t value, std::int64_t divisor);

// Distance from an anchor to its label's box when beside it: clear of the
// largest mark, the control point's triangle.
inline constexpr Units kLabelGap = 230;
// A point's mark is a box this far either side of it.
inline constexpr Units kMarkRadius = 120;

// Places label boxes next to their anchors so that no two labels intersect,
// no label covers a mark or crosses a drawn line, and a label set apart is
// tied to its anchor by a leader that crosses no line, label or other leader.
// Occupancy is kept on a raster of cells; a box takes every cell it touches,
// so boxes that share no cell cannot intersect, and the check costs the box's
// area, not the label count.
class LabelPlacer {
 public:
  explicit LabelPlacer(Box area);

  // A mark, or a fixed part of the drawing that labels must keep off.
  void AddMark(const Box& box);
  void AddFixed(const Box& box);
  // A drawn line that labels and leaders must not cross.
  void AddSegment(PagePoint from, PagePoint to);

  struct Placed {
    Box box;
    bool leader = false;  // set apart: a leader runs from the anchor to the box
  };
  // Tries the places beside the anchor, nearest first, preferring the side
  // (dx, dy) points to; nothing when every one is taken.
  [[nodiscard]] std::optional<Placed> Place(PagePoint anchor, Units width, Units height, Units preferX,
                                            Units preferY);

  // The labels of one point go in together or not at all.
  void Begin();
  void Undo();

 private:
  [[nodiscard]] bool Free(const Box& box) const;
  [[nodiscard]] bool ExactlyFree(const Box& box) const;
  [[nodiscard]] bool LeaderFree(PagePoint from, PagePoint to) const;
  void Take(std::vector<std::uint8_t>& raster, const Box& box);
  void TakeLeader(PagePoint from, PagePoint to);
  [[nodiscard]] bool Inside(const Box& box) const;

  // The same, exactly, for the leaders: a leader's first stretch lies on its
  // anchor's own mark and lines, which the raster cannot tell from others'.
  [[nodiscard]] bool LeaderClear(PagePoint from, PagePoint to) const;

  struct Segment {
    PagePoint from, to;
  };
  Box area_;
  std::vector<Box> markBoxes_;
  std::vector<Segment> segments_;
  std::vector<Box> labelBoxes_;
  std::vector<Segment> leaders_;
  std::size_t labelMark_ = 0, leaderMark_ = 0;  // the lists' lengths at Begin
  std::int64_t columns_ = 0;
  std::int64_t rows_ = 0;
  std::vector<std::uint8_t> marks_;
  std::vector<std::uint8_t> labels_;
  std::vector<std::size_t> journal_;  // label cells taken since Begin
};

// Whether the segments meet: `touching` counts a shared point, else only a proper crossing does.
[[nodiscard]] bool SegmentsMeet(PagePoint p, PagePoint q, PagePoint r, PagePoint s, bool touching);
// Whether the segment meets the box, edges included.
[[nodiscard]] bool SegmentMeetsBox(PagePoint p, PagePoint q, const Box& box);

// The point of the box nearest to `at`: where a leader from `at` ends.
[[nodiscard]] PagePoint NearestOf(const Box& box, PagePoint at);

}  // namespace prosta::sketch
