// A computation of the run as a value: what its table must hold beside the
// line, and what it passes on to the point list. One file an operation
// (forward.cpp, inverse.cpp) and one line in the list (operations.cpp); the
// row loop and the outputs take the chosen one and do not ask which it is.
#pragma once

#include <array>
#include <string_view>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/table.h"
#include "survey/line.h"

namespace prosta::batch {

// What an operation makes of a row: its point, or the reason it is refused
// and the column the reason is about.
struct RowResult {
  bool refused = false;
  Column column = Column::Nr;
  Text reason = Text::NotANumber;
  double d = 0;
  double h = 0;
  double X = 0;
  double Y = 0;
  // The length its chainages are measured on, to judge its reach by.
  double end = 0;
};
[[nodiscard]] inline RowResult Refused(Column column, Text reason) {
  return RowResult{.refused = true, .column = column, .reason = reason};
}

// The line the rows belong to: its record, the steps its points share
// (taken once when it begins), where a fault of the line as a whole is
// reported, and whether the table's X and Y are in GIS order.
struct LineAtHand {
  const LineRecord* record = nullptr;
  survey::PreparedLine fromChainages;
  survey::PreparedOffsets fromCoordinates;
  Column column = Column::XB;
  bool eastingFirst = false;
};

struct Operation {
  std::string_view name;
  // The option that chooses it; null for the one made when none is given.
  bool Options::*chosenBy = nullptr;
  // The titles of the forms and of the sketch.
  Text formTitle = Text::ReportTitle;
  Text sketchTitle = Text::SketchTitle;
  // The columns a table must have for it, beside those of the line.
  std::array<Column, 3> needs;
  // The two values of a point the table gives, and the two the point list
  // writes after nr, with their names in its header; the forms show the
  // given before the computed.
  std::array<double PointRecord::*, 2> given;
  std::array<std::string_view, 2> givenNames;
  std::array<double PointRecord::*, 2> written;
  std::array<std::string_view, 2> writtenNames;
  // Their types for GDAL in the .csvt beside the point list: coordinates
  // (X, the northing, as GIS's Y) or plain numbers.
  std::string_view writtenTypes;
  // Whether its points' chainages are measured on d_AB, as those it computes
  // from X and Y are, rather than on L, as those it is given are.
  bool chainagesOnComputedLength = false;
  // The two numbers it reads from a row, in that order. With readsOffset
  // the second is the offset h, 0 when its cell is empty or missing, and a
  // column named H with no h beside it may hold heights instead.
  std::array<Column, 2> reads;
  bool readsOffset = false;
  // Its X and Y are given, and may look exchanged (northing for easting).
  bool givenCoordinates = false;
  // The line's steps, once a line; then a row's point from the two numbers read.
  void (*prepare)(LineAtHand& line) = nullptr;
  RowResult (*compute)(double first, double second, const LineAtHand& line) = nullptr;
};

extern const Operation kForward;
extern const Operation kInverse;

// The foot of the point's offset on the line: its chainage taken on the
// length the operation measures it on, with no offset. Sets nothing when
// the point has no offset or the foot is beyond the range of numbers.
void TakeFoot(const Operation& operation, const LineRecord& line, PointRecord& point);

// The operation the options choose.
[[nodiscard]] const Operation& ChosenOperation(const Options& options);

}  // namespace prosta::batch
