// The cells a row uses: its own, or those it repeats from the rows above
// (A, B, the coordinates of the line and L), read as numbers or looked up in
// the point list. The points of a line repeat its cells, so a repeated cell
// is read or looked up once for all of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/messages.h"
#include "batch/point_list.h"
#include "batch/sheet_values.h"
#include "batch/table.h"

namespace prosta::batch {

class CellResolver {
 public:
  // A, B, XA, YA, XB, YB and L lead the enumeration: the cells that repeat the row above.
  static constexpr std::size_t kFillDownCount = static_cast<std::size_t>(Column::L) + 1;
  [[nodiscard]] static bool FillsDown(Column column) {
    return static_cast<std::size_t>(column) < kFillDownCount;
  }

  // Nothing repeats across files.
  void StartFile();
  // A blank row ends the line above: nothing repeats across it, and an
  // empty cell below it is refused for that reason.
  void EndFillDown();
  // A refused row that gave cells of its own to repeat began a line: the
  // rows below may not take the cells it ended before from the line above
  // it, so those end there, and an empty one below is refused for that
  // reason. `whole`: refused before its cells were taken (a quote, more
  // cells than the header), so that all of them end. A row that gave none
  // is one of the line's: nothing changes.
  void EndAfterRefused(const RowCells& cells, bool whole);
  // Takes every cell that repeats first, so that a row rejected for one cell
  // still passes its other cells down.
  void Resolve(const RowCells& cells, std::uint64_t lineNumber);
  [[nodiscard]] const CellText& Cell(Column column) const {
    return resolved_[static_cast<std::size_t>(column)];
  }

  // The cell read as a number; false with the reason when it is not one.
  [[nodiscard]] bool ReadNumber(Column column, text::DecimalMark mark, double& value, Text& reason) {
    // Inline for the rows that repeat their line's cells, most of a survey.
    const auto index = static_cast<std::size_t>(column);
    const CellText& cell = resolved_[index];
    if (FillsDown(column) && cell.present && !cell.text.empty() && readFromLine_[index] == SourceLine(cell)) {
      value = readValue_[index];
      return true;
    }
    return ReadNumberText(column, mark, value, reason);
  }
  // The control point that the cell of A or B names; nullptr with the
  // reason when there is none (a number listed twice with other coordinates
  // names none: `found` then tells where).
  [[nodiscard]] const ListedPoint* FindPoint(Column column, const PointList& points, Text& reason,
                                             PointList::Found& found);
  // Whether the row repeats a cell that holds a character lost to its
  // encoding (U+FFFD), from a row above.
  [[nodiscard]] bool RepeatsLostCharacter() const { return repeatsLost_; }
  // After a cell was refused for a no-break space: the number it was meant to be.
  [[nodiscard]] const std::string& Suggestion() const { return suggestion_; }

 private:
  [[nodiscard]] bool ReadNumberText(Column column, text::DecimalMark mark, double& value, Text& reason);
  [[nodiscard]] std::uint64_t SourceLine(const CellText& cell) const {
    return cell.fromLine != 0 ? cell.fromLine : lineNumber_;
  }

  std::uint64_t lineNumber_ = 0;
  std::array<CellText, kColumnCount> resolved_;
  std::array<std::string, kFillDownCount> inheritedText_;
  std::array<std::uint64_t, kFillDownCount> inheritedLine_{};
  std::array<bool, kFillDownCount> inheritedQuoted_{};
  // The last value read of each repeating cell, by the line its text is on.
  std::array<double, kFillDownCount> readValue_{};
  std::array<std::uint64_t, kFillDownCount> readFromLine_{};  // 0: nothing read
  std::array<PointList::Found, 2> foundPoint_{};              // of A and B
  // What came since the cell was last given: a blank row, or a refused row that began a line.
  enum class Ended : std::uint8_t { No, ByBlank, ByRefused };
  [[nodiscard]] Text WhyEmpty(Column column) const;
  std::array<Ended, kFillDownCount> ended_{};
  std::array<bool, kFillDownCount> inheritedLost_{};  // the text repeated holds U+FFFD
  bool repeatsLost_ = false;
  std::string suggestion_;
};

// The reason of a spreadsheet's value in place of a number or a name.
[[nodiscard]] Text WhySheetValue(SheetValue value);

// Why ReadMeasure refused a cell's text: a spreadsheet's error value or
// #######, E-notation rounded for display, a number beyond the range, or the
// usual slips (see text::DiagnoseNumber); Text::NotANumber when none explains
// it. For a no-break space, `suggestion` gets the number meant.
[[nodiscard]] Text WhyNotAMeasure(std::string_view text, text::DecimalMark mark, std::string& suggestion);

}  // namespace prosta::batch
