#include "batch/run.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "batch/cells.h"
#include "batch/checks.h"
#include "batch/controls_run.h"
#include "batch/decoded_lines.h"
#include "batch/grid.h"
#include "batch/job_file.h"
#include "batch/operation.h"
#include "batch/output_dialect.h"
#include "batch/point_list.h"
#include "batch/point_list_file.h"
#include "batch/point_numbers.h"
#include "batch/records.h"
#include "batch/sheet_values.h"
#include "batch/table.h"
#include "numeric/double_bits.h"
#include "survey/line.h"
#include "text/plain_number.h"
#include "text/utf8.h"
#include "text/windows1250.h"

namespace prosta::batch {

namespace {

bool SameLine(const survey::Line& left, const survey::Line& right) {
  using numeric::SameBits;
  return SameBits(left.XA, right.XA) && SameBits(left.YA, right.YA) && SameBits(left.XB, right.XB) &&
         SameBits(left.YB, right.YB) && SameBits(left.MeasuredLength, right.MeasuredLength);
}

class RowLoop {
 public:
  RowLoop(const Options& options, FileSystem& files, Diagnostics& diagnostics, RunListener& outputs)
      : options_(options),
        operation_(ChosenOperation(options)),
        files_(files),
        diagnostics_(diagnostics),
        outputs_(outputs),
        checks_(options, diagnostics) {}

  // The point list first: when it cannot be read, no output file is touched.
  bool LoadPoints();
  void ProcessFile(std::string_view name);
  // Whether any file had a header the run could use.
  [[nodiscard]] bool ReadATable() const { return readATable_; }
  // Tells the outputs the table and the point list's dialect, once: before
  // the first point, or at the end when a table gave none.
  void SendTable();
  // Once the outputs are open: whether the height is read as a number.
  void OutputsOpened() {
    usesHeight_ = outputs_.UsesHeight();
    usesFoot_ = outputs_.UsesFoot();
  }
  // The outputs' gravest answer so far: the run reads on only while they say go on.
  [[nodiscard]] Flow Answer() const { return flow_; }
  // The control measures learn each computed point and line from here on.
  void WatchControls(ControlChecks* checks) { controls_ = checks; }
  [[nodiscard]] const PointList& Points() const { return points_; }

 private:
  bool TakeHeader(LineReader& reader);
  void ReadRows(LineReader& reader);
  // `ended`: the line had its line end (false: the last line of a file cut short?).
  void ProcessRow(char* text, std::size_t length, bool ended);
  bool ResolveLine(survey::Line& line);
  void BeginLine(const survey::Line& line);
  void Compute();
  // The offset h: 0 when its cell is empty or missing; false: refused (not
  // a number, or, in a column named H with no h beside it, a height).
  bool ReadOffset(Column column, double& value) {
    const CellText& cell = cells_.Cell(column);
    if (cell.present && !cell.text.empty() && !ReadNumber(column, value)) return false;
    if (loneHeight_ && checks_.HeightForOffset(value)) {
      Reject(column, Text::LoneHeightBeyond);
      return false;
    }
    return true;
  }
  bool ReadNumber(Column column, double& value) {
    Text reason = Text::NotANumber;
    if (cells_.ReadNumber(column, dialect_.Mark(), value, reason)) {
      // Until the point list's dialect is chosen, the first table's numbers say which mark it uses.
      if (observing_ && seenMark_ == SeenMark::None) seenMark_ = MarkOf(cells_.Cell(column).text);
      return true;
    }
    Reject(column, reason);
    return false;
  }
  void TakeCarried(const HeaderResult& header);
  // The cells a whole row has: the header's named ones, or as many as the row above had.
  [[nodiscard]] std::uint32_t WholeRowCells() const { return std::max(map_.named, previousCells_); }
  [[nodiscard]] std::uint32_t CountCells(std::string_view line) const {
    return static_cast<std::uint32_t>(std::count(line.begin(), line.end(), dialect_.separator)) + 1;
  }
  // The first carried cell that a spreadsheet opening the point list would compute, or kNoSlot.
  static constexpr std::size_t kNoSlot = SIZE_MAX;
  [[nodiscard]] std::size_t CarriedFormula() const {
    for (std::size_t slot = 0; slot < row_.carried.size(); ++slot) {
      if (OpensAsFormula(row_.carried[slot])) return slot;
    }
    return kNoSlot;
  }
  [[nodiscard]] bool NamesFitTheList();

  // What the outputs answered to a record, kept until the row is done.
  void Heard(Flow flow) { flow_ = Graver(flow_, flow); }
  // Rejects the row; the outputs list it under its line once the line is known.
  void Reject(Column column, Text reason);
  // A row rejected as a whole, before its cells are read: listed under the
  // line computed last in the file, among whose rows it stands.
  void RejectWhole(RejectedRecord record) {
    record.onLine = lineOpen_ && !lineBroken_ && !lineRefused_;
    Heard(outputs_.OnRejected(record));
  }
  // The same for a row whose cells were split: where it began a line, the
  // rows below do not repeat the line above it.
  void RejectSplitRow(RejectedRecord record) {
    cells_.EndAfterRefused(row_, true);
    RejectWhole(record);
  }
  // A control point missing from the list, or listed twice with other
  // coordinates, fails every row of its line: said once, when the rows that
  // repeat it end.
  void RejectUnknownPoint(Column column, Text reason, const PointList::Found& found);
  void FlushUnknownPoint();
  void RejectLostCharacter();
  [[nodiscard]] Place Here() const { return Place{fileName_, lineNumber_}; }
  [[nodiscard]] Column LineColumn() const { return lookup_ ? Column::B : Column::XB; }
  [[nodiscard]] std::string_view Separator() const { return {&dialect_.separator, 1}; }

  const Options& options_;
  const Operation& operation_;
  FileSystem& files_;
  Diagnostics& diagnostics_;
  RunListener& outputs_;
  RunChecks checks_;
  ControlChecks* controls_ = nullptr;
  PointList points_;
  CellResolver cells_;

  // The file being read.
  std::string_view fileName_;
  std::uint64_t lineNumber_ = 0;
  const DecodedLines* firstLines_ = nullptr;  // while the first table is read
  Dialect dialect_;
  ColumnMap map_;
  RowCells row_;
  bool lookup_ = false;  // A and B are looked up in the point list
  bool readATable_ = false;

  // The columns carried to the outputs, named by the first table; a later
  // table's columns join them by name.
  std::vector<std::string> carriedNames_;
  std::size_t heightSlot_ = TableRecord::kNoHeight;
  Dialect firstDialect_;
  std::uint32_t previousCells_ = 0;  // the cells of the file's row above
  Flow flow_ = Flow::GoOn;
  bool firstWindows1250_ = false;  // the first table was read from Windows-1250
  bool listWindows1250_ = false;   // the point list is written in it
  SeenMark seenMark_ = SeenMark::None;
  bool observing_ = false;  // the first table is being read and no point was written
  bool tableSent_ = false;
  bool usesHeight_ = false;  // an output shows the height: it is read as a number
  bool usesFoot_ = false;    // an output draws the offset from its foot
  // The line its rows belong to.
  std::string lineNameA_;
  std::string lineNameB_;
  // A and B as the point list gave them to the row last resolved, heights included.
  ListedPoint resolvedA_;
  ListedPoint resolvedB_;
  LineRecord line_;
  LineAtHand lineAtHand_;
  std::uint64_t lineCount_ = 0;
  bool lineOpen_ = false;
  bool lineBroken_ = false;
  bool lineRefused_ = false;  // its coordinates contradict --crs: its rows are refused
  bool lineFlagged_ = false;  // beyond its limit or exchanged: its points check no control
  bool rowOnLine_ = false;    // the row's line is known and computed
  bool loneHeight_ = false;   // the file's offset column is named H, and there is no h
  // The lists A and B of the line come from, for their order of the axes.
  std::uint32_t listOfA_ = 0;
  std::uint32_t listOfB_ = 0;
  struct UnknownPointRows {
    bool active = false;
    std::string file;
    std::uint64_t firstLine = 0;
    std::uint64_t lastLine = 0;
    Column column = Column::A;
    std::string text;
    std::uint64_t fromLine = 0;
    std::string suggestion;
    bool conflict = false;  // listed twice with other coordinates, or on a line refused, at these places
    ListedPlace listed;
    ListedPlace other;
    bool refused = false;  // `other` is the line refused
  };
  bool lineWithheld_ = false;  // its points are kept out of the files for other programs
  UnknownPointRows unknown_;

 public:
  [[nodiscard]] RunSummary Summary() const {
    return RunSummary{lineCount_, diagnostics_.LinesFlagged(), pointsWritten_, pointsWithheld_,
                      diagnostics_.RowsRejected()};
  }

 private:
  // Taken as the temporary its caller builds, so that the height goes in without a copy.
  void Publish(PointRecord&& point) {
    SendTable();
    if (!FitsTheList(point)) return;
    // A number used twice in a run: the later point is refused, or the two
    // would overwrite each other where the list is imported.
    if (const std::optional<Place> first = numbers_.Use(point.number, point.place)) {
      Heard(outputs_.OnRejected(
          diagnostics_.RejectNumberUsedAgain(point.place, point.number, *first, rowOnLine_)));
      return;
    }
    if (numbers_.JustFilled()) diagnostics_.NumbersNoLongerChecked(point.place, PointNumbers::kLimit);
    ++(point.withheld ? pointsWithheld_ : pointsWritten_);
    if (heightSlot_ != TableRecord::kNoHeight && usesHeight_) TakeHeight(point);
    if (usesFoot_) TakeFoot(operation_, line_, point);
    Heard(outputs_.OnPoint(point));
    if (controls_ != nullptr) controls_->OnPoint(point.number, point.X, point.Y, lineFlagged_);
  }
  void TakeHeight(PointRecord& point);
  [[nodiscard]] bool FitsTheList(const PointRecord& point);
  PointNumbers numbers_;
  std::uint64_t pointsWritten_ = 0;
  std::uint64_t pointsWithheld_ = 0;
};

void RowLoop::Reject(Column column, Text reason) {
  // A row refused for a reason of its own ends the rows of a missing point said as one.
  FlushUnknownPoint();
  // Refused for its line, a row that began one passes down only the cells it gave.
  if (CellResolver::FillsDown(column)) cells_.EndAfterRefused(row_, false);
  // The offset named H is said by the name the table gives it.
  const std::string_view name =
      loneHeight_ && column == Column::H ? ColumnName(Column::Height) : ColumnName(column);
  const std::string_view suggestion = reason == Text::NoBreakSpace ? cells_.Suggestion() : std::string_view();
  RejectedRecord record = diagnostics_.RejectCell(Here(), cells_.Cell(Column::Nr).text, name,
                                                  cells_.Cell(column), reason, suggestion);
  record.onLine = rowOnLine_;
  Heard(outputs_.OnRejected(record));
}

// A row with a character its encoding lost: refused for the first cell that
// holds it, which its rows below repeat as any cell (and are refused for it
// too), or as a whole where no cell the run reads holds it.
void RowLoop::RejectLostCharacter() {
  for (std::size_t index = 0; index < kColumnCount; ++index) {
    const auto column = static_cast<Column>(index);
    if (text::HoldsReplacement(cells_.Cell(column).text)) {
      FlushUnknownPoint();
      Reject(column, Text::LostCharacter);
      return;
    }
  }
  for (std::size_t slot = 0; slot < row_.carried.size(); ++slot) {
    if (!text::HoldsReplacement(row_.carried[slot])) continue;
    FlushUnknownPoint();
    Heard(outputs_.OnRejected(diagnostics_.RejectNamedCell(
        Here(), cells_.Cell(Column::Nr).text, carriedNames_[slot], row_.carried[slot], Text::LostCharacter)));
    return;
  }
  FlushUnknownPoint();
  Heard(outputs_.OnRejected(diagnostics_.RejectRow(Here(), {}, Text::LostCharacter)));
}

void RowLoop::RejectUnknownPoint(Column column, Text reason, const PointList::Found& found) {
  cells_.EndAfterRefused(row_, false);
  const CellText& cell = cells_.Cell(column);
  RejectedRecord record =
      diagnostics_.RejectQuietly(Here(), cells_.Cell(Column::Nr).text, column, cell, reason);
  Heard(outputs_.OnRejected(record));
  const bool conflict = reason == Text::ConflictingPointShort || reason == Text::RefusedListingShort;
  if (unknown_.active && unknown_.column == column && unknown_.text == cell.text &&
      unknown_.conflict == conflict) {
    unknown_.lastLine = lineNumber_;
    return;
  }
  FlushUnknownPoint();
  unknown_ =
      UnknownPointRows{true,          std::string(fileName_),
                       lineNumber_,   lineNumber_,
                       column,        std::string(cell.text),
                       cell.fromLine, conflict ? std::string() : std::string(points_.Similar(cell.text)),
                       conflict,      found.first,
                       found.other,   found.refused};
}

void RowLoop::FlushUnknownPoint() {
  if (!unknown_.active) return;
  unknown_.active = false;
  const Place first{unknown_.file, unknown_.firstLine};
  const CellText cell{unknown_.text, unknown_.fromLine, true, false};
  if (unknown_.conflict) {
    diagnostics_.ConflictingPoint(first, unknown_.column, cell,
                                  Place{points_.ListName(unknown_.listed.list), unknown_.listed.line},
                                  Place{points_.ListName(unknown_.other.list), unknown_.other.line},
                                  unknown_.refused, unknown_.lastLine);
    return;
  }
  diagnostics_.UnknownPoint(first, unknown_.column, cell, unknown_.suggestion, unknown_.lastLine);
}

// --- the point list -------------------------------------------------------

bool RowLoop::LoadPoints() {
  // Every list given is read, the later ones too, into one index: a number
  // in two lists is one point only where both give the same coordinates.
  for (const std::string_view list : options_.points) {
    const std::string_view name =
        list == kStandardStream ? Say(diagnostics_.GetLanguage(), Text::StandardInput) : list;
    OpenedInput input = files_.OpenInput(list);
    if (!input.source) {
      diagnostics_.SystemFailure(name, Text::CannotOpen, input.error, input.errorCode);
      return false;
    }
    // Only the drawing shows the control points' heights.
    if (!ReadPointList(*input.source, name, diagnostics_, points_, options_.pointsEastingFirst,
                       !options_.dxf.empty())) {
      return false;
    }
  }
  FinishPointLists(points_, diagnostics_, options_.pointsEastingFirst, options_.pointsOrderGiven);
  return true;
}

// --- the tables -----------------------------------------------------------

bool RowLoop::TakeHeader(LineReader& reader) {
  bool skipped = false;
  // The separator named by a first line sep=;, for the header below it.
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
        // Skipped as a row would be: the header may still follow.
        Heard(outputs_.OnRejected(diagnostics_.RejectRow(Here(), {}, Text::LineTooLong)));
        skipped = true;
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
    const HeaderResult header = ReadHeader(text, line.size(), dialect_);
    switch (header.status) {
      case HeaderStatus::Ok: break;
      case HeaderStatus::Duplicate:
        diagnostics_.FileFailure(Here(), Text::HeaderDuplicate, ColumnName(header.duplicate));
        return false;
      case HeaderStatus::TextAfterQuote:
        diagnostics_.FileFailure(Here(), Text::HeaderTextAfterQuote);
        return false;
      case HeaderStatus::UnclosedQuote:
        diagnostics_.FileFailure(Here(), Text::HeaderUnclosedQuote);
        return false;
    }
    map_ = header.map;
    TakeCarried(header);
    const bool coordinates =
        map_.Has(Column::XA) && map_.Has(Column::YA) && map_.Has(Column::XB) && map_.Has(Column::YB);
    lookup_ = !coordinates;
    if (!coordinates && !(map_.Has(Column::A) && map_.Has(Column::B))) {
      diagnostics_.FileFailure(Here(), Text::HeaderNoLine);
      return false;
    }
    for (const Column column : operation_.needs) {
      if (!map_.Has(column)) {
        diagnostics_.FileFailure(Here(), Text::HeaderLacks, ColumnName(column));
        return false;
      }
    }
    if (lookup_ && options_.points.empty()) {
      diagnostics_.FileFailure(Here(), Text::NeedsPointList);
      return false;
    }
    // H alone is the offset, as a spreadsheet that capitalises a cell writes
    // it; but H is a height to a surveyor, so it is said, and a value no
    // offset can have is refused rather than taken.
    loneHeight_ = operation_.readsOffset && header.offsetNamedH;
    if (loneHeight_) diagnostics_.FileNote(Here(), Text::LoneHeightNote);
    return true;
  }
}

void RowLoop::ProcessFile(std::string_view name) {
  fileName_ = name == kStandardStream ? Say(diagnostics_.GetLanguage(), Text::StandardInput) : name;
  OpenedInput input = files_.OpenInput(name);
  if (!input.source) {
    diagnostics_.FileUnusable(fileName_, Text::CannotOpen, input.error, input.errorCode);
    return;
  }
  // Nothing repeats across files, and a line ends with its file.
  cells_.StartFile();
  checks_.StartFile();
  lineOpen_ = false;
  loneHeight_ = false;
  previousCells_ = 0;

  DecodedLines lines(*input.source, fileName_, diagnostics_);
  LineReader& reader = lines.Reader();
  if (!TakeHeader(reader)) return;
  if (!readATable_) {
    firstDialect_ = dialect_;
    firstLines_ = &lines;
    if (!NamesFitTheList()) {
      firstLines_ = nullptr;
      return;
    }
    observing_ = true;
  }
  readATable_ = true;
  ReadRows(reader);
  FlushUnknownPoint();
  observing_ = false;
  if (firstLines_ != nullptr) {
    firstWindows1250_ = firstLines_->GetEncoding() == Encoding::Windows1250;
    firstLines_ = nullptr;
  }
}

void RowLoop::TakeCarried(const HeaderResult& header) {
  std::vector<CarriedCell> carried;
  if (!readATable_) {
    carriedNames_.clear();
    heightSlot_ = TableRecord::kNoHeight;
    for (const OtherColumn& other : header.others) {
      if (map_.Has(Column::Height) && other.index == map_.IndexOf(Column::Height)) {
        heightSlot_ = carriedNames_.size();
      }
      carried.push_back(CarriedCell{other.index, static_cast<std::uint32_t>(carriedNames_.size())});
      carriedNames_.emplace_back(other.name);
    }
  } else {
    // A later table fills the columns it shares with the first, by name;
    // two of one name fill them in turn. Its other columns are not carried.
    std::vector<bool> taken(carriedNames_.size(), false);
    for (const OtherColumn& other : header.others) {
      for (std::size_t slot = 0; slot < carriedNames_.size(); ++slot) {
        if (taken[slot] || carriedNames_[slot] != other.name) continue;
        taken[slot] = true;
        carried.push_back(CarriedCell{other.index, static_cast<std::uint32_t>(slot)});
        break;
      }
    }
  }
  SetCarried(map_, carried);
  row_.carried.assign(carriedNames_.size(), std::string_view());
}

void RowLoop::SendTable() {
  if (tableSent_) return;
  tableSent_ = true;
  observing_ = false;
  TableRecord table;
  table.carried = carriedNames_;
  table.height = heightSlot_;
  // The first table's encoding as read up to its first point, which the list follows from there.
  if (firstLines_ != nullptr) firstWindows1250_ = firstLines_->GetEncoding() == Encoding::Windows1250;
  table.dialect = DecideOutputDialect(options_, &firstDialect_, seenMark_, firstWindows1250_);
  listWindows1250_ = table.dialect.windows1250;
  Heard(outputs_.OnTable(table));
}

// The point list's header names the first table's carried columns: in
// Windows-1250, each name must have its bytes there (a table read from
// Windows-1250 has them all; --encoding windows-1250 may ask for more).
bool RowLoop::NamesFitTheList() {
  if (options_.encoding != Options::Encoding::Windows1250) return true;
  const auto unfit = std::find_if(carriedNames_.begin(), carriedNames_.end(),
                                  [](const std::string& name) { return !text::FitsWindows1250(name); });
  if (unfit == carriedNames_.end()) return true;
  diagnostics_.FileFailure(Here(), Text::NameNotInWindows1250, "\"" + *unfit + "\"");
  return false;
}

// A point the list in Windows-1250 cannot hold is refused, never written with a '?'.
bool RowLoop::FitsTheList(const PointRecord& point) {
  if (!listWindows1250_) return true;
  if (!text::FitsWindows1250(point.number)) {
    Reject(Column::Nr, Text::NotInWindows1250);
    return false;
  }
  for (std::size_t slot = 0; slot < point.carried.size(); ++slot) {
    if (text::FitsWindows1250(point.carried[slot])) continue;
    RejectedRecord record = diagnostics_.RejectNamedCell(point.place, point.number, carriedNames_[slot],
                                                         point.carried[slot], Text::NotInWindows1250);
    record.onLine = rowOnLine_;
    Heard(outputs_.OnRejected(record));
    return false;
  }
  return true;
}

// The height goes to the drawing as a number; a cell that is none is said,
// and the point stays without a height rather than at a wrong one.
void RowLoop::TakeHeight(PointRecord& point) {
  const std::string_view text = row_.carried[heightSlot_];
  if (text.empty()) return;
  // A comma in a cell of a comma-separated table can only be a quoted
  // cell's, which reads a decimal comma in any dialect.
  const text::CellNumber number = text::ReadCellNumber(text, text::DecimalMark::Comma);
  if (number.status == text::CellStatus::Number) {
    point.hasHeight = true;
    point.height = number.value;
    return;
  }
  diagnostics_.CellNote(point.place, ColumnName(Column::Height), text, Text::HeightNotANumber);
}

void RowLoop::ReadRows(LineReader& reader) {
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    lineNumber_ = reader.LineNumber();
    if (status == LineStatus::End) return;
    if (status == LineStatus::ReadError) {
      diagnostics_.FileUnusable(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                                reader.ErrorCode());
      return;
    }
    if (status == LineStatus::TooLong) {
      FlushUnknownPoint();
      RejectWhole(diagnostics_.RejectRow(Here(), {}, Text::LineTooLong));
      continue;
    }
    const std::string_view raw(text, length);
    if (IsCommentLine(raw, Separator())) continue;
    const std::string_view line = TrimLineEnd(raw, Separator());
    if (line.empty() || OnlySeparators(line, dialect_)) {
      // A last line of separators without its line end and narrower than the rows: a row cut short.
      if (!line.empty() && !reader.Ended() && CountCells(line) < WholeRowCells()) {
        FlushUnknownPoint();
        Heard(outputs_.OnRejected(diagnostics_.RejectRow(Here(), {}, Text::FileEndsInRow)));
        diagnostics_.RowDone();
        continue;
      }
      // The rows below no longer repeat the line above.
      cells_.EndFillDown();
      continue;
    }
    ProcessRow(text, line.size(), reader.Ended());
    diagnostics_.RowDone();
    if (flow_ != Flow::GoOn) return;
  }
}

void RowLoop::ProcessRow(char* text, std::size_t length, bool ended) {
  rowOnLine_ = false;
  const bool lostCharacter = text::HoldsReplacement(std::string_view(text, length));
  SplitRow(text, length, dialect_, map_, row_);
  // The last line of a file cut short: what it holds is not what was written. Narrower than the row
  // above, as one with a spreadsheet's empty cells at its end is, it is cut too.
  const bool cut = !ended && (row_.unclosedQuote || row_.cells < WholeRowCells());
  if (row_.lastFilled <= map_.cells) previousCells_ = row_.cells;
  // Only a row that names the same missing point joins its group; any other
  // says the group's message first, so that messages keep the rows' order.
  if (unknown_.active && (cut || row_.unclosedQuote || row_.textAfterQuote || row_.lastFilled > map_.cells ||
                          !row_.present[static_cast<std::size_t>(unknown_.column)])) {
    FlushUnknownPoint();
  }
  if (cut) {
    Heard(outputs_.OnRejected(diagnostics_.RejectRow(
        Here(), {}, row_.unclosedQuote ? Text::FileEndsInQuote : Text::FileEndsInRow)));
    return;
  }
  if (row_.unclosedQuote) {
    RejectSplitRow(diagnostics_.RejectRow(Here(), {}, Text::UnclosedQuote));
    return;
  }
  if (row_.textAfterQuote) {
    RejectSplitRow(diagnostics_.RejectRow(Here(), {}, Text::TextAfterQuote));
    return;
  }
  if (row_.lastFilled > map_.cells) {
    // The cells would be read at the wrong columns, or not at all.
    RejectSplitRow(diagnostics_.RejectLongRow(Here(), {}, row_.cells, map_.cells,
                                              dialect_.separator == ',' && row_.extraCellsAreDigits));
    return;
  }
  if (dialect_.separator == ',' && SplitNumberMayFit(row_, map_)) {
    // The empty cells past the header's may be the spreadsheet's own, or the room that numbers split
    // at their decimal comma took: the row reads two ways.
    RejectSplitRow(diagnostics_.RejectLongRow(Here(), {}, row_.cells, map_.cells, true));
    return;
  }
  cells_.Resolve(row_, lineNumber_);
  if (unknown_.active && cells_.Cell(unknown_.column).text != unknown_.text) FlushUnknownPoint();
  if (lostCharacter || cells_.RepeatsLostCharacter()) {
    RejectLostCharacter();
    return;
  }
  survey::Line line;
  if (!ResolveLine(line)) return;
  const bool sameNames = (!map_.Has(Column::A) || cells_.Cell(Column::A).text == lineNameA_) &&
                         (!map_.Has(Column::B) || cells_.Cell(Column::B).text == lineNameB_);
  if (!lineOpen_ || !sameNames || !SameLine(line, line_.line)) BeginLine(line);
  if (lineBroken_) {
    Reject(LineColumn(), Text::LineOutOfRange);
    return;
  }
  if (lineRefused_) {
    // Said once for the line; each row is listed with the reason.
    Heard(outputs_.OnRejected(diagnostics_.RejectQuietly(Here(), cells_.Cell(Column::Nr).text, LineColumn(),
                                                         cells_.Cell(LineColumn()), Text::NotInSystemShort)));
    return;
  }
  rowOnLine_ = true;
  const CellText& number = cells_.Cell(Column::Nr);
  const SheetValue failed = ClassifySheetValue(number.text);
  if (!number.present || number.text.empty()) {
    // A point without a number cannot be told from the others where it goes.
    Reject(Column::Nr, number.present ? Text::EmptyCell : Text::RowEndsEarly);
  } else if (failed != SheetValue::None) {
    // The number a formula failed to give, or the formula itself: the point would go under a name
    // nobody gave it, and a spreadsheet would make the formula one again.
    Reject(Column::Nr, WhySheetValue(failed));
  } else if (OpensAsFormula(number.text)) {
    // +12a or @P1: a spreadsheet opening the point list would compute the number.
    Reject(Column::Nr, Text::OpensAsFormula);
  } else if (const std::size_t slot = CarriedFormula(); slot != kNoSlot) {
    // Carried to the point list, the cell would show another value there, or run.
    const std::string_view cell = row_.carried[slot];
    const Text why =
        ClassifySheetValue(cell) == SheetValue::Formula ? Text::SheetFormula : Text::OpensAsFormula;
    RejectedRecord record = diagnostics_.RejectNamedCell(Here(), number.text, carriedNames_[slot], cell, why);
    record.onLine = rowOnLine_;
    Heard(outputs_.OnRejected(record));
  } else {
    Compute();
  }
}

bool RowLoop::ResolveLine(survey::Line& line) {
  resolvedA_ = ListedPoint{};
  resolvedB_ = ListedPoint{};
  if (lookup_) {
    for (const Column column : {Column::A, Column::B}) {
      Text reason = Text::UnknownPoint;
      PointList::Found found;
      const ListedPoint* point = cells_.FindPoint(column, points_, reason, found);
      if (point == nullptr) {
        if (reason == Text::UnknownPoint || reason == Text::ConflictingPointShort ||
            reason == Text::RefusedListingShort) {
          RejectUnknownPoint(column, reason, found);
        } else {
          Reject(column, reason);
        }
        return false;
      }
      (column == Column::A ? line.XA : line.XB) = point->X;
      (column == Column::A ? line.YA : line.YB) = point->Y;
      (column == Column::A ? listOfA_ : listOfB_) = found.first.list;
      (column == Column::A ? resolvedA_ : resolvedB_) = *point;
    }
  } else if (!ReadNumber(Column::XA, line.XA) || !ReadNumber(Column::YA, line.YA) ||
             !ReadNumber(Column::XB, line.XB) || !ReadNumber(Column::YB, line.YB)) {
    return false;
  } else if (options_.tableEastingFirst) {
    // GIS order, as stated: the column named X holds the easting.
    std::swap(line.XA, line.YA);
    std::swap(line.XB, line.YB);
  }
  line.MeasuredLength = 0;
  if (!map_.Has(Column::L)) return true;
  if (!ReadNumber(Column::L, line.MeasuredLength)) return false;
  if (numeric::IsNegative(line.MeasuredLength)) {
    Reject(Column::L, Text::NegativeLength);
    return false;
  }
  return true;
}

void RowLoop::BeginLine(const survey::Line& line) {
  lineOpen_ = true;
  lineNameA_.assign(map_.Has(Column::A) ? cells_.Cell(Column::A).text : std::string_view());
  lineNameB_.assign(map_.Has(Column::B) ? cells_.Cell(Column::B).text : std::string_view());

  LineRecord& record = line_;
  record = LineRecord{};
  record.first = Here();
  record.nameA = lineNameA_;
  record.nameB = lineNameB_;
  record.line = line;
  record.hasHeightA = resolvedA_.hasHeight;
  record.heightA = resolvedA_.height;
  record.hasHeightB = resolvedB_.hasHeight;
  record.heightB = resolvedB_.height;
  record.hasMeasuredLength = map_.Has(Column::L);
  const GridCheck grid = CheckOnGrid(record, options_.crs, options_.scale);
  lineAtHand_.record = &line_;
  lineAtHand_.column = LineColumn();
  lineAtHand_.eastingFirst = options_.tableEastingFirst;
  operation_.prepare(lineAtHand_);
  // A line whose check failed has no figures to show; its rows are reported as rejected.
  lineBroken_ = record.check.fault != numeric::Fault::None;
  lineRefused_ = false;
  lineFlagged_ = false;
  if (lineBroken_) {
    if (controls_ != nullptr) controls_->OnLineRefused(record.nameA, record.nameB);
    return;
  }
  // Coordinates that --crs contradicts would be named in its system by the
  // files, and their L reduced by its factor: the line is not computed.
  lineRefused_ = grid.contradicts;
  if (lineRefused_) {
    diagnostics_.LineNotInSystem(record, options_.crs, grid.shown, lookup_);
    if (controls_ != nullptr) controls_->OnLineRefused(record.nameA, record.nameB);
    return;
  }
  record.ordinal = ++lineCount_;
  // A and B at one place leave no line to judge; its rows are rejected for that.
  const bool judged = record.hasMeasuredLength && !numeric::IsZero(record.check.ComputedLength);
  if (judged && options_.hasTolerance) {
    record.judgement = survey::JudgeLength(record.check, line.MeasuredLength, options_.tolerance);
  } else if (judged && options_.grossCheck && !numeric::IsZero(line.MeasuredLength)) {
    // Within the gross limit a line is not judged: that limit is no tolerance.
    const survey::LengthJudgement gross =
        survey::JudgeLength(record.check, line.MeasuredLength, options_.grossLimit);
    if (gross.verdict == survey::Verdict::Beyond) {
      record.judgement = gross;
      record.gross = true;
    }
  }
  const bool exchanged = checks_.LineAxes(record, lookup_ ? &points_ : nullptr, listOfA_, listOfB_);
  // Of a line that looks exchanged, its "eastings" are northings.
  if (grid.recognised && !exchanged) diagnostics_.ZoneRecognised(record);
  lineWithheld_ =
      (record.judgement.verdict == survey::Verdict::Beyond || exchanged) && !options_.writeFlagged;
  Heard(outputs_.OnLine(record));
  diagnostics_.LineChecked(record);
  lineFlagged_ = record.judgement.verdict == survey::Verdict::Beyond || exchanged;
  if (controls_ != nullptr && lookup_) {
    controls_->OnLine(record.nameA, record.nameB,
                      operation_.chainagesOnComputedLength
                          ? survey::PrepareLineOnComputedLength(lineAtHand_.fromCoordinates)
                          : lineAtHand_.fromChainages,
                      lineFlagged_);
  }
  if (record.judgement.verdict == survey::Verdict::Beyond) {
    diagnostics_.LineBeyond(record, record.gross ? survey::GuessLengthUnit(record.check, line.MeasuredLength)
                                                 : survey::UnitSlip::None);
  }
}

// The chosen operation's point from the two numbers it reads.
void RowLoop::Compute() {
  double first = 0;
  double second = 0;
  if (!ReadNumber(operation_.reads[0], first)) return;
  if (!(operation_.readsOffset ? ReadOffset(operation_.reads[1], second)
                               : ReadNumber(operation_.reads[1], second))) {
    return;
  }
  const RowResult point = operation_.compute(first, second, lineAtHand_);
  if (point.refused) {
    Reject(point.column, point.reason);
    return;
  }
  const std::string_view number = cells_.Cell(Column::Nr).text;
  std::string_view flag;
  if (operation_.givenCoordinates)
    flag = checks_.PointAxes(Here(), number, point.X, point.Y, point.d, point.h);
  if (flag.empty()) flag = checks_.Reach(Here(), number, point.d, point.h, point.end);
  Publish(PointRecord{Here(), number, point.d, point.h, point.X, point.Y,
                      lineWithheld_ || (!flag.empty() && !options_.writeFlagged), row_.carried, false, 0,
                      flag, false, 0, 0});
}

}  // namespace

int RunBatch(const Options& options, Language language, FileSystem& files, ByteSink& errors,
             std::span<const OutputKind> outputs, Clock* progressClock) {
  Diagnostics diagnostics(errors, language, progressClock, options.messages);
  // Before anything is read or opened for writing, so that a slip on the
  // command line costs no file.
  if (const std::optional<OutputClash> clash = FindClash(outputs, options, files)) {
    diagnostics.ReportClash(*clash);
    return kStatusUsage;
  }
  // The job's details before any output opens, so that every writer has them
  // and a slip in them costs no file.
  Options withJob = options;
  if (!options.jobFile.empty()) {
    const int status = LoadJobFile(options.jobFile, files, diagnostics, withJob.job);
    if (status != kStatusClean) return status;
  }
  Outputs opened;
  // With control measures the results wait for their verdicts.
  HeldResults held(opened);
  RowLoop loop(withJob, files, diagnostics,
               options.controls.empty() ? static_cast<RunListener&>(opened) : held);
  if (!loop.LoadPoints()) return kStatusRejected;
  ControlList controlList;
  if (!LoadControls(options, files, diagnostics, controlList)) return kStatusRejected;
  ControlChecks controls(controlList);
  if (!options.controls.empty()) loop.WatchControls(&controls);
  if (!opened.Open(outputs, withJob, language, files, diagnostics)) return kStatusRejected;
  loop.OutputsOpened();
  const std::span<const std::string_view> inputs =
      options.inputs.empty() ? std::span<const std::string_view>(&kStandardStream, 1) : options.inputs;
  for (const std::string_view name : inputs) {
    // Otherwise a program waiting for the keyboard looks hung.
    if (name == kStandardStream && files.StandardInputIsTerminal()) diagnostics.TypingHint();
    loop.ProcessFile(name);
    if (loop.Answer() != Flow::GoOn) break;
  }
  RunSummary summary = loop.Summary();
  if (loop.ReadATable()) loop.SendTable();
  // An output's error is reported by ReportFailure below, whoever met it.
  if (!options.controls.empty())
    (void)JudgeControls(options, loop.Points(), controls, held, opened, diagnostics, summary);
  // The last record: nothing is left for an answer to stop.
  (void)opened.OnSummary(summary);
  (void)opened.Finish();
  // The files written so far are dropped with their writers: no target is replaced.
  if (opened.ReportFailure(diagnostics)) return kStatusRejected;
  // With no table read, the outputs hold nothing, and a file they name may
  // be one the user meant to give (`-r points.txt`, a slip for `-p`).
  if (!loop.ReadATable()) {
    if (opened.NamesAFile()) diagnostics.NothingReplaced();
    return diagnostics.Finish(summary.pointsWithheld);
  }
  const bool committed = opened.Commit(diagnostics);
  const int status = diagnostics.Finish(summary.pointsWithheld);
  return committed ? status : kStatusRejected;
}

}  // namespace prosta::batch
