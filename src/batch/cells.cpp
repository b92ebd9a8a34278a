#include "batch/cells.h"

namespace prosta::batch {

namespace {

std::size_t Index(Column column) {
  return static_cast<std::size_t>(column);
}

Text WhyNotANumber(const CellText& cell, text::DecimalMark mark) {
  switch (text::DiagnoseNumber(cell.text, cell.quoted ? text::DecimalMark::Comma : mark)) {
    case text::NumberSlip::NoDigits: return Text::NoDigits;
    case text::NumberSlip::GroupedDigits: return Text::GroupedDigits;
    case text::NumberSlip::Dash: return Text::DashNotMinus;
    case text::NumberSlip::LetterO: return Text::LetterO;
    case text::NumberSlip::None: break;
  }
  return Text::NotANumber;
}

}  // namespace

void CellResolver::StartFile() {
  inheritedLine_.fill(0);
  readFromLine_.fill(0);
}

void CellResolver::Resolve(const RowCells& cells, std::uint64_t lineNumber) {
  lineNumber_ = lineNumber;
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    CellText& cell = resolved_[column];
    cell = CellText{cells.text[column], 0, cells.present[column], cells.quoted[column]};
    if (column >= kFillDownCount || !cell.present) continue;
    if (!cell.text.empty()) {
      inheritedText_[column].assign(cell.text);
      inheritedLine_[column] = lineNumber;
      inheritedQuoted_[column] = cell.quoted;
    } else if (inheritedLine_[column] != 0) {
      cell.text = inheritedText_[column];
      cell.fromLine = inheritedLine_[column];
      cell.quoted = inheritedQuoted_[column];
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
    reason = FillsDown(column) ? Text::NothingAbove : Text::EmptyCell;
    return false;
  }
  const std::uint64_t fromLine = SourceLine(cell);
  // A quoted cell cannot have been split at a decimal comma, whatever the separator.
  const text::CellNumber result =
      text::ReadCellNumber(cell.text, cell.quoted ? text::DecimalMark::Comma : mark);
  switch (result.status) {
    case text::CellStatus::Number:
      value = result.value;
      if (FillsDown(column)) {
        readValue_[Index(column)] = value;
        readFromLine_[Index(column)] = fromLine;
      }
      return true;
    case text::CellStatus::NotANumber: reason = WhyNotANumber(cell, mark); return false;
    case text::CellStatus::OutOfRange: reason = Text::OutOfRange; return false;
  }
  return false;
}

const ListedPoint* CellResolver::FindPoint(Column column, const PointList& points, Text& reason,
                                           PointList::Found& found) {
  const CellText& cell = Cell(column);
  if (!cell.present || cell.text.empty()) {
    reason = cell.present ? Text::NothingAbove : Text::RowEndsEarly;
    return nullptr;
  }
  // A and B repeat as L does; the point found for the same line's text is reused.
  const std::size_t end = column == Column::A ? 0 : 1;
  const std::uint64_t fromLine = SourceLine(cell);
  if (readFromLine_[Index(column)] != fromLine || foundPoint_[end].point == nullptr) {
    foundPoint_[end] = points.Find(cell.text);
    readFromLine_[Index(column)] = foundPoint_[end].point != nullptr ? fromLine : 0;
  }
  found = foundPoint_[end];
  if (found.point == nullptr) {
    reason = Text::UnknownPoint;
    return nullptr;
  }
  if (found.conflict) {
    reason = Text::ConflictingPointShort;
    return nullptr;
  }
  return found.point;
}

}  // namespace prosta::batch
