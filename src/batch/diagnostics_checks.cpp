// The messages of the run's checks: point lists that disagree, coordinates
// outside the system of --crs, exchanged axes and points far from their line.
#include "batch/diagnostics.h"
#include "survey/projection.h"
#include "text/plain_number.h"

namespace prosta::batch {

// Words the findings about conflicting control points, lines outside the system of --crs,
// exchanged axes and points beyond their limits. A method opens with StartMessage, whose head
// carries kind, reason and place, appends its text to errors_ piece by piece, and closes with
// EndMessage on every path out. The text pieces come from Say in the run's language, while lengths
// go through PutLength, with a decimal point and kLengthDecimals places in either language. The
// two exchanged-axes and reach checks also raise their counters; the other two leave the counts
// alone.
void Diagnostics::PutLength(double value) {
  text::NumberBuffer buffer;
  errors_.Put(text::FormatNumber(value, kLengthDecimals, text::DecimalMark::Point, buffer));
}

void Diagnostics::ConflictingPoint(Place first, Column column, const CellText& cell, Place listed,
                                   Place other, bool refused, std::uint64_t lastLine) {
  // The same flag picks this reason and the joining words further down, so the two halves of the
  // sentence have to be changed together.
  const Text reason = refused ? Text::RefusedListing : Text::ConflictingPoint;
  StartMessage(Rejection(first, reason, ColumnName(column), cell.text));
  PutCellText(cell);
  errors_.Put(": ");
  errors_.Put(Say(language_, reason));
  errors_.Put(listed.file);
  errors_.Put(':');
  errors_.PutUnsigned(listed.line);
  errors_.Put(Say(language_, refused ? Text::RefusedListingAnd : Text::ConflictingPointAnd));
  errors_.Put(other.file);
  errors_.Put(':');
  errors_.PutUnsigned(other.line);
  errors_.Put(Say(language_, Text::ConflictingPointFix));
  if (lastLine != first.line) {
    errors_.Put(Say(language_, Text::RowsAffected));
    errors_.PutUnsigned(first.line);
    errors_.Put('-');
    errors_.PutUnsigned(lastLine);
    errors_.Put(')');
  }
  EndMessage();
}

void Diagnostics::LineNotInSystem(const LineRecord& line, std::uint16_t crs, SystemShown shown, bool lookup) {
  StartMessage({.kind = MessageKind::Rejected,
                .reason = Text::NotInSystem,
                .file = line.first.file,
                .line = line.first.line});
  PutLineName(line);
  errors_.Put(Say(language_, Text::NotInSystem));
  errors_.Put(survey::SystemName(crs, Say(language_, Text::ZoneWords)).View());
  // Each kind supplies the sentence's ending. For Pl2000 the zone is said twice, as what the
  // coordinates show and as the value after GiveCrs: EPSG:2178 is zone 7, so 7 follows both
  // phrases and the code stands only in the brackets.
  switch (shown.kind) {
    case SystemShown::Kind::Pl2000:
      errors_.Put(Say(language_, Text::SystemZoneShown));
      errors_.PutUnsigned(survey::ZoneOfPl2000(shown.epsg));
      errors_.Put(" (EPSG:");
      errors_.PutUnsigned(shown.epsg);
      errors_.Put(')');
      errors_.Put(Say(language_, Text::GiveCrs));
      errors_.PutUnsigned(survey::ZoneOfPl2000(shown.epsg));
      break;
    case SystemShown::Kind::Pl1992: errors_.Put(Say(language_, Text::SystemPl1992Shown)); break;
    case SystemShown::Kind::Exchanged:
      errors_.Put(Say(language_, Text::SystemExchangedShown));
      errors_.Put(Say(language_, lookup ? Text::SystemExchangedListHint : Text::SystemExchangedTableHint));
      break;
    case SystemShown::Kind::None: errors_.Put(Say(language_, Text::SystemNoneShown)); break;
  }
  EndMessage();
}

void Diagnostics::LineAxesExchanged(const LineRecord& line) {
  // Shares its count with LineWithheldForList, so lines with a message of their own and lines
  // covered by their list's message add up in one total.
  ++linesExchanged_;
  StartMessage({.kind = MessageKind::Flagged,
                .reason = Text::LineAxesExchanged,
                .file = line.first.file,
                .line = line.first.line});
  PutLineName(line);
  errors_.Put(Say(language_, Text::LineAxesExchanged));
  errors_.Put(Say(language_, Text::AxesHintTable));
  EndMessage();
}

void Diagnostics::PointFlagged(Place place, std::string_view number, double d, double h,
                               const survey::Reach& reach, const survey::ReachLimits& limits,
                               bool exchanged) {
  // Raised once for a point, even when both its chainage and its offset are beyond.
  ++pointsFlagged_;
  // The reason the form gives the flag.
  Text reason = Text::FlagExchanged;
  // Exchanged axes take precedence over any limit. The last branch does not test offsetBeyond, so
  // the caller must pass only points that are exchanged or beyond at least one limit.
  if (!exchanged && reach.chainage != survey::Overreach::None) {
    reason = reach.offsetBeyond ? Text::FlagBeyondBoth : Text::FlagBeyondExtension;
  } else if (!exchanged) {
    reason = Text::FlagBeyondOffset;
  }
  StartMessage({.kind = MessageKind::Flagged,
                .reason = reason,
                .file = place.file,
                .line = place.line,
                .point = number});
  errors_.Put(Say(language_, Text::PointWord));
  PutQuoted(number);
  // With exchanged axes the distances are left out, and this early way out needs its own
  // EndMessage.
  if (exchanged) {
    errors_.Put(Say(language_, Text::PointAxesExchanged));
    errors_.Put(Say(language_, Text::AxesHintTable));
    EndMessage();
    return;
  }
  if (reach.chainage != survey::Overreach::None) {
    errors_.Put(Say(language_, Text::ChainageWord));
    PutLength(d);
    errors_.Put(Say(language_, reach.chainage == survey::Overreach::BeyondB ? Text::ChainageBeyondB
                                                                            : Text::ChainageBeforeA));
    PutLength(reach.extension);
    errors_.Put(Say(language_, Text::ChainageLimit));
    PutLength(limits.extension);
    errors_.Put(" m");
  }
  if (reach.offsetBeyond) {
    // The offset follows the chainage part after `; `, or the point's number directly after `: `
    // when the chainage is within its limit.
    errors_.Put(reach.chainage != survey::Overreach::None ? "; " : ": ");
    errors_.Put(Say(language_, Text::OffsetWord));
    PutLength(h);
    errors_.Put(Say(language_, Text::OffsetLimit));
    PutLength(limits.offset);
    errors_.Put(Say(language_, Text::OffsetLimitTail));
  }
  EndMessage();
}

}  // namespace prosta::batch
