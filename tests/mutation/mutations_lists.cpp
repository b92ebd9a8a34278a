// Lists and rows given twice, and options that contradict the files: a
// second point list, a number listed twice, a row repeated, --crs.
#include <string>
#include <vector>

#include "mutation_tools.h"
#include "mutations.h"

namespace prosta::mutation {

namespace {

// A control point that some line of a table names.
std::optional<std::string> UsedControlPoint(Survey& survey, Random& random) {
  // A name goes in once for every cell that holds it, so a point used in many rows is drawn more
  // often. With no names at all PickFrom has nothing to give and the callers stop.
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
  const std::size_t X = NorthingColumn(list);
  bool moved = false;
  for (const std::size_t row : RowsOf(list)) {
    // Compared as plain text: a number written differently in the table and in the list, say with
    // quotes in one of them, does not match.
    if (list.lines[row].cells.empty() || list.lines[row].cells[0] != number) continue;
    // RewriteNumber stands before the || so that it runs for every matching row; with moved first,
    // the rows after the first success would be skipped.
    moved = RewriteNumber(list, row, X,
                          [](Decimal value, bool comma) {
                            // At least two decimals are written, or the half metre would be lost
                            // in a list of whole metres: 5792341 becomes 5792341.50.
                            return WriteDecimal(value.units + kUnitsPerOne / 2,
                                                value.decimals < 2 ? 2 : value.decimals, comma);
                          }) ||
            moved;
  }
  return moved;
}

bool RowRepeated(Survey& survey, Random& random, bool otherValuesFirst) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row) return false;
  // A copy by value, because the insert below shifts the rows and can move the whole vector.
  TextLine copy = file->lines[*row];
  // A copy alike carries the same true point; one with other values carries none.
  if (!otherValuesFirst) {
    // Placed right after the original, where two rows alike follow each other.
    file->lines.insert(file->lines.begin() + static_cast<std::ptrdiff_t>(*row) + 1, copy);
    return true;
  }
  copy.point = -1;
  const std::optional<std::size_t> d = ColumnOf(*file, survey.inverse ? column::kX : column::kD);
  File scratch = *file;
  // RewriteNumber works on a row of a File, so the copy gets a File of its own. The header is gone
  // from it, which is why the column d is looked up in the real table first.
  scratch.lines = {copy};
  if (!d || !RewriteNumber(scratch, 0, *d, [](Decimal value, bool comma) {
        // The added 12,300 units make the copy contradict its original; two decimals at least keep
        // the difference visible.
        return WriteDecimal(value.units + 12'300, value.decimals < 2 ? 2 : value.decimals, comma);
      })) {
    return false;
  }
  // Put before the original, so that the row with the wrong value is read first.
  file->lines.insert(file->lines.begin() + static_cast<std::ptrdiff_t>(*row), scratch.lines[0]);
  return true;
}

// --crs with the survey's PL-2000 zone moved on by `shift` (0 to 3) of the four.
bool ZoneOption(Survey& survey, int shift) {
  if (!InPl2000(survey)) return false;
  // EPSG 2176 to 2179 are zones 5 to 8. For 2178 a shift of 0 gives 5 + 2 = zone 7, and a shift of
  // 2 wraps round: 5 + (2 + 2) % 4 = zone 5. InPl2000 has to come first, as other codes make no
  // sense in this sum.
  const int zone = 5 + (survey.epsg - 2176 + shift) % 4;
  survey.options.push_back("--crs=2000/" + std::to_string(zone));
  return true;
}

}  // namespace

bool PointListsGivenTwiceOneMoved(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  const std::optional<std::string> point = UsedControlPoint(survey, random);
  if (list == nullptr || !point) return false;
  File older = *list;
  older.name = "punkty-stare.txt";
  // Fails when the list does not have the point or its northing cannot be rewritten; the survey
  // then gets no second list.
  if (!MovePoint(older, *point)) return false;
  survey.files.push_back(older);
  // The name has to match the one in survey.files, as the list is entered in both places.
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
  // Each of the two lists must get at least one row.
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
  // The shortened first list is written back before this, since adding a file may move the ones
  // that list points to.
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
    // A File with this single row, so that MovePoint shifts the copy and leaves the list's own row
    // alone.
    moved.lines = {list->lines[at]};
    if (!MovePoint(moved, *point)) return false;
    list->lines.insert(list->lines.begin() + static_cast<std::ptrdiff_t>(at), moved.lines[0]);
    // Leaving at once matters: the original now stands at at + 1, and the loop would meet it there
    // and insert another copy.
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
    // At the end of the list, so the original is read first and the moved copy last.
    list->lines.push_back(moved.lines[0]);
    return true;
  }
  return false;
}

bool PointListedTwiceFirstUnreadable(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  const std::optional<std::string> point = UsedControlPoint(survey, random);
  if (list == nullptr || !point) return false;
  const std::size_t X = NorthingColumn(*list);
  for (std::size_t at = 0; at < list->lines.size(); ++at) {
    TextLine& line = list->lines[at];
    if (line.role != Role::Row || line.cells.size() <= X || line.cells[0] != *point) continue;
    File moved = *list;
    // Copied while the northing can still be read; the original is spoilt only after the moved
    // copy is in the list.
    moved.lines = {line};
    if (!MovePoint(moved, *point)) return false;
    // This may move the rows in memory, so the reference line must not be used from here on; the
    // cell below is fetched again by index.
    list->lines.push_back(moved.lines[0]);
    // The letter O typed for a zero, or for the last digit: a number refused with its own reason.
    std::string& cell = list->lines[at].cells[X];
    const std::size_t zero = cell.find('0');
    // The first zero is taken: 5792041.10 becomes 5792O41.10. With no zero the last digit goes:
    // 5792341.12 becomes 5792341.1O.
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
  // Appended at the end, so the two equal rows usually have others between them.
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
  // A shift of 1 to 3 out of four zones can never come back to the survey's own zone.
  return ZoneOption(survey, static_cast<int>(random.Between(1, 3)));
}

bool CrsOfItsZone(Survey& survey, Random& /*random*/) {
  // EPSG 2180 is PL-1992, which has a single zone, so its option carries no zone number. Any other
  // survey goes to ZoneOption, which refuses those outside PL-2000.
  if (survey.epsg == 2180) {
    survey.options.emplace_back("--crs=1992");
    return true;
  }
  return ZoneOption(survey, 0);
}

bool CrsPl2000OnPl1992(Survey& survey, Random& random) {
  if (survey.epsg != 2180) return false;
  // Any of the zones 5 to 8 will do, as each contradicts a survey in PL-1992.
  survey.options.push_back("--crs=2000/" + std::to_string(random.Between(5, 8)));
  return true;
}

}  // namespace prosta::mutation
