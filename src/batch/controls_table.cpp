/*
 * Turns one table of control measures into records and refusals in a ControlList. The header is
 * read first and fixes the dialect and the position of each known column; every later row is split
 * by those positions, checked cell by cell and either added or refused with one reason. A bad row
 * never stops the reading, while an unusable header or a read error does. The cells are views into
 * the reader's line, so a row must be stored before the next line is asked for.
 */
#include "batch/controls_table.h"

#include <array>
#include <cstring>

#include "batch/cells.h"
#include "batch/decoded_lines.h"
#include "batch/sheet_values.h"
#include "batch/table.h"
#include "numeric/double_bits.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

namespace prosta::batch {

namespace {

enum class ControlColumn : std::uint8_t { From, To, Measured, Kind, A, B, D };
constexpr std::size_t kControlColumns = 7;
// Stands for a column the header lacks. No cell index equals it in practice, so SplitControlRow
// needs no separate test for absent columns.
constexpr std::uint32_t kAbsent = UINT32_MAX;

// Each column by its Polish name and its English one; the messages name a
// column as the header wrote it.
struct ColumnNames {
  std::string_view polish;
  std::string_view english;
};
// The order must be that of ControlColumn: a position found here is cast to the enumerator, and an
// enumerator is used as the index here.
constexpr std::array<ColumnNames, kControlColumns> kNames = {{
    {"od", "from"},
    {"do", "to"},
    {"miara", "measured"},
    {"rodzaj", "kind"},
    {"A", "A"},
    {"B", "B"},
    {"d", "d"},
}};

// Maps columns to cell positions. The names are views into the string handed to ReadControlHeader,
// so that string must outlive the header and stay unchanged.
struct ControlHeader {
  std::array<std::uint32_t, kControlColumns> index{};
  std::array<std::string_view, kControlColumns> name{};
  std::uint32_t cells = 0;
  [[nodiscard]] bool Has(ControlColumn column) const {
    return index[static_cast<std::size_t>(column)] != kAbsent;
  }
  [[nodiscard]] std::string_view Name(ControlColumn column) const {
    return name[static_cast<std::size_t>(column)];
  }
};

// Either language matches, column by column, so a header may mix them, as in od;to;miara. The
// output is left alone when nothing matches.
bool FindControlColumn(std::string_view cell, ControlColumn& column) {
  for (std::size_t i = 0; i < kControlColumns; ++i) {
    if (text::SameIgnoringCase(cell, kNames[i].polish) || text::SameIgnoringCase(cell, kNames[i].english)) {
      column = static_cast<ControlColumn>(i);
      return true;
    }
  }
  return false;
}

// The header's names live in `names`, copied: the line they were read from is reused.
bool ReadControlHeader(char* line, std::size_t length, Dialect dialect, ControlHeader& header,
                       std::string& names, Text& reason, std::string_view& detail) {
  header.index.fill(kAbsent);
  // Skips a UTF-8 byte order mark, which would otherwise stick to the first column's name and keep
  // it from being recognised.
  if (length >= 3 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) {
    line += 3;
    length -= 3;
  }
  CellCursor cursor(line, length, dialect);
  std::string_view cell;
  std::uint32_t index = 0;
  // Where each name starts in the copied text. Views cannot be made while it still grows, since an
  // append may move it, so the offsets are kept until all cells are read.
  std::array<std::size_t, kControlColumns> at{};
  names.clear();
  for (; cursor.Next(cell); ++index) {
    if (cursor.TextAfterQuote()) {
      reason = Text::HeaderTextAfterQuote;
      return false;
    }
    ControlColumn column = ControlColumn::From;
    // An unknown column is passed over, but the loop still advances the index, so the columns
    // after it keep their true positions.
    if (!FindControlColumn(cell, column)) continue;
    const auto slot = static_cast<std::size_t>(column);
    // Both languages share a slot, so a header with both od and from is a duplicate too.
    if (header.index[slot] != kAbsent) {
      reason = Text::HeaderDuplicate;
      detail = kNames[slot].polish;
      return false;
    }
    header.index[slot] = index;
    at[slot] = names.size();
    names.append(cell);
    // For now a view into the line, kept for its length; the loop below points it at the copy. For
    // od;do;miara the copy is "oddomiara", with starts 0, 2 and 4 and lengths 2, 2 and 5.
    header.name[slot] = std::string_view(cell.data(), cell.size());
  }
  if (cursor.Unclosed()) {
    reason = Text::HeaderUnclosedQuote;
    return false;
  }
  // Counts the ignored columns as well, since ReadRow compares whole rows with it.
  header.cells = index;
  for (std::size_t slot = 0; slot < kControlColumns; ++slot) {
    if (header.index[slot] != kAbsent)
      header.name[slot] = std::string_view(names).substr(at[slot], header.name[slot].size());
  }
  for (const ControlColumn column : {ControlColumn::From, ControlColumn::Measured}) {
    if (!header.Has(column)) {
      reason = Text::HeaderLacks;
      detail = kNames[static_cast<std::size_t>(column)].polish;
      return false;
    }
  }
  const bool anyOfLine =
      header.Has(ControlColumn::A) || header.Has(ControlColumn::B) || header.Has(ControlColumn::D);
  // A, B and d come all together or not at all, so testing for A alone later tells whether the
  // header has the three. Without them do is required; with them it may be missing.
  if (anyOfLine) {
    for (const ControlColumn column : {ControlColumn::A, ControlColumn::B, ControlColumn::D}) {
      if (!header.Has(column)) {
        reason = Text::ControlHeaderLinePart;
        detail = kNames[static_cast<std::size_t>(column)].polish;
        return false;
      }
    }
  } else if (!header.Has(ControlColumn::To)) {
    reason = Text::ControlHeaderNoSecond;
    return false;
  }
  return true;
}

// One row's cells by column, quoted or not.
struct ControlCells {
  std::array<std::string_view, kControlColumns> text{};
  std::array<bool, kControlColumns> present{};
  std::array<bool, kControlColumns> quoted{};
  std::uint32_t cells = 0;
  std::uint32_t lastFilled = 0;
  bool unclosed = false;
  bool textAfterQuote = false;
  [[nodiscard]] std::string_view Text(ControlColumn column) const {
    return text[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] bool Filled(ControlColumn column) const { return !Text(column).empty(); }
};

// Collects the cells of the known columns and the facts about the whole row. It refuses nothing
// itself: ReadRow weighs the flags, in an order that decides which reason is given.
void SplitControlRow(char* line, std::size_t length, Dialect dialect, const ControlHeader& header,
                     ControlCells& cells) {
  cells = ControlCells{};
  CellCursor cursor(line, length, dialect);
  std::string_view cell;
  std::uint32_t index = 0;
  while (cursor.Next(cell)) {
    for (std::size_t slot = 0; slot < kControlColumns; ++slot) {
      if (header.index[slot] != index) continue;
      cells.text[slot] = cell;
      cells.present[slot] = true;
      cells.quoted[slot] = cursor.Quoted();
    }
    ++index;
    // One past the last cell that holds something. With a header of 3 cells, a row of 101, 102,
    // 5.20 and two empty cells gives 3 and passes; an x in the fifth cell gives 5 and the row is
    // refused as too long.
    if (!cell.empty()) cells.lastFilled = index;
  }
  cells.cells = index;
  cells.unclosed = cursor.Unclosed();
  cells.textAfterQuote = cursor.TextAfterQuote();
}

// The Polish letters of the kinds' names folded to ASCII, and any case to lower.
std::string FoldKind(std::string_view text) {
  // Works on UTF-8 bytes: each of these letters takes two, so its branch skips one more than the
  // loop does. "Czołówka" becomes "czolowka". Only the letters that occur in the three kinds are
  // folded; other bytes go through LowerAscii one at a time.
  std::string folded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\xC5\x82") || rest.starts_with("\xC5\x81")) {  // ł Ł
      folded += 'l';
      ++i;
    } else if (rest.starts_with("\xC3\xB3") || rest.starts_with("\xC3\x93")) {  // ó Ó
      folded += 'o';
      ++i;
    } else if (rest.starts_with("\xC4\x85") || rest.starts_with("\xC4\x84")) {  // ą Ą
      folded += 'a';
      ++i;
    } else {
      folded += text::LowerAscii(text[i]);
    }
  }
  return folded;
}

// Reads one table, header first. The cells, the header and the line number are members because the
// refusals take their place, column name and text from them; they describe the current line and
// are overwritten by the next.
class ControlReader {
 public:
  ControlReader(std::string_view fileName, Diagnostics& diagnostics, ControlList& controls)
      : fileName_(fileName), diagnostics_(diagnostics), controls_(controls) {}
  bool Read(LineReader& reader);

 private:
  bool TakeHeader(LineReader& reader);
  void ReadRow(char* text, std::size_t length, bool ended);
  [[nodiscard]] Place Here() const { return Place{fileName_, lineNumber_}; }
  // Uses the cells of the row last split, so it is valid only after SplitControlRow. The presence
  // flag is passed on beside the text, since a missing cell and an empty one both have an empty
  // text.
  void RejectCell(ControlColumn column, Text reason, std::string_view suggestion = {}) {
    const auto slot = static_cast<std::size_t>(column);
    controls_.AddRefused(diagnostics_.RejectCell(Here(), {}, header_.Name(column),
                                                 CellText{cells_.text[slot], 0, cells_.present[slot]}, reason,
                                                 suggestion));
  }
  void RejectRow(Text reason) { controls_.AddRefused(diagnostics_.RejectRow(Here(), {}, reason)); }
  bool ReadPointNumber(ControlColumn column, std::string_view& number);
  bool ReadDistance(ControlColumn column, double& value);

  std::string_view fileName_;
  Diagnostics& diagnostics_;
  ControlList& controls_;
  std::uint64_t lineNumber_ = 0;
  Dialect dialect_;
  ControlHeader header_;
  std::string headerNames_;
  ControlCells cells_;
  std::string suggestion_;
};

// True means the end was reached, even if every row was refused. Rows added before a read error
// stay in the list.
bool ControlReader::Read(LineReader& reader) {
  if (!TakeHeader(reader)) return false;
  const std::string_view separator(&dialect_.separator, 1);
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    // Set before the status is looked at, so that the refusal of a line that is too long names
    // that line.
    lineNumber_ = reader.LineNumber();
    if (status == LineStatus::End) return true;
    if (status == LineStatus::ReadError) {
      diagnostics_.FileUnusable(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                                reader.ErrorCode());
      return false;
    }
    if (status == LineStatus::TooLong) {
      RejectRow(Text::LineTooLong);
      continue;
    }
    const std::string_view raw(text, length);
    if (IsCommentLine(raw, separator)) continue;
    const std::string_view line = TrimLineEnd(raw, separator);
    if (line.empty() || OnlySeparators(line, dialect_)) continue;
    // The text is passed as the reader's own buffer with the trimmed length, because the cell
    // cursor takes a writable line.
    ReadRow(text, line.size(), reader.Ended());
  }
}

// Passes over what may stand before the header and takes the first line with content as the
// header. No second candidate is tried: if that line fails, the table fails.
bool ControlReader::TakeHeader(LineReader& reader) {
  bool skipped = false;
  // The separator a first sep= line gave; NUL while none is named, in which case the dialect is
  // detected from the header itself.
  char named = '\0';
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    lineNumber_ = reader.LineNumber();
    switch (status) {
      case LineStatus::End:
        diagnostics_.FileFailure(Place{fileName_, 0}, skipped ? Text::NoHeaderRow : Text::EmptyFile);
        return false;
      case LineStatus::ReadError:
        diagnostics_.FileUnusable(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                                  reader.ErrorCode());
        return false;
      case LineStatus::TooLong:
        RejectRow(Text::LineTooLong);
        skipped = true;
        // Goes on with the outer loop, whereas the break below leaves only the switch. A file with
        // nothing after such a line is reported as having no header row, not as empty.
        continue;
      case LineStatus::Line: break;
    }
    const std::string_view raw(text, length);
    bool known = false;
    if (lineNumber_ == 1 && ReadSeparatorLine(raw, named, known)) {
      if (known) continue;
      diagnostics_.FileFailure(Here(), Text::SeparatorLineUnknown, raw.substr(0, 16));
      return false;
    }
    // The dialect is not known yet, so without a named separator all three candidates count as
    // separators when the comment is stripped.
    const std::string_view separators =
        named != '\0' ? std::string_view(&named, 1) : std::string_view("\t;,");
    const std::string_view line = StripComment(raw, separators);
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) {
      diagnostics_.FileFailure(Here(), Text::BinaryHeader);
      return false;
    }
    if (text::HoldsReplacement(line)) {
      diagnostics_.FileFailure(Here(), Text::HeaderLostCharacter);
      return false;
    }
    dialect_ = named != '\0' ? Dialect{named} : DetectDialect(line);
    // Starts as a valid reason; ReadControlHeader sets its own wherever it returns false.
    Text reason = Text::HeaderLacks;
    std::string_view detail;
    if (!ReadControlHeader(text, line.size(), dialect_, header_, headerNames_, reason, detail)) {
      diagnostics_.FileFailure(Here(), reason, detail);
      return false;
    }
    return true;
  }
}

// Takes the cell's text as it stands, with no check that it is a number, since points are matched
// by text. It refuses an empty or missing cell and what a spreadsheet shows in place of a value.
// On false the refusal is already recorded, so the caller just returns.
bool ControlReader::ReadPointNumber(ControlColumn column, std::string_view& number) {
  const auto slot = static_cast<std::size_t>(column);
  number = cells_.text[slot];
  if (!cells_.present[slot] || number.empty()) {
    // A cell that is there but empty and a row too short to reach the column get different
    // reasons.
    RejectCell(column, cells_.present[slot] ? Text::EmptyCell : Text::RowEndsEarly);
    return false;
  }
  const SheetValue failed = ClassifySheetValue(number);
  if (failed != SheetValue::None) {
    RejectCell(column, failed == SheetValue::Hashes ? Text::SheetHashes : Text::SheetErrorValue);
    return false;
  }
  return true;
}

// Checks presence first, then reads the measure by the decimal mark in force. Sign and zero are
// left to the caller, which rejects them for the measured distance but not for the chainage. As
// with ReadPointNumber, false means the refusal is recorded.
bool ControlReader::ReadDistance(ControlColumn column, double& value) {
  const auto slot = static_cast<std::size_t>(column);
  const std::string_view text = cells_.text[slot];
  if (!cells_.present[slot] || text.empty()) {
    RejectCell(column, cells_.present[slot] ? Text::EmptyCell : Text::RowEndsEarly);
    return false;
  }
  // A quoted cell cannot have been split at a decimal comma, whatever the separator.
  const text::DecimalMark mark = cells_.quoted[slot] ? text::DecimalMark::Comma : dialect_.Mark();
  bool outOfRange = false;
  if (!ReadMeasure(text, mark, value, outOfRange)) {
    suggestion_.clear();
    // Only a failure that is not about range is looked into further; the suggestion is passed on
    // for a no-break space alone.
    const Text reason = outOfRange ? Text::OutOfRange : WhyNotAMeasure(text, mark, suggestion_);
    RejectCell(column, reason,
               reason == Text::NoBreakSpace ? std::string_view(suggestion_) : std::string_view());
    return false;
  }
  return true;
}

// Ends in exactly one Add or one refusal: each check that fails returns at once. Checks of the
// whole row come before those of single cells, since the cells of a badly split row cannot be
// relied on.
void ControlReader::ReadRow(char* text, std::size_t length, bool ended) {
  SplitControlRow(text, length, dialect_, header_, cells_);
  // Comes first because a last line without a line end may have been cut off. With a header of 5
  // cells, 3 cells there mean the file ends within the row, while a last line with all 5 is read
  // normally.
  if (!ended && (cells_.unclosed || cells_.cells < header_.cells)) {
    RejectRow(cells_.unclosed ? Text::FileEndsInQuote : Text::FileEndsInRow);
    return;
  }
  if (cells_.unclosed) return RejectRow(Text::UnclosedQuote);
  if (cells_.textAfterQuote) return RejectRow(Text::TextAfterQuote);
  if (cells_.lastFilled > header_.cells) {
    controls_.AddRefused(
        diagnostics_.RejectLongRow(Here(), {}, cells_.cells, header_.cells, dialect_.separator == ','));
    return;
  }
  // Names the column when the lost character is in one the table uses. Found elsewhere, as in an
  // ignored column, it still refuses the row, but as a whole.
  if (text::HoldsReplacement(std::string_view(text, length))) {
    for (std::size_t slot = 0; slot < kControlColumns; ++slot) {
      if (text::HoldsReplacement(cells_.text[slot]))
        return RejectCell(static_cast<ControlColumn>(slot), Text::LostCharacter);
    }
    return RejectRow(Text::LostCharacter);
  }
  ControlRecord record;
  record.place = Here();
  if (!ReadPointNumber(ControlColumn::From, record.from)) return;
  const bool hasTo = header_.Has(ControlColumn::To) && cells_.Filled(ControlColumn::To);
  const bool anyOfLine =
      cells_.Filled(ControlColumn::A) || cells_.Filled(ControlColumn::B) || cells_.Filled(ControlColumn::D);
  if (hasTo && anyOfLine) return RejectRow(Text::ControlTwoSecondPoints);
  if (hasTo) {
    if (!ReadPointNumber(ControlColumn::To, record.to)) return;
    // Compares the texts exactly, so 7 and 07 pass as two different points here.
    if (record.to == record.from) return RejectCell(ControlColumn::To, Text::ControlSamePoint);
  } else if (!header_.Has(ControlColumn::A) || (!anyOfLine && header_.Has(ControlColumn::To))) {
    // Neither second point given: said of do, where a header has it.
    if (!ReadPointNumber(ControlColumn::To, record.to)) return;
  } else {
    // Reached when a cell of the line is filled, or when the header has no do. All three cells are
    // then required: A filled and B empty is refused at B.
    record.onLine = true;
    if (!ReadPointNumber(ControlColumn::A, record.lineA) ||
        !ReadPointNumber(ControlColumn::B, record.lineB) ||
        !ReadDistance(ControlColumn::D, record.chainage)) {
      return;
    }
  }
  if (!ReadDistance(ControlColumn::Measured, record.measured)) return;
  if (numeric::IsNegative(record.measured))
    return RejectCell(ControlColumn::Measured, Text::ControlMeasuredNegative);
  if (numeric::IsZero(record.measured)) return RejectCell(ControlColumn::Measured, Text::ControlMeasuredZero);
  record.kind = record.onLine ? ControlKind::Prop : ControlKind::Front;
  if (header_.Has(ControlColumn::Kind) && cells_.Filled(ControlColumn::Kind)) {
    ControlKind kind = ControlKind::Front;
    // Read even for a row given by its line, so an unknown kind refuses a prop as well, although a
    // known one would not change it.
    if (!ReadControlKind(cells_.Text(ControlColumn::Kind), kind)) {
      return RejectCell(ControlColumn::Kind, Text::ControlKindUnknown);
    }
    // A point of a line makes the row a prop whatever its kind says.
    if (!record.onLine) record.kind = kind;
  }
  // Copies the point numbers, which until now are views into the line buffer that the next read
  // reuses.
  controls_.Add(record);
}

}  // namespace

// Compares the folded text as a whole, so "podpórka" and "PODPORKA" both match but an abbreviation
// does not. On false the kind is left as it was.
bool ReadControlKind(std::string_view text, ControlKind& kind) {
  const std::string folded = FoldKind(text);
  if (folded == "czolowka" || folded == "front") {
    kind = ControlKind::Front;
  } else if (folded == "podporka" || folded == "prop") {
    kind = ControlKind::Prop;
  } else if (folded == "przekatna" || folded == "diagonal") {
    kind = ControlKind::Diagonal;
  } else {
    return false;
  }
  return true;
}

bool ReadControls(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics,
                  ControlList& controls) {
  DecodedLines lines(source, fileName, diagnostics);
  // Must come before any reading: a line too long ahead of the header is already stored as a
  // refusal, and that needs the table's index.
  controls.StartFile(fileName);
  ControlReader reader(fileName, diagnostics, controls);
  return reader.Read(lines.Reader());
}

}  // namespace prosta::batch
