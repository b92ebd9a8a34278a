// The drawing's own geometry: positions in hundredths of an SVG user unit,
// held as integers. Nothing here is a surveyed number; integers keep the
// layout, and so the file's bytes, the same on every platform, whatever the
// floating-point unit does with doubles.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace prosta::sketch {

using Units = std::int64_t;  // hundredths of an SVG user unit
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

// The same scale on both axes, north up, east to the right.
class Transform {
 public:
  // Fits the world box [low, high] into the area, centred.
  [[nodiscard]] static Transform Fit(WorldPoint low, WorldPoint high, Box area);
  // The height that the world box needs at the area's full width, between the bounds.
  [[nodiscard]] static Units FittingHeight(WorldPoint low, WorldPoint high, Units width, Units minimum,
                                           Units maximum);

  [[nodiscard]] PagePoint Map(WorldPoint point) const;
  [[nodiscard]] Units Length(std::int64_t micrometres) const;

  // For readers of the file: page units per metre as a fraction, and the page
  // position of a world point (north-west corner of the fitted box).
  [[nodiscard]] std::uint64_t UnitsPerMetreNumerator() const;
  [[nodiscard]] std::uint64_t UnitsPerMetreDenominator() const;
  [[nodiscard]] WorldPoint Origin() const { return origin_; }
  [[nodiscard]] PagePoint OriginOnPage() const { return page_; }

 private:
  WorldPoint origin_;  // highest X, lowest Y
  PagePoint page_;     // where the origin lands
  int shift_ = 0;      // world differences are shifted right by this first
  std::int64_t numerator_ = 1;
  std::int64_t denominator_ = 1;
};

// Places label boxes next to their points so that no two labels intersect
// and no label covers another point's mark. Occupancy is kept on a raster of
// cells; a box takes every cell it touches, so boxes that share no cell
// cannot intersect, and the check costs the box's area, not the label count.
class LabelPlacer {
 public:
  explicit LabelPlacer(Box area);

  // A point's mark or a fixed part of the drawing that labels must keep off.
  void AddMark(const Box& box);
  void AddFixed(const Box& box);
  // A drawn line that labels must not cross.
  void AddSegment(PagePoint from, PagePoint to);
  // Tries the places beside the anchor, nearest first, preferring the side
  // (dx, dy) points to; nothing when every one is taken.
  [[nodiscard]] std::optional<Box> Place(PagePoint anchor, Units width, Units height, Units preferX,
                                         Units preferY);

 private:
  [[nodiscard]] bool Free(const Box& box) const;
  void Take(std::vector<std::uint8_t>& raster, const Box& box) const;
  [[nodiscard]] bool Inside(const Box& box) const;

  Box area_;
  std::int64_t columns_ = 0;
  std::int64_t rows_ = 0;
  std::vector<std::uint8_t> marks_;
  std::vector<std::uint8_t> labels_;
};

// Distance from the mark's centre to its label when beside it.
inline constexpr Units kLabelGap = 7 * kUnit;
// A mark is a box this far either side of its point.
inline constexpr Units kMarkRadius = 3 * kUnit;

}  // namespace prosta::sketch
