#include "sketch/layout.h"

#include <algorithm>
#include <array>
#include <bit>

#include "numeric/extended.h"

namespace prosta::sketch {

namespace {

// Spans are shifted down to this many bits, so that a span times a page
// length stays well inside 64 bits.
constexpr int kSpanBits = 40;
// A line shorter than a millimetre is drawn as if it were one.
constexpr std::int64_t kMinimumSpan = 1000;
constexpr Units kCell = 4 * kUnit;

struct Direction {
  int dx;
  int dy;
};
constexpr std::array<Direction, 8> kDirections = {
    Direction{1, 0}, Direction{1, -1}, Direction{1, 1},   Direction{0, -1},
    Direction{0, 1}, Direction{-1, 0}, Direction{-1, -1}, Direction{-1, 1},
};
// Distances beyond the gap at which a label is tried, nearest first; past the
// first a leader line ties it to its point.
constexpr std::array<Units, 6> kRings = {0, 10 * kUnit, 22 * kUnit, 38 * kUnit, 60 * kUnit, 90 * kUnit};

}  // namespace

bool Intersect(const Box& left, const Box& right) {
  return left.x < right.x + right.width && right.x < left.x + left.width && left.y < right.y + right.height &&
         right.y < left.y + left.height;
}

std::int64_t ToMicrometres(double metres) {
  const numeric::Rounded product =
      numeric::Multiply(numeric::FromDouble(metres), numeric::FromInteger(1000000));
  if (product.value.IsNaN()) return 0;
  const numeric::Extended integral = numeric::RoundToIntegral(product.value).value;
  const bool negative = integral.SignBit();
  if (numeric::Compare(numeric::Abs(integral), numeric::FromInteger(kWorldLimit)) !=
      numeric::Ordering::Less) {
    return negative ? -kWorldLimit : kWorldLimit;
  }
  const auto magnitude = static_cast<std::int64_t>(numeric::IntegralToUnsigned(numeric::Abs(integral)));
  return negative ? -magnitude : magnitude;
}

WorldPoint ToWorld(double X, double Y) {
  return WorldPoint{ToMicrometres(X), ToMicrometres(Y)};
}

namespace {

int ShiftFor(std::int64_t spanX, std::int64_t spanY) {
  const std::int64_t larger = std::max({spanX, spanY, kMinimumSpan});
  const auto width = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(larger)));
  return width > kSpanBits ? width - kSpanBits : 0;
}

std::int64_t Shifted(std::int64_t span, int shift) {
  return std::max({span >> shift, kMinimumSpan >> shift, std::int64_t{1}});
}

}  // namespace

Transform Transform::Fit(WorldPoint low, WorldPoint high, Box area) {
  Transform transform;
  const std::int64_t spanX = high.X - low.X;
  const std::int64_t spanY = high.Y - low.Y;
  transform.shift_ = ShiftFor(spanX, spanY);
  const std::int64_t across = Shifted(spanY, transform.shift_);
  const std::int64_t up = Shifted(spanX, transform.shift_);
  // The smaller of width/across and height/up, compared without dividing.
  if (area.width * up <= area.height * across) {
    transform.numerator_ = area.width;
    transform.denominator_ = across;
  } else {
    transform.numerator_ = area.height;
    transform.denominator_ = up;
  }
  transform.origin_ = WorldPoint{high.X, low.Y};
  const Units fittedWidth = (spanY >> transform.shift_) * transform.numerator_ / transform.denominator_;
  const Units fittedHeight = (spanX >> transform.shift_) * transform.numerator_ / transform.denominator_;
  transform.page_ =
      PagePoint{area.x + (area.width - fittedWidth) / 2, area.y + (area.height - fittedHeight) / 2};
  return transform;
}

Units Transform::FittingHeight(WorldPoint low, WorldPoint high, Units width, Units minimum, Units maximum) {
  const std::int64_t spanX = high.X - low.X;
  const std::int64_t spanY = high.Y - low.Y;
  const int shift = ShiftFor(spanX, spanY);
  const Units height = (spanX >> shift) * width / Shifted(spanY, shift);
  return std::clamp(height, minimum, maximum);
}

PagePoint Transform::Map(WorldPoint point) const {
  return PagePoint{page_.x + ((point.Y - origin_.Y) >> shift_) * numerator_ / denominator_,
                   page_.y + ((origin_.X - point.X) >> shift_) * numerator_ / denominator_};
}

Units Transform::Length(std::int64_t micrometres) const {
  constexpr std::int64_t kLargest = std::int64_t{1} << 44;
  return std::min(micrometres >> shift_, kLargest) * numerator_ / denominator_;
}

std::uint64_t Transform::UnitsPerMetreNumerator() const {
  // Hundredths per micrometre to units per metre: times 10^6 / 100.
  return static_cast<std::uint64_t>(numerator_) * 10000U;
}

std::uint64_t Transform::UnitsPerMetreDenominator() const {
  return static_cast<std::uint64_t>(denominator_) << shift_;
}

// --- labels ---------------------------------------------------------------

LabelPlacer::LabelPlacer(Box area)
    : area_(area),
      columns_((area.width + kCell - 1) / kCell),
      rows_((area.height + kCell - 1) / kCell),
      marks_(static_cast<std::size_t>(columns_ * rows_), 0),
      labels_(static_cast<std::size_t>(columns_ * rows_), 0) {}

bool LabelPlacer::Inside(const Box& box) const {
  return box.x >= area_.x && box.y >= area_.y && box.x + box.width <= area_.x + area_.width &&
         box.y + box.height <= area_.y + area_.height;
}

void LabelPlacer::Take(std::vector<std::uint8_t>& raster, const Box& box) const {
  if (box.width <= 0 || box.height <= 0) return;
  const std::int64_t firstColumn = std::max<std::int64_t>((box.x - area_.x) / kCell, 0);
  const std::int64_t lastColumn = std::min((box.x + box.width - 1 - area_.x) / kCell, columns_ - 1);
  const std::int64_t firstRow = std::max<std::int64_t>((box.y - area_.y) / kCell, 0);
  const std::int64_t lastRow = std::min((box.y + box.height - 1 - area_.y) / kCell, rows_ - 1);
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      raster[static_cast<std::size_t>(row * columns_ + column)] = 1;
    }
  }
}

void LabelPlacer::AddMark(const Box& box) {
  Take(marks_, box);
}

void LabelPlacer::AddFixed(const Box& box) {
  Take(labels_, box);
}

void LabelPlacer::AddSegment(PagePoint from, PagePoint to) {
  // Every half cell along it, so that no cell it crosses is missed but at its corners.
  const Units dx = to.x - from.x;
  const Units dy = to.y - from.y;
  const Units steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) / (kCell / 2) + 1;
  for (Units step = 0; step <= steps; ++step) {
    Take(marks_, Box{from.x + dx * step / steps, from.y + dy * step / steps, 1, 1});
  }
}

// Only for boxes inside the area, so the cells need no clamping.
bool LabelPlacer::Free(const Box& box) const {
  const std::int64_t firstColumn = (box.x - area_.x) / kCell;
  const std::int64_t lastColumn = (box.x + box.width - 1 - area_.x) / kCell;
  const std::int64_t firstRow = (box.y - area_.y) / kCell;
  const std::int64_t lastRow = (box.y + box.height - 1 - area_.y) / kCell;
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
      const auto cell = static_cast<std::size_t>(row * columns_ + column);
      if (marks_[cell] != 0 || labels_[cell] != 0) return false;
    }
  }
  return true;
}

std::optional<Box> LabelPlacer::Place(PagePoint anchor, Units width, Units height, Units preferX,
                                      Units preferY) {
  // The directions in the order of their agreement with the preferred side;
  // equal ones keep the table's order, so that the result is the same everywhere.
  std::array<Direction, kDirections.size()> order = kDirections;
  std::stable_sort(order.begin(), order.end(), [&](const Direction& left, const Direction& right) {
    return left.dx * preferX + left.dy * preferY > right.dx * preferX + right.dy * preferY;
  });
  for (const Units ring : kRings) {
    const Units distance = kLabelGap + ring;
    for (const Direction& direction : order) {
      const Units x = anchor.x + direction.dx * distance;
      const Units y = anchor.y + direction.dy * distance;
      Box box{direction.dx > 0   ? x
              : direction.dx < 0 ? x - width
                                 : x - width / 2,
              direction.dy > 0   ? y
              : direction.dy < 0 ? y - height
                                 : y - height / 2,
              width, height};
      if (!Inside(box) || !Free(box)) continue;
      Take(labels_, box);
      return box;
    }
  }
  return std::nullopt;
}

}  // namespace prosta::sketch
