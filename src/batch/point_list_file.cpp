#include "batch/point_list_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/decoding.h"
#include "batch/records.h"
#include "batch/table.h"

namespace prosta::batch {

namespace {

// How many line numbers and point numbers a note shows.
constexpr std::size_t kTitleLinesShown = 8;
constexpr std::size_t kExchangedShown = 3;

// The lines above the header or the first point, said once.
class Title {
 public:
  void Add(std::uint64_t line) {
    if (count_ < kTitleLinesShown) lines_[count_] = line;
    ++count_;
  }
  void Say(std::string_view file, Diagnostics& diagnostics) {
    if (count_ == 0) return;
    diagnostics.TitleSkipped(file, lines_,
                             static_cast<std::size_t>(count_ < kTitleLinesShown ? count_ : kTitleLinesShown),
                             count_);
    count_ = 0;
  }

 private:
  std::uint64_t lines_[kTitleLinesShown] = {};
  std::uint64_t count_ = 0;
};

// The points whose X and Y look exchanged, said once at the end.
class Exchanged {
 public:
  void Check(std::string_view number, ListedPoint point) {
    ++total_;
    if (!LooksExchanged(point)) return;
    if (count_ < kExchangedShown) numbers_[count_] = number;
    ++count_;
  }
  void Say(std::string_view file, Diagnostics& diagnostics, bool eastingFirst) const {
    if (count_ == 0) return;
    diagnostics.AxesExchanged(file, numbers_,
                              static_cast<std::size_t>(count_ < kExchangedShown ? count_ : kExchangedShown),
                              count_, total_, eastingFirst);
  }

 private:
  std::string numbers_[kExchangedShown];
  std::uint64_t count_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace

bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics, PointList& points,
                   bool eastingFirst, bool heights) {
  DecodedLines lines(source, fileName, diagnostics);
  LineReader& reader = lines.Reader();
  PointLayout layout;
  layout.eastingFirst = eastingFirst;
  bool beforePoints = true;  // no header and no point yet
  Title title;
  Exchanged exchanged;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    const Place here{fileName, reader.LineNumber()};
    if (status == LineStatus::End) break;
    if (status == LineStatus::ReadError) {
      diagnostics.SystemFailure(fileName, Text::CannotRead, platform::ClassifyError(reader.ErrorCode()),
                                reader.ErrorCode());
      return false;
    }
    if (status == LineStatus::TooLong) {
      (void)diagnostics.RejectRow(here, {}, Text::LineTooLong);
      continue;
    }
    const std::string_view stripped = StripComment(std::string_view(text, length));
    if (beforePoints) {
      if (stripped.find_first_not_of(" \t;,") == std::string_view::npos) continue;
      if (ReadPointHeader(stripped, layout)) {
        if (!heights) layout.height = PointLayout::kNoHeight;
        beforePoints = false;
        title.Say(fileName, diagnostics);
        continue;
      }
    }
    const PointLine line = ParsePointLine(stripped, layout);
    if (line.status == PointLine::Status::Empty) continue;
    if (beforePoints) {
      // "Wykaz współrzędnych", "Układ: PL-2000 strefa 7" and the like.
      if (line.status == PointLine::Status::TooFewFields || line.status == PointLine::Status::BadNumber) {
        title.Add(here.line);
        continue;
      }
      beforePoints = false;
      title.Say(fileName, diagnostics);
    }
    switch (line.status) {
      case PointLine::Status::Empty: break;
      case PointLine::Status::TooFewFields:
        (void)diagnostics.RejectRow(here, {}, Text::PointFewFields);
        break;
      case PointLine::Status::Ambiguous:
        (void)diagnostics.RejectRow(here, {}, Text::AmbiguousDecimalComma);
        break;
      case PointLine::Status::BadNumber:
        (void)diagnostics.RejectCell(here, line.number, line.badField == 0 ? Column::X : Column::Y,
                                     CellText{line.badText, 0, true},
                                     line.outOfRange ? Text::OutOfRange : Text::NotANumber);
        break;
      case PointLine::Status::Point:
        if (!line.badHeight.empty()) {
          diagnostics.CellNote(here, ColumnName(Column::Height), line.badHeight, Text::ListHeightNotANumber);
        }
        exchanged.Check(line.number, line.point);
        points.Add(line.number, line.point, here.line);
        break;
    }
  }
  title.Say(fileName, diagnostics);
  points.Finish([&](std::string_view number, std::uint64_t line, std::uint64_t firstLine) {
    diagnostics.PointListedAgain(Place{fileName, line}, number, firstLine);
  });
  exchanged.Say(fileName, diagnostics, eastingFirst);
  return true;
}

}  // namespace prosta::batch
