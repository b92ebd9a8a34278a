// The coordinates of the control points, looked up by their numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/double_bits.h"

namespace prosta::batch {

struct ListedPoint {
  double X = 0;
  double Y = 0;
};

// Lines "nr X Y", further fields ignored. Fields are separated by runs of
// blanks, tabs and ';', and by ',' unless the line has a ';' or a tab: there
// a comma is a decimal comma. A first line whose X and Y are not numbers is a
// header.
struct PointLine {
  enum class Status : std::uint8_t { Point, Empty, TooFewFields, BadNumber };
  Status status = Status::Empty;
  std::string_view number;
  ListedPoint point;
  // For BadNumber: the field and which of X (0) and Y (1) it was.
  std::string_view badText;
  int badField = 0;
  bool outOfRange = false;
};
[[nodiscard]] PointLine ParsePointLine(std::string_view line);

// The numbers in one block of text and a sorted index over them: about 40
// bytes a point beside its number, and no allocation per lookup.
class PointList {
 public:
  void Add(std::string_view number, ListedPoint point, std::uint64_t line);
  // Sorts the index. A number listed again with other coordinates is
  // reported through the callback with the line of the later entry and the
  // line of the first, which stays; a plain repetition is dropped quietly.
  template <typename Report>
  void Finish(Report&& report);
  [[nodiscard]] const ListedPoint* Find(std::string_view number) const;
  // A listed number that differs from this one only by leading zeros or by
  // the case of its letters ("12" for "0012", "p.101" for "P.101"), or empty.
  // A scan of the whole list: for a message, not for every row.
  [[nodiscard]] std::string_view Similar(std::string_view number) const;
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::uint64_t line = 0;
    ListedPoint point;
  };
  [[nodiscard]] std::string_view NameOf(const Entry& entry) const {
    return std::string_view(names_).substr(entry.offset, entry.length);
  }
  void SortEntries();
  static bool SameCoordinates(ListedPoint left, ListedPoint right) {
    return numeric::SameBits(left.X, right.X) && numeric::SameBits(left.Y, right.Y);
  }

  std::string names_;
  std::vector<Entry> entries_;
};

template <typename Report>
void PointList::Finish(Report&& report) {
  SortEntries();
  // Equal numbers are next to each other, in the order of their lines.
  std::size_t kept = 0;
  for (const Entry& entry : entries_) {
    if (kept > 0 && NameOf(entries_[kept - 1]) == NameOf(entry)) {
      if (!SameCoordinates(entries_[kept - 1].point, entry.point)) {
        report(NameOf(entry), entry.line, entries_[kept - 1].line);
      }
      continue;
    }
    // Never ahead of the entry being read, so nothing unread is overwritten.
    entries_[kept++] = entry;
  }
  entries_.resize(kept);
}

}  // namespace prosta::batch
