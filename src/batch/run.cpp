#include "batch/run.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "batch/point_list.h"
#include "batch/records.h"
#include "batch/report.h"
#include "batch/result_style.h"
#include "batch/table.h"
#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "survey/line.h"
#include "text/plain_number.h"

namespace prosta::batch {

namespace {

// Quoted texts in messages are cut to this many bytes.
constexpr std::size_t kQuoteLimit = 40;
constexpr std::size_t kErrorBuffer = 4096;
// The clock is asked once in so many rows, and the line shown at most so often.
constexpr std::uint64_t kProgressRows = 1024;
constexpr std::uint64_t kProgressDelay = 1000;
constexpr std::uint64_t kProgressInterval = 250;

// A, B, XA, YA, XB, YB and L lead the enumeration: the cells that repeat the row above.
constexpr std::size_t kFillDownCount = static_cast<std::size_t>(Column::L) + 1;

bool FillsDown(Column column) {
  return static_cast<std::size_t>(column) < kFillDownCount;
}

std::size_t Index(Column column) {
  return static_cast<std::size_t>(column);
}

using numeric::IsZero;
using numeric::SameBits;

bool SameLine(const survey::Line& left, const survey::Line& right) {
  return SameBits(left.XA, right.XA) && SameBits(left.YA, right.YA) && SameBits(left.XB, right.XB) &&
         SameBits(left.YB, right.YB) && SameBits(left.MeasuredLength, right.MeasuredLength);
}

// The cell a row uses for a column: its own, or the one it repeats.
struct CellText {
  std::string_view text;
  std::uint64_t fromLine = 0;  // 0: the row's own cell
  bool present = false;        // false: the row ends before the column
};

class Batch {
 public:
  Batch(const Options& options, Language language, FileSystem& files, ByteSink& errors,
        SketchMaker makeSketch, Clock* clock)
      : options_(options),
        files_(files),
        errors_(errors, kErrorBuffer),
        makeSketch_(makeSketch),
        clock_(clock),
        language_(language),
        style_(StyleOf(options, language)) {}

  int Run();

 private:
  // --- messages ---
  void StartMessage(std::string_view file, std::uint64_t line);
  void PutQuoted(std::string_view text);
  void PutNumber(std::uint64_t value);
  void EndMessage();
  void ShowProgress();
  void EraseProgress();
  void SystemFailure(std::string_view file, Text what, platform::FileError error, std::int32_t code);
  void CellError(Column column, const CellText& cell, Text reason);
  void RowError(Text reason);
  void FileFailure(std::uint64_t line, Text reason, std::string_view detail = {});

  // --- the run ---
  bool OpenOutputs();
  bool LoadPoints();
  void ProcessFile(std::string_view name);
  bool TakeHeader(LineReader& reader);
  void ProcessRow(char* text, std::size_t length);
  void ResolveCells();
  bool ReadNumber(Column column, double& value);
  bool ResolveLine(survey::Line& line);
  void BeginLine(const survey::Line& line);
  [[nodiscard]] Column LineColumn() const { return lookup_ ? Column::B : Column::XB; }
  void Forward();
  void Inverse();
  void WriteResult(std::string_view number, double first, double second);
  void PutOutputField(std::string_view text);
  bool OutputFailed();

  const Options& options_;
  FileSystem& files_;
  RowWriter errors_;
  std::unique_ptr<ByteSink> outputSink_;
  std::optional<RowWriter> output_;
  std::unique_ptr<ByteSink> reportSink_;
  std::optional<ReportWriter> report_;
  SketchMaker makeSketch_;
  std::unique_ptr<ByteSink> sketchSink_;
  std::unique_ptr<RunListener> sketch_;
  PointList points_;
  Clock* clock_;
  std::uint64_t startTime_ = 0;
  std::uint64_t shownTime_ = 0;
  std::uint64_t rowsDone_ = 0;
  std::size_t progressWidth_ = 0;  // of the line on the terminal; 0: none shown

  // The file being read.
  std::string_view fileName_;
  std::uint64_t lineNumber_ = 0;
  ColumnMap map_;
  RowCells cells_;
  std::array<std::string, kFillDownCount> inheritedText_;
  std::array<std::uint64_t, kFillDownCount> inheritedLine_{};
  std::array<CellText, kColumnCount> resolved_;
  // The last value read of each repeating cell, by the line its text is on:
  // the points of a line repeat its cells, and reading them once is most of
  // a row's reading.
  std::array<double, kFillDownCount> readValue_{};
  std::array<std::uint64_t, kFillDownCount> readFromLine_{};  // 0: nothing read
  std::array<const ListedPoint*, 2> foundPoint_{};

  // The line its rows belong to.
  std::string lineNameA_;
  std::string lineNameB_;
  LineRecord record_;
  survey::PreparedLine prepared_;
  survey::PreparedOffsets preparedOffsets_;
  std::uint64_t lineCount_ = 0;

  std::uint64_t rejected_ = 0;
  // The first reason the current row was rejected for, for the sketch.
  Column rejectedColumn_ = Column::Nr;
  bool rejectedCell_ = false;
  std::string_view rejectedText_;
  Text rejectedReason_ = Text::NotANumber;
  std::uint64_t flagged_ = 0;
  std::uint64_t filesFailed_ = 0;

  Language language_;
  ResultStyle style_;
  Dialect dialect_;
  bool lookup_ = false;  // A and B are looked up in the point list
  bool lineOpen_ = false;
  bool lineBroken_ = false;
  bool writeFailed_ = false;
};

// --- messages -------------------------------------------------------------

void Batch::StartMessage(std::string_view file, std::uint64_t line) {
  EraseProgress();
  errors_.Put(file);
  if (line != 0) {
    errors_.Put(':');
    PutNumber(line);
  }
  errors_.Put(": ");
}

void Batch::PutNumber(std::uint64_t value) {
  errors_.PutUnsigned(value);
}

// Short, and with control bytes spelled out, so that a binary cell cannot
// garble the terminal or the log.
void Batch::PutQuoted(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  errors_.Put('"');
  const std::size_t shown = text.size() < kQuoteLimit ? text.size() : kQuoteLimit;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
      errors_.Put('\\');
      errors_.Put('x');
      errors_.Put(kHex[byte >> 4]);
      errors_.Put(kHex[byte & 0xF]);
    } else {
      errors_.Put(static_cast<char>(byte));
    }
  }
  if (shown < text.size()) errors_.Put("...");
  errors_.Put('"');
}

void Batch::EndMessage() {
  errors_.EndRow();
  // Standard error goes out at once, so that messages and results keep their order.
  (void)errors_.Flush();
}

void Batch::ShowProgress() {
  const std::uint64_t now = clock_->Milliseconds();
  const std::uint64_t elapsed = now - startTime_;
  if (elapsed < kProgressDelay || now - shownTime_ < kProgressInterval) return;
  shownTime_ = now;
  // Empty first, so that the whole line is in the buffer and its width known.
  if (!errors_.Flush()) return;
  errors_.Put('\r');
  errors_.Put(Say(language_, Text::ProgressRows));
  PutNumber(rowsDone_);
  errors_.Put(", ");
  PutNumber(rowsDone_ * 1000 / elapsed);
  errors_.Put(Say(language_, Text::ProgressRate));
  PutNumber(rejected_);
  // Blanks over what is left of a longer line before.
  const std::size_t width = errors_.Size() - 1;
  for (std::size_t i = width; i < progressWidth_; ++i) errors_.Put(' ');
  progressWidth_ = width;
  (void)errors_.Flush();
}

void Batch::EraseProgress() {
  if (progressWidth_ == 0) return;
  errors_.Put('\r');
  for (std::size_t i = 0; i < progressWidth_; ++i) errors_.Put(' ');
  errors_.Put('\r');
  progressWidth_ = 0;
}

void Batch::SystemFailure(std::string_view file, Text what, platform::FileError error, std::int32_t code) {
  EraseProgress();
  errors_.Put("prosta-batch: ");
  StartMessage(file == kStandardStream ? std::string_view("<stdout>") : file, 0);
  errors_.Put(Say(language_, what));
  errors_.Put(Say(language_, Describe(error)));
  if (error == platform::FileError::Other) {
    PutNumber(static_cast<std::uint32_t>(code));
  }
  EndMessage();
}

void Batch::CellError(Column column, const CellText& cell, Text reason) {
  ++rejected_;
  rejectedCell_ = true;
  rejectedColumn_ = column;
  rejectedText_ = cell.present ? cell.text : std::string_view();
  rejectedReason_ = reason;
  StartMessage(fileName_, lineNumber_);
  errors_.Put(Say(language_, Text::ColumnWord));
  errors_.Put(ColumnName(column));
  errors_.Put(": ");
  if (cell.present && !cell.text.empty()) {
    PutQuoted(cell.text);
    if (cell.fromLine != 0) {
      errors_.Put(Say(language_, Text::FromLine));
      PutNumber(cell.fromLine);
      errors_.Put(')');
    }
    errors_.Put(": ");
  }
  errors_.Put(Say(language_, reason));
  EndMessage();
}

void Batch::RowError(Text reason) {
  ++rejected_;
  rejectedCell_ = false;
  rejectedReason_ = reason;
  StartMessage(fileName_, lineNumber_);
  errors_.Put(Say(language_, reason));
  EndMessage();
}

void Batch::FileFailure(std::uint64_t line, Text reason, std::string_view detail) {
  ++filesFailed_;
  StartMessage(fileName_, line);
  errors_.Put(Say(language_, reason));
  errors_.Put(detail);
  EndMessage();
}

// --- output ---------------------------------------------------------------

bool Batch::OpenOutputs() {
  OpenedOutput output = files_.CreateOutput(options_.output);
  if (!output.sink) {
    SystemFailure(options_.output, Text::CannotOpen, output.error, output.errorCode);
    return false;
  }
  outputSink_ = std::move(output.sink);
  output_.emplace(*outputSink_);
  if (!options_.report.empty()) {
    OpenedOutput report = files_.CreateOutput(options_.report);
    if (!report.sink) {
      SystemFailure(options_.report, Text::CannotOpen, report.error, report.errorCode);
      return false;
    }
    reportSink_ = std::move(report.sink);
    report_.emplace(*reportSink_, StyleOf(options_, language_));
  }
  if (!options_.sketch.empty() && makeSketch_ != nullptr) {
    OpenedOutput sketch = files_.CreateOutput(options_.sketch);
    if (!sketch.sink) {
      SystemFailure(options_.sketch, Text::CannotOpen, sketch.error, sketch.errorCode);
      return false;
    }
    sketchSink_ = std::move(sketch.sink);
    sketch_ = makeSketch_(*sketchSink_, options_, language_);
  }
  const char separator = options_.separator;
  output_->Put("nr");
  output_->Put(separator);
  output_->Put(options_.inverse ? "d" : "X");
  output_->Put(separator);
  output_->Put(options_.inverse ? "h" : "Y");
  output_->EndRow();
  return true;
}

// A number text in the output is quoted when reading it back would split or
// cut it: at the separator, a quote or the comment sign, or blanks at its ends.
void Batch::PutOutputField(std::string_view text) {
  // One pass over the few bytes of a point number.
  bool quote = !text.empty() &&
               (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t');
  for (const char byte : text) quote = quote || byte == '"' || byte == '#' || byte == options_.separator;
  if (!quote) {
    output_->Put(text);
    return;
  }
  output_->Put('"');
  for (const char byte : text) {
    if (byte == '"') output_->Put('"');
    output_->Put(byte);
  }
  output_->Put('"');
}

void Batch::WriteResult(std::string_view number, double first, double second) {
  text::NumberBuffer buffer;
  PutOutputField(number);
  output_->Put(options_.separator);
  output_->Put(text::FormatNumber(first, options_.decimals, style_.mark, buffer));
  output_->Put(options_.separator);
  output_->Put(text::FormatNumber(second, options_.decimals, style_.mark, buffer));
  if (!output_->EndRow()) writeFailed_ = true;
}

// Reports the first failed write of the output or the report; the run ends there.
bool Batch::OutputFailed() {
  if (writeFailed_ || output_->Failed()) {
    writeFailed_ = true;
    SystemFailure(options_.output, Text::CannotWrite, platform::ClassifyError(output_->ErrorCode()),
                  output_->ErrorCode());
    return true;
  }
  if (report_ && report_->Failed()) {
    SystemFailure(options_.report, Text::CannotWrite, platform::ClassifyError(report_->ErrorCode()),
                  report_->ErrorCode());
    return true;
  }
  if (sketch_ && sketch_->Failed()) {
    SystemFailure(options_.sketch, Text::CannotWrite, platform::ClassifyError(sketch_->ErrorCode()),
                  sketch_->ErrorCode());
    return true;
  }
  return false;
}

// --- the point list -------------------------------------------------------

bool Batch::LoadPoints() {
  if (options_.points.empty()) return true;
  OpenedInput input = files_.OpenInput(options_.points);
  fileName_ = options_.points == kStandardStream ? Say(language_, Text::StandardInput) : options_.points;
  if (!input.source) {
    SystemFailure(fileName_, Text::CannotOpen, input.error, input.errorCode);
    return false;
  }
  LineReader reader(*input.source);
  bool headerPossible = true;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    lineNumber_ = reader.LineNumber();
    if (status == LineStatus::End) break;
    if (status == LineStatus::ReadError) {
      SystemFailure(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                    reader.ErrorCode());
      return false;
    }
    if (status == LineStatus::TooLong) {
      RowError(Text::LineTooLong);
      continue;
    }
    const PointLine line = ParsePointLine(StripComment(std::string_view(text, length)));
    if (line.status == PointLine::Status::Empty) continue;
    const bool first = headerPossible;
    headerPossible = false;
    switch (line.status) {
      case PointLine::Status::Empty: break;
      case PointLine::Status::TooFewFields: RowError(Text::PointFewFields); break;
      case PointLine::Status::BadNumber:
        // "nr X Y" or the like above the points.
        if (first) break;
        CellError(line.badField == 0 ? Column::X : Column::Y, CellText{line.badText, 0, true},
                  line.outOfRange ? Text::OutOfRange : Text::NotANumber);
        break;
      case PointLine::Status::Point: points_.Add(line.number, line.point, lineNumber_); break;
    }
  }
  points_.Finish([this](std::string_view number, std::uint64_t line, std::uint64_t firstLine) {
    ++rejected_;
    StartMessage(fileName_, line);
    errors_.Put(Say(language_, Text::PointWord));
    PutQuoted(number);
    errors_.Put(' ');
    errors_.Put(Say(language_, Text::PointListedAgain));
    PutNumber(firstLine);
    errors_.Put(Say(language_, Text::PointListedAgainUsed));
    EndMessage();
  });
  return true;
}

// --- the tables -----------------------------------------------------------

bool Batch::TakeHeader(LineReader& reader) {
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    lineNumber_ = reader.LineNumber();
    switch (status) {
      case LineStatus::End: FileFailure(0, Text::EmptyFile); return false;
      case LineStatus::ReadError:
        ++filesFailed_;
        SystemFailure(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                      reader.ErrorCode());
        return false;
      case LineStatus::TooLong: FileFailure(lineNumber_, Text::LineTooLong); return false;
      case LineStatus::Line: break;
    }
    const std::string_view line = StripComment(std::string_view(text, length));
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) {
      FileFailure(lineNumber_, Text::BinaryHeader);
      return false;
    }
    dialect_ = DetectDialect(line);
    const HeaderResult header = ReadHeader(text, line.size(), dialect_);
    if (header.status == HeaderStatus::Duplicate) {
      FileFailure(lineNumber_, Text::HeaderDuplicate, ColumnName(header.duplicate));
      return false;
    }
    map_ = header.map;
    const bool coordinates =
        map_.Has(Column::XA) && map_.Has(Column::YA) && map_.Has(Column::XB) && map_.Has(Column::YB);
    lookup_ = !coordinates;
    if (!coordinates && !(map_.Has(Column::A) && map_.Has(Column::B))) {
      FileFailure(lineNumber_, Text::HeaderNoLine);
      return false;
    }
    const std::array<Column, 3> needed = options_.inverse ? std::array{Column::Nr, Column::X, Column::Y}
                                                          : std::array{Column::Nr, Column::L, Column::D};
    for (const Column column : needed) {
      if (!map_.Has(column)) {
        FileFailure(lineNumber_, Text::HeaderLacks, ColumnName(column));
        return false;
      }
    }
    if (lookup_ && options_.points.empty()) {
      FileFailure(lineNumber_, Text::NeedsPointList);
      return false;
    }
    return true;
  }
}

void Batch::ProcessFile(std::string_view name) {
  fileName_ = name == kStandardStream ? Say(language_, Text::StandardInput) : name;
  OpenedInput input = files_.OpenInput(name);
  if (!input.source) {
    ++filesFailed_;
    SystemFailure(fileName_, Text::CannotOpen, input.error, input.errorCode);
    return;
  }
  // Nothing repeats across files, and a line ends with its file.
  for (std::uint64_t& line : inheritedLine_) line = 0;
  for (std::uint64_t& line : readFromLine_) line = 0;
  lineOpen_ = false;

  LineReader reader(*input.source);
  if (!TakeHeader(reader)) return;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    lineNumber_ = reader.LineNumber();
    if (status == LineStatus::End) return;
    if (status == LineStatus::ReadError) {
      ++filesFailed_;
      SystemFailure(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                    reader.ErrorCode());
      return;
    }
    if (status == LineStatus::TooLong) {
      RowError(Text::LineTooLong);
      continue;
    }
    const std::string_view line = StripComment(std::string_view(text, length));
    if (line.empty()) continue;
    ProcessRow(text, line.size());
    if (clock_ != nullptr && ++rowsDone_ % kProgressRows == 0) ShowProgress();
    if (writeFailed_ || output_->Failed() || (report_ && report_->Failed())) return;
  }
}

// Every cell that repeats is taken first, so that a row rejected for one cell
// still passes its other cells down.
void Batch::ResolveCells() {
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    CellText& cell = resolved_[column];
    cell = CellText{cells_.text[column], 0, cells_.present[column]};
    if (column >= kFillDownCount || !cell.present) continue;
    if (!cell.text.empty()) {
      inheritedText_[column].assign(cell.text);
      inheritedLine_[column] = lineNumber_;
    } else if (inheritedLine_[column] != 0) {
      cell.text = inheritedText_[column];
      cell.fromLine = inheritedLine_[column];
    }
  }
}

bool Batch::ReadNumber(Column column, double& value) {
  const CellText& cell = resolved_[Index(column)];
  if (!cell.present) {
    CellError(column, cell, Text::RowEndsEarly);
    return false;
  }
  if (cell.text.empty()) {
    CellError(column, cell, FillsDown(column) ? Text::NothingAbove : Text::EmptyCell);
    return false;
  }
  const std::uint64_t fromLine = cell.fromLine != 0 ? cell.fromLine : lineNumber_;
  if (FillsDown(column) && readFromLine_[Index(column)] == fromLine) {
    value = readValue_[Index(column)];
    return true;
  }
  const text::CellNumber result = text::ReadCellNumber(cell.text, dialect_.Mark());
  switch (result.status) {
    case text::CellStatus::Number:
      value = result.value;
      if (FillsDown(column)) {
        readValue_[Index(column)] = value;
        readFromLine_[Index(column)] = fromLine;
      }
      return true;
    case text::CellStatus::NotANumber: CellError(column, cell, Text::NotANumber); return false;
    case text::CellStatus::OutOfRange: CellError(column, cell, Text::OutOfRange); return false;
  }
  return false;
}

bool Batch::ResolveLine(survey::Line& line) {
  if (lookup_) {
    const std::array<Column, 2> ends = {Column::A, Column::B};
    for (const Column column : ends) {
      const CellText& cell = resolved_[Index(column)];
      if (!cell.present || cell.text.empty()) {
        CellError(column, cell, cell.present ? Text::NothingAbove : Text::RowEndsEarly);
        return false;
      }
      // A and B repeat as L does; the point found for the same line's text is reused.
      const std::size_t end = column == Column::A ? 0 : 1;
      const std::uint64_t fromLine = cell.fromLine != 0 ? cell.fromLine : lineNumber_;
      const ListedPoint* point = readFromLine_[Index(column)] == fromLine ? foundPoint_[end] : nullptr;
      if (point == nullptr) {
        point = points_.Find(cell.text);
        foundPoint_[end] = point;
        readFromLine_[Index(column)] = point != nullptr ? fromLine : 0;
      }
      if (point == nullptr) {
        CellError(column, cell, Text::UnknownPoint);
        return false;
      }
      (column == Column::A ? line.XA : line.XB) = point->X;
      (column == Column::A ? line.YA : line.YB) = point->Y;
    }
  } else if (!ReadNumber(Column::XA, line.XA) || !ReadNumber(Column::YA, line.YA) ||
             !ReadNumber(Column::XB, line.XB) || !ReadNumber(Column::YB, line.YB)) {
    return false;
  }
  line.MeasuredLength = 0;
  return !map_.Has(Column::L) || ReadNumber(Column::L, line.MeasuredLength);
}

void Batch::BeginLine(const survey::Line& line) {
  lineOpen_ = true;
  const std::string_view nameA = map_.Has(Column::A) ? resolved_[Index(Column::A)].text : std::string_view();
  const std::string_view nameB = map_.Has(Column::B) ? resolved_[Index(Column::B)].text : std::string_view();
  lineNameA_.assign(nameA);
  lineNameB_.assign(nameB);

  LineRecord& record = record_;
  record = LineRecord{};
  record.ordinal = ++lineCount_;
  record.first = Place{fileName_, lineNumber_};
  record.nameA = lineNameA_;
  record.nameB = lineNameB_;
  record.line = line;
  record.hasMeasuredLength = map_.Has(Column::L);
  record.check = survey::CheckLength(line);
  if (options_.inverse) {
    preparedOffsets_ = survey::PrepareOffsets(line);
  } else {
    prepared_ = survey::PrepareLine(line);
  }
  lineBroken_ = record.check.fault != numeric::Fault::None;

  if (!lineBroken_ && record.hasMeasuredLength && options_.hasTolerance) {
    record.judgement = survey::JudgeLength(record.check, line.MeasuredLength, options_.tolerance);
  }
  // A line whose check failed has no figures to show; its rows are reported as rejected.
  if (report_ && !lineBroken_) report_->OnLine(record);
  if (sketch_ && !lineBroken_) sketch_->OnLine(record);
  if (record.judgement.verdict != survey::Verdict::Beyond) return;

  ++flagged_;
  text::NumberBuffer buffer;
  StartMessage(fileName_, lineNumber_);
  errors_.Put(Say(language_, Text::LineWord));
  if (!lineNameA_.empty() || !lineNameB_.empty()) {
    errors_.Put(' ');
    errors_.Put(lineNameA_);
    errors_.Put('-');
    errors_.Put(lineNameB_);
  }
  errors_.Put(": f_d = ");
  errors_.Put(text::FormatNumber(record.check.Misclosure, kLengthDecimals, text::DecimalMark::Point, buffer));
  errors_.Put(Say(language_, Text::BeyondLimit));
  errors_.Put(text::FormatNumber(record.judgement.limit, kLengthDecimals, text::DecimalMark::Point, buffer));
  errors_.Put(" m");
  EndMessage();
}

void Batch::ProcessRow(char* text, std::size_t length) {
  SplitRow(text, length, dialect_, map_, cells_);
  if (cells_.unclosedQuote) {
    RowError(Text::UnclosedQuote);
    return;
  }
  ResolveCells();
  survey::Line line;
  if (!ResolveLine(line)) return;
  const bool sameNames = (!map_.Has(Column::A) || resolved_[Index(Column::A)].text == lineNameA_) &&
                         (!map_.Has(Column::B) || resolved_[Index(Column::B)].text == lineNameB_);
  if (!lineOpen_ || !sameNames || !SameLine(line, record_.line)) BeginLine(line);
  if (lineBroken_) {
    CellError(LineColumn(), resolved_[Index(LineColumn())], Text::LineOutOfRange);
    return;
  }
  const std::uint64_t rejectedBefore = rejected_;
  if (!resolved_[Index(Column::Nr)].present) {
    CellError(Column::Nr, resolved_[Index(Column::Nr)], Text::RowEndsEarly);
  } else if (options_.inverse) {
    Inverse();
  } else {
    Forward();
  }
  if (sketch_ && rejected_ != rejectedBefore) {
    sketch_->OnRejected(RejectedRecord{Place{fileName_, lineNumber_}, resolved_[Index(Column::Nr)].text,
                                       rejectedCell_ ? ColumnName(rejectedColumn_) : std::string_view(),
                                       rejectedCell_ ? rejectedText_ : std::string_view(),
                                       Say(language_, rejectedReason_)});
  }
}

void Batch::Forward() {
  const survey::Line& line = record_.line;
  double distance = 0;
  if (!ReadNumber(Column::D, distance)) return;
  double offset = 0;
  // An empty or missing offset is 0: the point lies on the line.
  const CellText& offsetCell = resolved_[Index(Column::H)];
  if (offsetCell.present && !offsetCell.text.empty() && !ReadNumber(Column::H, offset)) return;
  if (IsZero(line.MeasuredLength)) {
    CellError(Column::L, resolved_[Index(Column::L)], Text::ZeroLength);
    return;
  }
  const survey::PointResult point = survey::ComputePreparedPoint(prepared_, distance, offset);
  if (point.fault != numeric::Fault::None) {
    CellError(Column::D, resolved_[Index(Column::D)], Text::PointOutOfRange);
    return;
  }
  const std::string_view number = resolved_[Index(Column::Nr)].text;
  WriteResult(number, point.X, point.Y);
  const PointRecord record{Place{fileName_, lineNumber_}, number, distance, offset, point.X, point.Y};
  if (report_) report_->OnPoint(record);
  if (sketch_) sketch_->OnPoint(record);
}

void Batch::Inverse() {
  double X = 0;
  double Y = 0;
  if (!ReadNumber(Column::X, X) || !ReadNumber(Column::Y, Y)) return;
  if (IsZero(record_.check.ComputedLength)) {
    CellError(LineColumn(), resolved_[Index(LineColumn())], Text::CoincidentPoints);
    return;
  }
  const survey::Offsets offsets = survey::ComputePreparedOffsets(preparedOffsets_, X, Y);
  if (offsets.fault != numeric::Fault::None) {
    CellError(Column::X, resolved_[Index(Column::X)], Text::OffsetsOutOfRange);
    return;
  }
  const std::string_view number = resolved_[Index(Column::Nr)].text;
  WriteResult(number, offsets.Chainage, offsets.Offset);
  const PointRecord record{Place{fileName_, lineNumber_}, number, offsets.Chainage, offsets.Offset, X, Y};
  if (report_) report_->OnPoint(record);
  if (sketch_) sketch_->OnPoint(record);
}

int Batch::Run() {
  if (clock_ != nullptr) startTime_ = clock_->Milliseconds();
  // The point list first: when it cannot be read, no output file is touched.
  if (!LoadPoints()) return kStatusRejected;
  if (!OpenOutputs()) return kStatusRejected;
  if (options_.inputs.empty()) {
    ProcessFile(kStandardStream);
  } else {
    for (const std::string_view name : options_.inputs) {
      ProcessFile(name);
      if (writeFailed_ || output_->Failed() || (report_ && report_->Failed())) break;
    }
  }
  if (!output_->Flush()) writeFailed_ = true;
  if (report_) (void)report_->Finish();
  if (sketch_) (void)sketch_->Finish();
  if (OutputFailed()) return kStatusRejected;
  EraseProgress();
  (void)errors_.Flush();
  if (rejected_ > 0 || flagged_ > 0) {
    errors_.Put(Say(language_, Text::Summary));
    errors_.Put(Say(language_, Text::SummaryRejected));
    PutNumber(rejected_);
    errors_.Put(Say(language_, Text::SummaryFlagged));
    PutNumber(flagged_);
    EndMessage();
  }
  return rejected_ > 0 || flagged_ > 0 || filesFailed_ > 0 ? kStatusRejected : kStatusClean;
}

}  // namespace

int RunBatch(const Options& options, Language language, FileSystem& files, ByteSink& errors,
             SketchMaker makeSketch, Clock* progressClock) {
  Batch batch(options, language, files, errors, makeSketch, progressClock);
  return batch.Run();
}

}  // namespace prosta::batch
