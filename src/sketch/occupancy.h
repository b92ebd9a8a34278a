// What the label placer knows of where the drawing is taken: a raster of
// cells, one bit a cell, for the quick answer, and buckets of the items near
// each place for the exact one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sketch/geometry.h"

namespace prosta::sketch {

// A box takes every cell it touches, so two boxes that share no cell cannot
// meet; what is taken is never given back but by Restore, which clears the
// cells a journal recorded as newly taken.
class CellRaster {
 public:
  CellRaster(Box area, Units cell);

  struct Change {
    std::size_t word;
    std::uint64_t bits;
  };
  // Takes the cells the box touches, clamped to the area; records in
  // `journal` (where given) the ones that were free.
  void Take(const Box& box, std::vector<Change>* journal);
  // Whether a cell the box touches is taken; the box lies inside the area.
  [[nodiscard]] bool AnyTaken(const Box& box) const;
  // Whether the cell holding the point is taken; a point outside holds none.
  [[nodiscard]] bool Taken(PagePoint at) const {
    if (at.x < area_.x || at.y < area_.y) return false;
    const std::int64_t column = (at.x - area_.x) / cell_;
    const std::int64_t row = (at.y - area_.y) / cell_;
    if (column >= columns_ || row >= rows_) return false;
    return ((bits_[static_cast<std::size_t>(row * words_ + column / 64)] >> (column % 64)) & 1) != 0;
  }
  void Restore(const std::vector<Change>& journal);

 private:
  Box area_;
  Units cell_;
  std::int64_t columns_, rows_, words_;  // words_: a row's 64-cell words
  std::vector<std::uint64_t> bits_;
};

// Items filed by the buckets of the area they touch; a list per bucket,
// newest first, so that what was filed since a mark is taken back in reverse.
class Buckets {
 public:
  explicit Buckets(Box area);
  void File(const Box& extent, std::uint32_t item);
  // Calls visit(item) for the items filed near the extent until it returns
  // true; true when one did, or when more than `budget` entries were near.
  template <class Visit>
  bool Any(const Box& extent, std::size_t budget, Visit visit) const;
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  void Rollback(std::size_t size);

 private:
  static constexpr Units kSize = 400;  // four millimetres
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct Entry {
    std::uint32_t item, next, bucket;
  };
  struct Span {
    std::int64_t firstColumn, lastColumn, firstRow, lastRow;
  };
  [[nodiscard]] Span Cells(const Box& extent) const;
  Box area_;
  std::int64_t columns_, rows_;
  std::vector<std::uint32_t> heads_;
  std::vector<Entry> entries_;
};

template <class Visit>
bool Buckets::Any(const Box& extent, std::size_t budget, Visit visit) const {
  const Span span = Cells(extent);
  std::size_t looked = 0;
  for (std::int64_t row = span.firstRow; row <= span.lastRow; ++row) {
    for (std::int64_t column = span.firstColumn; column <= span.lastColumn; ++column) {
      for (std::uint32_t at = heads_[static_cast<std::size_t>(row * columns_ + column)]; at != kNone;
           at = entries_[at].next) {
        if (++looked > budget || visit(entries_[at].item)) return true;
      }
    }
  }
  return false;
}

}  // namespace prosta::sketch
