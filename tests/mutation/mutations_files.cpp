// What happens to whole files and runs: a file cut short, saved in another
// encoding or with one stray byte, lists given twice or with a point twice,
// rows repeated, an option that contradicts the files, a blank row where
// fill-down goes on, a height column alone, a separator lost.
#include <string>
#include <vector>

#include "mutation_tools.h"
#include "mutations.h"
#include "text_bytes.h"

namespace prosta::mutation {

namespace {

bool FileFits1250(const File& file) {
  for (const TextLine& line : file.lines) {
    if (!FitsWindows1250(LineText(file, line))) return false;
  }
  return true;
}

// A control point that some line of a table names.
std::optional<std::string> UsedControlPoint(Survey& survey, Random& random) {
  std::vector<std::string> names;
  for (const std::string& table : survey.tables) {
    File* file = FindFile(survey, table);
    for (const char* name : {column::kA, column::kB}) {
      const std::optional<std::size_t> column = ColumnOf(*file, name);
      if (!column) continue;
      for (const std::size_t row : RowsOf(*file)) {
        const std::string* cell = CellAt(*file, row, *column);
        if (cell != nullptr && !cell->empty()) names.push_back(*cell);
      }
    }
  }
  return PickFrom(names, random);
}

// The list's rows of that number, moved half a metre north.
bool MovePoint(File& list, const std::string& number) {
  const std::size_t X = ColumnOf(list, "X").value_or(1);
  bool moved = false;
  for (const std::size_t row : RowsOf(list)) {
    if (list.lines[row].cells.empty() || list.lines[row].cells[0] != number) continue;
    moved = RewriteNumber(list, row, X,
                          [](Decimal value, bool comma) {
                            return WriteDecimal(value.units + kUnitsPerOne / 2,
                                                value.decimals < 2 ? 2 : value.decimals, comma);
                          }) ||
            moved;
  }
  return moved;
}

std::string BlankRow(const File& file, Random& random) {
  if (random.OneIn(2)) return "";
  const std::optional<std::size_t> header = HeaderAt(file);
  std::string separators;
  for (std::size_t cell = 1; header && cell < file.lines[*header].cells.size(); ++cell)
    separators += file.separator;
  return separators;
}

bool RowRepeated(Survey& survey, Random& random, bool otherValuesFirst) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row) return false;
  TextLine copy = file->lines[*row];
  // A copy alike carries the same true point; one with other values carries none.
  if (!otherValuesFirst) {
    file->lines.insert(file->lines.begin() + static_cast<std::ptrdiff_t>(*row) + 1, copy);
    return true;
  }
  copy.point = -1;
  const std::optional<std::size_t> d = ColumnOf(*file, survey.inverse ? column::kX : column::kD);
  File scratch = *file;
  scratch.lines = {copy};
  if (!d || !RewriteNumber(scratch, 0, *d, [](Decimal value, bool comma) {
        return WriteDecimal(value.units + 12'300, value.decimals < 2 ? 2 : value.decimals, comma);
      })) {
    return false;
  }
  file->lines.insert(file->lines.begin() + static_cast<std::ptrdiff_t>(*row), scratch.lines[0]);
  return true;
}

// --crs with the survey's PL-2000 zone moved on by `shift` (0 to 3) of the four.
bool ZoneOption(Survey& survey, int shift) {
  if (!InPl2000(survey)) return false;
  const int zone = 5 + (survey.epsg - 2176 + shift) % 4;
  survey.options.push_back("--crs=2000/" + std::to_string(zone));
  return true;
}

}  // namespace

bool CutInsideLastRow(Survey& survey, Random& random) {
  File* file = FindFile(survey, survey.tables.back());
  if (file == nullptr || file->lines.empty()) return false;
  TextLine& last = file->lines.back();
  if (last.role != Role::Row || last.point < 0) return false;
  // Inside the last number the point needs, or just before it: what the cut takes changes the point.
  std::size_t column = 0;
  bool found = false;
  for (const char* name : {column::kD, column::kH, column::kX, column::kY}) {
    const std::optional<std::size_t> at = ColumnOf(*file, name);
    if (!at || *at >= last.cells.size() || last.cells[*at].empty() || !NumberIn(last.cells[*at])) continue;
    if (!found || *at > column) column = *at;
    found = true;
  }
  if (!found) return false;
  std::size_t start = 0;
  for (std::size_t cell = 0; cell < column; ++cell) start += last.cells[cell].size() + file->separator.size();
  const std::string text = LineText(*file, last);
  const std::size_t cut = start + random.Below(last.cells[column].size());
  last = TextLine{Role::Other, {}, text.substr(0, cut), last.point, true};
  file->endsWithLineEnd = false;
  return true;
}

bool NoLineEndAtTheEnd(Survey& survey, Random& random) {
  File* file = random.OneIn(3) && FirstPointList(survey) != nullptr ? FirstPointList(survey)
                                                                    : AnyTable(survey, random);
  if (file == nullptr) return false;
  file->endsWithLineEnd = false;
  return true;
}

bool TableInWindows1250(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || file->encoding != Encoding::Utf8 || !FileFits1250(*file)) return false;
  file->encoding = Encoding::Windows1250;
  return true;
}

bool PointListInWindows1250(Survey& survey, Random& /*random*/) {
  File* list = FirstPointList(survey);
  if (list == nullptr || list->encoding != Encoding::Utf8 || !FileFits1250(*list)) return false;
  list->encoding = Encoding::Windows1250;
  return true;
}

bool TableWithByteOrderMark(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || file->encoding != Encoding::Utf8) return false;
  file->encoding = Encoding::Utf8Bom;
  return true;
}

bool TableInUtf16(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || file->encoding != Encoding::Utf8) return false;
  for (const TextLine& line : file->lines) {
    if (!IsValidUtf8(LineText(*file, line))) return false;
  }
  // Saved as "Unicode text": tabs between the cells.
  file->separator = "\t";
  file->encoding = Encoding::Utf16LeBom;
  return true;
}

bool StrayWindows1250Byte(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || (file->encoding != Encoding::Utf8 && file->encoding != Encoding::Utf8Bom))
    return false;
  const std::optional<std::size_t> column = ColumnOf(*file, column::kDescription);
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!column || !row) return false;
  std::string* cell = CellAt(*file, *row, *column);
  if (cell == nullptr) return false;
  // One word typed in another program that saved it in the code page.
  const std::vector<std::uint32_t> letters = {0x0105, 0x0142, 0x00F3, 0x017C, 0x015B};
  *cell = (cell->empty() ? std::string("studnia") : *cell) + " " + Windows1250Byte(random.Pick(letters));
  file->lines[*row].cellsAltered = true;
  return true;
}

bool TableReadAsWindows1250(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || file->encoding != Encoding::Utf8) return false;
  for (TextLine& line : file->lines) {
    const std::optional<std::string> text = Utf8ReadAsWindows1250(LineText(*file, line));
    if (!text) return false;
    if (*text == LineText(*file, line)) continue;
    for (std::string& cell : line.cells) cell = Utf8ReadAsWindows1250(cell).value_or(cell);
    if (line.role == Role::Other) line.text = *text;
  }
  return true;
}

bool PointListsGivenTwiceOneMoved(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  const std::optional<std::string> point = UsedControlPoint(survey, random);
  if (list == nullptr || !point) return false;
  File older = *list;
  older.name = "punkty-stare.txt";
  if (!MovePoint(older, *point)) return false;
  survey.files.push_back(older);
  survey.pointLists.emplace_back("punkty-stare.txt");
  return true;
}

bool PointListsGivenTwiceAlike(Survey& survey, Random& /*random*/) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  File copy = *list;
  copy.name = "punkty-kopia.txt";
  survey.files.push_back(copy);
  survey.pointLists.emplace_back("punkty-kopia.txt");
  return true;
}

bool PointListSplitInTwo(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::vector<std::size_t> rows = RowsOf(*list);
  if (rows.size() < 2) return false;
  // The rows from the split on go to the second list; titles and header stay in both.
  const std::size_t split = rows[1 + random.Below(rows.size() - 1)];
  File first = *list;
  File second = *list;
  second.name = "punkty-2.txt";
  first.lines.clear();
  second.lines.clear();
  for (std::size_t at = 0; at < list->lines.size(); ++at) {
    const bool row = list->lines[at].role == Role::Row;
    if (!row || at < split) first.lines.push_back(list->lines[at]);
    if (!row || at >= split) second.lines.push_back(list->lines[at]);
  }
  *list = first;
  survey.files.push_back(second);
  survey.pointLists.emplace_back("punkty-2.txt");
  return true;
}

bool PointListedTwiceMovedFirst(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  const std::optional<std::string> point = UsedControlPoint(survey, random);
  if (list == nullptr || !point) return false;
  for (std::size_t at = 0; at < list->lines.size(); ++at) {
    if (list->lines[at].role != Role::Row || list->lines[at].cells.empty() ||
        list->lines[at].cells[0] != *point)
      continue;
    File moved = *list;
    moved.lines = {list->lines[at]};
    if (!MovePoint(moved, *point)) return false;
    list->lines.insert(list->lines.begin() + static_cast<std::ptrdiff_t>(at), moved.lines[0]);
    return true;
  }
  return false;
}

bool PointListedTwiceMovedAfter(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  const std::optional<std::string> point = UsedControlPoint(survey, random);
  if (list == nullptr || !point) return false;
  for (std::size_t at = 0; at < list->lines.size(); ++at) {
    if (list->lines[at].role != Role::Row || list->lines[at].cells.empty() ||
        list->lines[at].cells[0] != *point)
      continue;
    File moved = *list;
    moved.lines = {list->lines[at]};
    if (!MovePoint(moved, *point)) return false;
    list->lines.push_back(moved.lines[0]);
    return true;
  }
  return false;
}

bool PointListedTwiceFirstUnreadable(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  const std::optional<std::string> point = UsedControlPoint(survey, random);
  if (list == nullptr || !point) return false;
  const std::size_t X = ColumnOf(*list, "X").value_or(1);
  for (std::size_t at = 0; at < list->lines.size(); ++at) {
    TextLine& line = list->lines[at];
    if (line.role != Role::Row || line.cells.size() <= X || line.cells[0] != *point) continue;
    File moved = *list;
    moved.lines = {line};
    if (!MovePoint(moved, *point)) return false;
    list->lines.push_back(moved.lines[0]);
    // The letter O typed for a zero, or for the last digit: a number refused with its own reason.
    std::string& cell = list->lines[at].cells[X];
    const std::size_t zero = cell.find('0');
    cell[zero != std::string::npos ? zero : cell.size() - 1] = 'O';
    return true;
  }
  return false;
}

bool PointListedTwiceAlike(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(RowsOf(*list), random);
  if (!row) return false;
  list->lines.push_back(list->lines[*row]);
  return true;
}

bool RowRepeatedAlike(Survey& survey, Random& random) {
  return RowRepeated(survey, random, false);
}
bool RowRepeatedOtherValuesFirst(Survey& survey, Random& random) {
  return RowRepeated(survey, random, true);
}

bool CrsOfAnotherZone(Survey& survey, Random& random) {
  return ZoneOption(survey, static_cast<int>(random.Between(1, 3)));
}

bool CrsOfItsZone(Survey& survey, Random& /*random*/) {
  if (survey.epsg == 2180) {
    survey.options.emplace_back("--crs=1992");
    return true;
  }
  return ZoneOption(survey, 0);
}

bool CrsPl2000OnPl1992(Survey& survey, Random& random) {
  if (survey.epsg != 2180) return false;
  survey.options.push_back("--crs=2000/" + std::to_string(random.Between(5, 8)));
  return true;
}

bool BlankRowInsideLine(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  std::vector<std::size_t> rows;
  for (const std::size_t row : PointRowsOf(*file)) {
    if (LineHeadOf(survey, *file, row) != row) rows.push_back(row);
  }
  const std::optional<std::size_t> row = PickFrom(rows, random);
  if (!row) return false;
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
  file->lines[line->front()] = TextLine{Role::Other, {}, BlankRow(*file, random), -1, false};
  return true;
}

bool LineHeadLost(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::vector<std::size_t>> line =
      FilledDownLineAfterAnother(survey, *file, random, false);
  if (!line) return false;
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
    if (at && *at > *L) return false;
  }
  TextLine& head = file->lines[line->front()];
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
    if (cell != nullptr && !cell->empty() && (!NumberIn(*cell) || NumberIn(*cell)->units != 0)) return false;
  }
  if (!ColumnOf(*file, column::kHeight)) {
    for (TextLine& line : file->lines) {
      if (line.role == Role::Header) line.cells.emplace_back(column::kHeight);
      if (line.role == Role::Row)
        line.cells.push_back(WriteDecimal(random.Between(800, 3'000) * 1'000, 2, file->decimalComma));
    }
  }
  RemoveColumn(*file, *h);
  return true;
}

bool SeparatorLost(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row) return false;
  TextLine& line = file->lines[*row];
  if (line.cells.size() < 3) return false;
  const std::size_t at = random.Below(line.cells.size() - 1);
  line.cells[at] += line.cells[at + 1];
  line.cells.erase(line.cells.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  line.cellsAltered = true;
  return true;
}

}  // namespace prosta::mutation
