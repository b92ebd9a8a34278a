#include "batch/point_list_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/cells.h"
#include "batch/decoded_lines.h"
#include "batch/records.h"
#include "batch/sheet_values.h"
#include "batch/table.h"

namespace prosta::batch {

namespace {

// How many line numbers a note shows.
constexpr std::size_t kTitleLinesShown = 8;

// The lines above the header or the first point, said once.
class Title {
 public:
  void Add(std::uint64_t line) {
    // The count runs on past the array: ten title lines give 8 line numbers and a total of 10.
    if (count_ < kTitleLinesShown) lines_[count_] = line;
    ++count_;
  }
  void Say(std::string_view file, Diagnostics& diagnostics) {
    if (count_ == 0) return;
    diagnostics.TitleSkipped(file, lines_,
                             static_cast<std::size_t>(count_ < kTitleLinesShown ? count_ : kTitleLinesShown),
                             count_);
    // Keeps the call after the loop silent when the title has already been said.
    count_ = 0;
  }

 private:
  std::uint64_t lines_[kTitleLinesShown] = {};
  std::uint64_t count_ = 0;
};

// The lines below the header that a printed list has and that hold no
// point, said once at the end with their count.
class PrintedLayout {
 public:
  void Add(std::uint64_t line) {
    if (count_ < kTitleLinesShown) lines_[count_] = line;
    ++count_;
  }
  void Say(std::string_view file, Diagnostics& diagnostics) const {
    if (count_ == 0) return;
    diagnostics.NotPointsSkipped(
        file, lines_, static_cast<std::size_t>(count_ < kTitleLinesShown ? count_ : kTitleLinesShown),
        count_);
  }

 private:
  std::uint64_t lines_[kTitleLinesShown] = {};
  std::uint64_t count_ = 0;
};

// Whether every coordinate is written in whole metres, in a list of grid
// coordinates (100 km and more): what a spreadsheet's display rounding
// leaves, since control points are known to the centimetre. A local list
// of round numbers (0, 100) is no sign of it.
class WholeMetres {
 public:
  void Check(const PointLine& line) {
    ++points_;
    whole_ = whole_ && WholeAsWritten(line.xText) && WholeAsWritten(line.yText);
    const auto large = [](double value) { return value >= kGrid || value <= -kGrid; };
    grid_ = grid_ || large(line.point.X) || large(line.point.Y);
  }
  void Say(std::string_view file, Diagnostics& diagnostics) const {
    if (points_ > 0 && whole_ && grid_) diagnostics.FileNote(Place{file, 0}, Text::WholeMetres);
  }

 private:
  static constexpr double kGrid = 100'000;
  std::uint64_t points_ = 0;
  bool whole_ = true;
  bool grid_ = false;
};

bool SameColumns(const PointLayout& left, const PointLayout& right) {
  return left.number == right.number && left.x == right.x && left.y == right.y;
}

// A field that is no coordinate, with its reason and a number it may have meant.
void RejectCoordinate(Diagnostics& diagnostics, Place here, const PointLine& line) {
  std::string suggestion;
  const Text reason =
      line.outOfRange ? Text::OutOfRange : WhyNotAMeasure(line.badText, line.badMark, suggestion);
  (void)diagnostics.RejectCell(here, line.number, line.badField == 0 ? Column::X : Column::Y,
                               CellText{line.badText, 0, true}, reason, suggestion);
}

}  // namespace

bool ReadsAsTitle(const PointLine& line) {
  if (line.status == PointLine::Status::TooFewFields) return true;
  if (line.status != PointLine::Status::BadNumber || line.outOfRange) return false;
  std::string suggestion;
  return WhyNotAMeasure(line.badText, line.badMark, suggestion) == Text::NotANumber;
}

bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics, PointList& points,
                   bool eastingFirst, bool heights) {
  DecodedLines lines(source, fileName, diagnostics);
  LineReader& reader = lines.Reader();
  PointLayout layout;
  layout.eastingFirst = eastingFirst;
  bool beforePoints = true;  // no header and no point yet
  Place header{fileName, 0};
  bool confirming = false;  // the header's names to be matched with the next line's fields
  Title title;
  points.StartList(fileName);
  PrintedLayout printed;
  WholeMetres whole;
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
    const std::string_view raw(text, length);
    if (here.line == 1) {
      char separator = '\0';
      bool known = false;
      if (ReadSeparatorLine(raw, separator, known)) {
        if (!known) {
          diagnostics.FileFailure(here, Text::SeparatorLineUnknown, raw.substr(0, 16));
          return false;
        }
        layout.named = separator;
        continue;
      }
    }
    const std::string_view stripped = StripComment(raw, " \t;,");
    if (stripped.find_first_not_of(" \t;,") == std::string_view::npos) continue;
    if (beforePoints && ReadPointHeader(stripped, layout)) {
      if (!heights) layout.height = PointLayout::kNoHeight;
      beforePoints = false;
      header.line = here.line;
      confirming = layout.confirm;
      title.Say(fileName, diagnostics);
      continue;
    }
    const PointLine line = ParsePointLine(stripped, layout);
    if (line.status == PointLine::Status::Empty) continue;
    if (!beforePoints && line.status != PointLine::Status::Point) {
      switch (ClassifyPrintedLine(stripped, layout)) {
        case PrintedLine::Layout: printed.Add(here.line); continue;
        case PrintedLine::Header: {
          // A page's header again is skipped; another order of columns would
          // read the lines below it wrong.
          PointLayout again;
          again.named = layout.named;
          (void)ReadPointHeader(stripped, again);
          if (!SameColumns(again, layout)) {
            diagnostics.FileFailure(here, Text::PointHeaderAgain);
            return false;
          }
          printed.Add(here.line);
          continue;
        }
        case PrintedLine::None: break;
      }
    }
    if (confirming) {
      confirming = false;
      const std::size_t fields = CountPointFields(stripped, layout);
      if (fields != layout.names) {
        diagnostics.PointHeaderUnmatched(header, here.line, layout.names, fields);
        return false;
      }
    }
    // A line of a number that is no point: no other line may give that number's point unsaid.
    if (line.status != PointLine::Status::Point) points.AddRefused(ListedNumber(stripped, layout), here.line);
    if (!reader.Ended() && layout.byHeader && CountPointFields(stripped, layout) < layout.names) {
      (void)diagnostics.RejectRow(here, {}, Text::FileEndsInRow);
      continue;
    }
    if (beforePoints) {
      // "Wykaz współrzędnych", "Układ: PL-2000 strefa 7" and the like.
      if (ReadsAsTitle(line)) {
        title.Add(here.line);
        continue;
      }
      // A title with a lost letter is refused, and the header may still follow it.
      if (line.status != PointLine::Status::LostCharacter) {
        beforePoints = false;
        title.Say(fileName, diagnostics);
      }
    }
    switch (line.status) {
      case PointLine::Status::Empty: break;
      case PointLine::Status::TooFewFields:
        (void)diagnostics.RejectRow(here, {}, Text::PointFewFields);
        break;
      case PointLine::Status::Ambiguous:
        (void)diagnostics.RejectRow(here, {}, Text::AmbiguousDecimalComma);
        break;
      case PointLine::Status::GroupedDigits:
        (void)diagnostics.RejectRow(here, {}, Text::PointGroupedDigits);
        break;
      case PointLine::Status::NoBreakSpaceFields:
        (void)diagnostics.RejectRow(here, {}, Text::FieldsByNoBreakSpace);
        break;
      case PointLine::Status::LostCharacter:
        (void)diagnostics.RejectRow(here, {}, Text::LostCharacter);
        break;
      case PointLine::Status::BadPointNumber: {
        (void)diagnostics.RejectCell(here, line.number, Column::Nr, CellText{line.number, 0, true},
                                     WhySheetValue(ClassifySheetValue(line.number)));
        break;
      }
      case PointLine::Status::BadNumber: RejectCoordinate(diagnostics, here, line); break;
      case PointLine::Status::Point:
        if (!line.badHeight.empty()) {
          diagnostics.CellNote(here, ColumnName(Column::Height), line.badHeight, Text::ListHeightNotANumber);
        }
        whole.Check(line);
        points.Add(line.number, line.point, here.line);
        break;
    }
  }
  title.Say(fileName, diagnostics);
  printed.Say(fileName, diagnostics);
  whole.Say(fileName, diagnostics);
  return true;
}

void FinishPointLists(PointList& points, Diagnostics& diagnostics, bool eastingFirst, bool orderGiven) {
  const auto placeOf = [&points](ListedPlace place) {
    return Place{points.ListName(place.list), place.line};
  };
  points.Finish([&](std::string_view number, ListedPlace place, ListedPlace first, bool refused) {
    if (refused) {
      diagnostics.PointListedRefused(placeOf(place), number, placeOf(first));
    } else {
      diagnostics.PointListedAgain(placeOf(place), number, placeOf(first));
    }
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
