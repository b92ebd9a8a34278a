/*
 * Turns a row's raw cells into the texts, numbers and list points the row works with, and finds
 * the reason when one cannot be had. Resolve comes first for each row: it fills empty cells from
 * the text remembered for the column, and ReadNumberText and FindPoint then work on the result. A
 * remembered text counts only while its inheritedLine_ is not 0, and readFromLine_ tells which
 * line's cell was last read. EndFillDown and EndAfterRefused cut the repeating and record the
 * cause in ended_, which WhyEmpty reports.
 */
#include "batch/cells.h"

#include "batch/sheet_values.h"
#include "text/utf8.h"

namespace prosta::batch {

namespace {

std::size_t Index(Column column) {
  return static_cast<std::size_t>(column);
}

}  // namespace

Text WhySheetValue(SheetValue value) {
  switch (value) {
    case SheetValue::Hashes: return Text::SheetHashes;
    case SheetValue::Formula: return Text::SheetFormula;
    case SheetValue::ErrorValue:
    case SheetValue::None: break;
  }
  // Reached for ErrorValue and for None; the callers here rule None out first.
  return Text::SheetErrorValue;
}

Text WhyNotAMeasure(std::string_view text, text::DecimalMark mark, std::string& suggestion) {
  if (const SheetValue value = ClassifySheetValue(text); value != SheetValue::None)
    return WhySheetValue(value);
  const text::CellNumber number = text::ReadCellNumber(text, mark);
  // A refusal too: the text reads as a number, but ReadMeasure would not take it.
  if (number.status == text::CellStatus::Number) return Text::RoundedForDisplay;
  if (number.status == text::CellStatus::OutOfRange) return Text::OutOfRange;
  switch (text::DiagnoseNumber(text, mark)) {
    case text::NumberSlip::NoDigits: return Text::NoDigits;
    case text::NumberSlip::GroupedDigits: return Text::GroupedDigits;
    case text::NumberSlip::NoBreakSpace:
      // No other case writes `suggestion`, so the caller has to clear an earlier one itself.
      suggestion = text::WithoutNoBreakSpaces(text);
      return Text::NoBreakSpace;
    case text::NumberSlip::Dash: return Text::DashNotMinus;
    case text::NumberSlip::LetterO: return Text::LetterO;
    case text::NumberSlip::None: break;
  }
  return Text::NotANumber;
}

void CellResolver::StartFile() {
  inheritedLine_.fill(0);
  readFromLine_.fill(0);
  ended_.fill(Ended::No);
}

void CellResolver::EndFillDown() {
  for (std::size_t column = 0; column < kFillDownCount; ++column) {
    // A column with nothing to repeat keeps its state, so a second blank row changes nothing and a
    // column never given still reports NothingAbove.
    if (inheritedLine_[column] != 0) ended_[column] = Ended::ByBlank;
    inheritedLine_[column] = 0;
  }
  readFromLine_.fill(0);
}

void CellResolver::EndAfterRefused(const RowCells& cells, bool whole) {
  const auto given = [&cells](std::size_t column) {
    return cells.present[column] && !cells.text[column].empty();
  };
  bool began = false;
  for (std::size_t column = 0; column < kFillDownCount; ++column) began = began || given(column);
  if (!began) return;
  for (std::size_t column = 0; column < kFillDownCount; ++column) {
    // A cell the row has passed down as any row's: its own, which fails below for its own reason if
    // it has one, or an empty one that repeats the row above, as it may. One the row ends before
    // would be taken from the line above it.
    if (!whole && cells.present[column]) continue;
    // With `whole` false, a row that gives A and B and ends there cuts XA to L, while A and B
    // still pass down.
    ended_[column] = Ended::ByRefused;
    inheritedLine_[column] = 0;
    readFromLine_[column] = 0;
  }
}

Text CellResolver::WhyEmpty(Column column) const {
  if (!FillsDown(column)) return Text::EmptyCell;
  switch (ended_[Index(column)]) {
    case Ended::ByBlank: return Text::BlankRowEnded;
    case Ended::ByRefused: return Text::RefusedRowEnded;
    case Ended::No: break;
  }
  return Text::NothingAbove;
}

void CellResolver::Resolve(const RowCells& cells, std::uint64_t lineNumber) {
  lineNumber_ = lineNumber;
  repeatsLost_ = false;
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    CellText& cell = resolved_[column];
    cell = CellText{cells.text[column], 0, cells.present[column], cells.quoted[column]};
    // A cell the row ends before is not filled from above; the readers answer it with
    // RowEndsEarly.
    if (column >= kFillDownCount || !cell.present) continue;
    if (!cell.text.empty()) {
      inheritedText_[column].assign(cell.text);
      inheritedLine_[column] = lineNumber;
      inheritedQuoted_[column] = cell.quoted;
      inheritedLost_[column] = text::HoldsReplacement(cell.text);
      ended_[column] = Ended::No;
    } else if (inheritedLine_[column] != 0) {
      cell.text = inheritedText_[column];
      cell.fromLine = inheritedLine_[column];
      cell.quoted = inheritedQuoted_[column];
      repeatsLost_ = repeatsLost_ || inheritedLost_[column];
    }
  }
}

bool CellResolver::ReadNumberText(Column column, text::DecimalMark mark, double& value, Text& reason) {
  const CellText& cell = Cell(column);
  if (!cell.present) {
    reason = Text::RowEndsEarly;
    return false;
  }
  if (cell.text.empty()) {
    reason = WhyEmpty(column);
    return false;
  }
  const std::uint64_t fromLine = SourceLine(cell);
  // A quoted cell cannot have been split at a decimal comma, whatever the separator.
  const text::DecimalMark cellMark = cell.quoted ? text::DecimalMark::Comma : mark;
  bool outOfRange = false;
  if (!ReadMeasure(cell.text, cellMark, value, outOfRange)) {
    suggestion_.clear();
    reason = WhyNotAMeasure(cell.text, cellMark, suggestion_);
    return false;
  }
  // Only a successful reading is kept, so a row that repeats a bad cell reads it again and gets
  // the reason again.
  if (FillsDown(column)) {
    readValue_[Index(column)] = value;
    readFromLine_[Index(column)] = fromLine;
  }
  return true;
}

const ListedPoint* CellResolver::FindPoint(Column column, const PointList& points, Text& reason,
                                           PointList::Found& found) {
  const CellText& cell = Cell(column);
  if (!cell.present || cell.text.empty()) {
    reason = !cell.present ? Text::RowEndsEarly : WhyEmpty(column);
    return nullptr;
  }
  // The number a formula failed to give names no point: said so, not "no such point".
  if (const SheetValue value = ClassifySheetValue(cell.text); value != SheetValue::None) {
    reason = WhySheetValue(value);
    return nullptr;
  }
  // A and B repeat as L does; the point found for the same line's text is reused.
  const std::size_t end = column == Column::A ? 0 : 1;
  const std::uint64_t fromLine = SourceLine(cell);
  // Reuse goes by the line alone, not by `points`, so rows that repeat a cell must come with the
  // same list. A failed search stores 0 and is made again for the next row.
  if (readFromLine_[Index(column)] != fromLine || foundPoint_[end].point == nullptr) {
    foundPoint_[end] = points.Find(cell.text);
    readFromLine_[Index(column)] = foundPoint_[end].point != nullptr ? fromLine : 0;
  }
  // Set before the refusals below, so that the caller has the listing when it is in conflict.
  found = foundPoint_[end];
  if (found.point == nullptr) {
    reason = Text::UnknownPoint;
    return nullptr;
  }
  if (found.conflict) {
    reason = found.refused ? Text::RefusedListingShort : Text::ConflictingPointShort;
    return nullptr;
  }
  return found.point;
}

}  // namespace prosta::batch
