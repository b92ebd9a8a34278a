// Rows that repeat the line above: a blank row, a line's first row lost,
// cut short or refused; and a column of heights alone, a separator lost.
#include <string>
#include <vector>

#include "mutation_tools.h"
#include "mutations.h"

namespace prosta::mutation {

namespace {

// Each public function here damages a survey in one particular way and returns whether it could.
// It takes a table from AnyTable, looks for a row that suits the damage, often the first row of a
// line found by FilledDownLineAfterAnother, and edits file->lines in place. The checks come before
// the first edit, so a false return means the function has changed no line. BlankRow gives the
// text of a blank row, either nothing at all or the separators of an empty row, to the two
// functions that put one in.
std::string BlankRow(const File& file, Random& random) {
  if (random.OneIn(2)) return "";
  const std::optional<std::size_t> header = HeaderAt(file);
  std::string separators;
  // One separator fewer than the header has cells: five columns separated by ";" give ";;;;".
  // Without a header the loop never runs and the row is empty text.
  for (std::size_t cell = 1; header && cell < file.lines[*header].cells.size(); ++cell)
    separators += file.separator;
  return separators;
}

}  // namespace

bool BlankRowInsideLine(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  std::vector<std::size_t> rows;
  for (const std::size_t row : PointRowsOf(*file)) {
    // A line's first row is left out: a blank row above it would stand between two lines, not
    // inside one.
    if (LineHeadOf(survey, *file, row) != row) rows.push_back(row);
  }
  const std::optional<std::size_t> row = PickFrom(rows, random);
  if (!row) return false;
  // Inserted before the chosen row, so the blank has a row of the same line on either side. It
  // carries no cells and no true point (-1).
  file->lines.insert(file->lines.begin() + static_cast<std::ptrdiff_t>(*row),
                     TextLine{Role::Other, {}, BlankRow(*file, random), -1, false});
  return true;
}

bool LineHeadLostBlankLeft(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, false);
  if (!line) return false;
  // Overwritten, not erased: the blank row stands where the line's first row was, and the rows
  // below keep their indices.
  file->lines[line->front()] = TextLine{Role::Other, {}, BlankRow(*file, random), -1, false};
  return true;
}

bool LineHeadLost(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, false);
  if (!line) return false;
  // Nothing is left in its place, so the line's second row now follows directly on the last row of
  // the line above.
  file->lines.erase(file->lines.begin() + static_cast<std::ptrdiff_t>(line->front()));
  return true;
}

bool LineHeadEndsBeforeLength(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> L = ColumnOf(*file, column::kL);
  // As long as the line above, so that no length check can tell the two L apart.
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, true);
  if (!L || !line) return false;
  // The line's own cells all stand before L, so that the short row still names the line.
  for (const char* name : {column::kA, column::kB, column::kXA, column::kYA, column::kXB, column::kYB}) {
    const std::optional<std::size_t> at = ColumnOf(*file, name);
    // A column the table lacks is passed over; only one that stands after L rules the table out.
    if (at && *at > *L) return false;
  }
  TextLine& head = file->lines[line->front()];
  // Cells 0 to L - 1 stay and L itself goes: with L at index 6 the row ends after six cells.
  head.cells.resize(*L);
  head.cellsAltered = true;
  return true;
}

bool LineHeadRefusedForAQuote(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> d = ColumnOf(*file, survey.inverse ? column::kX : column::kD);
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, false);
  if (!d || !line) return false;
  // A quoted number with a blank after its closing quote, as "28,45" ; a row refused whole.
  std::string* cell = CellAt(*file, line->front(), *d);
  if (cell == nullptr || cell->empty()) return false;
  // The quotes go on before the blank, so that the blank ends up outside them: 28,45 turns into
  // "28,45" and then gets its no-break space. A cell already quoted gets no second pair.
  if (cell->front() != '"') *cell = "\"" + *cell + "\"";
  *cell += "\u00A0";
  file->lines[line->front()].cellsAltered = true;
  return true;
}

bool LengthLeftEmptyOnNewLine(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> L = ColumnOf(*file, column::kL);
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, false);
  if (!L || !line) return false;
  std::string* cell = CellAt(*file, line->front(), *L);
  if (cell == nullptr) return false;
  // Only the text goes. The cell stays, so the columns after L keep their places, unlike in
  // LineHeadEndsBeforeLength, where the row stops short.
  cell->clear();
  return true;
}

bool LoneHeightColumn(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || survey.inverse) return false;
  const std::optional<std::size_t> h = ColumnOf(*file, column::kH);
  if (!h) return false;
  for (const std::size_t row : RowsOf(*file)) {
    const std::string* cell = CellAt(*file, row, *h);
    // The h column may go only if it says nothing: empty cells and zeros such as 0,00 pass, while
    // 1,20 or a text stops the change. So no offset is lost with the column.
    if (cell != nullptr && !cell->empty() && (!NumberIn(*cell) || NumberIn(*cell)->units != 0)) return false;
  }
  // With h gone the table must still have a column of heights, so one is made up where there is
  // none: 800,000 to 3,000,000 units in steps of 1,000, written with two decimals.
  if (!ColumnOf(*file, column::kHeight)) {
    for (TextLine& line : file->lines) {
      if (line.role == Role::Header) line.cells.emplace_back(column::kHeight);
      if (line.role == Role::Row)
        line.cells.push_back(WriteDecimal(random.Between(800, 3'000) * 1'000, 2, file->decimalComma));
    }
  }
  // The new cells were added at the end of each line, so the index h found earlier still names the
  // same column.
  RemoveColumn(*file, *h);
  return true;
}

bool SeparatorLost(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row) return false;
  TextLine& line = file->lines[*row];
  // At least two cells have to remain after the join.
  if (line.cells.size() < 3) return false;
  // Never the last cell, since at + 1 must exist: a row of five cells gives 0 to 3.
  const std::size_t at = random.Below(line.cells.size() - 1);
  // The two texts run together and the cells after them move one column left: with at = 2, the row
  // 1;2;12,5;3 becomes 1;2;12,53.
  line.cells[at] += line.cells[at + 1];
  line.cells.erase(line.cells.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  line.cellsAltered = true;
  return true;
}

}  // namespace prosta::mutation
