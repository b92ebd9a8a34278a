// How printed and exported lists are laid out: titles, rules and footers,
// headers of several words, columns of fixed width, the easting first,
// columns in another order or case, comments, line ends and separators.
#include <algorithm>
#include <string>
#include <vector>

#include "mutation_tools.h"
#include "mutations.h"
#include "text_bytes.h"

namespace prosta::mutation {

namespace {

// Changes how a table or a point list is laid out. Small edits put text lines in through
// InsertText, or alter the header, the cells, the separator or the line end in place. The larger
// changes to a point list go through Relayout, which builds the whole list anew from its numbers,
// northings and eastings. FixWidths then measures the finished cells, so it has to come after the
// edits that can change their length. A function returns false when the survey has no file that
// suits it.
void InsertText(File& file, std::size_t at, const std::string& text) {
  file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(at),
                    TextLine{Role::Other, {}, text, -1, false});
}

// The point list rewritten as a printout or an export: every row as
// number, then the fields `order` names (X the northing, Y the easting,
// H a height, K a code), decimal points, under the given header cells.
bool Relayout(Survey& survey, const std::vector<std::string>& header, std::string_view order,
              const std::string& separator) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  // The northing and easting by their names: X and Y, or N and E of an export laid out before.
  const std::size_t X = NorthingColumn(*list);
  const std::size_t Y = EastingColumn(*list);
  // Built apart and assigned only at the end, so an unreadable row leaves the old list as it was.
  // Only name, pointList and separator are set here: a line end or widths given to the list
  // earlier fall back to the defaults of File.
  File made;
  made.name = list->name;
  made.pointList = true;
  made.separator = separator;
  // An empty header vector means a list with no header line at all.
  if (!header.empty()) made.lines.push_back(TextLine{Role::Header, header, "", -1, false});
  std::size_t count = 0;
  // Only the rows are carried over; titles, rules and footers of the old list are dropped.
  for (const std::size_t row : RowsOf(*list)) {
    const std::vector<std::string>& cells = list->lines[row].cells;
    // This also guarantees that cells[0], the number, exists below.
    if (cells.size() <= std::max(X, Y)) return false;
    const std::optional<Decimal> north = NumberIn(cells[X]), east = NumberIn(cells[Y]);
    // One coordinate that is not a number stops the whole change; no row is skipped quietly.
    if (!north || !east) return false;
    std::vector<std::string> fields = {cells[0]};
    for (const char field : order) {
      if (field == 'X') fields.push_back(WriteDecimal(*north, false));
      if (field == 'Y') fields.push_back(WriteDecimal(*east, false));
      // The list's own heights are not read. Each is made from a running count, 1,001,234 units
      // for the first row and 1,002,468 for the second, so the rows differ and the same survey
      // gives the same heights again.
      if (field == 'H')
        fields.push_back(WriteDecimal(1'000'000 + static_cast<std::int64_t>(++count) * 1'234, 3, false));
      if (field == 'K') fields.emplace_back("OSN");
    }
    made.lines.push_back(TextLine{Role::Row, fields, "", -1, false});
  }
  *list = made;
  return true;
}

// Columns as wide as their widest cell, a blank between them.
void FixWidths(File& file) {
  // Widths of an earlier layout would otherwise survive as minimums, because the loop below only
  // raises them.
  file.widths.clear();
  for (const TextLine& line : file.lines) {
    for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
      // Lines may differ in length, so the widths grow with the longest one met. A line of plain
      // text has no cells and counts for nothing.
      if (file.widths.size() <= cell) file.widths.push_back(0);
      // The 1 is the blank between columns: if the longest cell of a column is 101, the column is
      // 4 wide.
      file.widths[cell] = std::max(file.widths[cell], CountCharacters(line.cells[cell]) + 1);
    }
  }
}

}  // namespace

bool TitleAboveTable(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  // Both lines go in at index 0, so the one inserted last ends on top: the "Wykaz" title first,
  // the "Obiekt" line under it, then the table.
  InsertText(*file, 0, "Obiekt: ul. Polna 12, obręb Wola");
  InsertText(*file, 0, "Wykaz punktów posiłkowych");
  return true;
}

bool TitleAbovePointList(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::vector<std::string> titles = {"Wykaz współrzędnych punktów", "Układ: PL-2000 strefa 7",
                                           "Obiekt: Wola, ark. 3", "WYKAZ WSPÓŁRZĘDNYCH"};
  InsertText(*list, 0, random.Pick(titles));
  // The second title is drawn independently and can be the same as the first.
  if (random.OneIn(2)) InsertText(*list, 0, random.Pick(titles));
  return true;
}

bool RuleUnderTableHeader(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> header = HeaderAt(*file);
  if (!header) return false;
  const std::vector<std::string> rules = {"--------------------------------",
                                          "================", "-----;-----;-----"};
  // Directly under the header, before the first row. One of the rules holds semicolons, so it can
  // look like a row of cells.
  InsertText(*file, *header + 1, random.Pick(rules));
  return true;
}

bool RuleInPointList(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::optional<std::size_t> header = HeaderAt(*list);
  const std::string rule = random.OneIn(2) ? "----------------------------------" : "==================";
  // A list without a header gets the rule as its very first line.
  InsertText(*list, header ? *header + 1 : 0, rule);
  if (random.OneIn(2)) list->lines.push_back(TextLine{Role::Other, {}, rule, -1, false});
  return true;
}

bool FooterUnderTable(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  // The "Suma" footer is built with the table's own separator, as in Suma;;1234,56, and so looks
  // like a row, though it is stored as plain text.
  const std::vector<std::string> footers = {"Razem: 12 punktów", "Strona 1 z 1", "Sporządził: J. Kowalski",
                                            "Suma" + file->separator + file->separator + "1234,56"};
  file->lines.push_back(TextLine{Role::Other, {}, random.Pick(footers), -1, false});
  return true;
}

bool FooterUnderPointList(Survey& survey, Random& random) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::vector<std::string> footers = {"Razem: 12 pkt", "Strona 1 z 1", "Sporządził: J. Kowalski",
                                            "Liczba punktów: 8"};
  list->lines.push_back(TextLine{Role::Other, {}, random.Pick(footers), -1, false});
  return true;
}

bool HeaderNrPunktu(Survey& survey, Random& /*random*/) {
  // With a blank as separator the header's first cell looks like two: the header line has six
  // words over rows of five fields.
  return Relayout(survey, {"Nr punktu", "X", "Y", "H", "Kod"}, "XYHK", " ");
}

bool HeaderNumerPkt(Survey& survey, Random& /*random*/) {
  return Relayout(survey, {"Numer pkt", "X", "Y", "H", "Kod"}, "XYHK", " ");
}

bool HeaderNumerPktThreeColumns(Survey& survey, Random& /*random*/) {
  // The same mismatch in the smallest list: four words over rows of three fields.
  return Relayout(survey, {"Numer pkt", "X", "Y"}, "XY", " ");
}

bool HeaderNrPunktuSeparated(Survey& survey, Random& random) {
  // Here the separator is not a blank, so "Nr punktu" remains one cell and the header has as many
  // cells as the rows.
  return Relayout(survey, {"Nr punktu", "X", "Y", "H"}, "XYH", random.OneIn(2) ? ";" : "\t");
}

bool FixedWidthPointList(Survey& survey, Random& random) {
  if (!Relayout(survey,
                random.OneIn(2) ? std::vector<std::string>{"Nr", "X", "Y", "H"} : std::vector<std::string>{},
                "XYH", " ")) {
    return false;
  }
  // Measured only now, because Relayout replaces the whole File and its widths with it.
  FixWidths(*FirstPointList(survey));
  return true;
}

bool FixedWidthDecimalComma(Survey& survey, Random& /*random*/) {
  if (!Relayout(survey, {}, "XY", " ")) return false;
  File* list = FirstPointList(survey);
  for (TextLine& line : list->lines) {
    // Starts after the number, so that a point in a point's name is not turned into a comma.
    for (std::size_t cell = 1; cell < line.cells.size(); ++cell) {
      std::replace(line.cells[cell].begin(), line.cells[cell].end(), '.', ',');
    }
  }
  FixWidths(*list);
  return true;
}

bool DecimalCommasAndNoBreakSpaces(Survey& survey, Random& /*random*/) {
  if (!Relayout(survey, {}, "XY", " ")) return false;
  // A printout with decimal commas copied from a PDF: a no-break space after each line's last number.
  File* list = FirstPointList(survey);
  for (TextLine& line : list->lines) {
    for (std::size_t cell = 1; cell < line.cells.size(); ++cell) {
      std::replace(line.cells[cell].begin(), line.cells[cell].end(), '.', ',');
    }
    // Only the last cell of the row gets the blank, after its decimal comma has been written.
    if (line.role == Role::Row) line.cells.back() += "\u00A0";
  }
  return true;
}

bool FixedWidthTable(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  for (TextLine& line : file->lines) {
    for (std::string& cell : line.cells) {
      // In columns of fixed width an empty cell would be nothing but blanks and could not be told
      // from the gap between columns; the dash marks its place.
      if (cell.empty()) cell = "-";
    }
  }
  FixWidths(*file);
  return true;
}

bool EastFirstExport(Survey& survey, Random& /*random*/) {
  // The order YXHK agrees with the header: easting under E, northing under N.
  return Relayout(survey, {"Name", "E", "N", "Z", "Code"}, "YXHK", ",");
}

bool GisOrderNamedXY(Survey& survey, Random& random) {
  // The header names X before Y, but the order YX puts the easting under X and the northing under
  // Y. The grid is tested first, so in another grid the list is not touched.
  return InPl2000(survey) && Relayout(survey, {"nr", "X", "Y"}, "YX", random.OneIn(2) ? "," : ";");
}
bool GisOrderNamedXYInLocalGrid(Survey& survey, Random& random) {
  // The same swapped list, for surveys in a local grid.
  return InLocalGrid(survey) && Relayout(survey, {"nr", "X", "Y"}, "YX", random.OneIn(2) ? "," : ";");
}

bool ColumnsReordered(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> header = HeaderAt(*file);
  if (!header) return false;
  const std::size_t count = file->lines[*header].cells.size();
  std::vector<std::size_t> order(count);
  for (std::size_t at = 0; at < count; ++at) order[at] = at;
  // A shuffle from the end: with three columns, order[2] swaps with one of the three, then
  // order[1] with one of the first two. The result may by chance be the old order.
  for (std::size_t at = count; at > 1; --at) std::swap(order[at - 1], order[random.Below(at)]);
  for (TextLine& line : file->lines) {
    if (line.role == Role::Other) continue;
    // With order 2, 0, 1 the cells a;b;c become c;a;b. Header and rows use the same order, so
    // every cell stays under its name. A short row is filled up with empty cells to the header's
    // width, and cells beyond that width are dropped.
    std::vector<std::string> cells(count);
    for (std::size_t at = 0; at < count; ++at)
      cells[at] = order[at] < line.cells.size() ? line.cells[order[at]] : "";
    line.cells = cells;
  }
  return true;
}

bool HeaderInOtherCase(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> header = HeaderAt(*file);
  if (!header) return false;
  const bool upper = random.OneIn(2);
  for (std::string& cell : file->lines[*header].cells) {
    // h and H are two columns: the one pair told apart by case.
    if (cell == "h" || cell == "H") continue;
    for (char& c : cell) {
      // Only the letters a to z change; the bytes of Polish letters stay as they are, so a name
      // may end up in mixed case.
      if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return true;
}

bool ExtraColumn(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> header = HeaderAt(*file);
  if (!header) return false;
  // The added 1 lets the new column stand after the last one too.
  const std::size_t at = random.Below(file->lines[*header].cells.size() + 1);
  const std::vector<std::string> notes = {"", "pomiar 2", "ok", "do sprawdzenia", "Kowalski"};
  for (TextLine& line : file->lines) {
    // A row that ends before the new column has no place for the cell. A row that ends exactly
    // there still gets it at its end.
    if (line.role == Role::Other || at > line.cells.size()) continue;
    const std::string cell = line.role == Role::Header ? "uwagi" : random.Pick(notes);
    line.cells.insert(line.cells.begin() + static_cast<std::ptrdiff_t>(at), cell);
  }
  return true;
}

bool CommentLines(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::vector<std::string> comments = {"# pomiar z 12.05", "#", "# ---- ciąg 2 ----", "#nr;A;B"};
  for (std::size_t count = static_cast<std::size_t>(random.Between(1, 3)); count > 0; --count) {
    // The range is taken anew each time, as the file has grown by a line. A comment can land above
    // the header, between rows or at the very end.
    InsertText(*file, random.Below(file->lines.size() + 1), random.Pick(comments));
  }
  return true;
}

bool CrLfLineEnds(Survey& survey, Random& random) {
  // One time in three the point list is taken, if there is one; otherwise a table.
  File* file = random.OneIn(3) && FirstPointList(survey) != nullptr ? FirstPointList(survey)
                                                                    : AnyTable(survey, random);
  if (file == nullptr) return false;
  // The line end belongs to the file, so one assignment changes it for every line.
  file->lineEnd = "\r\n";
  return true;
}

bool OldMacLineEnds(Survey& survey, Random& random) {
  File* file = random.OneIn(3) && FirstPointList(survey) != nullptr ? FirstPointList(survey)
                                                                    : AnyTable(survey, random);
  if (file == nullptr) return false;
  file->lineEnd = "\r";
  return true;
}

bool TabSeparated(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  // A table already separated by tabs would come out unchanged, so it counts as not done.
  if (file == nullptr || file->separator == "\t") return false;
  file->separator = "\t";
  return true;
}

bool CommaSeparated(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr || file->separator == ",") return false;
  for (TextLine& line : file->lines) {
    for (std::string& cell : line.cells) {
      // Quoted where they hold a comma, as a spreadsheet saves them.
      if (cell.find(',') != std::string::npos && cell.front() != '"') cell = "\"" + cell + "\"";
    }
  }
  file->separator = ",";
  return true;
}

}  // namespace prosta::mutation
