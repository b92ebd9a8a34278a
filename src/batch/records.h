// What a run learns about each line, point and rejected row, in the order it
// learns it, and the interface of everything that presents the results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "survey/line.h"
#include "text/plain_number.h"

namespace prosta::batch {

// Lengths and their differences (d_AB, L, f_d, f_d max) are written to the millimetre.
inline constexpr std::int32_t kLengthDecimals = 3;

// Where a row stands in the input.
struct Place {
  std::string_view file;
  std::uint64_t line = 0;
};

// One measured line: a run of rows with the same A, B and L.
struct LineRecord {
  std::uint64_t ordinal = 0;  // 1 for the first line of the run
  Place first;
  std::string_view nameA;  // empty when the rows give coordinates only
  std::string_view nameB;
  survey::Line line;
  bool hasMeasuredLength = false;
  survey::LengthCheck check;
  survey::LengthJudgement judgement;
  bool gross = false;  // judged by the gross limit, there being no tolerance
  // The grid the line lies in (EPSG 2176-2180), given or recognised; 0: not known.
  std::uint16_t epsg = 0;
  // L reduced to the grid, L * k, when a system or a factor is known; the
  // check's f_d is then taken against it.
  bool reduced = false;
  double scale = 1;  // k
  double reducedLength = 0;
  // Why the line's points are flagged besides its length check (its axes
  // look exchanged), for the form; empty: no such reason.
  std::string_view flag;
  // The heights of A and B where the point list gives them (read for the DXF
  // drawing only).
  bool hasHeightA = false;
  bool hasHeightB = false;
  double heightA = 0;
  double heightB = 0;
};

// The point list's separator, decimal mark and encoding (output_dialect.h
// decides them).
struct OutputDialect {
  char separator = ';';
  text::DecimalMark mark = text::DecimalMark::Point;
  bool byteOrderMark = false;
  bool crlf = false;
  bool windows1250 = false;  // else UTF-8
};

// The table the points come from, handed out once before the first point
// (or at the end of a run that wrote none, when a table was read): the
// columns of the first table that the computation does not read, carried on
// to the outputs by their header names, and the point list's dialect.
struct TableRecord {
  std::span<const std::string> carried;
  // Which carried column is the height H; kNoHeight: none.
  static constexpr std::size_t kNoHeight = SIZE_MAX;
  std::size_t height = kNoHeight;
  OutputDialect dialect;
};

// One computed point of the current line. Forward: d and h given, X and Y
// computed; inverse: the other way round.
struct PointRecord {
  Place place;
  std::string_view number;
  double d = 0;
  double h = 0;
  double X = 0;
  double Y = 0;
  // Its line failed the length check: shown, marked, in the form and the
  // sketch, but kept out of the files that carry points on into other
  // programs, unless asked for.
  bool withheld = false;
  // The row's carried cells, by the table record's columns, as they were
  // in the input (empty where the row has none).
  std::span<const std::string_view> carried;
  // The height H as a number, when the table has the column and the cell is one.
  bool hasHeight = false;
  double height = 0;
  // Why the point itself is flagged (beyond --max-offset, say), for the
  // form; empty: it is not.
  std::string_view flag;
  // The foot of its offset on A-B, prosta's own point at the same chainage
  // without offset, when an output draws it: none without an offset, or
  // beyond the range of numbers.
  bool hasFoot = false;
  double footX = 0;
  double footY = 0;
};

// A row of the current line that was rejected, with the first reason given
// for it; column is empty when the reason is about the whole row.
struct RejectedRecord {
  Place place;
  std::string_view number;
  std::string_view column;
  std::string_view text;
  std::string_view reason;
  bool onLine = false;  // the row's line is the last one handed out; false: no line was computed for it
};

// The counts of a whole run, handed out once after its last row.
struct RunSummary {
  std::uint64_t lines = 0;  // computed
  std::uint64_t linesFlagged = 0;
  std::uint64_t pointsWritten = 0;
  std::uint64_t pointsWithheld = 0;
  std::uint64_t rowsRejected = 0;
  // With --controls: how many, how many beyond their limit, how many not judged.
  std::uint64_t controls = 0;
  std::uint64_t controlsBeyond = 0;
  std::uint64_t controlsNotJudged = 0;
};

// What a listener answers to each record: go on; stop, having all it needs;
// or error, its output having failed. Either of the last two ends the run
// after the row at hand.
enum class Flow : std::uint8_t { GoOn, Stop, Error };
[[nodiscard]] constexpr Flow FlowAfter(bool failed) {
  return failed ? Flow::Error : Flow::GoOn;
}
// The graver of two answers: an error outweighs a stop, a stop going on.
[[nodiscard]] constexpr Flow Graver(Flow one, Flow other) {
  return one > other ? one : other;
}

struct ControlResult;  // batch/controls_check.h

// What every output of the run listens on: the point list, the text and HTML
// forms, the list of coordinates, the sketch, GeoJSON, DXF and the files
// beside the point list.

class RunListener {
 public:
  virtual ~RunListener() = default;
  [[nodiscard]] virtual Flow OnTable(const TableRecord& /*table*/) { return Flow::GoOn; }
  [[nodiscard]] virtual Flow OnLine(const LineRecord& line) = 0;
  [[nodiscard]] virtual Flow OnPoint(const PointRecord& point) = 0;
  [[nodiscard]] virtual Flow OnRejected(const RejectedRecord& /*row*/) { return Flow::GoOn; }
  // A control measure, judged or not, after the last point (--controls).
  [[nodiscard]] virtual Flow OnControl(const ControlResult& /*control*/) { return Flow::GoOn; }
  [[nodiscard]] virtual Flow OnSummary(const RunSummary& /*summary*/) { return Flow::GoOn; }
  // After the last row; false when the listener's own output failed.
  [[nodiscard]] virtual bool Finish() = 0;
  // Whether it shows the height H, which is then read as a number.
  [[nodiscard]] virtual bool UsesHeight() const { return false; }
  // Whether it draws the offset from its foot, which is then computed.
  [[nodiscard]] virtual bool UsesFoot() const { return false; }
  // The system's code of its output's failure; 0 while nothing failed.
  [[nodiscard]] virtual std::int32_t ErrorCode() const = 0;
};

}  // namespace prosta::batch
