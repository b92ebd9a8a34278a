/*
 * Keeps a run's records until they are replayed. Each On method stores the record beside owned
 * copies of its texts and adds an event with its kind and index, so the events alone hold the
 * order across the separate vectors. The Make methods copy a record back and point its text fields
 * at the owned strings, since the text the run passed in may be gone by then.
 */
#include "batch/held_results.h"

namespace prosta::batch {

Flow HeldResults::OnTable(const TableRecord& table) {
  tableCarried_.assign(table.carried.begin(), table.carried.end());
  // One table is held at a time: a later one replaces it, so its event needs no index.
  table_ = table;
  events_.push_back(Event{Kind::Table, 0});
  return Flow::GoOn;
}

Flow HeldResults::OnLine(const LineRecord& line) {
  lines_.push_back(HeldLine{line, std::string(line.first.file), std::string(line.nameA),
                            std::string(line.nameB), std::string(line.flag)});
  events_.push_back(Event{Kind::Line, lines_.size() - 1});
  return Flow::GoOn;
}

Flow HeldResults::OnPoint(const PointRecord& point) {
  points_.push_back(HeldPoint{point, std::string(point.place.file), std::string(point.number),
                              std::string(point.flag),
                              std::vector<std::string>(point.carried.begin(), point.carried.end())});
  events_.push_back(Event{Kind::Point, points_.size() - 1});
  return Flow::GoOn;
}

Flow HeldResults::OnRejected(const RejectedRecord& row) {
  rejected_.push_back(HeldRejected{row, std::string(row.place.file), std::string(row.number),
                                   std::string(row.column), std::string(row.text), std::string(row.reason)});
  events_.push_back(Event{Kind::Rejected, rejected_.size() - 1});
  return Flow::GoOn;
}

TableRecord HeldResults::MakeTable() const {
  TableRecord table = table_;
  table.carried = tableCarried_;
  return table;
}

LineRecord HeldResults::MakeLine(const HeldLine& held) {
  LineRecord line = held.record;
  line.first.file = held.file;
  line.nameA = held.nameA;
  line.nameB = held.nameB;
  line.flag = held.flag;
  return line;
}

PointRecord HeldResults::MakePoint(const HeldPoint& held) {
  PointRecord point = held.record;
  point.place.file = held.file;
  point.number = held.number;
  point.flag = held.flag;
  // The views are rebuilt for each point in one shared vector, so a returned record's carried
  // fields hold only until the next MakePoint.
  carriedViews_.assign(held.carried.begin(), held.carried.end());
  point.carried = carriedViews_;
  return point;
}

RejectedRecord HeldResults::MakeRejected(const HeldRejected& held) {
  RejectedRecord row = held.record;
  row.place.file = held.file;
  row.number = held.number;
  row.column = held.column;
  row.text = held.text;
  row.reason = held.reason;
  return row;
}

}  // namespace prosta::batch
