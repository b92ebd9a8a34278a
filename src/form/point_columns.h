// What the filed documents show of a point beside its figures: the height H
// and the descriptions (kod, code, opis, description, in the table's order)
// when the table carries them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/records.h"
#include "text/plain_number.h"

namespace prosta::form {

class ShownColumns {
 public:
  // Chooses them from the carried columns of the run's table.
  void Take(const batch::TableRecord& table);
  [[nodiscard]] std::size_t Count() const { return slots_.size(); }
  [[nodiscard]] bool IsHeight(std::size_t column) const { return slots_[column] == heightSlot_; }
  // The header's name of a description; the height is "H".
  [[nodiscard]] std::string_view Name(std::size_t column) const { return names_[column]; }
  // The point's cell as the table had it, empty where the row has none.
  [[nodiscard]] std::string_view Cell(const batch::PointRecord& point, std::size_t column) const;

 private:
  std::vector<std::size_t> slots_;
  std::vector<std::string> names_;
  std::size_t heightSlot_ = batch::TableRecord::kNoHeight;
};

// A height with the document's decimal mark, its digits as they were given
// (a height of 101,25 beside X = 5602117.31 would mix two marks on a page);
// a cell that is no number as it is. `scratch` holds what is returned.
[[nodiscard]] std::string_view HeightText(std::string_view cell, text::DecimalMark mark,
                                          std::string& scratch);

}  // namespace prosta::form
