// The accepted points of a run, kept for the list of coordinates that closes
// the documents: each point's number, X, Y and shown cells in one block of
// text, so that a point costs its bytes and a few numbers. Withheld points
// are counted, not kept: the list holds only what may be used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/records.h"
#include "form/point_columns.h"

namespace prosta::form {

class ListedPoints {
 public:
  void OnTable(const batch::TableRecord& table);
  void OnLine(const batch::LineRecord& line);
  void OnPoint(const batch::PointRecord& point);

  [[nodiscard]] const ShownColumns& Columns() const { return columns_; }
  [[nodiscard]] std::size_t Count() const { return points_.size(); }
  [[nodiscard]] std::uint64_t Withheld() const { return withheld_; }
  [[nodiscard]] std::string_view Number(std::size_t point) const { return Text(point, 0); }
  [[nodiscard]] double X(std::size_t point) const { return points_[point].X; }
  [[nodiscard]] double Y(std::size_t point) const { return points_[point].Y; }
  [[nodiscard]] std::string_view Cell(std::size_t point, std::size_t column) const {
    return Text(point, column + 1);
  }
  // The system every line's eastings showed, when they agree; 0: none, or not all the same.
  [[nodiscard]] std::uint16_t Recognised() const { return mixedSystems_ ? 0 : recognised_; }

 private:
  struct Stored {
    double X;
    double Y;
    std::size_t firstText;  // in lengths_: the number's, then each shown cell's
    std::size_t textAt;     // in text_
  };
  [[nodiscard]] std::string_view Text(std::size_t point, std::size_t which) const;

  ShownColumns columns_;
  std::vector<Stored> points_;
  std::vector<std::uint32_t> lengths_;
  std::string text_;
  std::uint64_t withheld_ = 0;
  std::uint16_t recognised_ = 0;
  bool anyLine_ = false;
  bool mixedSystems_ = false;
};

}  // namespace prosta::form
