/*
 * Gathers a run's accepted points into flat storage and gives them back by index. OnTable must
 * come before the points, because its columns decide how many texts OnPoint stores for each and
 * Text relies on that layout.
 */
#include "form/listed_points.h"

namespace prosta::form {

void ListedPoints::OnTable(const batch::TableRecord& table) {
  columns_.Take(table);
}

void ListedPoints::OnLine(const batch::LineRecord& line) {
  if (!anyLine_) {
    anyLine_ = true;
    // The first line sets the system; a later line with another value, 0 included, makes the run
    // mixed for good.
    recognised_ = line.epsg;
  } else if (line.epsg != recognised_) {
    mixedSystems_ = true;
  }
}

void ListedPoints::OnPoint(const batch::PointRecord& point) {
  if (point.withheld) {
    ++withheld_;
    return;
  }
  // Both positions are taken before keep appends anything, so they mark where this point's texts
  // begin.
  points_.push_back(Stored{point.X, point.Y, lengths_.size(), text_.size()});
  const auto keep = [this](std::string_view text) {
    lengths_.push_back(static_cast<std::uint32_t>(text.size()));
    text_.append(text);
  };
  keep(point.number);
  for (std::size_t column = 0; column < columns_.Count(); ++column) keep(columns_.Cell(point, column));
}

std::string_view ListedPoints::Text(std::size_t point, std::size_t which) const {
  const Stored& stored = points_[point];
  std::size_t at = stored.textAt;
  // With textAt 40 and lengths 2, 6, 3, text 2 starts at 40 + 2 + 6 = 48 and takes 3 bytes.
  for (std::size_t i = 0; i < which; ++i) at += lengths_[stored.firstText + i];
  return std::string_view(text_).substr(at, lengths_[stored.firstText + which]);
}

}  // namespace prosta::form
