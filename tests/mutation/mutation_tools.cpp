/*
 * Finds the places in a survey's files that the mutations change, and rewrites or removes the
 * cells there. A place is a line index and a column index: line roles and header cells give them,
 * and CellAt turns the pair into a pointer. Rows are grouped into survey lines through the truth,
 * from a row's point index to that point's line number, not by what their cells say. Nothing is
 * remembered between calls, so indexes and pointers must be looked up again once lines or columns
 * have moved.
 */
#include "mutation_tools.h"

#include "run_files.h"

namespace prosta::mutation {

File* AnyTable(Survey& survey, Random& random) {
  if (survey.tables.empty()) return nullptr;
  return FindFile(survey, survey.tables[random.Below(survey.tables.size())]);
}

File* FirstPointList(Survey& survey) {
  if (survey.pointLists.empty()) return nullptr;
  return FindFile(survey, survey.pointLists.front());
}

std::optional<std::size_t> HeaderAt(const File& file) {
  for (std::size_t at = 0; at < file.lines.size(); ++at) {
    if (file.lines[at].role == Role::Header) return at;
  }
  return std::nullopt;
}

std::optional<std::size_t> ColumnOf(const File& file, std::string_view name) {
  const std::optional<std::size_t> header = HeaderAt(file);
  if (!header) return std::nullopt;
  const std::vector<std::string>& cells = file.lines[*header].cells;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (CellValue(cells[cell]) == name) return cell;
  }
  return std::nullopt;
}

std::size_t NorthingColumn(const File& list) {
  // Each axis is looked up apart from the other: a header that names only one of them leaves the
  // other at its default place, as does a list without a header.
  return ColumnOf(list, "X").value_or(ColumnOf(list, "N").value_or(1));
}

std::size_t EastingColumn(const File& list) {
  return ColumnOf(list, "Y").value_or(ColumnOf(list, "E").value_or(2));
}

std::vector<std::size_t> RowsOf(const File& file) {
  std::vector<std::size_t> rows;
  for (std::size_t at = 0; at < file.lines.size(); ++at) {
    if (file.lines[at].role == Role::Row) rows.push_back(at);
  }
  return rows;
}

std::vector<std::size_t> PointRowsOf(const File& file) {
  std::vector<std::size_t> rows;
  for (std::size_t at = 0; at < file.lines.size(); ++at) {
    if (file.lines[at].role == Role::Row && file.lines[at].point >= 0) rows.push_back(at);
  }
  return rows;
}

std::vector<std::size_t> LineRowsOf(const Survey& survey, const File& file, std::size_t at) {
  std::vector<std::size_t> rows;
  const int point = file.lines[at].point;
  // A negative point marks a row without one, and it must not index survey.points.
  if (point < 0) return rows;
  const int line = survey.points[static_cast<std::size_t>(point)].line;
  for (const std::size_t row : PointRowsOf(file)) {
    if (survey.points[static_cast<std::size_t>(file.lines[row].point)].line == line) rows.push_back(row);
  }
  return rows;
}

std::size_t LineHeadOf(const Survey& survey, const File& file, std::size_t at) {
  const std::vector<std::size_t> rows = LineRowsOf(survey, file, at);
  // The list can be empty even for a row with a point: a cut row keeps its point but becomes
  // Role::Other, which PointRowsOf leaves out.
  return rows.empty() ? at : rows.front();
}

namespace {

// The number of a row's cell, in ten-thousandths, or none.
std::optional<std::int64_t> UnitsAt(File& file, std::size_t row, std::size_t column) {
  const std::string* cell = CellAt(file, row, column);
  if (cell == nullptr) return std::nullopt;
  const std::optional<Decimal> value = NumberIn(*cell);
  if (!value) return std::nullopt;
  return value->units;
}

}  // namespace

std::optional<std::vector<std::size_t>> FilledDownLineAfterAnother(Survey& survey, File& file, Random& random,
                                                                   bool asLong) {
  const std::optional<std::size_t> L = ColumnOf(file, column::kL);
  if (!L) return std::nullopt;
  std::vector<std::vector<std::size_t>> candidates;
  const std::vector<std::size_t> rows = PointRowsOf(file);
  // Starts at 1, since the file's first point row has no line above it.
  for (std::size_t at = 1; at < rows.size(); ++at) {
    const std::vector<std::size_t> line = LineRowsOf(survey, file, rows[at]);
    // Only a line's first row passes, so each line is a candidate once.
    if (line.size() < 2 || line.front() != rows[at]) continue;
    const std::string* second = CellAt(file, line[1], *L);
    if (second == nullptr || !second->empty()) continue;
    if (asLong) {
      const std::optional<std::int64_t> own = UnitsAt(file, rows[at], *L);
      // The row above may itself leave L to fill-down, so its L is read from the head of its line.
      const std::optional<std::int64_t> above = UnitsAt(file, LineHeadOf(survey, file, rows[at - 1]), *L);
      // 1000 units are 0.1 m: 25.3400 after 25.2900 differs by 500 and stays, a difference of 1001
      // either way does not.
      if (!own || !above || *own - *above > 1000 || *above - *own > 1000) continue;
    }
    candidates.push_back(line);
  }
  return PickFrom(candidates, random);
}

std::string* CellAt(File& file, std::size_t at, std::size_t column) {
  TextLine& line = file.lines[at];
  if (line.role == Role::Other || column >= line.cells.size()) return nullptr;
  return &line.cells[column];
}

std::optional<Decimal> NumberIn(const std::string& cell) {
  return ReadDecimal(cell);
}

bool RewriteNumber(File& file, std::size_t at, std::size_t column,
                   const std::function<std::string(Decimal, bool comma)>& rewrite) {
  std::string* cell = CellAt(file, at, column);
  if (cell == nullptr) return false;
  const std::optional<Decimal> number = NumberIn(*cell);
  if (!number) return false;
  *cell = rewrite(*number, file.decimalComma);
  return true;
}

void RemoveColumn(File& file, std::size_t column) {
  for (TextLine& line : file.lines) {
    // Rows too short to have the column stay as they are; in the others the cells to its right
    // move one place left.
    if (line.role == Role::Other || column >= line.cells.size()) continue;
    line.cells.erase(line.cells.begin() + static_cast<std::ptrdiff_t>(column));
  }
}

}  // namespace prosta::mutation
