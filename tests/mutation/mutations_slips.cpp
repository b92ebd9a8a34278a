// Slips of the hand: a length, chainage or offset in other units, and two
// things exchanged (A and B, X and Y, d and h).
#include <string>
#include <utility>
#include <vector>

#include "mutation_tools.h"
#include "mutations.h"

namespace prosta::mutation {

namespace {

// Metres to another unit: a rational factor.
struct Unit {
  // Kept as two integers so that conversion stays in integer arithmetic. A denominator of 1 also
  // tells InUnit that the factor is whole.
  std::int64_t numerator, denominator;
};
constexpr Unit kCentimetres{100, 1};
constexpr Unit kMillimetres{1000, 1};
constexpr Unit kDecimetres{10, 1};
// A foot is 0.3048 m, so metres times 10000/3048, about 3.2808, give feet.
constexpr Unit kFeet{10'000, 3'048};

constexpr std::int64_t kBeyondExtension = 51 * kUnitsPerOne;

// Multiplies before dividing: 10000 / 3048 on its own would be cut to 3. For 100 m in feet this
// gives 328.08. The sign is kept, and a remainder is dropped toward zero.
std::string InUnit(Decimal value, bool comma, Unit unit) {
  const std::int64_t units = value.units * unit.numerator / unit.denominator;
  // Whole factors pass 0 and feet pass 2, so 12.34 m becomes 1234 in centimetres, while 10 m
  // becomes 32.80 or 32.81 in feet.
  return WriteDecimal(units, unit.denominator == 1 ? 0 : 2, comma);
}

// The measured length of the row's line, from the row that holds it.
std::optional<Decimal> LengthOfLine(const Survey& survey, File& file, std::size_t row) {
  // Gives none when the table has no L column, when the head row has no such cell, or when the
  // cell does not read as a number. ChainageIn then leaves the row out, having nothing to compare
  // with.
  const std::optional<std::size_t> column = ColumnOf(file, column::kL);
  if (!column) return std::nullopt;
  const std::string* cell = CellAt(file, LineHeadOf(survey, file, row), *column);
  if (cell == nullptr) return std::nullopt;
  return NumberIn(*cell);
}

// Takes any length, whatever its size, unlike ChainageIn and OffsetIn, which choose rows by the
// converted value. True means that at least one cell was rewritten.
bool LengthIn(Survey& survey, Random& random, Unit unit) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> column = ColumnOf(*file, column::kL);
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!column || !row) return false;
  // Every row of the line that writes L, so that the line keeps one L.
  bool changed = false;
  for (const std::size_t at : LineRowsOf(survey, *file, *row)) {
    // The call stands before `changed` on purpose: with the operands the other way round, || would
    // skip the remaining rows after the first success and leave the line with two different
    // lengths.
    changed = RewriteNumber(*file, at, *column,
                            [unit](Decimal value, bool comma) { return InUnit(value, comma, unit); }) ||
              changed;
  }
  return changed;
}

// A row whose chainage in the unit lies beyond B by more than the default
// --max-extension (50 m, and a metre to spare for the rounding of the check)
// when `beyond`, and within L otherwise. Twice the line's length is not
// enough: a short line's extension may still be under the limit.
bool ChainageIn(Survey& survey, Random& random, Unit unit, bool beyond) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> column = ColumnOf(*file, column::kD);
  if (!column) return false;
  // Fitting rows are gathered first and one is drawn from them, so a table with none returns false
  // with nothing rewritten.
  std::vector<std::size_t> rows;
  for (const std::size_t row : PointRowsOf(*file)) {
    const std::string* cell = CellAt(*file, row, *column);
    if (cell == nullptr) continue;
    const std::optional<Decimal> d = NumberIn(*cell);
    const std::optional<Decimal> L = LengthOfLine(survey, *file, row);
    // A zero chainage is the same in any unit, and a negative one would pass the test against L
    // without lying on the line.
    if (!d || !L || d->units <= 0) continue;
    // The same arithmetic as InUnit, so a row is judged by the value that will be written into it.
    const std::int64_t slipped = d->units * unit.numerator / unit.denominator;
    // The two cases leave a gap between them. On a line of 120 m the limits are 171 and 120: 60 m
    // is 196.85 ft and counts as beyond, 30 m is 98.43 ft and counts as within, and 40 m is 131.23
    // ft and serves neither.
    if (beyond ? slipped >= L->units + kBeyondExtension : slipped <= L->units) rows.push_back(row);
  }
  const std::optional<std::size_t> row = PickFrom(rows, random);
  if (!row) return false;
  return RewriteNumber(*file, *row, *column,
                       [unit](Decimal value, bool comma) { return InUnit(value, comma, unit); });
}

// A row whose offset in the unit is 200 m or more when `beyond`, and 25 m at
// most otherwise.
bool OffsetIn(Survey& survey, Random& random, Unit unit, bool beyond) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> column = ColumnOf(*file, column::kH);
  if (!column) return false;
  std::vector<std::size_t> rows;
  for (const std::size_t row : PointRowsOf(*file)) {
    const std::string* cell = CellAt(*file, row, *column);
    if (cell == nullptr) continue;
    const std::optional<Decimal> h = NumberIn(*cell);
    // Zero stays zero in any unit, so rewriting it would plant no slip.
    if (!h || h->units == 0) continue;
    std::int64_t slipped = h->units * unit.numerator / unit.denominator;
    // Only the size is judged, so offsets on either side of the line qualify; the rewritten number
    // keeps its sign.
    if (slipped < 0) slipped = -slipped;
    // In centimetres 3 m becomes 300 and qualifies as beyond, while 1.5 m becomes 150 and does
    // not. In feet 7 m becomes 22.97 and is small enough, while 8 m becomes 26.25 and is not.
    if (beyond ? slipped >= 200 * kUnitsPerOne : slipped <= 25 * kUnitsPerOne) rows.push_back(row);
  }
  const std::optional<std::size_t> row = PickFrom(rows, random);
  if (!row) return false;
  return RewriteNumber(*file, *row, *column,
                       [unit](Decimal value, bool comma) { return InUnit(value, comma, unit); });
}

// Exchanges the cells' whole text, so each number keeps its own way of writing. A row lacking
// either cell is left as it was, and the caller is not told.
void SwapCells(File& file, std::size_t row, std::size_t left, std::size_t right) {
  std::string* first = CellAt(file, row, left);
  std::string* second = CellAt(file, row, right);
  if (first != nullptr && second != nullptr) std::swap(*first, *second);
}

// The named pairs of cells exchanged on every row of one line of a table.
bool SwapOnLine(Survey& survey, Random& random,
                const std::vector<std::pair<const char*, const char*>>& pairs) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row) return false;
  for (const auto& [leftName, rightName] : pairs) {
    const std::optional<std::size_t> left = ColumnOf(*file, leftName), right = ColumnOf(*file, rightName);
    if (!left || !right) return false;
    // The drawn row only selects the line. Changing that row alone would make the rows of one line
    // disagree about its ends.
    for (const std::size_t at : LineRowsOf(survey, *file, *row)) SwapCells(*file, at, *left, *right);
  }
  return true;
}

// Needs no random draw: the exchange covers the whole list, so its rows stay consistent with one
// another.
bool AxesExchangedInPointList(Survey& survey) {
  File* list = FirstPointList(survey);
  if (list == nullptr) return false;
  const std::size_t X = NorthingColumn(*list), Y = EastingColumn(*list);
  for (const std::size_t row : RowsOf(*list)) SwapCells(*list, row, X, Y);
  return true;
}

bool AxesExchangedInTables(Survey& survey) {
  bool changed = false;
  for (const std::string& name : survey.tables) {
    File* file = FindFile(survey, name);
    const std::optional<std::size_t> XA = ColumnOf(*file, column::kXA), YA = ColumnOf(*file, column::kYA);
    const std::optional<std::size_t> XB = ColumnOf(*file, column::kXB), YB = ColumnOf(*file, column::kYB);
    // A table without all four coordinate columns is passed over; the result is true once at least
    // one table has them.
    if (!XA || !YA || !XB || !YB) continue;
    for (const std::size_t row : RowsOf(*file)) {
      SwapCells(*file, row, *XA, *YA);
      SwapCells(*file, row, *XB, *YB);
    }
    changed = true;
  }
  return changed;
}

// Exchanges d and h on a single row. `longChainage` splits the candidates at 200 m, so the two
// callers draw from separate sets of rows.
bool ChainageOffsetSwap(Survey& survey, Random& random, bool longChainage) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  const std::optional<std::size_t> d = ColumnOf(*file, column::kD), h = ColumnOf(*file, column::kH);
  if (!d || !h) return false;
  std::vector<std::size_t> rows;
  for (const std::size_t row : PointRowsOf(*file)) {
    const std::string* chainage = CellAt(*file, row, *d);
    const std::string* offset = CellAt(*file, row, *h);
    // Without an offset there is nothing to exchange, and two cells of equal text would look the
    // same afterwards.
    if (chainage == nullptr || offset == nullptr || offset->empty() || *offset == *chainage) continue;
    const std::optional<Decimal> value = NumberIn(*chainage);
    if (!value) continue;
    // Comparing the two truths serves both cases: 250 m is taken when `longChainage` is true, 199
    // m when it is false, and exactly 200 m counts as long.
    if (longChainage == (value->units >= 200 * kUnitsPerOne)) rows.push_back(row);
  }
  const std::optional<std::size_t> row = PickFrom(rows, random);
  if (!row) return false;
  SwapCells(*file, *row, *d, *h);
  return true;
}

// One line's A with its X and Y exchanged, in the point list or the table,
// in a table that has L (the length check's) or not (an inverse table's).
// Whether a point's X and Y lie a kilometre apart or more: closer, their
// exchange moves it by no more than a measuring error could, and a line's
// check cannot tell (PL-1992 has such points, X 191348, Y 190684).
bool FarApart(const std::string* X, const std::string* Y) {
  if (X == nullptr || Y == nullptr) return false;
  const std::optional<Decimal> north = NumberIn(*X);
  const std::optional<Decimal> east = NumberIn(*Y);
  if (!north || !east) return false;
  // Either coordinate may be the larger, so both signs are tested. For X 191348 and Y 190684 the
  // difference is 664 m, under the 1000 m needed.
  const std::int64_t apart = north->units - east->units;
  return apart >= 1000 * kUnitsPerOne || apart <= -1000 * kUnitsPerOne;
}

// Works in one of two places. With no point list, A's coordinates are exchanged in the table
// itself; otherwise A's name is read from the table and its row in the list is changed.
bool OneEndExchanged(Survey& survey, Random& random, bool withLength) {
  if (survey.epsg < 0) return false;
  File* file = AnyTable(survey, random);
  // `withLength` must match exactly: a table with L is refused when false is asked for, just as
  // one without L is when true is.
  if (file == nullptr || ColumnOf(*file, column::kL).has_value() != withLength) return false;
  const std::optional<std::size_t> row = PickFrom(PointRowsOf(*file), random);
  if (!row) return false;
  const std::size_t head = LineHeadOf(survey, *file, *row);
  File* list = FirstPointList(survey);
  if (list == nullptr) {
    const std::optional<std::size_t> XA = ColumnOf(*file, column::kXA), YA = ColumnOf(*file, column::kYA);
    // The distance is tested on the head row alone, before any cell changes, and then stands for
    // the whole line.
    if (!XA || !YA || !FarApart(CellAt(*file, head, *XA), CellAt(*file, head, *YA))) return false;
    for (const std::size_t at : LineRowsOf(survey, *file, *row)) SwapCells(*file, at, *XA, *YA);
    return true;
  }
  const std::optional<std::size_t> A = ColumnOf(*file, column::kA);
  if (!A) return false;
  const std::string* name = CellAt(*file, head, *A);
  if (name == nullptr) return false;
  const std::size_t X = NorthingColumn(*list), Y = EastingColumn(*list);
  bool swapped = false;
  for (const std::size_t at : RowsOf(*list)) {
    // A list row is matched by the exact text of its first cell; the test for an empty row must
    // come first.
    if (list->lines[at].cells.empty() || list->lines[at].cells[0] != *name) continue;
    if (!FarApart(CellAt(*list, at, X), CellAt(*list, at, Y))) return false;
    SwapCells(*list, at, X, Y);
    swapped = true;
  }
  // False when no row of the list bears A's name.
  return swapped;
}

}  // namespace

bool LengthInCentimetres(Survey& survey, Random& random) {
  return LengthIn(survey, random, kCentimetres);
}
bool LengthInMillimetres(Survey& survey, Random& random) {
  return LengthIn(survey, random, kMillimetres);
}
bool LengthInDecimetres(Survey& survey, Random& random) {
  return LengthIn(survey, random, kDecimetres);
}
bool LengthInFeet(Survey& survey, Random& random) {
  return LengthIn(survey, random, kFeet);
}

// On a 120 m line the chainage must reach 1.71 m, since 171 is the least value taken as beyond.
bool ChainageInCentimetres(Survey& survey, Random& random) {
  return ChainageIn(survey, random, kCentimetres, true);
}
bool ChainageInMillimetres(Survey& survey, Random& random) {
  return ChainageIn(survey, random, kMillimetres, true);
}
bool ChainageInDecimetres(Survey& survey, Random& random) {
  return ChainageIn(survey, random, kDecimetres, true);
}
// Feet have two variants because the factor is small: the slipped chainage may land well past B or
// still look plausible on the line.
bool ChainageInFeetBeyondB(Survey& survey, Random& random) {
  return ChainageIn(survey, random, kFeet, true);
}
bool ChainageInFeetWithinLine(Survey& survey, Random& random) {
  return ChainageIn(survey, random, kFeet, false);
}

bool OffsetInCentimetres(Survey& survey, Random& random) {
  return OffsetIn(survey, random, kCentimetres, true);
}
bool OffsetInMillimetres(Survey& survey, Random& random) {
  return OffsetIn(survey, random, kMillimetres, true);
}
// With a factor of 10, only offsets of 20 m or more reach the 200 m threshold.
bool OffsetInDecimetres(Survey& survey, Random& random) {
  return OffsetIn(survey, random, kDecimetres, true);
}
// Asks for the small case: offsets up to 7.62 m, which is exactly 25 ft.
bool OffsetInFeet(Survey& survey, Random& random) {
  return OffsetIn(survey, random, kFeet, false);
}

bool EndsExchanged(Survey& survey, Random& random) {
  File* file = AnyTable(survey, random);
  if (file == nullptr) return false;
  // A table that has XA has its coordinates exchanged even if it also names its ends; the names
  // then stay where they were.
  if (ColumnOf(*file, column::kA) && ColumnOf(*file, column::kB) && !ColumnOf(*file, column::kXA)) {
    return SwapOnLine(survey, random, {{column::kA, column::kB}});
  }
  // X and Y move together, so each end remains a real point and only the line's direction turns
  // round.
  return SwapOnLine(survey, random, {{column::kXA, column::kXB}, {column::kYA, column::kYB}});
}

// The grid is tested first, so a survey in another one is returned unchanged.
bool AxesExchangedInPl2000List(Survey& survey, Random& /*random*/) {
  return InPl2000(survey) && AxesExchangedInPointList(survey);
}
bool AxesExchangedInLocalList(Survey& survey, Random& /*random*/) {
  return InLocalGrid(survey) && AxesExchangedInPointList(survey);
}
bool AxesExchangedInPl2000Table(Survey& survey, Random& /*random*/) {
  return InPl2000(survey) && AxesExchangedInTables(survey);
}
bool AxesExchangedInLocalTable(Survey& survey, Random& /*random*/) {
  return InLocalGrid(survey) && AxesExchangedInTables(survey);
}

bool OneEndAxesExchanged(Survey& survey, Random& random) {
  return OneEndExchanged(survey, random, true);
}

bool OneEndAxesExchangedWithoutLength(Survey& survey, Random& random) {
  return survey.inverse && InPl2000(survey) && OneEndExchanged(survey, random, false);
}
// The complement of the mutation above among inverse surveys; OneEndExchanged still turns down a
// negative epsg.
bool OneEndAxesExchangedWithoutLengthOutsidePl2000(Survey& survey, Random& random) {
  return survey.inverse && !InPl2000(survey) && OneEndExchanged(survey, random, false);
}

bool ChainageAndOffsetExchanged(Survey& survey, Random& random) {
  return ChainageOffsetSwap(survey, random, true);
}
bool ShortChainageAndOffsetExchanged(Survey& survey, Random& random) {
  return ChainageOffsetSwap(survey, random, false);
}

// No file is touched: the list keeps its order and only the option is added.
bool EastingFirstOptionOnPl2000List(Survey& survey, Random& /*random*/) {
  if (survey.pointLists.empty() || !InPl2000(survey)) return false;
  survey.options.emplace_back("--points-en");
  return true;
}
bool EastingFirstOptionOnLocalList(Survey& survey, Random& /*random*/) {
  if (survey.pointLists.empty() || !InLocalGrid(survey)) return false;
  survey.options.emplace_back("--points-en");
  return true;
}

// Only the flag changes, not the tables. CheckRun reads the same flag, so it then compares the
// written list with d and h instead of X and Y.
bool InverseOptionOnForwardTable(Survey& survey, Random& /*random*/) {
  if (survey.inverse) return false;
  survey.inverse = true;
  return true;
}

}  // namespace prosta::mutation
