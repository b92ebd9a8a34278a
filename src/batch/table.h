// The input table: its dialect, taken from the header row, its columns, and
// the cells of a row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/plain_number.h"

namespace prosta::batch {

// The columns the program knows; any other column is ignored.
// H is a height beside h the offset: a header with both takes them so.
enum class Column : std::uint8_t { A, B, XA, YA, XB, YB, L, Nr, D, H, X, Y, Height };
inline constexpr std::size_t kColumnCount = 13;

// The name of a column as the header writes it.
[[nodiscard]] std::string_view ColumnName(Column column);

// Separated by the first of tab, ';' and ',' found in the header. Where the
// separator is not a comma, a comma in a number is its decimal point.
struct Dialect {
  char separator = ';';
  [[nodiscard]] bool DecimalComma() const { return separator != ','; }
  [[nodiscard]] text::DecimalMark Mark() const {
    return DecimalComma() ? text::DecimalMark::Comma : text::DecimalMark::Point;
  }
};
[[nodiscard]] Dialect DetectDialect(std::string_view header);

// A comment is a line that begins with '#', blanks before it allowed (a tab
// only where it does not separate cells). A '#' anywhere else is data, as in
// `studnia #3`. A line whose first cell is a spreadsheet's error value
// (#ARG!;12;13...) is a row whose number failed, never a comment, and so is
// one whose first cell is only # (#######) before a separator that is not a
// blank: a comment's `# note` and `### note` have a blank there. Before the
// dialect is known (the header) any of the three separators may end a cell;
// a point list's fields are ended by blanks too (" \t;,").
[[nodiscard]] bool IsCommentLine(std::string_view line, std::string_view separators = "\t;,");
// The line without trailing blanks; a tab that separates cells is no blank.
[[nodiscard]] std::string_view TrimLineEnd(std::string_view line, std::string_view separators = "\t;,");
// Both at once: empty for a comment, else the line without trailing blanks.
[[nodiscard]] std::string_view StripComment(std::string_view line, std::string_view separators = "\t;,");

// The first line of a file may name its separator as spreadsheets read it,
// `sep=;`, `sep=,` or `sep=` and a tab (quoted or not, any case, the
// separator perhaps repeated after it, as a spreadsheet writes a row). True
// for such a line; `known` says whether the separator is one of the three
// this program reads, and `separator` is it.
[[nodiscard]] bool ReadSeparatorLine(std::string_view line, char& separator, bool& known);

// A line of nothing but separators and blanks, as spreadsheets write below a
// table whose cells were once formatted: a blank line.
[[nodiscard]] bool OnlySeparators(std::string_view line, Dialect dialect);

// The cells of one line in turn. A cell may be quoted ("a;b", with "" for a
// quote); quotes are removed in place. Blanks around a cell are dropped.
class CellCursor {
 public:
  CellCursor(char* line, std::size_t length, Dialect dialect);
  // False when the line has no more cells.
  bool Next(std::string_view& cell);
  // A quoted cell whose closing quote was missing.
  [[nodiscard]] bool Unclosed() const { return unclosed_; }
  // Whether the cell just handed out was quoted.
  [[nodiscard]] bool Quoted() const { return quoted_; }
  // A quoted cell followed by more than blanks before the separator ("4"0).
  [[nodiscard]] bool TextAfterQuote() const { return textAfterQuote_; }

 private:
  char* next_;
  char* end_;
  char separator_;
  bool done_ = false;
  bool unclosed_ = false;
  bool quoted_ = false;
  bool textAfterQuote_ = false;
};

// A cell carried to the outputs unread: where it stands in the row, and
// which of the carried columns it fills.
struct CarriedCell {
  std::uint32_t index = 0;
  std::uint32_t slot = 0;
};

// Where each known column stands in a row: its index, or kAbsent.
struct ColumnMap {
  static constexpr std::uint32_t kAbsent = UINT32_MAX;
  std::array<std::uint32_t, kColumnCount> index{};
  // The known columns in the order of their cells, as the header names them.
  std::array<Column, kColumnCount> byCell{};
  std::size_t known = 0;
  std::uint32_t cells = 0;  // the header's cells, named or not
  std::uint32_t named = 0;  // one past the last cell with a name: a row needs this many to be whole
  // The known and the carried cells merged in the order of the row, made by
  // SetCarried: a target below kColumnCount is a column, the others carried
  // slots after it. Empty when nothing is carried.
  struct Target {
    std::uint32_t index = 0;
    std::uint32_t target = 0;
  };
  std::vector<Target> order;
  ColumnMap() { index.fill(kAbsent); }
  [[nodiscard]] bool Has(Column column) const { return index[static_cast<std::size_t>(column)] != kAbsent; }
  [[nodiscard]] std::uint32_t IndexOf(Column column) const { return index[static_cast<std::size_t>(column)]; }
};

// A header is read one way or refused, as a row is: a name quoted in part
// ("L"x) or a quote left open could name another column than it seems to.
enum class HeaderStatus : std::uint8_t { Ok, Duplicate, TextAfterQuote, UnclosedQuote };
// A header cell the computation does not read: a column of the user's own
// (a description, a code) or the height H, which go on to the outputs. A
// cell without a name is no column.
struct OtherColumn {
  std::uint32_t index = 0;
  std::string_view name;
};
struct HeaderResult {
  ColumnMap map;
  HeaderStatus status = HeaderStatus::Ok;
  Column duplicate = Column::A;
  std::vector<OtherColumn> others;  // in the order of the cells; the names point into the line
  // The offset is the column named H, there being no h: a name that also
  // means a height.
  bool offsetNamedH = false;
};
// Names match without regard to case, but for `h` and `H` side by side: `h`
// is the offset, `H` the height. Blanks and a leading byte-order mark are
// ignored.
[[nodiscard]] HeaderResult ReadHeader(char* line, std::size_t length, Dialect dialect);

// The cells of the known columns in one row; a cell missing from a short row
// is marked absent.
struct RowCells {
  std::array<std::string_view, kColumnCount> text{};
  std::array<bool, kColumnCount> present{};
  std::array<bool, kColumnCount> quoted{};
  // The carried cells by slot, empty where the row ends before them; sized
  // once a file, so that no row allocates.
  std::vector<std::string_view> carried;
  bool unclosedQuote = false;
  bool textAfterQuote = false;
  std::uint32_t cells = 0;       // of the whole row
  std::uint32_t lastFilled = 0;  // one past the last cell that is not empty
  // Every cell beyond the header's is a number's digits, as the fraction of a
  // decimal comma in a comma-separated row is.
  bool extraCellsAreDigits = true;
  // In a comma-separated row, by cell from the first (up to 64): an unquoted
  // whole number, and unquoted digits alone: the halves of a number that
  // its decimal comma split.
  std::uint64_t wholeNumbers = 0;
  std::uint64_t digitsOnly = 0;
  [[nodiscard]] std::string_view Text(Column column) const { return text[static_cast<std::size_t>(column)]; }
  [[nodiscard]] bool Present(Column column) const { return present[static_cast<std::size_t>(column)]; }
};
// Sets the cells carried to the outputs (in the order of the row) beside the known ones.
void SetCarried(ColumnMap& map, const std::vector<CarriedCell>& carried);
void SplitRow(char* line, std::size_t length, Dialect dialect, const ColumnMap& map, RowCells& cells);
// A comma-separated row with more cells than the header, the extra ones
// empty, may be a row whose numbers a decimal comma split, the empty cells at
// its end taking up the room: true where a number column holds a whole number
// and the cell after it digits alone (483,71 read as L = 483, d = 71).
[[nodiscard]] bool SplitNumberMayFit(const RowCells& cells, const ColumnMap& map);

// The cell a row uses for a column: its own, or the one it repeats.
struct CellText {
  std::string_view text;
  std::uint64_t fromLine = 0;  // 0: the row's own cell
  bool present = false;        // false: the row ends before the column
  bool quoted = false;         // a quoted cell reads a decimal comma in any dialect
};

}  // namespace prosta::batch
