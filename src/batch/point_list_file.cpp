#include "batch/point_list_file.h"

#include <cstddef>
#include <cstdint>

#include "batch/records.h"
#include "batch/table.h"

namespace prosta::batch {

bool ReadPointList(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics,
                   PointList& points) {
  LineReader reader(source);
  bool headerPossible = true;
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
    const PointLine line = ParsePointLine(StripComment(std::string_view(text, length)));
    if (line.status == PointLine::Status::Empty) continue;
    const bool first = headerPossible;
    headerPossible = false;
    switch (line.status) {
      case PointLine::Status::Empty: break;
      case PointLine::Status::TooFewFields:
        (void)diagnostics.RejectRow(here, {}, Text::PointFewFields);
        break;
      case PointLine::Status::BadNumber:
        // "nr X Y" or the like above the points.
        if (first) break;
        (void)diagnostics.RejectCell(here, line.number, line.badField == 0 ? Column::X : Column::Y,
                                     CellText{line.badText, 0, true},
                                     line.outOfRange ? Text::OutOfRange : Text::NotANumber);
        break;
      case PointLine::Status::Point: points.Add(line.number, line.point, here.line); break;
    }
  }
  points.Finish([&](std::string_view number, std::uint64_t line, std::uint64_t firstLine) {
    diagnostics.PointListedAgain(Place{fileName, line}, number, firstLine);
  });
  return true;
}

}  // namespace prosta::batch
