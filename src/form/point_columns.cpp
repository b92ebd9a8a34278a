/*
 * Picks the table columns worth showing and reads them back for each point. Take fills two
 * parallel lists, the slot in the carried cells and the name to print, and Cell follows the slot,
 * so both lists must grow together.
 */
#include "form/point_columns.h"

#include <algorithm>
#include <array>

#include "text/ascii_case.h"

namespace prosta::form {

namespace {

// The names under which a table describes its points.
constexpr std::array<std::string_view, 4> kDescriptions = {"kod", "code", "opis", "description"};

bool NamesDescription(std::string_view name) {
  return std::any_of(kDescriptions.begin(), kDescriptions.end(), [name](std::string_view description) {
    return text::SameIgnoringCase(name, description);
  });
}

}  // namespace

void ShownColumns::Take(const batch::TableRecord& table) {
  // A second table replaces the choice of the first instead of adding to it.
  slots_.clear();
  names_.clear();
  heightSlot_ = table.height;
  // The height beside the coordinates, the descriptions after them.
  if (table.height < table.carried.size()) {
    slots_.push_back(table.height);
    names_.emplace_back("H");
  }
  for (std::size_t slot = 0; slot < table.carried.size(); ++slot) {
    // The height slot is skipped here because it already stands first, so it cannot appear twice.
    if (slot == table.height || !NamesDescription(table.carried[slot])) continue;
    slots_.push_back(slot);
    names_.push_back(table.carried[slot]);
  }
}

std::string_view ShownColumns::Cell(const batch::PointRecord& point, std::size_t column) const {
  const std::size_t slot = slots_[column];
  // A row may carry fewer cells than the header; a slot past its end gives an empty view.
  return slot < point.carried.size() ? point.carried[slot] : std::string_view();
}

std::string_view HeightText(std::string_view cell, text::DecimalMark mark, std::string& scratch) {
  const text::CellNumber number = text::ReadCellNumber(cell, text::DecimalMark::Comma);
  if (number.status != text::CellStatus::Number) return cell;
  scratch.assign(cell);
  const char wanted = mark == text::DecimalMark::Comma ? ',' : '.';
  for (char& byte : scratch) {
    // Only the mark changes, so 101.25 becomes 101,25 under a decimal comma and trailing zeros
    // survive.
    if (byte == ',' || byte == '.') byte = wanted;
  }
  return scratch;
}

}  // namespace prosta::form
