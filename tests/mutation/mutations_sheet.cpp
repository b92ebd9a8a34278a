// What a spreadsheet leaves in the cells it saves: error values, formulas,
// numbers in their display form, dates, grouped digits, stray blanks,
// separators and quotes.
#include <string>
#include <vector>

#include "mutation_tools.h"
#include "mutations.h"
#include "run_files.h"

namespace prosta::mutation {

namespace {

const std::vector<std::string> kErrorValues = {"#ARG!",   "#N/D!",    "#DZIEL/0!", "#ADR!",
                                               "#NAZWA?", "#LICZBA!", "#ZERO!",    "#######",
                                               "#VALUE!", "#N/A",     "#DIV/0!",   "#REF!"};

// A row of a table with a cell in the column, and its column.
struct Target {
  File* file = nullptr;
  std::size_t row = 0;
  std::size_t column = 0;
};
std::optional<Target> RowWith(Survey& survey, Random& random, std::string_view name, bool filled) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return std::nullopt;
  const std::optional<std::size_t> column = ColumnOf(*file, name);
  if (!column) return std::nullopt;
  std::vector<std::size_t> rows;
  for (const std::size_t row : PointRowsOf(*file)) {
    const std::string* cell = CellAt(*file, row, *column);
    if (cell != nullptr && (!filled || !cell->empty())) rows.push_back(row);
  }
  const std::optional<std::size_t> row = PickFrom(rows, random);
  if (!row) return std::nullopt;
  return Target{file, *row, *column};
}

bool ReplaceCell(Survey& survey, Random& random, std::string_view name, bool filled,
                 const std::string& text) {
  const std::optional<Target> target = RowWith(survey, random, name, filled);
  if (!target) return false;
  *CellAt(*target->file, target->row, target->column) = text;
  return true;
}

// Every number of the named columns, in every row of every table, rewritten.
bool RewriteColumns(Survey& survey, const std::vector<const char*>& names,
                    const std::function<std::string(Decimal, bool)>& rewrite) {
  bool changed = false;
  for (const std::string& name : survey.tables) {
    File* file = FindFile(survey, name);
    for (const char* columnName : names) {
      const std::optional<std::size_t> column = ColumnOf(*file, columnName);
      if (!column) continue;
      for (const std::size_t row : RowsOf(*file))
        changed = RewriteNumber(*file, row, *column, rewrite) || changed;
    }
  }
  return changed;
}

// The coordinates of every row of the point list rewritten; its columns are
// the second and third unless a header names them.
bool RewritePointList(Survey& survey, const std::function<std::string(Decimal, bool)>& rewrite) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::size_t X = NorthingColumn(*list), Y = EastingColumn(*list);
  bool changed = false;
  for (const std::size_t row : RowsOf(*list)) {
    changed = RewriteNumber(*list, row, X, rewrite) || changed;
    changed = RewriteNumber(*list, row, Y, rewrite) || changed;
  }
  return changed;
}

bool GroupDigits(Survey& survey, Random& random, const std::string& group) {
  // A comma in a number of a comma-separated table splits its cell: the entry for decimal commas there has
  // that.
  if (group == ".") {
    for (const std::string& name : survey.tables) {
      if (FindFile(survey, name)->separator == ",") return false;
    }
  }
  const std::vector<const char*> names = {column::kXA, column::kYA, column::kXB, column::kYB,
                                          column::kX,  column::kY,  column::kL};
  const auto grouped = [&group](Decimal value, bool comma) {
    // Points group where the mark is a comma (5.792.341,12), commas where it is a point (5,792,341.12).
    if (group == ".") return WriteGrouped(value, comma ? "." : ",", comma);
    return WriteGrouped(value, group, comma);
  };
  bool changed = false;
  for (const std::string& name : survey.tables) {
    File* file = FindFile(survey, name);
    for (const char* columnName : names) {
      const std::optional<std::size_t> column = ColumnOf(*file, columnName);
      if (!column) continue;
      for (const std::size_t row : RowsOf(*file)) {
        const std::string* cell = CellAt(*file, row, *column);
        if (cell == nullptr) continue;
        const std::optional<Decimal> number = NumberIn(*cell);
        if (!number || (number->units < 1000 * kUnitsPerOne && number->units > -1000 * kUnitsPerOne))
          continue;
        if (random.OneIn(3)) continue;
        changed = RewriteNumber(*file, row, *column, grouped) || changed;
      }
    }
  }
  return changed;
}

bool GroupPointList(Survey& survey, const std::string& group) {
  return RewritePointList(survey,
                          [&group](Decimal value, bool comma) { return WriteGrouped(value, group, comma); });
}

}  // namespace

bool ErrorValueInOffset(Survey& survey, Random& random) {
  return ReplaceCell(survey, random, column::kH, false, random.Pick(kErrorValues));
}

bool ErrorValueInChainage(Survey& survey, Random& random) {
  const std::optional<Target> target = RowWith(survey, random, column::kD, true);
  if (!target) return false;
  // Not in a line's first row, whose cells after d the comment would take (the entries for L and
  // XA to YB have that), nor after empty cells alone, which leave a blank row (the entry for a
  // first cell has that).
  if (LineHeadOf(survey, *target->file, target->row) == target->row) return false;
  const std::vector<std::string>& cells = target->file->lines[target->row].cells;
  bool filled = false;
  for (std::size_t cell = 0; cell < target->column; ++cell) filled = filled || !cells[cell].empty();
  if (!filled) return false;
  *CellAt(*target->file, target->row, target->column) = random.Pick(kErrorValues);
  return true;
}

bool ErrorValueInFirstCell(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row || file->lines[*row].cells.empty()) return false;
  file->lines[*row].cells[0] = random.Pick(kErrorValues);
  return true;
}

bool ErrorValueInLength(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> column = ColumnOf(*file, column::kL);
  // A line as long as the one above, so that its rows cannot be told from that line's by their length.
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, true);
  if (!column || !line) return false;
  *CellAt(*file, line->front(), *column) = random.Pick(kErrorValues);
  return true;
}

bool ErrorValueInCoordinate(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::vector<const char*> names = {column::kXA, column::kYA, column::kXB, column::kYB};
  const std::optional<std::size_t> column = ColumnOf(*file, names[random.Below(names.size())]);
  // A line after another, whose cells the rows could take instead.
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, false);
  if (!column || !line) return false;
  *CellAt(*file, line->front(), *column) = random.Pick(kErrorValues);
  return true;
}

bool ErrorValueInNumber(Survey& survey, Random& random) {
  return ReplaceCell(survey, random, column::kNumber, true, random.Pick(kErrorValues));
}

bool ErrorValueInDescription(Survey& survey, Random& random) {
  return ReplaceCell(survey, random, column::kDescription, false, random.Pick(kErrorValues));
}

bool ErrorValueInPointList(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(RowsOf(*list), random);
  if (!row) return false;
  const std::size_t column = random.OneIn(2) ? NorthingColumn(*list) : EastingColumn(*list);
  std::string* cell = CellAt(*list, *row, column);
  if (cell == nullptr) return false;
  *cell = random.Pick(kErrorValues);
  return true;
}

bool HashInDescription(Survey& survey, Random& random) {
  const std::optional<Target> target = RowWith(survey, random, column::kDescription, false);
  if (!target) return false;
  std::string& cell = *CellAt(*target->file, target->row, target->column);
  const std::vector<std::string> marks = {" #3", " nr #12", " #"};
  const bool quoted = !cell.empty() && cell.front() == '"';
  cell = (cell.empty() ? std::string("studnia") : CellValue(cell)) + random.Pick(marks);
  // A cell quoted for its separator stays quoted.
  if (quoted) cell = "\"" + cell + "\"";
  return true;
}

bool FormulaInNumberCell(Survey& survey, Random& random) {
  const std::vector<const char*> names = {column::kD, column::kH, column::kL, column::kX, column::kY};
  return ReplaceCell(
      survey, random, names[random.Below(names.size())], true,
      "=C" + std::to_string(random.Between(2, 40)) + "+" + std::to_string(random.Between(1, 9)));
}

bool FormulaInPointNumber(Survey& survey, Random& random) {
  return ReplaceCell(survey, random, column::kNumber, true,
                     "=A" + std::to_string(random.Between(2, 40)) + "+1");
}

bool FormulaInDescription(Survey& survey, Random& random) {
  const std::vector<std::string> texts = {"=B3&\" studnia\"", "-studnia", "+48 600", "@kod",
                                          "=HYPERLINK(\"x\")"};
  const std::optional<Target> target = RowWith(survey, random, column::kDescription, false);
  if (!target) return false;
  const std::string& text = random.Pick(texts);
  // A row copied alike gets it too: it is the same row, said again.
  File& file = *target->file;
  const std::optional<std::size_t> numbers = ColumnOf(file, column::kNumber);
  if (!numbers) return false;
  const std::string* own = CellAt(file, target->row, *numbers);
  if (own == nullptr) return false;
  const std::string number = *own;
  for (const std::size_t row : RowsOf(file)) {
    const std::string* cell = CellAt(file, row, *numbers);
    std::string* description = CellAt(file, row, target->column);
    if (cell != nullptr && *cell == number && description != nullptr) *description = text;
  }
  return true;
}

// Six significant digits hold a coordinate below 10 km to the millimetre, which the rule reads as
// enough: rounded there, the survey is another one, whose points may move more than a millimetre on a
// short line. Those keep their form; a grid's coordinates lose their centimetres.
namespace {
std::string WriteExponentWhereItRounds(Decimal value, bool comma) {
  constexpr std::int64_t kTenKilometres = 10000 * kUnitsPerOne;
  if (value.units < kTenKilometres && value.units > -kTenKilometres) return WriteDecimal(value, comma);
  return WriteExponent(value, comma);
}
}  // namespace

bool ExponentFormInTable(Survey& survey, Random& /*random*/) {
  return RewriteColumns(survey, {column::kXA, column::kYA, column::kXB, column::kYB},
                        WriteExponentWhereItRounds);
}

bool ExponentFormInPointList(Survey& survey, Random& /*random*/) {
  return RewritePointList(survey, WriteExponentWhereItRounds);
}

bool WholeMetres(Survey& survey, Random& /*random*/) {
  const auto metres = [](Decimal value, bool comma) { return WriteDecimal(value.units, 0, comma); };
  return RewriteColumns(survey, {column::kXA, column::kYA, column::kXB, column::kYB}, metres) ||
         RewritePointList(survey, metres);
}

bool DateInChainage(Survey& survey, Random& random) {
  const std::vector<std::string> dates = {"12.maj", "2024-05-12", "12.05.2024", "03.lis", "1900-01-15"};
  return ReplaceCell(survey, random, column::kD, true, random.Pick(dates));
}

bool DateSerialInChainage(Survey& survey, Random& random) {
  const std::optional<Target> target = RowWith(survey, random, column::kD, true);
  if (!target) return false;
  // "12.05" read as the twelfth of May: the date's serial number is what is saved.
  *CellAt(*target->file, target->row, target->column) = std::to_string(45'000 + random.Between(0, 700));
  return true;
}

bool DateInPointNumber(Survey& survey, Random& random) {
  const std::vector<std::string> dates = {"01.gru", "2024-12-01", "12.sty", "1900-01-05"};
  return ReplaceCell(survey, random, column::kNumber, true, random.Pick(dates));
}

bool SepLine(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  file->lines.insert(file->lines.begin(), TextLine{Role::Other, {}, "sep=" + file->separator, -1, false});
  return true;
}

bool GroupedByBlanks(Survey& survey, Random& random) {
  return GroupDigits(survey, random, " ");
}
bool GroupedByNoBreakSpaces(Survey& survey, Random& random) {
  return GroupDigits(survey, random, "\u00A0");
}
bool GroupedByNarrowNoBreakSpaces(Survey& survey, Random& random) {
  return GroupDigits(survey, random, "\u202F");
}
bool GroupedByThinSpaces(Survey& survey, Random& random) {
  return GroupDigits(survey, random, "\u2009");
}
bool GroupedByApostrophes(Survey& survey, Random& random) {
  return GroupDigits(survey, random, "'");
}
bool GroupedByPoints(Survey& survey, Random& random) {
  return GroupDigits(survey, random, ".");
}

bool PointListGroupedByBlanks(Survey& survey, Random& /*random*/) {
  return GroupPointList(survey, " ");
}
bool PointListGroupedByNoBreakSpaces(Survey& survey, Random& /*random*/) {
  return GroupPointList(survey, "\u00A0");
}

bool NoBreakSpaceAfterNumber(Survey& survey, Random& random) {
  const std::vector<const char*> names = {column::kD, column::kH, column::kL, column::kXA, column::kX};
  const std::optional<Target> target = RowWith(survey, random, names[random.Below(names.size())], true);
  // A PDF gives no quotes: after one, the blank is text after a closing quote, another entry's case.
  if (!target || CellAt(*target->file, target->row, target->column)->front() == '"') return false;
  *CellAt(*target->file, target->row, target->column) += "\u00A0";
  return true;
}

bool NoBreakSpaceInPointList(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(RowsOf(*list), random);
  if (!row) return false;
  std::string* cell = CellAt(*list, *row, random.OneIn(2) ? 1 : 2);
  if (cell == nullptr) return false;
  *cell += "\u00A0";
  return true;
}

bool DecimalCommasInCommaTable(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || !file->decimalComma || file->separator == ",") return false;
  // A row whose split numbers its empty last cells take up, so that it still fits the header.
  bool fits = false;
  for (const std::size_t row : PointRowsOf(*file)) {
    const std::vector<std::string>& cells = file->lines[row].cells;
    std::size_t commas = 0;
    std::size_t emptyAtTheEnd = 0;
    for (const std::string& cell : cells)
      commas += cell.find(',') != std::string::npos && NumberIn(cell) ? 1 : 0;
    while (emptyAtTheEnd < cells.size() && cells[cells.size() - 1 - emptyAtTheEnd].empty()) ++emptyAtTheEnd;
    fits = fits || (commas > 0 && commas <= emptyAtTheEnd);
  }
  if (!fits) return false;
  // The semicolons of a Polish table made commas by hand, the numbers' decimal commas left as they were;
  // a text with a comma quoted, so that only numbers split.
  for (TextLine& line : file->lines) {
    for (std::string& cell : line.cells) {
      if (cell.find(',') != std::string::npos && !NumberIn(cell) && cell.front() != '"')
        cell = "\"" + cell + "\"";
    }
  }
  file->separator = ",";
  return true;
}

bool TrailingSeparators(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> header = HeaderAt(*file);
  if (!header) return false;
  const std::size_t width = file->lines[*header].cells.size();
  const std::size_t extra = static_cast<std::size_t>(random.Between(1, 4));
  // On whole rows: a row that ends early, padded so, would have its cells empty instead (L left empty
  // on a new line is another entry).
  for (const std::size_t row : RowsOf(*file)) {
    if (file->lines[row].cells.size() < width) continue;
    for (std::size_t cell = 0; cell < extra; ++cell) file->lines[row].cells.emplace_back();
  }
  return true;
}

bool EveryCellQuoted(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  for (TextLine& line : file->lines) {
    for (std::string& cell : line.cells) {
      if (!cell.empty() && cell.front() == '"') continue;
      cell = "\"" + cell + "\"";
    }
  }
  return true;
}

}  // namespace prosta::mutation
