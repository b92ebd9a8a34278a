/*
 * Keeps two indexes over the same kind of page area: a raster with one bit for each cell, and
 * coarser buckets listing the items filed near a place. Both can be taken back to an earlier
 * state. The raster needs the caller's journal of newly set bits for that, the buckets only their
 * earlier entry count.
 */
#include "sketch/occupancy.h"

#include <algorithm>

namespace prosta::sketch {

namespace {

constexpr std::int64_t kWordBits = 64;

// The bits of a word for the columns first to last of it, both within [0, 63].
std::uint64_t Mask(std::int64_t first, std::int64_t last) {
  // Shifting a 64-bit word by 64 is undefined, so column 63 gets its own case. Columns 2 to 4 give
  // 31 & ~3 = 28.
  const std::uint64_t upTo = last == kWordBits - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
  return upTo & ~((std::uint64_t{1} << first) - 1);
}

}  // namespace

// Sizes round up, so a partial cell at the edge still counts. Members initialise in the order the
// class declares them, so the counts must stay declared ahead of words_ and bits_.
CellRaster::CellRaster(Box area, Units cell)
    : area_(area),
      cell_(cell),
      columns_(std::max<std::int64_t>((area.width + cell - 1) / cell, 1)),
      rows_(std::max<std::int64_t>((area.height + cell - 1) / cell, 1)),
      words_((columns_ + kWordBits - 1) / kWordBits),
      bits_(static_cast<std::size_t>(words_ * rows_), 0) {}

void CellRaster::Take(const Box& box, std::vector<Change>* journal) {
  if (box.width <= 0 || box.height <= 0) return;
  const std::int64_t firstColumn = std::max<std::int64_t>((box.x - area_.x) / cell_, 0);
  // The -1 keeps the far edge out: with cells of 50, a box from 0 of width 50 takes one cell, of
  // width 51 two.
  const std::int64_t lastColumn = std::min((box.x + box.width - 1 - area_.x) / cell_, columns_ - 1);
  const std::int64_t firstRow = std::max<std::int64_t>((box.y - area_.y) / cell_, 0);
  const std::int64_t lastRow = std::min((box.y + box.height - 1 - area_.y) / cell_, rows_ - 1);
  // A box clipped away sideways would otherwise hand Mask a negative last column. Rows need no
  // such check, as their loop then does not run.
  if (firstColumn > lastColumn) return;
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    for (std::int64_t word = firstColumn / kWordBits; word <= lastColumn / kWordBits; ++word) {
      // Columns 60 to 70 become bits 60 to 63 of word 0 and bits 0 to 6 of word 1.
      const std::int64_t first = std::max(firstColumn - word * kWordBits, std::int64_t{0});
      const std::int64_t last = std::min(lastColumn - word * kWordBits, kWordBits - 1);
      const auto at = static_cast<std::size_t>(row * words_ + word);
      // Only bits not yet set are journalled, so Restore never frees a cell that something else
      // had taken before.
      const std::uint64_t fresh = Mask(first, last) & ~bits_[at];
      if (fresh == 0) continue;
      bits_[at] |= fresh;
      if (journal != nullptr) journal->push_back(Change{at, fresh});
    }
  }
}

// Nothing is clipped here, so the box must lie within the area; LabelPlacer tests Inside first.
bool CellRaster::AnyTaken(const Box& box) const {
  const std::int64_t firstColumn = (box.x - area_.x) / cell_;
  const std::int64_t lastColumn = (box.x + box.width - 1 - area_.x) / cell_;
  const std::int64_t firstRow = (box.y - area_.y) / cell_;
  const std::int64_t lastRow = (box.y + box.height - 1 - area_.y) / cell_;
  for (std::int64_t row = firstRow; row <= lastRow; ++row) {
    for (std::int64_t word = firstColumn / kWordBits; word <= lastColumn / kWordBits; ++word) {
      const std::int64_t first = std::max(firstColumn - word * kWordBits, std::int64_t{0});
      const std::int64_t last = std::min(lastColumn - word * kWordBits, kWordBits - 1);
      if ((bits_[static_cast<std::size_t>(row * words_ + word)] & Mask(first, last)) != 0) return true;
    }
  }
  return false;
}

void CellRaster::Restore(const std::vector<Change>& journal) {
  for (const Change& change : journal) bits_[change.word] &= ~change.bits;
}

Buckets::Buckets(Box area)
    : area_(area),
      columns_(std::max<std::int64_t>((area.width + kSize - 1) / kSize, 1)),
      rows_(std::max<std::int64_t>((area.height + kSize - 1) / kSize, 1)),
      heads_(static_cast<std::size_t>(columns_ * rows_), kNone) {}

// The buckets the extent touches, clamped to the area.
Buckets::Span Buckets::Cells(const Box& extent) const {
  const auto column = [&](Units x) {
    // Clamping files an extent beyond the area in the border buckets instead of indexing outside
    // heads_.
    return std::clamp<std::int64_t>((x - area_.x) / kSize, 0, columns_ - 1);
  };
  const auto row = [&](Units y) { return std::clamp<std::int64_t>((y - area_.y) / kSize, 0, rows_ - 1); };
  // The far edge counts, unlike in the raster, so a point or an axis-parallel line of no width
  // still gets a bucket.
  return Span{column(extent.x), column(extent.x + extent.width), row(extent.y),
              row(extent.y + extent.height)};
}

void Buckets::File(const Box& extent, std::uint32_t item) {
  const Span span = Cells(extent);
  for (std::int64_t row = span.firstRow; row <= span.lastRow; ++row) {
    for (std::int64_t column = span.firstColumn; column <= span.lastColumn; ++column) {
      const auto bucket = static_cast<std::uint32_t>(row * columns_ + column);
      // The new entry links to the bucket's previous head, making each list run newest first.
      entries_.push_back(Entry{item, heads_[bucket], bucket});
      heads_[bucket] = static_cast<std::uint32_t>(entries_.size() - 1);
    }
  }
}

void Buckets::Rollback(std::size_t size) {
  while (entries_.size() > size) {
    // Popping newest first puts back the head each entry replaced: if entry 7 was filed over entry
    // 3, the head returns to 3.
    heads_[entries_.back().bucket] = entries_.back().next;
    entries_.pop_back();
  }
}

}  // namespace prosta::sketch
