// The mutations of the catalogue, one function each: it changes a clean
// survey as a real file gets changed and returns false when the survey has
// nothing it applies to (no point list, no such column, another system).
#pragma once

#include "survey.h"

namespace prosta::mutation {

// Spreadsheet artifacts (mutations_sheet.cpp).
bool ErrorValueInOffset(Survey& survey, Random& random);
bool ErrorValueInChainage(Survey& survey, Random& random);
bool ErrorValueInFirstCell(Survey& survey, Random& random);
bool ErrorValueInLength(Survey& survey, Random& random);
bool ErrorValueInCoordinate(Survey& survey, Random& random);
bool ErrorValueInNumber(Survey& survey, Random& random);
bool ErrorValueInDescription(Survey& survey, Random& random);
bool ErrorValueInPointList(Survey& survey, Random& random);
bool HashInDescription(Survey& survey, Random& random);
bool FormulaInNumberCell(Survey& survey, Random& random);
bool FormulaInPointNumber(Survey& survey, Random& random);
bool FormulaInDescription(Survey& survey, Random& random);
bool ExponentFormInTable(Survey& survey, Random& random);
bool ExponentFormInPointList(Survey& survey, Random& random);
bool WholeMetres(Survey& survey, Random& random);
bool DateInChainage(Survey& survey, Random& random);
bool DateSerialInChainage(Survey& survey, Random& random);
bool DateInPointNumber(Survey& survey, Random& random);
bool SepLine(Survey& survey, Random& random);
bool GroupedByBlanks(Survey& survey, Random& random);
bool GroupedByNoBreakSpaces(Survey& survey, Random& random);
bool GroupedByNarrowNoBreakSpaces(Survey& survey, Random& random);
bool GroupedByThinSpaces(Survey& survey, Random& random);
bool GroupedByApostrophes(Survey& survey, Random& random);
bool GroupedByPoints(Survey& survey, Random& random);
bool PointListGroupedByBlanks(Survey& survey, Random& random);
bool PointListGroupedByNoBreakSpaces(Survey& survey, Random& random);
bool NoBreakSpaceAfterNumber(Survey& survey, Random& random);
bool NoBreakSpaceInPointList(Survey& survey, Random& random);
bool DecimalCommasInCommaTable(Survey& survey, Random& random);
bool TrailingSeparators(Survey& survey, Random& random);
bool EveryCellQuoted(Survey& survey, Random& random);

// Layouts of printed and exported lists (mutations_layout.cpp).
bool TitleAboveTable(Survey& survey, Random& random);
bool TitleAbovePointList(Survey& survey, Random& random);
bool RuleUnderTableHeader(Survey& survey, Random& random);
bool RuleInPointList(Survey& survey, Random& random);
bool FooterUnderTable(Survey& survey, Random& random);
bool FooterUnderPointList(Survey& survey, Random& random);
bool HeaderNrPunktu(Survey& survey, Random& random);
bool HeaderNumerPkt(Survey& survey, Random& random);
bool HeaderNumerPktThreeColumns(Survey& survey, Random& random);
bool HeaderNrPunktuSeparated(Survey& survey, Random& random);
bool FixedWidthPointList(Survey& survey, Random& random);
bool FixedWidthDecimalComma(Survey& survey, Random& random);
bool DecimalCommasAndNoBreakSpaces(Survey& survey, Random& random);
bool FixedWidthTable(Survey& survey, Random& random);
bool EastFirstExport(Survey& survey, Random& random);
bool GisOrderNamedXY(Survey& survey, Random& random);
bool GisOrderNamedXYInLocalGrid(Survey& survey, Random& random);
bool ColumnsReordered(Survey& survey, Random& random);
bool HeaderInOtherCase(Survey& survey, Random& random);
bool ExtraColumn(Survey& survey, Random& random);
bool CommentLines(Survey& survey, Random& random);
bool CrLfLineEnds(Survey& survey, Random& random);
bool OldMacLineEnds(Survey& survey, Random& random);
bool TabSeparated(Survey& survey, Random& random);
bool CommaSeparated(Survey& survey, Random& random);

// Unit and order slips (mutations_slips.cpp).
bool LengthInCentimetres(Survey& survey, Random& random);
bool LengthInMillimetres(Survey& survey, Random& random);
bool LengthInDecimetres(Survey& survey, Random& random);
bool LengthInFeet(Survey& survey, Random& random);
bool ChainageInCentimetres(Survey& survey, Random& random);
bool ChainageInMillimetres(Survey& survey, Random& random);
bool ChainageInDecimetres(Survey& survey, Random& random);
bool ChainageInFeetBeyondB(Survey& survey, Random& random);
bool ChainageInFeetWithinLine(Survey& survey, Random& random);
bool OffsetInCentimetres(Survey& survey, Random& random);
bool OffsetInMillimetres(Survey& survey, Random& random);
bool OffsetInDecimetres(Survey& survey, Random& random);
bool OffsetInFeet(Survey& survey, Random& random);
bool EndsExchanged(Survey& survey, Random& random);
bool AxesExchangedInPl2000List(Survey& survey, Random& random);
bool AxesExchangedInLocalList(Survey& survey, Random& random);
bool AxesExchangedInPl2000Table(Survey& survey, Random& random);
bool AxesExchangedInLocalTable(Survey& survey, Random& random);
bool OneEndAxesExchanged(Survey& survey, Random& random);
bool OneEndAxesExchangedWithoutLength(Survey& survey, Random& random);
bool OneEndAxesExchangedWithoutLengthOutsidePl2000(Survey& survey, Random& random);
bool ChainageAndOffsetExchanged(Survey& survey, Random& random);
bool ShortChainageAndOffsetExchanged(Survey& survey, Random& random);
bool EastingFirstOptionOnPl2000List(Survey& survey, Random& random);
bool EastingFirstOptionOnLocalList(Survey& survey, Random& random);
bool InverseOptionOnForwardTable(Survey& survey, Random& random);

// Files cut short and encodings (mutations_files.cpp).
bool CutInsideLastRow(Survey& survey, Random& random);
// Shares its helper with CutInsideLastRow, and a given survey suits at most one of the two: this
// one needs the rightmost number among the d, h, X and Y columns to end both the header and the
// nearest row above. For a last row 7;12.30;0.45 that cell starts at byte 8, so the cut falls at 8
// to 11 and at least the final digit goes; a cut at 10 leaves 7;12.30;0. and no line end. The row
// then becomes plain text that keeps its point.
bool CutInsideLastCell(Survey& survey, Random& random);
// Takes the first point list on a one-in-three draw if the survey has one, otherwise a random
// table. Only the final line end goes: every cell stays whole, which sets it apart from the two
// cuts above.
bool NoLineEndAtTheEnd(Survey& survey, Random& random);
// Applies only to a table still in plain UTF-8 whose every line fits the code page, since a
// character outside it would have no byte to be saved as. The cells are left alone and only the
// file's encoding changes, so the true points stay as they were.
bool TableInWindows1250(Survey& survey, Random& random);
// The same conditions as for a table, but always on the first point list, so nothing is drawn from
// the random source. A second list keeps its encoding, and a survey that has its coordinates in
// the table gives false.
bool PointListInWindows1250(Survey& survey, Random& random);
// Needs plain UTF-8, so in a chain it cannot follow a mutation that has already given the table
// another encoding. Unlike the code page, the mark asks nothing of the text itself.
bool TableWithByteOrderMark(Survey& survey, Random& random);
// Changes the separator to a tab along with the encoding, whatever it was before. Each line must
// be valid UTF-8 first, because a stray byte has no UTF-16 form: a table that StrayWindows1250Byte
// has changed is therefore refused.
bool TableInUtf16(Survey& survey, Random& random);
// Appends a space and one code page byte to the description of a random point row, putting a word
// there first if the cell is empty. The file keeps its UTF-8 encoding, so the byte stands alone as
// invalid text: ą, for one, is B9, which in UTF-8 can only continue a character. The row is marked
// as altered, and the numbers of the point are not touched.
bool StrayWindows1250Byte(Survey& survey, Random& random);
// Takes the UTF-8 bytes for Windows-1250 and keeps the result as UTF-8 text: ó, the bytes C3 B3,
// becomes Ăł. The file stays valid UTF-8, so its encoding does not give the change away. Lines
// that read the same both ways, such as plain ASCII ones, are skipped, and a line with a byte the
// code page does not define makes it return false.
bool TableReadAsWindows1250(Survey& survey, Random& random);

// Lists, rows and options given twice or wrong (mutations_lists.cpp).
bool PointListsGivenTwiceOneMoved(Survey& survey, Random& random);
bool PointListsGivenTwiceAlike(Survey& survey, Random& random);
bool PointListSplitInTwo(Survey& survey, Random& random);
bool PointListedTwiceMovedFirst(Survey& survey, Random& random);
bool PointListedTwiceMovedAfter(Survey& survey, Random& random);
bool PointListedTwiceFirstUnreadable(Survey& survey, Random& random);
bool PointListedTwiceAlike(Survey& survey, Random& random);
bool RowRepeatedAlike(Survey& survey, Random& random);
bool RowRepeatedOtherValuesFirst(Survey& survey, Random& random);
bool CrsOfAnotherZone(Survey& survey, Random& random);
bool CrsOfItsZone(Survey& survey, Random& random);
bool CrsPl2000OnPl1992(Survey& survey, Random& random);

// Fill-down, and cells lost (mutations_filldown.cpp).
bool BlankRowInsideLine(Survey& survey, Random& random);
bool LineHeadLostBlankLeft(Survey& survey, Random& random);
bool LineHeadLost(Survey& survey, Random& random);
bool LineHeadEndsBeforeLength(Survey& survey, Random& random);
bool LineHeadRefusedForAQuote(Survey& survey, Random& random);
bool LengthLeftEmptyOnNewLine(Survey& survey, Random& random);
bool LoneHeightColumn(Survey& survey, Random& random);
bool SeparatorLost(Survey& survey, Random& random);

}  // namespace prosta::mutation
