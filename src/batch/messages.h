// Every text the program writes besides numbers, in Polish and English. The
// Polish texts have their letters (UTF-8); where the terminal's character set
// is not UTF-8 the messages are written without the diacritics, which any
// character set shows, while files keep the letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "survey/line.h"

namespace prosta::batch {

enum class Language : std::uint8_t { English, Polish, PolishWithoutLetters };

// How standard error carries the run's messages: text for people, or one
// JSON object a line for programs (--messages=json).
enum class MessageFormat : std::uint8_t { Text, Json };

// Polish when the first set of LC_ALL, LC_MESSAGES and LANG names Polish; its
// letters only where that locale's character set is UTF-8 (pl_PL.UTF-8).
[[nodiscard]] Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// Files are UTF-8 whatever the terminal shows.
[[nodiscard]] constexpr Language ForFiles(Language language) {
  return language == Language::PolishWithoutLetters ? Language::Polish : language;
}

// The Polish letters of a UTF-8 text as their base letters (ą as a, Ł as L);
// every other byte as it is.
[[nodiscard]] std::string WithoutDiacritics(std::string_view text);

enum class Text : std::uint16_t {
  // Why a cell is rejected.
  NotANumber,
  OutOfRange,
  UnknownPoint,
  RowEndsEarly,
  NothingAbove,
  EmptyCell,
  ZeroLength,
  LineOutOfRange,
  PointOutOfRange,
  OffsetsOutOfRange,
  CoincidentPoints,
  FromLine,  // " (from line "
  ColumnWord,
  PointWord,
  // Why a row or a file is rejected.
  UnclosedQuote,
  LineTooLong,
  CannotOpen,
  CannotRead,
  CannotWrite,
  EmptyFile,
  BinaryHeader,
  HeaderLacks,
  HeaderNoLine,
  HeaderDuplicate,
  NeedsPointList,
  PointFewFields,
  PointListedAgain,
  PointListedAgainUsed,
  // The length check.
  LineWord,
  BeyondLimit,
  Summary,
  SummaryRejected,
  SummaryFlagged,
  // The command line.
  UnknownOption,
  MissingArgument,
  UnexpectedArgument,
  BadDecimals,
  BadTolerance,
  BadSeparator,
  CommaClash,
  TryHelp,
  // --help: what the program does, above the options, and its exit status, below.
  HelpUsage,
  HelpExitStatus,
  // The report.
  ReportTitle,
  ReportInverseTitle,
  SketchTitle,
  SketchInverseTitle,
  ReportLine,
  ReportPoint,
  ReportWithin,
  ReportBeyond,
  ReportNotJudged,
  ReportNoLength,
  // File errors, by platform::FileError.
  NoSuchFile,
  AccessDenied,
  IsDirectory,
  NoSpace,
  BrokenPipe,
  SystemError,
  StandardInput,
  // The progress line of a long run on a terminal.
  ProgressRows,
  ProgressRate,
  // Rows that could be read two ways.
  RowHasCells,
  HeaderHasCells,
  DecimalCommaSplit,
  TextAfterQuote,
  // Why a cell is no number, where a usual slip explains it; what a length may not be.
  NoDigits,
  GroupedDigits,
  DashNotMinus,
  LetterO,
  NegativeLength,
  // The gross check and the points it withholds.
  BadGrossLimit,
  BeyondGrossLimit,
  NoMeasuringError,
  LengthInCentimetres,
  LengthInMillimetres,
  CheckLengthAndPoints,
  SummaryWithheld,
  SummaryWithheldHow,
  ReportGross,
  ReportGrossLimit,
  ReportWithheld,
  ReportRejected,
  ReportRejectedNoLine,
  ReportSummary,
  ReportSummaryLines,
  ReportSummaryWritten,
  ReportSummaryWithheld,
  ReportSummaryRejected,
  ReportTooManyCells,
  NoHeaderRow,
  DidYouMean,
  RowsAffected,
  NumberUsedAgain,
  NumbersNotChecked,
  NumbersNotCheckedEnd,
  TableAxesExchanged,
  // An output that names an input or another output.
  ClashOutput,
  ClashStandardOutput,
  ClashIsInput,
  ClashIsStandardInput,
  ClashOutputs,
  ClashAnd,
  ClashOneFile,
  // Standard input on a terminal.
  TypingHint,
  EndKeysControlD,
  EndKeysControlZ,
  // No table read: the output files are left as they were.
  NothingReplaced,
  // Encodings and point lists.
  ReadAsWindows1250,
  SwitchedToWindows1250,
  TitleSkipped,
  AmbiguousDecimalComma,
  ExchangedAxes,
  ExchangedOf,
  ExchangedPoints,
  ExchangedHint,
  ExchangedHintEastingFirst,
  // Files for other programs and the grid system.
  BadCrs,
  BadScale,
  ZoneRecognised,
  ZoneRecognisedTail,
  GridLength,
  // The sketch's sheets.
  BadPaper,
  BadSketchScale,
  // The file of the job's details (--job).
  JobNoColon,
  JobUnknownKey,
  JobKnownKeys,
  JobDuplicateKey,
  JobFirstOnLine,
  // Carried columns.
  HeightNotANumber,
  // The point list's heights, read for the DXF drawing's control points.
  ListHeightNotANumber,
  // Two readers of one standard input.
  StandardInputTwice,
  // The checks of the run: point lists that disagree, the order of the axes,
  // the system of --crs against the coordinates, how far a point lies from
  // its line, and the height H in the offset's place.
  ConflictingPoint,
  ConflictingPointAnd,
  ConflictingPointFix,
  ConflictingPointShort,
  ExchangedHintNorthFirst,
  LineAxesExchanged,
  PointAxesExchanged,
  AxesHintTable,
  NotInSystem,
  NotInSystemShort,
  ZoneWords,
  SystemZoneShown,
  SystemPl1992Shown,
  SystemExchangedShown,
  SystemExchangedTableHint,
  SystemExchangedListHint,
  SystemNoneShown,
  GiveCrs,
  ZoneAgain,
  ZoneAgainEarlier,
  ZoneAgainTail,
  ChainageWord,
  ChainageBeyondB,
  ChainageBeforeA,
  ChainageLimit,
  OffsetWord,
  OffsetLimit,
  OffsetLimitTail,
  FlagBeyondExtension,
  FlagBeyondOffset,
  FlagBeyondBoth,
  FlagExchanged,
  LoneHeightNote,
  LoneHeightBeyond,
  SummaryLinesExchanged,
  SummaryPointsFlagged,
  BadAxes,
  BadPointsAxes,
  BadMaxOffset,
  BadMaxExtension,
  // Reading input: what a spreadsheet, a PDF or a cut file puts where a
  // number or a line belongs, and the point list's encoding.
  SheetErrorValue,
  SheetHashes,
  RoundedForDisplay,
  WholeMetres,
  NoBreakSpace,
  FieldsByNoBreakSpace,
  PointGroupedDigits,
  BlankRowEnded,
  FileEndsInRow,
  FileEndsInQuote,
  LostCharacter,
  HeaderLostCharacter,
  MixedEncodings,
  HeaderTextAfterQuote,
  HeaderUnclosedQuote,
  SeparatorLineUnknown,
  PointHeaderUnmatched,
  PointHeaderNames,
  PointHeaderFields,
  PointHeaderHint,
  PointHeaderAgain,
  NotPointsSkipped,
  NotPointsLines,
  NotInWindows1250,
  NameNotInWindows1250,
  BadEncoding,
  // Control measures (--controls): the header and the rows of their tables.
  ControlHeaderNoSecond,
  ControlHeaderLinePart,
  ControlKindUnknown,
  ControlTwoSecondPoints,
  ControlSamePoint,
  ControlMeasuredZero,
  ControlMeasuredNegative,
  BadControlTolerance,
  ControlWord,
  ControlMeasured,
  ControlComputed,
  ControlWithin,
  ControlBeyond,
  ControlCheckPoints,
  ControlCheckPointsAnd,
  ControlCheckPoint,
  ControlPointsWithheld,
  ControlPointWithheld,
  ControlNoTolerance,
  ControlNoSuchPoint,
  ControlNoSuchLine,
  ControlOnFlaggedLine,
  ControlLineRefused,
  ControlOutOfRange,
  ControlNotJudged,
  ControlAtChainage,
  SummaryControls,
  SummaryControlsBeyond,
  SummaryControlsNotJudged,
  ControlFlag,
  ControlPointRefused,
  ReportControlRefused,
  ReportControls,
  ReportControlKind,
  ReportControlFrom,
  ReportControlTo,
  ReportControlMeasured,
  ReportControlComputed,
  ReportControlDifference,
  ReportControlLimit,
  ReportControlVerdict,
  ReportControlFront,
  ReportControlProp,
  ReportControlDiagonal,
  ReportControlMissing,
  ReportControlFlagged,
  ReportControlLineRefused,
  ReportControlFault,
  ReportSummaryControls,
  ReportSummaryControlsBeyond,
  ReportSummaryControlsNotJudged,
  BadMessages,
  // What the mutation harness found.
  RefusedRowEnded,
  PointListedRefused,
  RefusedListing,
  RefusedListingAnd,
  RefusedListingShort,
  SheetFormula,
  OpensAsFormula,
};

[[nodiscard]] std::string_view Say(Language language, Text text);
// The text's stable name for machines, "not-a-number" for NotANumber: the
// reason code of --messages=json (reason_codes.cpp).
[[nodiscard]] std::string_view ReasonCode(Text text);
[[nodiscard]] Text Describe(platform::FileError error);
[[nodiscard]] Text Describe(survey::Verdict verdict);

}  // namespace prosta::batch
