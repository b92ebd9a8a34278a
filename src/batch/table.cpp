#include "batch/table.h"

#include <cstring>

namespace prosta::batch {

namespace {

constexpr std::array<std::string_view, kColumnCount> kColumnNames = {"A", "B",  "XA", "YA", "XB", "YB",
                                                                     "L", "nr", "d",  "h",  "X",  "Y"};

bool IsBlank(char byte, char separator) {
  return (byte == ' ' || byte == '\t') && byte != separator;
}

char Lower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool SameName(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (Lower(left[i]) != Lower(right[i])) return false;
  }
  return true;
}

// The column a header cell names, if it names one.
bool FindColumn(std::string_view name, Column& column) {
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (SameName(name, kColumnNames[i])) {
      column = static_cast<Column>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

std::string_view ColumnName(Column column) {
  return kColumnNames[static_cast<std::size_t>(column)];
}

Dialect DetectDialect(std::string_view header) {
  for (const char separator : {'\t', ';', ','}) {
    if (header.find(separator) != std::string_view::npos) return Dialect{separator};
  }
  // A header of one column: no separator to see; the usual one will do.
  return Dialect{';'};
}

std::string_view StripComment(std::string_view line) {
  std::size_t end = line.size();
  // Most lines hold no comment sign: one search of the bytes settles them.
  if (line.find('#') != std::string_view::npos) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == '#' && !quoted) {
        end = i;
        break;
      }
    }
  }
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  return line.substr(0, end);
}

CellCursor::CellCursor(char* line, std::size_t length, Dialect dialect)
    : next_(line), end_(line + length), separator_(dialect.separator) {}

bool CellCursor::Next(std::string_view& cell) {
  if (done_) return false;
  char* p = next_;
  while (p != end_ && IsBlank(*p, separator_)) ++p;
  if (p != end_ && *p == '"') {
    // The quoted text is moved down over the quotes it loses.
    char* const begin = ++p;
    char* out = begin;
    for (;;) {
      if (p == end_) {
        unclosed_ = true;
        break;
      }
      if (*p == '"') {
        if (p + 1 != end_ && p[1] == '"') {
          *out++ = '"';
          p += 2;
          continue;
        }
        ++p;
        break;
      }
      *out++ = *p++;
    }
    cell = std::string_view(begin, static_cast<std::size_t>(out - begin));
    // Whatever follows the closing quote up to the separator is dropped.
    while (p != end_ && *p != separator_) ++p;
  } else {
    char* const begin = p;
    while (p != end_ && *p != separator_) ++p;
    char* last = p;
    while (last != begin && IsBlank(last[-1], separator_)) --last;
    cell = std::string_view(begin, static_cast<std::size_t>(last - begin));
  }
  if (p == end_) {
    done_ = true;
  } else {
    next_ = p + 1;
  }
  return true;
}

HeaderResult ReadHeader(char* line, std::size_t length, Dialect dialect) {
  HeaderResult result;
  // A byte-order mark, as spreadsheets put before the first cell.
  if (length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) {
    line += 3;
    length -= 3;
  }
  CellCursor cursor(line, length, dialect);
  std::string_view name;
  for (std::uint32_t index = 0; cursor.Next(name); ++index) {
    Column column = Column::A;
    if (!FindColumn(name, column)) continue;
    if (result.map.Has(column)) {
      result.status = HeaderStatus::Duplicate;
      result.duplicate = column;
      return result;
    }
    result.map.index[static_cast<std::size_t>(column)] = index;
    result.map.byCell[result.map.known++] = column;
  }
  return result;
}

void SplitRow(char* line, std::size_t length, Dialect dialect, const ColumnMap& map, RowCells& cells) {
  cells.present.fill(false);
  cells.text.fill(std::string_view());
  CellCursor cursor(line, length, dialect);
  std::string_view cell;
  std::uint32_t index = 0;
  // The known columns in the order of their cells; cells between them are skipped.
  for (std::size_t rank = 0; rank < map.known; ++rank) {
    const auto column = static_cast<std::size_t>(map.byCell[rank]);
    bool reached = true;
    while (index <= map.index[column]) {
      reached = cursor.Next(cell);
      if (!reached) break;
      ++index;
    }
    if (!reached) break;
    cells.text[column] = cell;
    cells.present[column] = true;
  }
  cells.unclosedQuote = cursor.Unclosed();
}

}  // namespace prosta::batch
