#include "batch/point_list_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/decoding.h"
#include "batch/records.h"
#include "batch/table.h"

namespace prosta::batch {

namespace {

// How many line numbers a note shows.
constexpr std::size_t kTitleLinesShown = 8;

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

}  // namespace

bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics, PointList& points,
                   bool eastingFirst, bool heights) {
  DecodedLines lines(source, fileName, diagnostics);
  LineReader& reader = lines.Reader();
  PointLayout layout;
  layout.eastingFirst = eastingFirst;
  bool beforePoints = true;  // no header and no point yet
  Title title;
  points.StartList(fileName);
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
        points.Add(line.number, line.point, here.line);
        break;
    }
  }
  title.Say(fileName, diagnostics);
  return true;
}

void FinishPointLists(PointList& points, Diagnostics& diagnostics, bool eastingFirst, bool orderGiven) {
  const auto placeOf = [&points](ListedPlace place) {
    return Place{points.ListName(place.list), place.line};
  };
  points.Finish([&](std::string_view number, ListedPlace place, ListedPlace first) {
    diagnostics.PointListedAgain(placeOf(place), number, placeOf(first));
  });
  for (std::uint32_t list = 0; list < points.Lists(); ++list) {
    const PointList::ListAxes& axes = points.Axes(list);
    if (axes.exchanged == 0) continue;
    const std::size_t shown =
        axes.exchanged < PointList::kShown ? static_cast<std::size_t>(axes.exchanged) : PointList::kShown;
    diagnostics.AxesExchanged(points.ListName(list), axes.shown, shown, axes.exchanged, axes.points,
                              eastingFirst, orderGiven);
  }
}

}  // namespace prosta::batch
