/*
 * Cuts the lines of a delimited table into cells and ties those cells to the columns the header
 * names. The header goes first: its text gives the separator, and ReadHeader turns its cells into
 * a ColumnMap, to which SetCarried may add cells passed on unread. SplitRow then walks each row
 * once by that map and fills a RowCells that can be used again for the next row. Header and rows
 * are both cut by CellCursor, which removes quotes inside the caller's buffer, so a line must be
 * writable, is cut only once, and must outlive the views into it.
 */
#include "batch/table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "batch/sheet_values.h"
#include "text/ascii_case.h"

namespace prosta::batch {

namespace {

// In the order of the Column enum, since a position here is cast to a Column and back. The last
// name differs from `h` by case alone.
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {"A",  "B", "XA", "YA", "XB", "YB", "L",
                                                                     "nr", "d", "h",  "X",  "Y",  "H"};

// A tab counts as a blank only where it does not separate cells; dropped in a tab-separated row,
// it would shift the cells after it.
bool IsBlank(char byte, char separator) {
  return (byte == ' ' || byte == '\t') && byte != separator;
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
}

bool IsWholeNumber(std::string_view text) {
  // One sign at most; a sign alone leaves an empty text, which IsDigits refuses.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return IsDigits(text);
}

// One bit a cell in the 64-bit masks of RowCells; a shift by 64 or more would be undefined.
constexpr std::uint32_t kMaskedCells = 64;

// The column a header cell names, if it names one.
bool FindColumn(std::string_view name, Column& column) {
  // The first match wins, so `h` and `H` both give Column::H here and Height never comes out;
  // ReadHeader tells the two apart.
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    if (text::SameIgnoringCase(name, kColumnNames[i])) {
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
  // The order of this list decides, not the place in the line: `A,B;L` is separated by ';'
  // although the comma comes first.
  for (const char separator : {'\t', ';', ','}) {
    if (header.find(separator) != std::string_view::npos) return Dialect{separator};
  }
  // A header of one column: no separator to see; the usual one will do.
  return Dialect{';'};
}

bool IsCommentLine(std::string_view line, std::string_view separators) {
  // Most lines are rows and begin with their first cell: one byte settles them.
  if (line.empty() || (line[0] != '#' && line[0] != ' ' && line[0] != '\t')) return false;
  const bool tabSeparates = separators == "\t";
  const bool blanksSeparate = separators.find(' ') != std::string_view::npos;
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || (line[at] == '\t' && !tabSeparates))) ++at;
  if (at == line.size() || line[at] != '#') return false;
  std::size_t end = at;
  while (end < line.size() && separators.find(line[end]) == std::string_view::npos) ++end;
  // The blanks before the separator are dropped, as the classifier expects: `#ARG! ;12` is judged
  // by `#ARG!`.
  std::size_t last = end;
  while (last > at && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
  switch (ClassifySheetValue(line.substr(at, last - at))) {
    case SheetValue::ErrorValue: return false;
    // A line of # alone is a comment, and `####;12` is a row. A tab after the # makes a comment
    // only where blanks separate too; elsewhere it ends a first cell, so the line is a row.
    case SheetValue::Hashes: {
      if (end == line.size()) return true;
      const char next = line[end];
      return next == ' ' || (next == '\t' && blanksSeparate);
    }
    case SheetValue::Formula:
    case SheetValue::None: break;
  }
  return true;
}

std::string_view TrimLineEnd(std::string_view line, std::string_view separators) {
  // In a tab-separated row a tab at the end stands for an empty last cell, and cutting it would
  // change the count of cells.
  const bool tabSeparates = separators == "\t";
  std::size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || (line[end - 1] == '\t' && !tabSeparates))) --end;
  return line.substr(0, end);
}

std::string_view StripComment(std::string_view line, std::string_view separators) {
  return IsCommentLine(line, separators) ? std::string_view() : TrimLineEnd(line, separators);
}

// `known` is set only when the result is true, while `separator` may be written even when it is
// false. `sep=|` gives true with `known` false. The line must still have its last tab: `sep=` with
// the tab trimmed off names no separator and gives false.
bool ReadSeparatorLine(std::string_view line, char& separator, bool& known) {
  const bool quoted = !line.empty() && line.front() == '"';
  if (quoted) line.remove_prefix(1);
  if (line.size() < 4 || !text::SameIgnoringCase(line.substr(0, 4), "sep=")) return false;
  line.remove_prefix(4);
  if (line.empty()) return false;
  separator = line.front();
  line.remove_prefix(1);
  if (quoted) {
    if (line.empty() || line.front() != '"') return false;
    line.remove_prefix(1);
  }
  // A spreadsheet that saved the line as a row of its own adds the separator again.
  if (!std::all_of(line.begin(), line.end(),
                   [&](char byte) { return byte == separator || byte == ' ' || byte == '\t'; })) {
    return false;
  }
  known = separator == ';' || separator == ',' || separator == '\t';
  return true;
}

bool OnlySeparators(std::string_view line, Dialect dialect) {
  return std::all_of(line.begin(), line.end(),
                     [&](char byte) { return byte == dialect.separator || byte == ' ' || byte == '\t'; });
}

CellCursor::CellCursor(char* line, std::size_t length, Dialect dialect)
    : next_(line), end_(line + length), separator_(dialect.separator) {}

// An empty line gives one empty cell, and `a;` gives two, the second empty: the cells are one more
// than the separators outside quotes.
bool CellCursor::Next(std::string_view& cell) {
  if (done_) return false;
  char* p = next_;
  while (p != end_ && IsBlank(*p, separator_)) ++p;
  quoted_ = p != end_ && *p == '"';
  if (quoted_) {
    // The quoted text is moved down over the quotes it loses.
    char* const begin = ++p;
    // `out` never gets ahead of `p`, so no byte is overwritten before it is read: `"a""b"` becomes
    // a"b in the same place.
    char* out = begin;
    for (;;) {
      if (p == end_) {
        // The cell has taken the rest of the line, separators included, so it is also the last
        // one.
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
    // Blanks may follow the closing quote; anything else makes the cell read two ways.
    while (p != end_ && *p != separator_) {
      // The stray text is left out of the cell, and the flag stays set for the later cells, so one
      // look after the last cell covers the row.
      if (!IsBlank(*p, separator_)) textAfterQuote_ = true;
      ++p;
    }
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
  bool offsetIsUpper = false;  // the H column so far was named "H"
  std::uint32_t index = 0;
  for (; cursor.Next(name); ++index) {
    if (cursor.TextAfterQuote()) {
      result.status = HeaderStatus::TextAfterQuote;
      return result;
    }
    // Empty cells at the header's end do not raise this: `A;L;;` has named = 2 but cells = 4.
    if (!name.empty()) result.map.named = index + 1;
    Column column = Column::A;
    if (!FindColumn(name, column)) {
      if (!name.empty()) result.others.push_back(OtherColumn{index, name});
      continue;
    }
    // Only one `h` and one `H` make a pair. With `h;H` the second cell becomes Height; with `H;h`
    // the first is renamed and the second becomes the offset. `h;h`, or a third of them, falls
    // through to Duplicate.
    if (column == Column::H && result.map.Has(Column::H) && !result.map.Has(Column::Height) &&
        (name == "H") != offsetIsUpper && (name == "H" || name == "h")) {
      if (name == "H") {
        column = Column::Height;
      } else {
        // The H seen first is the height: its place moves, in the order of cells.
        const std::uint32_t heightAt = result.map.IndexOf(Column::H);
        result.map.index[static_cast<std::size_t>(Column::Height)] = heightAt;
        for (std::size_t rank = 0; rank < result.map.known; ++rank) {
          if (result.map.byCell[rank] == Column::H) result.map.byCell[rank] = Column::Height;
        }
        result.map.index[static_cast<std::size_t>(Column::H)] = ColumnMap::kAbsent;
      }
    } else if (result.map.Has(column)) {
      result.status = HeaderStatus::Duplicate;
      result.duplicate = column;
      return result;
    }
    if (column == Column::H) offsetIsUpper = name == "H";
    // `index` and `byCell` change together: SplitRow goes through `byCell` and relies on the
    // indexes rising along it.
    result.map.index[static_cast<std::size_t>(column)] = index;
    result.map.byCell[result.map.known++] = column;
  }
  if (cursor.Unclosed()) {
    result.status = HeaderStatus::UnclosedQuote;
    return result;
  }
  // Counted in the same pass: the cursor unquotes the cells in place.
  result.map.cells = index;
  result.offsetNamedH = result.map.Has(Column::H) && !result.map.Has(Column::Height) && offsetIsUpper;
  // The height is no number of the computation: it goes on with the others.
  if (result.map.Has(Column::Height)) {
    // Put before the first column further right, so `others` stays in cell order: with others at 0
    // and 4, a height at 2 goes between them.
    const std::uint32_t at = result.map.IndexOf(Column::Height);
    const auto place = std::find_if(result.others.begin(), result.others.end(),
                                    [&](const OtherColumn& other) { return other.index > at; });
    result.others.insert(place, OtherColumn{at, ColumnName(Column::Height)});
  }
  return result;
}

// Merges two lists that must both rise by index. With known cells at 0 and 2 and slot 0 at cell 1,
// the middle target is 13, kColumnCount plus the slot. Where both lists name the same cell, as
// they can for the height, the known column comes first and the carried slot right after it.
void SetCarried(ColumnMap& map, const std::vector<CarriedCell>& carried) {
  map.order.clear();
  if (carried.empty()) return;
  std::size_t next = 0;
  for (std::size_t rank = 0; rank < map.known; ++rank) {
    const std::uint32_t index = map.index[static_cast<std::size_t>(map.byCell[rank])];
    for (; next < carried.size() && carried[next].index < index; ++next) {
      map.order.push_back(
          {carried[next].index, static_cast<std::uint32_t>(kColumnCount) + carried[next].slot});
    }
    map.order.push_back({index, static_cast<std::uint32_t>(map.byCell[rank])});
  }
  for (; next < carried.size(); ++next) {
    map.order.push_back({carried[next].index, static_cast<std::uint32_t>(kColumnCount) + carried[next].slot});
  }
}

void SplitRow(char* line, std::size_t length, Dialect dialect, const ColumnMap& map, RowCells& cells) {
  cells.present.fill(false);
  cells.quoted.fill(false);
  cells.text.fill(std::string_view());
  cells.extraCellsAreDigits = true;
  cells.lastFilled = 0;
  cells.wholeNumbers = 0;
  cells.digitsOnly = 0;
  const bool commas = dialect.separator == ',';
  CellCursor cursor(line, length, dialect);
  std::string_view cell;
  std::uint32_t index = 0;
  // `index` counts the cells taken, so after the increment it is one past the cell in hand. With a
  // header of 3 cells, the fourth cell gives index 4 and is the first one checked as extra.
  const auto take = [&]() {
    if (!cursor.Next(cell)) return false;
    if (commas && index < kMaskedCells && !cursor.Quoted()) {
      const std::uint64_t bit = std::uint64_t{1} << index;
      if (IsWholeNumber(cell)) cells.wholeNumbers |= bit;
      if (IsDigits(cell)) cells.digitsOnly |= bit;
    }
    ++index;
    if (!cell.empty()) cells.lastFilled = index;
    if (index > map.cells && !cell.empty() && !IsDigits(cell)) cells.extraCellsAreDigits = false;
    return true;
  };
  if (map.order.empty()) {
    // The known columns in the order of their cells; cells between them are skipped.
    for (std::size_t rank = 0; rank < map.known; ++rank) {
      const auto column = static_cast<std::size_t>(map.byCell[rank]);
      bool reached = true;
      // Stops with the wanted cell in hand: for a column at 2 it takes cells 0, 1 and 2. If the
      // row ends first, the columns still to come stand further right, so they stay absent as
      // well.
      while (index <= map.index[column]) {
        reached = take();
        if (!reached) break;
      }
      if (!reached) break;
      cells.text[column] = cell;
      cells.present[column] = true;
      cells.quoted[column] = cursor.Quoted();
    }
  } else {
    // Clears the slots without sizing them: `carried` must already hold every slot named in the
    // map's order.
    std::fill(cells.carried.begin(), cells.carried.end(), std::string_view());
    for (const ColumnMap::Target& target : map.order) {
      bool reached = true;
      // A target at the same cell as the one before takes nothing new and gets the cell still in
      // hand, so a height can fill both its column and its slot.
      while (index <= target.index) {
        reached = take();
        if (!reached) break;
      }
      if (!reached) break;
      if (target.target >= kColumnCount) {
        cells.carried[target.target - kColumnCount] = cell;
        continue;
      }
      cells.text[target.target] = cell;
      cells.present[target.target] = true;
      cells.quoted[target.target] = cursor.Quoted();
    }
  }
  // The rest of the row, for cells beyond the header's and quotes left open.
  while (take()) {
  }
  cells.cells = index;
  cells.unclosedQuote = cursor.Unclosed();
  cells.textAfterQuote = cursor.TextAfterQuote();
}

bool SplitNumberMayFit(const RowCells& cells, const ColumnMap& map) {
  // Only the count is compared here; whether the extra cells are empty shows in `lastFilled`.
  if (cells.cells <= map.cells) return false;
  constexpr std::array kNumbers = {Column::XA, Column::YA, Column::XB, Column::YB, Column::L,
                                   Column::D,  Column::H,  Column::X,  Column::Y};
  return std::any_of(kNumbers.begin(), kNumbers.end(), [&](Column column) {
    const std::uint32_t index = map.IndexOf(column);
    // Both halves need a bit in the masks, so a number in cell 63 or later is not tested.
    if (index == ColumnMap::kAbsent || index + 1 >= kMaskedCells) return false;
    // For `-1,25` the first half may have a sign and the second may not: `-1` sets its bit in
    // wholeNumbers, `25` its bit in digitsOnly.
    return (cells.wholeNumbers >> index & 1U) != 0 && (cells.digitsOnly >> (index + 1) & 1U) != 0;
  });
}

}  // namespace prosta::batch
