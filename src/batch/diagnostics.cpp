/*
 * Writes the run's messages as plain text lines or as JSON objects, and keeps the counts that
 * decide the exit status. A message is opened by StartMessage, worded through errors_ and closed
 * by EndMessage. In text form errors_ leads to the error sink; in JSON form it gathers in text_,
 * which EndMessage wraps in an object sent through json_. The Reject methods raise rejected_ and
 * return a record with the reason for the outputs. A progress line may stand on the terminal
 * between messages, so StartMessage wipes it first. Finish turns the counts into a summary and a
 * status.
 */
#include "batch/diagnostics.h"

#include "batch/file_system.h"
#include "survey/projection.h"
#include "text/escapes.h"
#include "text/plain_number.h"
#include "text/text_builder.h"
#include "text/utf8.h"

namespace prosta::batch {

namespace {

// Quoted texts in messages are cut to this many bytes.
constexpr std::size_t kQuoteLimit = 40;
// Shared by both forms: errors_ has a buffer of this size, and json_ has one only when JSON is
// asked for.
constexpr std::size_t kErrorBuffer = 4096;
// The clock is asked once in so many rows, and the line shown at most so often.
constexpr std::uint64_t kProgressRows = 1024;
// In milliseconds, like the clock: a run shorter than a second shows no progress line, and a
// longer one redraws it at most four times a second.
constexpr std::uint64_t kProgressDelay = 1000;
constexpr std::uint64_t kProgressInterval = 250;

}  // namespace

// Where errors_ writes in JSON form. It takes the whole count and reports no error, so a message
// longer than the buffer of errors_ is still gathered in full.
platform::IoResult Diagnostics::TextSink::Write(const char* bytes, std::size_t count) {
  text_.append(bytes, count);
  return platform::IoResult{count, 0};
}

// The other initialisers read asJson_, so it has to be declared before those members, as members
// are initialised in the order of their declaration. With JSON the clock is dropped, and with it
// the progress line, whose carriage returns would break up the stream of objects.
Diagnostics::Diagnostics(ByteSink& errors, Language language, Clock* clock, MessageFormat format)
    : asJson_(format == MessageFormat::Json),
      errors_(asJson_ ? textSink_ : errors, kErrorBuffer),
      json_(errors, asJson_ ? kErrorBuffer : 1),
      // JSON is UTF-8, whatever the terminal shows.
      language_(asJson_ ? ForFiles(language) : language),
      clock_(asJson_ ? nullptr : clock) {
  if (clock_ != nullptr) startTime_ = clock_->Milliseconds();
}

// Every message begins here and ends in EndMessage, whichever the form.
void Diagnostics::StartMessage(const MessageHead& head) {
  // Comes before the first byte of the message, as the wiping goes through the same buffer and
  // must reach the terminal ahead of it.
  EraseProgress();
  // Kept for EndMessage, which needs it for the JSON object. Texts given in the head should
  // therefore live until the message is closed.
  head_ = head;
  if (head.program) errors_.Put("prosta-batch: ");
  // Where the message's own words begin, counted over what has already reached text_ and what is
  // still in the buffer. It is set again after the file and column: in JSON form "a.csv:12: " with
  // no column puts it at 10. The value is used only for JSON.
  detailStart_ = text_.size() + errors_.Size();
  if (head.file.empty()) return;
  errors_.Put(head.file);
  if (head.line != 0) {
    errors_.Put(':');
    errors_.PutUnsigned(head.line);
  }
  errors_.Put(": ");
  if (!head.column.empty()) {
    errors_.Put(Say(language_, Text::ColumnWord));
    errors_.Put(head.column);
    errors_.Put(": ");
  }
  detailStart_ = text_.size() + errors_.Size();
}

// Short, and with control bytes spelled out, so that a binary cell cannot
// garble the terminal or the log.
void Diagnostics::PutQuoted(std::string_view text) {
  errors_.Put('"');
  // Cut on a character's boundary, so that no half of a letter reaches the terminal.
  const std::size_t shown = text::CutToBytes(text, kQuoteLimit).size();
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '"' || byte == '\\') {
      errors_.Put('\\');
      errors_.Put('x');
      errors_.Put(text::LowerHexDigit(static_cast<unsigned>(byte) >> 4U));
      errors_.Put(text::LowerHexDigit(static_cast<unsigned>(byte)));
    } else {
      errors_.Put(static_cast<char>(byte));
    }
  }
  // Stands inside the quotes and only when something was cut; a text that fits kQuoteLimit ends
  // without it.
  if (shown < text.size()) errors_.Put("...");
  errors_.Put('"');
}

void Diagnostics::PutCellText(const CellText& cell) {
  PutQuoted(cell.text);
  if (cell.fromLine != 0) {
    errors_.Put(Say(language_, Text::FromLine));
    errors_.PutUnsigned(cell.fromLine);
    errors_.Put(')');
  }
}

// In JSON form the flush of errors_ is also what moves the last of the message into text_, so it
// has to come before text_ is trimmed and wrapped. text_ is emptied at the end, or the next object
// would repeat this message and detailStart_ would be off.
void Diagnostics::EndMessage() {
  errors_.EndLine();
  // Standard error goes out at once, so that messages and results keep their order.
  (void)errors_.Flush();
  if (!asJson_) return;
  text_.pop_back();  // the text's line end; the object has its own
  PutJsonHead(head_, text_, detailStart_);
  json_.Put('}');
  json_.EndLine();
  (void)json_.Flush();
  text_.clear();
}

// Needs a clock: RowDone is the caller and checks for one.
void Diagnostics::ShowProgress() {
  const std::uint64_t now = clock_->Milliseconds();
  const std::uint64_t elapsed = now - startTime_;
  // Also keeps `elapsed` from being zero in the division below.
  if (elapsed < kProgressDelay || now - shownTime_ < kProgressInterval) return;
  shownTime_ = now;
  // Empty first, so that the whole line is in the buffer and its width known.
  if (!errors_.Flush()) return;
  errors_.Put('\r');
  errors_.Put(Say(language_, Text::ProgressRows));
  errors_.PutUnsigned(rowsDone_);
  errors_.Put(", ");
  // Milliseconds into a rate per second: 4096 rows in 2048 ms are 2000 rows a second.
  errors_.PutUnsigned(rowsDone_ * 1000 / elapsed);
  errors_.Put(Say(language_, Text::ProgressRate));
  errors_.PutUnsigned(rejected_);
  // Blanks over what is left of a longer line before.
  const std::size_t width = errors_.Size() - 1;
  for (std::size_t i = width; i < progressWidth_; ++i) errors_.Put(' ');
  // The width without the blanks. After a line of 60 a line of 57 gets three blanks, and 57 is
  // what the next one has to cover.
  progressWidth_ = width;
  (void)errors_.Flush();
}

void Diagnostics::EraseProgress() {
  // With no progress line on show nothing is written, so a log without progress gets no carriage
  // returns from here.
  if (progressWidth_ == 0) return;
  errors_.Put('\r');
  for (std::size_t i = 0; i < progressWidth_; ++i) errors_.Put(' ');
  // Takes the cursor back to the start, so that the message overwrites the blanks. There is no
  // flush here: the bytes leave with the message, or with the flush in Finish.
  errors_.Put('\r');
  progressWidth_ = 0;
}

void Diagnostics::RowDone() {
  // rowsDone_ grows only when there is a clock, so it serves the progress line and is no general
  // count of rows. The clock is asked at rows 1024, 2048 and so on.
  if (clock_ != nullptr && ++rowsDone_ % kProgressRows == 0) ShowProgress();
}

// The message and the record differ on purpose: the message quotes the cell cut to kQuoteLimit and
// may add a suggestion, while the record gets the whole cell text and the bare reason. An absent
// or empty cell is not quoted, and the reason then follows the column directly.
RejectedRecord Diagnostics::RejectCell(Place place, std::string_view number, std::string_view column,
                                       const CellText& cell, Text reason, std::string_view suggestion) {
  ++rejected_;
  StartMessage(Rejection(place, reason, column, number));
  if (cell.present && !cell.text.empty()) {
    PutCellText(cell);
    errors_.Put(": ");
  }
  errors_.Put(Say(language_, reason));
  if (!suggestion.empty()) {
    errors_.Put(Say(language_, Text::DidYouMean));
    PutQuoted(suggestion);
    errors_.Put('?');
  }
  EndMessage();
  return RejectedRecord{place, number, column, cell.present ? cell.text : std::string_view(),
                        Say(language_, reason)};
}

// For a caller that has the text but no CellText. Unlike RejectCell it quotes an empty text as
// well, as "".
RejectedRecord Diagnostics::RejectNamedCell(Place place, std::string_view number, std::string_view column,
                                            std::string_view text, Text reason) {
  ++rejected_;
  StartMessage(Rejection(place, reason, column, number));
  PutQuoted(text);
  errors_.Put(": ");
  errors_.Put(Say(language_, reason));
  EndMessage();
  return RejectedRecord{place, number, column, text, Say(language_, reason)};
}

// Counts the row and returns its record without a message, so the caller has to see that the
// reason is said in some other way, or the summary will count rows that no message explains.
RejectedRecord Diagnostics::RejectQuietly(Place place, std::string_view number, Column column,
                                          const CellText& cell, Text reason) {
  ++rejected_;
  return RejectedRecord{place, number, ColumnName(column), cell.present ? cell.text : std::string_view(),
                        Say(language_, reason)};
}

// One message that can stand for a run of rows. It leaves rejected_ alone and returns no record,
// so the rows it speaks for have to be counted elsewhere, one by one.
void Diagnostics::UnknownPoint(Place first, Column column, const CellText& cell, std::string_view suggestion,
                               std::uint64_t lastLine) {
  StartMessage(Rejection(first, Text::UnknownPoint, ColumnName(column), cell.text));
  PutCellText(cell);
  errors_.Put(": ");
  errors_.Put(Say(language_, Text::UnknownPoint));
  if (!suggestion.empty()) {
    errors_.Put(Say(language_, Text::DidYouMean));
    PutQuoted(suggestion);
    errors_.Put('?');
  }
  if (lastLine != first.line) {
    errors_.Put(Say(language_, Text::RowsAffected));
    errors_.PutUnsigned(first.line);
    errors_.Put('-');
    errors_.PutUnsigned(lastLine);
    errors_.Put(')');
  }
  EndMessage();
}

// For a fault of the whole row, so both the column and the cell text of the record are empty.
RejectedRecord Diagnostics::RejectRow(Place place, std::string_view number, Text reason) {
  ++rejected_;
  StartMessage(Rejection(place, reason, {}, number));
  errors_.Put(Say(language_, reason));
  EndMessage();
  return RejectedRecord{place, number, {}, {}, Say(language_, reason)};
}

RejectedRecord Diagnostics::RejectLongRow(Place place, std::string_view number, std::uint32_t rowCells,
                                          std::uint32_t headerCells, bool decimalCommaSplit) {
  ++rejected_;
  // The form lists the row with the same words, so the reason is made once.
  const auto count = [this](std::uint32_t cells) {
    // A 32-bit count has at most 10 digits, so 16 characters are enough.
    char digits[16];
    text::TextBuilder text(digits);
    text.AppendUnsigned(cells);
    reason_.append(digits, text.Length());
  };
  // reason_ is a member, so the words outlast this call, but RejectNumberUsedAgain and the next
  // long row overwrite them. Assigning here instead of appending is what drops the previous row's
  // reason.
  reason_.assign(Say(language_, Text::RowHasCells));
  count(rowCells);
  reason_.append(Say(language_, Text::HeaderHasCells));
  count(headerCells);
  if (decimalCommaSplit) reason_.append(Say(language_, Text::DecimalCommaSplit));
  StartMessage(Rejection(place, Text::RowHasCells, {}, number));
  errors_.Put(reason_);
  EndMessage();
  return RejectedRecord{place, number, {}, {}, reason_};
}

// The number serves twice in the record, as the row's number and as the text of the refused cell,
// since the fault is in the number column itself.
RejectedRecord Diagnostics::RejectNumberUsedAgain(Place place, std::string_view number, Place first,
                                                  bool onLine) {
  ++rejected_;
  StartMessage(Rejection(place, Text::NumberUsedAgain, ColumnName(Column::Nr), number));
  PutQuoted(number);
  errors_.Put(": ");
  // The outputs list it as it is said here: the forms name where the number was first used.
  reason_.assign(Say(language_, Text::NumberUsedAgain));
  reason_.append(first.file);
  reason_.push_back(':');
  // A 64-bit line number has at most 20 digits.
  char digits[24];
  text::TextBuilder line(digits);
  line.AppendUnsigned(first.line);
  reason_.append(digits, line.Length());
  errors_.Put(reason_);
  EndMessage();
  return RejectedRecord{place, number, ColumnName(Column::Nr), number, reason_, onLine};
}

// A note only: no count is raised, so it has no effect on the status from Finish.
void Diagnostics::NumbersNoLongerChecked(Place place, std::size_t limit) {
  StartMessage({.reason = Text::NumbersNotChecked, .file = place.file, .line = place.line});
  errors_.Put(Say(language_, Text::NumbersNotChecked));
  errors_.PutUnsigned(limit);
  errors_.Put(Say(language_, Text::NumbersNotCheckedEnd));
  EndMessage();
}

// Raises rejected_, and so the exit status, but returns no record, unlike the Reject methods.
void Diagnostics::PointListedAgain(Place place, std::string_view number, Place first) {
  ++rejected_;
  StartMessage(Rejection(place, Text::PointListedAgain, {}, number));
  errors_.Put(Say(language_, Text::PointWord));
  PutQuoted(number);
  errors_.Put(' ');
  errors_.Put(Say(language_, Text::PointListedAgain));
  errors_.Put(first.file);
  errors_.Put(':');
  errors_.PutUnsigned(first.line);
  errors_.Put(Say(language_, Text::PointListedAgainUsed));
  EndMessage();
}

// Differs from PointListedAgain in its reason and in the place it points to, which here is that of
// a refused entry; the closing words are the same.
void Diagnostics::PointListedRefused(Place place, std::string_view number, Place refused) {
  ++rejected_;
  StartMessage(Rejection(place, Text::PointListedRefused, {}, number));
  errors_.Put(Say(language_, Text::PointWord));
  PutQuoted(number);
  errors_.Put(' ');
  errors_.Put(Say(language_, Text::PointListedRefused));
  errors_.Put(refused.file);
  errors_.Put(':');
  errors_.PutUnsigned(refused.line);
  errors_.Put(Say(language_, Text::PointListedAgainUsed));
  EndMessage();
}

void Diagnostics::PutLineName(const LineRecord& line) {
  errors_.Put(Say(language_, Text::LineWord));
  // One known name is enough: with only nameA the dash still follows, which shows that the other
  // end has no name.
  if (!line.nameA.empty() || !line.nameB.empty()) {
    errors_.Put(' ');
    errors_.Put(line.nameA);
    errors_.Put('-');
    errors_.Put(line.nameB);
  }
}

// Raises flagged_, not rejected_: the two are told apart in the summary, though either leads to
// the same status.
void Diagnostics::LineBeyond(const LineRecord& line, survey::UnitSlip slip) {
  ++flagged_;
  // One buffer serves all the numbers of the message, so each formatted number has to be put into
  // errors_ before the next is made.
  text::NumberBuffer buffer;
  StartMessage({.kind = MessageKind::Flagged,
                .reason = line.gross ? Text::BeyondGrossLimit : Text::BeyondLimit,
                .file = line.first.file,
                .line = line.first.line});
  PutLineName(line);
  errors_.Put(": f_d = ");
  errors_.Put(text::FormatNumber(line.check.Misclosure, kLengthDecimals, text::DecimalMark::Point, buffer));
  errors_.Put(Say(language_, line.gross ? Text::BeyondGrossLimit : Text::BeyondLimit));
  errors_.Put(text::FormatNumber(line.judgement.limit, kLengthDecimals, text::DecimalMark::Point, buffer));
  errors_.Put(" m");
  if (line.gross) {
    errors_.Put(Say(language_, Text::NoMeasuringError));
    // Looked at only for a gross error, so `slip` has no effect on a line that is merely beyond
    // the limit.
    switch (slip) {
      case survey::UnitSlip::Centimetres: errors_.Put(Say(language_, Text::LengthInCentimetres)); break;
      case survey::UnitSlip::Millimetres: errors_.Put(Say(language_, Text::LengthInMillimetres)); break;
      case survey::UnitSlip::None: errors_.Put(Say(language_, Text::CheckLengthAndPoints)); break;
    }
  }
  // Shows the measured length beside the reduced one, so that the reader can see that the two
  // differ and which is which.
  if (line.reduced) {
    errors_.Put(" (L = ");
    errors_.Put(
        text::FormatNumber(line.line.MeasuredLength, kLengthDecimals, text::DecimalMark::Point, buffer));
    errors_.Put(Say(language_, Text::GridLength));
    errors_.Put(text::FormatNumber(line.reducedLength, kLengthDecimals, text::DecimalMark::Point, buffer));
    errors_.Put(" m)");
  }
  EndMessage();
}

// Changes no count; a file that cannot be used belongs in FileFailure, which does.
void Diagnostics::FileNote(Place place, Text note) {
  StartMessage({.reason = note, .file = place.file, .line = place.line});
  errors_.Put(Say(language_, note));
  EndMessage();
}

void Diagnostics::CellNote(Place place, std::string_view column, std::string_view text, Text note) {
  StartMessage({.reason = note, .file = place.file, .line = place.line, .column = column});
  PutQuoted(text);
  errors_.Put(": ");
  errors_.Put(Say(language_, note));
  EndMessage();
}

// `lines` holds at least `shown` numbers, while `count` is how many lines there were in all. With
// 3 shown of 5 the list ends in ", ...", so it does not pass for complete.
void Diagnostics::TitleSkipped(std::string_view file, const std::uint64_t* lines, std::size_t shown,
                               std::uint64_t count) {
  StartMessage({.reason = Text::TitleSkipped, .file = file});
  errors_.Put(Say(language_, Text::TitleSkipped));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) errors_.Put(", ");
    errors_.PutUnsigned(lines[i]);
  }
  if (count > shown) errors_.Put(", ...");
  EndMessage();
}

void Diagnostics::NotPointsSkipped(std::string_view file, const std::uint64_t* lines, std::size_t shown,
                                   std::uint64_t count) {
  StartMessage({.reason = Text::NotPointsSkipped, .file = file});
  errors_.Put(Say(language_, Text::NotPointsSkipped));
  errors_.PutUnsigned(count);
  errors_.Put(Say(language_, Text::NotPointsLines));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) errors_.Put(", ");
    errors_.PutUnsigned(lines[i]);
  }
  if (count > shown) errors_.Put(", ...");
  EndMessage();
}

// Counts as a failed file. The head names the line of the header, and the words name the other
// line, so that both can be compared.
void Diagnostics::PointHeaderUnmatched(Place header, std::uint64_t line, std::size_t names,
                                       std::size_t fields) {
  ++filesFailed_;
  StartMessage({.kind = MessageKind::Failure,
                .reason = Text::PointHeaderUnmatched,
                .file = header.file,
                .line = header.line});
  errors_.Put(Say(language_, Text::PointHeaderUnmatched));
  errors_.PutUnsigned(line);
  errors_.Put(Say(language_, Text::PointHeaderNames));
  errors_.PutUnsigned(names);
  errors_.Put(Say(language_, Text::PointHeaderFields));
  errors_.PutUnsigned(fields);
  errors_.Put(Say(language_, Text::PointHeaderHint));
  EndMessage();
}

void Diagnostics::AxesExchanged(std::string_view file, const std::string_view* numbers, std::size_t shown,
                                std::uint64_t count, std::uint64_t total, bool eastingFirst,
                                bool orderGiven) {
  StartMessage({.reason = Text::ExchangedAxes, .file = file});
  errors_.Put(Say(language_, Text::ExchangedAxes));
  errors_.PutUnsigned(count);
  errors_.Put(Say(language_, Text::ExchangedOf));
  errors_.PutUnsigned(total);
  errors_.Put(Say(language_, Text::ExchangedPoints));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) errors_.Put(", ");
    PutQuoted(numbers[i]);
  }
  if (count > shown) errors_.Put(", ...");
  // eastingFirst matters only when orderGiven is set; without a given order the general hint
  // stays.
  Text hint = Text::ExchangedHint;
  if (orderGiven) hint = eastingFirst ? Text::ExchangedHintEastingFirst : Text::ExchangedHintNorthFirst;
  errors_.Put(Say(language_, hint));
  EndMessage();
}

// Each zone is said once, by a bit in zonesNoted_: zone 7 sets 1 << 7, and later lines in that
// zone return at once. The first zone gets a note from the program as a whole; a further one is
// tied to the file and line where it appears, and names the first zone beside it.
void Diagnostics::ZoneRecognised(const LineRecord& line) {
  const unsigned zone = survey::ZoneOfPl2000(line.epsg);
  if ((zonesNoted_ >> zone & 1U) != 0) return;
  zonesNoted_ |= 1U << zone;
  if (firstZone_ == 0) {
    // Holds the EPSG code and not the zone number, so it goes through ZoneOfPl2000 before it is
    // shown. Zero means that no zone has been noted.
    firstZone_ = line.epsg;
    StartMessage({.reason = Text::ZoneRecognised, .program = true});
    errors_.Put(Say(language_, Text::ZoneRecognised));
    errors_.PutUnsigned(zone);
    errors_.Put(" (EPSG:");
    errors_.PutUnsigned(line.epsg);
    errors_.Put(')');
    errors_.Put(Say(language_, Text::ZoneRecognisedTail));
    EndMessage();
    return;
  }
  // Lines in two zones: the files can name neither, and the first note said otherwise.
  StartMessage({.reason = Text::ZoneAgain, .file = line.first.file, .line = line.first.line});
  errors_.Put(Say(language_, Text::ZoneAgain));
  PutLineName(line);
  errors_.Put(Say(language_, Text::SystemZoneShown));
  errors_.PutUnsigned(zone);
  errors_.Put(" (EPSG:");
  errors_.PutUnsigned(line.epsg);
  errors_.Put(')');
  errors_.Put(Say(language_, Text::ZoneAgainEarlier));
  errors_.PutUnsigned(survey::ZoneOfPl2000(firstZone_));
  errors_.Put(Say(language_, Text::ZoneAgainTail));
  EndMessage();
}

void Diagnostics::FileFailure(Place place, Text reason, std::string_view detail) {
  ++filesFailed_;
  StartMessage({.kind = MessageKind::Failure, .reason = reason, .file = place.file, .line = place.line});
  errors_.Put(Say(language_, reason));
  errors_.Put(detail);
  EndMessage();
}

// Counts the file as failed and leaves the words to SystemFailure. A caller that goes to
// SystemFailure directly gets the message without the count, and must see to the exit status
// itself.
void Diagnostics::FileUnusable(std::string_view file, Text what, platform::FileError error,
                               std::int32_t code) {
  ++filesFailed_;
  SystemFailure(file, what, error, code);
}

void Diagnostics::SystemFailure(std::string_view file, Text what, platform::FileError error,
                                std::int32_t code) {
  StartMessage({.kind = MessageKind::Failure,
                .reason = what,
                .file = file == kStandardStream ? std::string_view("<stdout>") : file,
                .program = true});
  errors_.Put(Say(language_, what));
  errors_.Put(Say(language_, Describe(error)));
  // The system's number is added only when the error has no description of its own.
  if (error == platform::FileError::Other) errors_.PutUnsigned(static_cast<std::uint32_t>(code));
  EndMessage();
}

// Ends in a second message that points to the help, as UsageError does. Neither raises a count, so
// Finish knows nothing of them.
void Diagnostics::ReportClash(const OutputClash& clash) {
  // Writes the name in full, where PutQuoted would cut it at kQuoteLimit and might hide what tells
  // two long paths apart.
  const auto putNamed = [this](std::string_view name, std::string_view option) {
    errors_.Put('"');
    errors_.Put(name);
    errors_.Put("\" (");
    errors_.Put(option);
    errors_.Put(')');
  };
  // Settled before StartMessage, because the head carries the reason and the JSON object is made
  // from the head.
  Text reason = Text::ClashOutputs;
  if (clash.withInput)
    reason = clash.output == kStandardStream ? Text::ClashStandardOutput : Text::ClashOutput;
  StartMessage({.kind = MessageKind::Usage, .reason = reason, .program = true, .option = clash.option});
  if (!clash.withInput) {
    errors_.Put(Say(language_, Text::ClashOutputs));
    putNamed(clash.other, clash.otherOption);
    errors_.Put(Say(language_, Text::ClashAnd));
    putNamed(clash.output, clash.option);
    errors_.Put(Say(language_, Text::ClashOneFile));
  } else {
    if (clash.output == kStandardStream) {
      errors_.Put(Say(language_, Text::ClashStandardOutput));
      errors_.Put(" (");
      errors_.Put(clash.option);
      errors_.Put(')');
    } else {
      errors_.Put(Say(language_, Text::ClashOutput));
      putNamed(clash.output, clash.option);
    }
    if (clash.other == kStandardStream) {
      errors_.Put(Say(language_, Text::ClashIsStandardInput));
    } else {
      errors_.Put(Say(language_, Text::ClashIsInput));
      errors_.Put('"');
      errors_.Put(clash.other);
      errors_.Put('"');
    }
  }
  EndMessage();
  StartMessage({.kind = MessageKind::Usage, .reason = Text::TryHelp});
  errors_.Put(Say(language_, Text::TryHelp));
  EndMessage();
}

void Diagnostics::UsageError(Text error, std::string_view argument, std::string_view option) {
  // A local, so that the name with its dashes, "--out" for "out", is still there when EndMessage
  // passes the head on.
  const std::string named = option.empty() ? std::string() : "--" + std::string(option);
  StartMessage({.kind = MessageKind::Usage, .reason = error, .program = true, .option = named});
  errors_.Put(Say(language_, error));
  if (!argument.empty()) {
    errors_.Put('"');
    errors_.Put(argument);
    errors_.Put('"');
  }
  EndMessage();
  StartMessage({.kind = MessageKind::Usage, .reason = Text::TryHelp});
  errors_.Put(Say(language_, Text::TryHelp));
  EndMessage();
}

void Diagnostics::TypingHint() {
  StartMessage({.reason = Text::TypingHint, .program = true});
  errors_.Put(Say(language_, Text::TypingHint));
  // The keys that end typed input depend on the platform's terminal: Control-Z or Control-D.
  errors_.Put(
      Say(language_, platform::kTerminalEndsWithControlZ ? Text::EndKeysControlZ : Text::EndKeysControlD));
  EndMessage();
}

void Diagnostics::NothingReplaced() {
  StartMessage({.reason = Text::NothingReplaced, .program = true});
  errors_.Put(Say(language_, Text::NothingReplaced));
  EndMessage();
}

// Call it once the last row is done, as later messages would miss the summary. Withheld points are
// named only inside a summary that rejected or flagged items have called for; alone they neither
// print one nor change the status.
int Diagnostics::Finish(std::uint64_t pointsWithheld) {
  // Flushed here as well, because without a summary no message follows that would carry the wiping
  // to the terminal.
  EraseProgress();
  (void)errors_.Flush();
  const bool flagged = flagged_ > 0 || linesExchanged_ > 0 || pointsFlagged_ > 0;
  if (rejected_ > 0 || flagged) {
    StartMessage({.kind = MessageKind::Summary, .reason = Text::Summary, .program = true});
    errors_.Put(Say(language_, Text::SummaryRejected));
    errors_.PutUnsigned(rejected_);
    errors_.Put(Say(language_, Text::SummaryFlagged));
    errors_.PutUnsigned(flagged_);
    if (linesExchanged_ > 0) {
      errors_.Put(Say(language_, Text::SummaryLinesExchanged));
      errors_.PutUnsigned(linesExchanged_);
    }
    if (pointsFlagged_ > 0) {
      errors_.Put(Say(language_, Text::SummaryPointsFlagged));
      errors_.PutUnsigned(pointsFlagged_);
    }
    if (pointsWithheld > 0) {
      errors_.Put(Say(language_, Text::SummaryWithheld));
      errors_.PutUnsigned(pointsWithheld);
      errors_.Put(Say(language_, Text::SummaryWithheldHow));
    }
    EndMessage();
  }
  // Failed files count here but not in the summary: a run with one unusable file and no other
  // fault prints no summary and still returns kStatusRejected.
  return rejected_ > 0 || flagged || filesFailed_ > 0 ? kStatusRejected : kStatusClean;
}

}  // namespace prosta::batch
