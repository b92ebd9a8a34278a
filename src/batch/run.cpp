#include "batch/run.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/cells.h"
#include "batch/grid.h"
#include "batch/point_list.h"
#include "batch/point_list_file.h"
#include "batch/records.h"
#include "batch/table.h"
#include "numeric/double_bits.h"
#include "survey/line.h"

namespace prosta::batch {

namespace {

bool SameLine(const survey::Line& left, const survey::Line& right) {
  using numeric::SameBits;
  return SameBits(left.XA, right.XA) && SameBits(left.YA, right.YA) && SameBits(left.XB, right.XB) &&
         SameBits(left.YB, right.YB) && SameBits(left.MeasuredLength, right.MeasuredLength);
}

class RowLoop {
 public:
  RowLoop(const Options& options, FileSystem& files, Diagnostics& diagnostics, Outputs& outputs)
      : options_(options), files_(files), diagnostics_(diagnostics), outputs_(outputs) {}

  // The point list first: when it cannot be read, no output file is touched.
  bool LoadPoints();
  void ProcessFile(std::string_view name);

 private:
  bool TakeHeader(LineReader& reader);
  void ProcessRow(char* text, std::size_t length);
  bool ResolveLine(survey::Line& line);
  void BeginLine(const survey::Line& line);
  void Forward();
  void Inverse();
  bool ReadNumber(Column column, double& value);

  // Rejects the row; the outputs list it under its line once the line is known.
  void Reject(Column column, Text reason);
  [[nodiscard]] Place Here() const { return Place{fileName_, lineNumber_}; }
  [[nodiscard]] Column LineColumn() const { return lookup_ ? Column::B : Column::XB; }
  [[nodiscard]] std::string_view Separator() const { return {&dialect_.separator, 1}; }

  const Options& options_;
  FileSystem& files_;
  Diagnostics& diagnostics_;
  Outputs& outputs_;
  PointList points_;
  CellResolver cells_;

  // The file being read.
  std::string_view fileName_;
  std::uint64_t lineNumber_ = 0;
  Dialect dialect_;
  ColumnMap map_;
  RowCells row_;
  bool lookup_ = false;  // A and B are looked up in the point list

  // The line its rows belong to.
  std::string lineNameA_;
  std::string lineNameB_;
  LineRecord line_;
  survey::PreparedLine prepared_;
  survey::PreparedOffsets preparedOffsets_;
  std::uint64_t lineCount_ = 0;
  bool lineOpen_ = false;
  bool lineBroken_ = false;
  bool rowOnLine_ = false;  // the row's line is known and computed
};

void RowLoop::Reject(Column column, Text reason) {
  RejectedRecord record =
      diagnostics_.RejectCell(Here(), cells_.Cell(Column::Nr).text, column, cells_.Cell(column), reason);
  record.onLine = rowOnLine_;
  outputs_.OnRejected(record);
}

bool RowLoop::ReadNumber(Column column, double& value) {
  Text reason = Text::NotANumber;
  if (cells_.ReadNumber(column, dialect_.Mark(), value, reason)) return true;
  Reject(column, reason);
  return false;
}

// --- the point list -------------------------------------------------------

bool RowLoop::LoadPoints() {
  if (options_.points.empty()) return true;
  const std::string_view name = options_.points == kStandardStream
                                    ? Say(diagnostics_.GetLanguage(), Text::StandardInput)
                                    : options_.points;
  OpenedInput input = files_.OpenInput(options_.points);
  if (!input.source) {
    diagnostics_.SystemFailure(name, Text::CannotOpen, input.error, input.errorCode);
    return false;
  }
  return ReadPointList(*input.source, name, diagnostics_, points_);
}

// --- the tables -----------------------------------------------------------

bool RowLoop::TakeHeader(LineReader& reader) {
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    lineNumber_ = reader.LineNumber();
    switch (status) {
      case LineStatus::End: diagnostics_.FileFailure(Place{fileName_, 0}, Text::EmptyFile); return false;
      case LineStatus::ReadError:
        diagnostics_.FileUnusable(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                                  reader.ErrorCode());
        return false;
      case LineStatus::TooLong: diagnostics_.FileFailure(Here(), Text::LineTooLong); return false;
      case LineStatus::Line: break;
    }
    const std::string_view line = StripComment(std::string_view(text, length));
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) {
      diagnostics_.FileFailure(Here(), Text::BinaryHeader);
      return false;
    }
    dialect_ = DetectDialect(line);
    const HeaderResult header = ReadHeader(text, line.size(), dialect_);
    if (header.status == HeaderStatus::Duplicate) {
      diagnostics_.FileFailure(Here(), Text::HeaderDuplicate, ColumnName(header.duplicate));
      return false;
    }
    map_ = header.map;
    const bool coordinates =
        map_.Has(Column::XA) && map_.Has(Column::YA) && map_.Has(Column::XB) && map_.Has(Column::YB);
    lookup_ = !coordinates;
    if (!coordinates && !(map_.Has(Column::A) && map_.Has(Column::B))) {
      diagnostics_.FileFailure(Here(), Text::HeaderNoLine);
      return false;
    }
    const std::array<Column, 3> needed = options_.inverse ? std::array{Column::Nr, Column::X, Column::Y}
                                                          : std::array{Column::Nr, Column::L, Column::D};
    for (const Column column : needed) {
      if (!map_.Has(column)) {
        diagnostics_.FileFailure(Here(), Text::HeaderLacks, ColumnName(column));
        return false;
      }
    }
    if (lookup_ && options_.points.empty()) {
      diagnostics_.FileFailure(Here(), Text::NeedsPointList);
      return false;
    }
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
      diagnostics_.FileUnusable(fileName_, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                                reader.ErrorCode());
      return;
    }
    if (status == LineStatus::TooLong) {
      outputs_.OnRejected(diagnostics_.RejectRow(Here(), {}, Text::LineTooLong));
      continue;
    }
    const std::string_view line = StripComment(std::string_view(text, length), Separator());
    if (line.empty() || OnlySeparators(line, dialect_)) continue;
    ProcessRow(text, line.size());
    diagnostics_.RowDone();
    if (outputs_.Failed()) return;
  }
}

void RowLoop::ProcessRow(char* text, std::size_t length) {
  rowOnLine_ = false;
  SplitRow(text, length, dialect_, map_, row_);
  if (row_.unclosedQuote) {
    outputs_.OnRejected(diagnostics_.RejectRow(Here(), {}, Text::UnclosedQuote));
    return;
  }
  if (row_.textAfterQuote) {
    outputs_.OnRejected(diagnostics_.RejectRow(Here(), {}, Text::TextAfterQuote));
    return;
  }
  if (row_.lastFilled > map_.cells) {
    // The cells would be read at the wrong columns, or not at all.
    outputs_.OnRejected(diagnostics_.RejectLongRow(Here(), {}, row_.cells, map_.cells,
                                                   dialect_.separator == ',' && row_.extraCellsAreDigits));
    return;
  }
  cells_.Resolve(row_, lineNumber_);
  survey::Line line;
  if (!ResolveLine(line)) return;
  const bool sameNames = (!map_.Has(Column::A) || cells_.Cell(Column::A).text == lineNameA_) &&
                         (!map_.Has(Column::B) || cells_.Cell(Column::B).text == lineNameB_);
  if (!lineOpen_ || !sameNames || !SameLine(line, line_.line)) BeginLine(line);
  if (lineBroken_) {
    Reject(LineColumn(), Text::LineOutOfRange);
    return;
  }
  rowOnLine_ = true;
  const CellText& number = cells_.Cell(Column::Nr);
  if (!number.present || number.text.empty()) {
    // A point without a number cannot be told from the others where it goes.
    Reject(Column::Nr, number.present ? Text::EmptyCell : Text::RowEndsEarly);
  } else if (options_.inverse) {
    Inverse();
  } else {
    Forward();
  }
}

bool RowLoop::ResolveLine(survey::Line& line) {
  if (lookup_) {
    for (const Column column : {Column::A, Column::B}) {
      Text reason = Text::UnknownPoint;
      const ListedPoint* point = cells_.FindPoint(column, points_, reason);
      if (point == nullptr) {
        Reject(column, reason);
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
  record.ordinal = ++lineCount_;
  record.first = Here();
  record.nameA = lineNameA_;
  record.nameB = lineNameB_;
  record.line = line;
  record.hasMeasuredLength = map_.Has(Column::L);
  if (CheckOnGrid(record, options_)) diagnostics_.ZoneRecognised(record.epsg);
  if (options_.inverse) {
    preparedOffsets_ = survey::PrepareOffsets(line);
  } else {
    prepared_ = survey::PrepareLine(line);
  }
  // A line whose check failed has no figures to show; its rows are reported as rejected.
  lineBroken_ = record.check.fault != numeric::Fault::None;
  if (lineBroken_) return;
  if (record.hasMeasuredLength && options_.hasTolerance) {
    record.judgement = survey::JudgeLength(record.check, line.MeasuredLength, options_.tolerance);
  }
  outputs_.OnLine(record);
  if (record.judgement.verdict == survey::Verdict::Beyond) diagnostics_.LineBeyond(record);
}

void RowLoop::Forward() {
  double distance = 0;
  if (!ReadNumber(Column::D, distance)) return;
  double offset = 0;
  // An empty or missing offset is 0: the point lies on the line.
  const CellText& offsetCell = cells_.Cell(Column::H);
  if (offsetCell.present && !offsetCell.text.empty() && !ReadNumber(Column::H, offset)) return;
  if (numeric::IsZero(line_.line.MeasuredLength)) {
    Reject(Column::L, Text::ZeroLength);
    return;
  }
  // Coordinates equal at A and B give a line without a direction: every
  // point would land on A.
  if (numeric::IsZero(line_.check.ComputedLength)) {
    Reject(LineColumn(), Text::CoincidentPoints);
    return;
  }
  const survey::PointResult point = survey::ComputePreparedPoint(prepared_, distance, offset);
  if (point.fault != numeric::Fault::None) {
    Reject(Column::D, Text::PointOutOfRange);
    return;
  }
  outputs_.OnPoint(PointRecord{Here(), cells_.Cell(Column::Nr).text, distance, offset, point.X, point.Y});
}

void RowLoop::Inverse() {
  double X = 0;
  double Y = 0;
  if (!ReadNumber(Column::X, X) || !ReadNumber(Column::Y, Y)) return;
  if (numeric::IsZero(line_.check.ComputedLength)) {
    Reject(LineColumn(), Text::CoincidentPoints);
    return;
  }
  const survey::Offsets offsets = survey::ComputePreparedOffsets(preparedOffsets_, X, Y);
  if (offsets.fault != numeric::Fault::None) {
    Reject(Column::X, Text::OffsetsOutOfRange);
    return;
  }
  outputs_.OnPoint(PointRecord{Here(), cells_.Cell(Column::Nr).text, offsets.Chainage, offsets.Offset, X, Y});
}

}  // namespace

int RunBatch(const Options& options, Language language, FileSystem& files, ByteSink& errors,
             std::span<const OutputKind> outputs, Clock* progressClock) {
  Diagnostics diagnostics(errors, language, progressClock);
  Outputs opened;
  RowLoop loop(options, files, diagnostics, opened);
  if (!loop.LoadPoints()) return kStatusRejected;
  if (!opened.Open(outputs, options, language, files, diagnostics)) return kStatusRejected;
  if (options.inputs.empty()) {
    loop.ProcessFile(kStandardStream);
  } else {
    for (const std::string_view name : options.inputs) {
      loop.ProcessFile(name);
      if (opened.Failed()) break;
    }
  }
  (void)opened.Finish();
  if (opened.ReportFailure(diagnostics)) return kStatusRejected;
  return diagnostics.Finish();
}

}  // namespace prosta::batch
