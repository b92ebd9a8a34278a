// The results of a run held back until its control measures are judged: a
// control beyond its limit withholds points written long before it is
// known, so with --controls every record is kept, copied, in the order the
// run made it, and handed on once the checks are done. About 300 bytes a
// row beside its texts; a run without controls goes straight through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/records.h"

namespace prosta::batch {

class HeldResults final : public RunListener {
 public:
  explicit HeldResults(RunListener& target) : target_(target) {}

  // Each record is kept and the run told to go on: the outputs answer when
  // they are handed it.
  [[nodiscard]] Flow OnTable(const TableRecord& table) override;
  [[nodiscard]] Flow OnLine(const LineRecord& line) override;
  [[nodiscard]] Flow OnPoint(const PointRecord& point) override;
  [[nodiscard]] Flow OnRejected(const RejectedRecord& row) override;
  [[nodiscard]] bool Finish() override { return true; }
  [[nodiscard]] bool UsesHeight() const override { return target_.UsesHeight(); }
  [[nodiscard]] bool UsesFoot() const override { return target_.UsesFoot(); }
  [[nodiscard]] std::int32_t ErrorCode() const override { return target_.ErrorCode(); }

  // Each row refused so far, by the number it gave and its place.
  template <typename Refused>
  void ForEachRejected(Refused refused) const {
    for (const HeldRejected& row : rejected_) {
      if (!row.number.empty()) refused(std::string_view(row.number), Place{row.file, row.record.place.line});
    }
  }

  struct Replayed {
    std::uint64_t withheld = 0;  // points withheld that were not before
    Flow answer = Flow::GoOn;    // the outputs' gravest
  };
  // Hands every record on in its order while the outputs say go on; a point
  // that `withhold` names is flagged with `flag` and, unless `writeFlagged`,
  // withheld.
  template <typename Withhold>
  Replayed Replay(Withhold withhold, std::string_view flag, bool writeFlagged) {
    Replayed replayed;
    for (const Event& event : events_) {
      if (replayed.answer != Flow::GoOn) break;
      Flow answer = Flow::GoOn;
      switch (event.kind) {
        case Kind::Table: answer = target_.OnTable(MakeTable()); break;
        case Kind::Line: answer = target_.OnLine(MakeLine(lines_[event.index])); break;
        case Kind::Point: {
          PointRecord point = MakePoint(points_[event.index]);
          if (withhold(point.number)) {
            if (point.flag.empty()) point.flag = flag;
            if (!writeFlagged && !point.withheld) {
              point.withheld = true;
              ++replayed.withheld;
            }
          }
          answer = target_.OnPoint(point);
          break;
        }
        case Kind::Rejected: answer = target_.OnRejected(MakeRejected(rejected_[event.index])); break;
      }
      replayed.answer = Graver(replayed.answer, answer);
    }
    return replayed;
  }

 private:
  enum class Kind : std::uint8_t { Table, Line, Point, Rejected };
  struct Event {
    Kind kind;
    std::size_t index;
  };
  struct HeldLine {
    LineRecord record;
    std::string file, nameA, nameB, flag;
  };
  struct HeldPoint {
    PointRecord record;
    std::string file, number, flag;
    std::vector<std::string> carried;
  };
  struct HeldRejected {
    RejectedRecord record;
    std::string file, number, column, text, reason;
  };
  [[nodiscard]] TableRecord MakeTable() const;
  [[nodiscard]] static LineRecord MakeLine(const HeldLine& held);
  [[nodiscard]] PointRecord MakePoint(const HeldPoint& held);
  [[nodiscard]] static RejectedRecord MakeRejected(const HeldRejected& held);

  RunListener& target_;
  std::vector<Event> events_;
  std::vector<std::string> tableCarried_;
  TableRecord table_;
  std::vector<HeldLine> lines_;
  std::vector<HeldPoint> points_;
  std::vector<HeldRejected> rejected_;
  std::vector<std::string_view> carriedViews_;  // of the point being handed on
};

}  // namespace prosta::batch
