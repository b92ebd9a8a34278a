// Every text the program writes besides numbers, in Polish and English. The
// Polish texts are written without diacritics, as prosta's own, so that they
// read right on any console's character set.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "survey/line.h"

namespace prosta::batch {

enum class Language : std::uint8_t { English, Polish };

// Polish when the first set of LC_ALL, LC_MESSAGES and LANG names Polish.
[[nodiscard]] Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

enum class Text : std::uint8_t {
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
  Help,
  // The report.
  ReportTitle,
  ReportInverseTitle,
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
  // Files for other programs and the grid system.
  BadCrs,
  BadScale,
  ZoneRecognised,
  ZoneRecognisedTail,
  GridLength,
};

[[nodiscard]] std::string_view Say(Language language, Text text);
[[nodiscard]] Text Describe(platform::FileError error);
[[nodiscard]] Text Describe(survey::Verdict verdict);

}  // namespace prosta::batch
