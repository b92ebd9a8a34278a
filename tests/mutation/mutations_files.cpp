// What happens to whole files: one cut short, or saved in another encoding,
// or with one stray byte.
#include <algorithm>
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

// `lastCell`: the cut falls in the row's last cell, so that the row keeps
// all its cells; otherwise in a cell before others.
bool CutLastRow(Survey& survey, Random& random, bool lastCell) {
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
  // The cut shows where the row keeps fewer cells than the header or the row above have; else it
  // reads as a whole last row without its line end, the other entry.
  const std::optional<std::size_t> header = HeaderAt(*file);
  if (!header) return false;
  bool shows = column + 1 < file->lines[*header].cells.size();
  for (std::size_t at = file->lines.size() - 1; at > *header + 1 && !shows; --at) {
    const TextLine& above = file->lines[at - 1];
    if (above.role != Role::Row) continue;
    shows = column + 1 < above.cells.size();
    break;
  }
  if (shows == lastCell) return false;
  std::size_t start = 0;
  for (std::size_t cell = 0; cell < column; ++cell) start += last.cells[cell].size() + file->separator.size();
  const std::string text = LineText(*file, last);
  // A byte at least is left: a row cut at its very start leaves a file whole to the eye.
  const std::size_t cut = std::max<std::size_t>(1, start + random.Below(last.cells[column].size()));
  last = TextLine{Role::Other, {}, text.substr(0, cut), last.point, true};
  file->endsWithLineEnd = false;
  return true;
}

}  // namespace

bool CutInsideLastRow(Survey& survey, Random& random) {
  return CutLastRow(survey, random, false);
}
bool CutInsideLastCell(Survey& survey, Random& random) {
  return CutLastRow(survey, random, true);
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

}  // namespace prosta::mutation
