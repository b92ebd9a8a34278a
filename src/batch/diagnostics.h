// Everything the run says on standard error: the messages about rows, files
// and lines, their counts, the progress line and the closing summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "batch/grid.h"
#include "batch/messages.h"
#include "batch/records.h"
#include "batch/streams.h"
#include "batch/table.h"
#include "platform/files.h"
#include "survey/reach.h"

namespace prosta::batch {

inline constexpr int kStatusClean = 0;
inline constexpr int kStatusRejected = 1;  // a row, file or line rejected or flagged; a failed write
inline constexpr int kStatusUsage = 2;

// Time for the progress line, in milliseconds from any start.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::uint64_t Milliseconds() = 0;
};

// An output that names an input or another output: writing it would destroy
// that file.
struct OutputClash {
  std::string_view output;
  std::string_view option;
  bool withInput = false;
  std::string_view other;        // the input, or the output met first in the table
  std::string_view otherOption;  // that output's option
};

// What a message is, for --messages=json; the text says it in words.
enum class MessageKind : std::uint8_t {
  Rejected,  // a row or a point of a list not used
  Flagged,   // a line or a point beyond its limit
  Note,      // said about a row, file or the run; changes nothing
  Failure,   // a file that cannot be used, a write that failed
  Usage,     // the command line refused
  Summary,   // the closing count
  Line,      // a line's check, with its figures (JSON only)
};

// Where a message is and what it is about, for both forms: the text begins
// with the place (`prosta-batch: `, `FILE:LINE: `), the JSON object names it.
struct MessageHead {
  MessageKind kind = MessageKind::Note;
  Text reason = Text::SystemError;
  std::string_view file = {};  // empty: about the run
  std::uint64_t line = 0;      // 0: about the whole file
  std::string_view column = {};
  std::string_view point = {};
  bool program = false;          // the text begins with `prosta-batch: `
  std::string_view option = {};  // of a usage error: the option's long name
};

class Diagnostics {
 public:
  // With a clock, a run that has lasted over a second keeps a progress line
  // (rows done, rows a second, rows rejected), rewritten in place and erased
  // before any message and at the end.
  // As JSON, no progress line: the stream is for a program.
  Diagnostics(ByteSink& errors, Language language, Clock* clock, MessageFormat format = MessageFormat::Text);

  [[nodiscard]] Language GetLanguage() const { return language_; }

  // A row rejected for one cell, `FILE:LINE: column C: "text" (from line N): reason`,
  // and `; did you mean "suggestion"?` when one is given; the record is what
  // the outputs list under the row's line.
  RejectedRecord RejectCell(Place place, std::string_view number, Column column, const CellText& cell,
                            Text reason, std::string_view suggestion = {}) {
    return RejectCell(place, number, ColumnName(column), cell, reason, suggestion);
  }
  RejectedRecord RejectCell(Place place, std::string_view number, std::string_view column,
                            const CellText& cell, Text reason, std::string_view suggestion = {});
  // The same for a column the computation does not read, by its name.
  RejectedRecord RejectNamedCell(Place place, std::string_view number, std::string_view column,
                                 std::string_view text, Text reason);
  // A row rejected for a reason said once for a group of rows, later.
  RejectedRecord RejectQuietly(Place place, std::string_view number, Column column, const CellText& cell,
                               Text reason);
  // A control point missing from the point list, once for the rows of its
  // line, with a listed number it may have meant.
  void UnknownPoint(Place first, Column column, const CellText& cell, std::string_view suggestion,
                    std::uint64_t lastLine);
  // A row rejected as a whole, `FILE:LINE: reason`.
  RejectedRecord RejectRow(Place place, std::string_view number, Text reason);
  // A row with cells that are not empty beyond the header's.
  RejectedRecord RejectLongRow(Place place, std::string_view number, std::uint32_t rowCells,
                               std::uint32_t headerCells, bool decimalCommaSplit);
  // A number of the point lists listed again, at `place`, with other
  // coordinates than at `first`.
  void PointListedAgain(Place place, std::string_view number, Place first);
  // A number of the point lists listed at `place` and on a line refused at `refused`.
  void PointListedRefused(Place place, std::string_view number, Place refused);
  // A control point listed twice with other coordinates, or also on a line
  // refused (`refused`, at `other`), once for the rows of its line, at the
  // first of them.
  void ConflictingPoint(Place first, Column column, const CellText& cell, Place listed, Place other,
                        bool refused, std::uint64_t lastLine);
  // A computed point whose number an earlier point of the run has.
  RejectedRecord RejectNumberUsedAgain(Place place, std::string_view number, Place first, bool onLine);
  void NumbersNoLongerChecked(Place place, std::size_t limit);
  // A line whose f_d is beyond f_d max, or beyond the gross limit with a
  // guess at the slip behind it.
  void LineBeyond(const LineRecord& line, survey::UnitSlip slip);
  // Every line checked, with its figures: said as JSON only, the text
  // naming only the lines beyond their limit.
  void LineChecked(const LineRecord& line) {
    if (asJson_) PutLineCheck(line);
  }

  // A note about a file, `FILE[:LINE]: note`; it does not count toward the
  // exit status.
  void FileNote(Place place, Text note);
  // A note about one cell, `FILE:LINE: column C: "text": note`; it does not
  // count toward the exit status either.
  void CellNote(Place place, std::string_view column, std::string_view text, Text note);
  // The lines above a point list's header or first point that are no points:
  // the first `shown` of `count` line numbers.
  void TitleSkipped(std::string_view file, const std::uint64_t* lines, std::size_t shown,
                    std::uint64_t count);
  // The lines below a point list's header that are a printed list's layout,
  // not points: their count and the first `shown` line numbers.
  void NotPointsSkipped(std::string_view file, const std::uint64_t* lines, std::size_t shown,
                        std::uint64_t count);
  // A point list's header whose names the line below does not match one to one.
  void PointHeaderUnmatched(Place header, std::uint64_t line, std::size_t names, std::size_t fields);
  // Points of a list whose X and Y look exchanged: the first `shown` numbers
  // of `count`, of `total` points; a warning, not counted. Without the order
  // stated, the lines that use the list are flagged (LineWithheldForList).
  void AxesExchanged(std::string_view file, const std::string_view* numbers, std::size_t shown,
                     std::uint64_t count, std::uint64_t total, bool eastingFirst, bool orderGiven);
  // A line's system was recognised from the eastings: said for the first
  // zone met, and again at the first line of any other zone.
  void ZoneRecognised(const LineRecord& line);

  // The checks of a line and a point, each flagging or refusing what it
  // finds; a flagged line or point counts toward the exit status.
  // A line whose coordinates contradict --crs: its rows are refused.
  void LineNotInSystem(const LineRecord& line, std::uint16_t crs, SystemShown shown, bool lookup);
  // A line whose coordinates in the table look exchanged, the order not stated.
  void LineAxesExchanged(const LineRecord& line);
  // A line from a point list that looks exchanged: said with the list.
  void LineWithheldForList() { ++linesExchanged_; }
  // A point beyond --max-extension or --max-offset, or whose X and Y (in the
  // inverse) look exchanged.
  void PointFlagged(Place place, std::string_view number, double d, double h, const survey::Reach& reach,
                    const survey::ReachLimits& limits, bool exchanged);

  // A file that cannot be used at all; it counts toward the exit status.
  void FileFailure(Place place, Text reason, std::string_view detail = {});
  void FileUnusable(std::string_view file, Text what, platform::FileError error, std::int32_t code);
  // `prosta-batch: FILE: what: why`, about a file or a standard stream, that
  // ends the run by itself.
  void SystemFailure(std::string_view file, Text what, platform::FileError error, std::int32_t code);

  // The usage error of an output that names an input or another output.
  void ReportClash(const OutputClash& clash);
  // A command line refused: what is wrong, the argument quoted, the option's long name.
  void UsageError(Text error, std::string_view argument, std::string_view option);
  // Before standard input is read from a terminal: that the survey is to be
  // typed there, and how to end it.
  void TypingHint();
  // That no output file was replaced, since no table could be read.
  void NothingReplaced();

  // Counts a row done, for the progress line.
  void RowDone();
  [[nodiscard]] std::uint64_t RowsRejected() const { return rejected_; }
  [[nodiscard]] std::uint64_t LinesFlagged() const { return flagged_; }
  // Erases the progress line and writes the summary when anything was
  // rejected, flagged or withheld; returns the exit status.
  [[nodiscard]] int Finish(std::uint64_t pointsWithheld);

 private:
  // The head of a message that rejects the row at `place`.
  static MessageHead Rejection(Place place, Text reason, std::string_view column, std::string_view point) {
    return {.kind = MessageKind::Rejected,
            .reason = reason,
            .file = place.file,
            .line = place.line,
            .column = column,
            .point = point};
  }
  void StartMessage(const MessageHead& head);
  // A cell's text quoted, and the line it was repeated from.
  void PutCellText(const CellText& cell);
  // detailStart: where the text's detail begins, after its place and column.
  void PutJsonHead(const MessageHead& head, std::string_view text, std::size_t detailStart);
  void PutJsonText(std::string_view text);
  void PutLineCheck(const LineRecord& line);
  void PutJsonLength(std::string_view key, bool given, double value);
  void PutLineName(const LineRecord& line);
  void PutLength(double value);
  void PutQuoted(std::string_view text);
  void EndMessage();
  void ShowProgress();
  void EraseProgress();

  // Gathers a message's text for JSON.
  class TextSink final : public ByteSink {
   public:
    explicit TextSink(std::string& text) : text_(text) {}
    platform::IoResult Write(const char* bytes, std::size_t count) override;

   private:
    std::string& text_;
  };

  bool asJson_;
  std::string text_;
  TextSink textSink_{text_};
  LineWriter errors_;  // the text: standard error, or text_ under JSON
  LineWriter json_;    // JSON: standard error
  MessageHead head_;
  std::size_t detailStart_ = 0;
  Language language_;
  Clock* clock_;
  std::uint64_t startTime_ = 0;
  std::uint64_t shownTime_ = 0;
  std::uint64_t rowsDone_ = 0;
  std::size_t progressWidth_ = 0;  // of the line on the terminal; 0: none shown
  std::uint64_t rejected_ = 0;
  std::uint64_t flagged_ = 0;
  std::uint64_t filesFailed_ = 0;
  // Of the last record that needed its reason composed (a row with more
  // cells than its header, a number used again): the outputs list it as said.
  std::string reason_;
  std::uint64_t linesExchanged_ = 0;
  std::uint64_t pointsFlagged_ = 0;
  // The zones noted so far, by bit: zone 5 is bit 5.
  std::uint32_t zonesNoted_ = 0;
  std::uint16_t firstZone_ = 0;
};

}  // namespace prosta::batch
