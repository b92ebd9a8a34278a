// What the mutations share: finding a survey's files, columns, rows and
// lines, and rewriting a number cell in the file's own decimal mark.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_text.h"
#include "generator.h"
#include "survey.h"

namespace prosta::mutation {

// A table of the survey, picked at random; null when there is none.
[[nodiscard]] File* AnyTable(Survey& survey, Random& random);
// The survey's first point list; null when it has none.
[[nodiscard]] File* FirstPointList(Survey& survey);

// The index of the file's header line, or none.
[[nodiscard]] std::optional<std::size_t> HeaderAt(const File& file);
// The header's cell of that name, compared whole (a quoted name unquoted).
[[nodiscard]] std::optional<std::size_t> ColumnOf(const File& file, std::string_view name);
// A point list's northing and easting: the column named X or N, Y or E, else the second and third.
[[nodiscard]] std::size_t NorthingColumn(const File& list);
[[nodiscard]] std::size_t EastingColumn(const File& list);
// The lines that are rows (Role::Row), in order.
[[nodiscard]] std::vector<std::size_t> RowsOf(const File& file);
// The rows of a table that carry a true point.
[[nodiscard]] std::vector<std::size_t> PointRowsOf(const File& file);
// The rows of the same survey line as the row at `at`, in order.
[[nodiscard]] std::vector<std::size_t> LineRowsOf(const Survey& survey, const File& file, std::size_t at);
// The line's first row: the one that holds its A, B and L.
[[nodiscard]] std::size_t LineHeadOf(const Survey& survey, const File& file, std::size_t at);

// A line of two rows or more that relies on fill-down below its first row,
// after another line of the same file (and, when asked, about as long as
// it: L within 10 cm): its rows.
[[nodiscard]] std::optional<std::vector<std::size_t>> FilledDownLineAfterAnother(Survey& survey, File& file,
                                                                                 Random& random, bool asLong);

// The cell of a row in a column, or null when the row ends before it.
[[nodiscard]] std::string* CellAt(File& file, std::size_t at, std::size_t column);
// The number in a cell, in its unit, or none (empty, quoted, text).
[[nodiscard]] std::optional<Decimal> NumberIn(const std::string& cell);
// Rewrites the number of a cell through `rewrite` (given it and the file's
// mark); false when the cell holds no number.
bool RewriteNumber(File& file, std::size_t at, std::size_t column,
                   const std::function<std::string(Decimal, bool comma)>& rewrite);

// A random element of a non-empty list, or none.
template <typename T>
std::optional<T> PickFrom(const std::vector<T>& items, Random& random) {
  if (items.empty()) return std::nullopt;
  return items[random.Below(items.size())];
}

// Whether the survey lies in a PL-2000 zone, and in a local grid.
[[nodiscard]] inline bool InPl2000(const Survey& survey) {
  return survey.epsg >= 2176 && survey.epsg <= 2179;
}
[[nodiscard]] inline bool InLocalGrid(const Survey& survey) {
  return survey.epsg == 0;
}

// Takes a column out of the header and every row.
void RemoveColumn(File& file, std::size_t column);

}  // namespace prosta::mutation
