/*
 * Holds the table of damaged and differently written inputs for the program under test, and the
 * text names used to report on them. Each row joins a name, its classification, the function that
 * makes the change and a sentence saying what should come of it; nothing here runs those
 * functions. Callers take the whole table through one span and turn a row's kind and status into
 * words with the two name functions. The table is a compile-time constant at namespace scope, so
 * it needs no set-up call and does not change while the program runs. A new row belongs in the
 * table alone, while a new kind or status also needs its word in the matching switch.
 */
#include "catalogue.h"

#include <array>

#include "mutations.h"

namespace prosta::mutation {

namespace {

// One-letter names keep a row's classification short enough to scan, and the unnamed namespace
// keeps them out of other files. Checked does not mean refused: rows with this status include
// exponent-form-in-table, whose cell is refused, and hash-in-description, whose row keeps its
// cells. The last field of a row says which outcome is meant, so keep that sentence in step with
// the status.
constexpr Status C = Status::Checked;
// The attribute lets the table stand without a pending row and still compile without a warning
// about an unused constant, so the name stays ready for the next such entry.
[[maybe_unused]] constexpr Status P = Status::Pending;  // an entry whose class is being mended
// Goes with a class number other than 0 in the fifth field. The row
// row-repeated-other-values-first has 2 there, while the checked and out-of-scope rows have 0. Its
// text also gives the reason the behaviour stands: the output is written in one pass, so the first
// measurement is out before the second is read.
constexpr Status F = Status::Found;
// Marks changes that leave input as plausible as before, so that the file itself gives nothing to
// refuse. An offset of 10 m typed in feet reads 32.8, still a believable offset. Several of these
// rows have a checked twin where the same slip does show, such as exchanged axes in PL-2000
// against a local grid; changing one of the pair usually means reading the other.
constexpr Status O = Status::OutOfScope;
// For rows where the same data are written in another way, such as tabs for separators or CR LF
// line ends. The effect says nothing of acceptance: point-list-grouped-by-blanks is a Form too,
// and its text expects a refusal, because 5 792 341.12 in a blank-separated list could be read as
// several fields.
constexpr Effect Form = Effect::Form;
// For rows where something went wrong with the content or the way the program was called, such as
// a wrong unit or an option that does not suit the file. Effect and status are different enum
// types, so a row that gives them in the wrong order does not compile. The two vary independently:
// both effects occur with checked and with out-of-scope rows.
constexpr Effect Slip = Effect::Slip;

// name, kind, effect, status, class of the issue (pending) or finding (found), mutation, why.
constexpr std::array kCatalogue = {
    // Spreadsheet artifacts.
    Mutation{"error-value-in-h", Kind::Spreadsheet, Slip, C, 0, ErrorValueInOffset,
             "#N/D! and its kin in h: refused as a spreadsheet's error value, not a comment"},
    Mutation{
        "error-value-in-d", Kind::Spreadsheet, Slip, C, 0, ErrorValueInChainage,
        "an error value in d of a line's later row, after a cell that holds something: the row is refused"},
    Mutation{"error-value-in-first-cell", Kind::Spreadsheet, Slip, C, 0, ErrorValueInFirstCell,
             "an error value in a row's first cell, or after empty ones: the row is refused, not a comment"},
    Mutation{"error-value-in-L", Kind::Spreadsheet, Slip, C, 0, ErrorValueInLength,
             "an error value in L of a line's first row: refused, and its rows with it"},
    Mutation{"error-value-in-coordinate", Kind::Spreadsheet, Slip, C, 0, ErrorValueInCoordinate,
             "an error value in XA to YB of a line's first row: refused, and its rows with it"},
    Mutation{"error-value-in-nr", Kind::Spreadsheet, Slip, C, 0, ErrorValueInNumber,
             "#ARG! in nr: the row is refused as a number a formula failed to give"},
    Mutation{"error-value-in-description", Kind::Spreadsheet, Slip, C, 0, ErrorValueInDescription,
             "an error value in a carried text cell: carried as it stands, the row keeps its cells"},
    Mutation{"error-value-in-point-list", Kind::Spreadsheet, Slip, C, 0, ErrorValueInPointList,
             "an error value in a control point's X or Y"},
    Mutation{"hash-in-description", Kind::Spreadsheet, Slip, C, 0, HashInDescription,
             "'studnia #3': a # inside a row is text, the row keeps its cells"},
    Mutation{"formula-in-number-cell", Kind::Spreadsheet, Slip, C, 0, FormulaInNumberCell,
             "formulas saved instead of their values: =C12+3 in d, h, L, X or Y is no number"},
    Mutation{"formula-in-nr", Kind::Spreadsheet, Slip, C, 0, FormulaInPointNumber,
             "=A12+1 saved in nr instead of the number it gave: refused, a spreadsheet would compute it"},
    Mutation{"formula-in-description", Kind::Spreadsheet, Slip, C, 0, FormulaInDescription,
             "a carried cell a spreadsheet would compute (=B3&\"x\", -studnia, @kod): the row is refused"},
    Mutation{"exponent-form-in-table", Kind::Spreadsheet, Slip, C, 0, ExponentFormInTable,
             "a narrow column saves 5,79234E+06: refused as rounded for display"},
    Mutation{"exponent-form-in-point-list", Kind::Spreadsheet, Slip, C, 0, ExponentFormInPointList,
             "the point list exported from a narrow column, 5,79234E+06: refused as rounded for display"},
    Mutation{
        "whole-metres", Kind::Spreadsheet, Slip, O, 0, WholeMetres,
        "coordinates shown without decimals: a list in whole metres is a valid list (noted, not refused)"},
    Mutation{"date-in-d", Kind::Spreadsheet, Slip, C, 0, DateInChainage,
             "a chainage turned into a date (12.maj, 2024-05-12) is no number"},
    Mutation{
        "date-serial-in-d", Kind::Spreadsheet, Slip, C, 0, DateSerialInChainage,
        "a chainage turned into a date saved as its serial number, 45424: beyond --max-extension, withheld"},
    Mutation{"date-in-nr", Kind::Spreadsheet, Slip, O, 0, DateInPointNumber,
             "a number like 1.12 turned into 01.gru: any text is a valid point number"},
    Mutation{"sep-line", Kind::Spreadsheet, Form, C, 0, SepLine, "Excel's sep=; first line"},
    Mutation{"grouped-by-blanks", Kind::Spreadsheet, Form, C, 0, GroupedByBlanks,
             "5 792 341,12 in a table's cell"},
    Mutation{"grouped-by-no-break-spaces", Kind::Spreadsheet, Form, C, 0, GroupedByNoBreakSpaces,
             "digits grouped by U+00A0, as a Polish spreadsheet displays them"},
    Mutation{"grouped-by-narrow-no-break-spaces", Kind::Spreadsheet, Form, C, 0, GroupedByNarrowNoBreakSpaces,
             "digits grouped by U+202F"},
    Mutation{"grouped-by-thin-spaces", Kind::Spreadsheet, Form, C, 0, GroupedByThinSpaces,
             "digits grouped by U+2009, as a typeset printout groups them"},
    Mutation{"grouped-by-apostrophes", Kind::Spreadsheet, Form, C, 0, GroupedByApostrophes,
             "5'792'341.12, the Swiss grouping"},
    Mutation{"grouped-by-points-or-commas", Kind::Spreadsheet, Form, C, 0, GroupedByPoints,
             "5.792.341,12 or 5,792,341.12: the other mark groups the digits"},
    Mutation{"point-list-grouped-by-blanks", Kind::Spreadsheet, Form, C, 0, PointListGroupedByBlanks,
             "5 792 341.12 in a blank-separated list: refused as digit groups, never read X = 5, Y = 792"},
    Mutation{"point-list-grouped-by-no-break-spaces", Kind::Spreadsheet, Form, C, 0,
             PointListGroupedByNoBreakSpaces, "a point list copied from a PDF with grouped digits"},
    Mutation{"no-break-space-after-number", Kind::Spreadsheet, Form, C, 0, NoBreakSpaceAfterNumber,
             "a number copied from a PDF keeps a U+00A0 after it"},
    Mutation{"no-break-space-in-point-list", Kind::Spreadsheet, Form, C, 0, NoBreakSpaceInPointList,
             "the same in a point list"},
    Mutation{"decimal-commas-in-comma-table", Kind::Spreadsheet, Form, C, 0, DecimalCommasInCommaTable,
             "104,50 unquoted in a comma-separated table, where the row's last cells are empty: refused, it "
             "reads two ways"},
    Mutation{"trailing-separators", Kind::Spreadsheet, Form, C, 0, TrailingSeparators,
             "a spreadsheet writes separators for the empty cells at the end of a row"},
    Mutation{"every-cell-quoted", Kind::Spreadsheet, Form, C, 0, EveryCellQuoted,
             "an export that quotes every cell"},

    // Layouts of printed and exported lists.
    Mutation{"title-above-table", Kind::Layout, Form, C, 0, TitleAboveTable,
             "a title and the object's name above the table's header"},
    Mutation{"title-above-point-list", Kind::Layout, Form, C, 0, TitleAbovePointList,
             "a printed list's title lines"},
    Mutation{"rule-under-table-header", Kind::Layout, Form, C, 0, RuleUnderTableHeader,
             "a ruled line ----- under the header"},
    Mutation{"rule-in-point-list", Kind::Layout, Form, C, 0, RuleInPointList, "a printed list's ruled lines"},
    Mutation{"footer-under-table", Kind::Layout, Form, C, 0, FooterUnderTable,
             "a footer: totals, page number, who made it"},
    Mutation{"footer-under-point-list", Kind::Layout, Form, C, 0, FooterUnderPointList,
             "a printed list's footer"},
    Mutation{"header-nr-punktu", Kind::Layout, Form, C, 0, HeaderNrPunktu,
             "'Nr punktu X Y H Kod': the header's names matched whole"},
    Mutation{"header-numer-pkt", Kind::Layout, Form, C, 0, HeaderNumerPkt,
             "'Numer pkt X Y H Kod': the header's names matched whole"},
    Mutation{"header-numer-pkt-three-columns", Kind::Layout, Form, C, 0, HeaderNumerPktThreeColumns,
             "'Numer pkt X Y' over three fields: the shifted Y finds no field"},
    Mutation{"header-nr-punktu-separated", Kind::Layout, Form, C, 0, HeaderNrPunktuSeparated,
             "'Nr punktu;X;Y;H' with ; or tabs between the names"},
    Mutation{"fixed-width-point-list", Kind::Layout, Form, C, 0, FixedWidthPointList,
             "a printed list in aligned columns"},
    Mutation{"fixed-width-decimal-comma", Kind::Layout, Form, C, 0, FixedWidthDecimalComma,
             "aligned columns with decimal commas: blanks and commas both separate"},
    Mutation{"decimal-commas-and-no-break-spaces", Kind::Layout, Form, C, 0, DecimalCommasAndNoBreakSpaces,
             "a blank list with decimal commas from a PDF, a U+00A0 after Y: refused, it reads two ways"},
    Mutation{"fixed-width-table", Kind::Layout, Form, C, 0, FixedWidthTable,
             "a table printed in aligned columns, no separator"},
    Mutation{"east-first-export", Kind::Layout, Form, C, 0, EastFirstExport,
             "a GNSS export Name,E,N,Z,Code: read by its names, N the northing X and E the easting Y"},
    Mutation{"gis-order-named-x-y", Kind::Layout, Form, C, 0, GisOrderNamedXY,
             "a GIS export whose X is the easting, PL-2000: its lines withheld until the order is stated"},
    Mutation{"gis-order-named-x-y-in-local-grid", Kind::Layout, Form, O, 0, GisOrderNamedXYInLocalGrid,
             "a GIS export whose X is the easting, local grid: the same lengths, nothing tells"},
    Mutation{"columns-reordered", Kind::Layout, Form, C, 0, ColumnsReordered,
             "the table's columns in another order"},
    Mutation{"header-in-other-case", Kind::Layout, Form, C, 0, HeaderInOtherCase,
             "NR;XA;... or nr;xa;...: names in another case"},
    Mutation{"extra-column", Kind::Layout, Form, C, 0, ExtraColumn, "a column of remarks somewhere"},
    Mutation{"comment-lines", Kind::Layout, Form, C, 0, CommentLines, "comment lines between the rows"},
    Mutation{"crlf-line-ends", Kind::Layout, Form, C, 0, CrLfLineEnds, "CR LF line ends"},
    Mutation{"old-mac-line-ends", Kind::Layout, Form, C, 0, OldMacLineEnds, "lone CR line ends"},
    Mutation{"tab-separated", Kind::Layout, Form, C, 0, TabSeparated, "saved with tabs between the cells"},
    Mutation{"comma-separated", Kind::Layout, Form, C, 0, CommaSeparated,
             "saved with commas, cells with a comma quoted"},

    // Unit slips.
    Mutation{"L-in-centimetres", Kind::Units, Slip, C, 0, LengthInCentimetres,
             "L typed in centimetres: the gross check flags the line"},
    Mutation{"L-in-millimetres", Kind::Units, Slip, C, 0, LengthInMillimetres, "L typed in millimetres"},
    Mutation{"L-in-decimetres", Kind::Units, Slip, C, 0, LengthInDecimetres, "L typed in decimetres"},
    Mutation{"L-in-feet", Kind::Units, Slip, C, 0, LengthInFeet, "L taken from a tape in feet"},
    Mutation{"d-in-centimetres", Kind::Units, Slip, C, 0, ChainageInCentimetres,
             "d typed in centimetres: beyond --max-extension, withheld"},
    Mutation{"d-in-millimetres", Kind::Units, Slip, C, 0, ChainageInMillimetres,
             "d typed in millimetres: beyond --max-extension, withheld"},
    Mutation{"d-in-decimetres", Kind::Units, Slip, C, 0, ChainageInDecimetres,
             "d typed in decimetres, over 50 m beyond B: beyond --max-extension, withheld"},
    Mutation{"d-in-feet-beyond-B", Kind::Units, Slip, C, 0, ChainageInFeetBeyondB,
             "d in feet, over 50 m beyond B: beyond --max-extension, withheld"},
    Mutation{"d-in-feet-within-line", Kind::Units, Slip, O, 0, ChainageInFeetWithinLine,
             "d in feet that still lies on the line: a plausible chainage (control measures will tell)"},
    Mutation{"h-in-centimetres", Kind::Units, Slip, C, 0, OffsetInCentimetres,
             "h typed in centimetres, h = 250: beyond --max-offset, withheld"},
    Mutation{"h-in-millimetres", Kind::Units, Slip, C, 0, OffsetInMillimetres,
             "h typed in millimetres: beyond --max-offset, withheld"},
    Mutation{"h-in-decimetres", Kind::Units, Slip, C, 0, OffsetInDecimetres,
             "h typed in decimetres, 200 m or more: beyond --max-offset, withheld"},
    Mutation{"h-in-feet", Kind::Units, Slip, O, 0, OffsetInFeet,
             "h in feet stays a plausible offset (control measures will tell)"},

    // Order slips.
    Mutation{"A-and-B-exchanged", Kind::Order, Slip, O, 0, EndsExchanged,
             "A and B exchanged: the same length, the line measured from the other end"},
    Mutation{"X-and-Y-exchanged-in-pl2000-list", Kind::Order, Slip, C, 0, AxesExchangedInPl2000List,
             "a point list in GIS order in PL-2000: its lines withheld until the order is stated"},
    Mutation{"X-and-Y-exchanged-in-local-list", Kind::Order, Slip, O, 0, AxesExchangedInLocalList,
             "X and Y exchanged in a local grid: the same lengths, nothing tells"},
    Mutation{"X-and-Y-exchanged-in-pl2000-table", Kind::Order, Slip, C, 0, AxesExchangedInPl2000Table,
             "XA/YA and XB/YB exchanged in PL-2000: the line withheld until the order is stated"},
    Mutation{"X-and-Y-exchanged-in-local-table", Kind::Order, Slip, O, 0, AxesExchangedInLocalTable,
             "XA/YA and XB/YB exchanged in a local grid: nothing tells"},
    Mutation{"X-and-Y-exchanged-at-one-end", Kind::Order, Slip, C, 0, OneEndAxesExchanged,
             "one control point's X and Y, a kilometre apart or more, exchanged: the length check sees it"},
    Mutation{"X-and-Y-exchanged-at-one-end-no-L", Kind::Order, Slip, C, 0, OneEndAxesExchangedWithoutLength,
             "the same in an inverse table without L, PL-2000: the end's axes flag the line, withheld"},
    Mutation{
        "X-and-Y-exchanged-at-one-end-no-L-outside-pl2000", Kind::Order, Slip, O, 0,
        OneEndAxesExchangedWithoutLengthOutsidePl2000,
        "the same without L in PL-1992 or a local grid: both orders are points, no L to check the line by"},
    Mutation{"d-and-h-exchanged", Kind::Order, Slip, C, 0, ChainageAndOffsetExchanged,
             "d and h exchanged where d is 200 m or more: beyond --max-offset, withheld"},
    Mutation{"short-d-and-h-exchanged", Kind::Order, Slip, O, 0, ShortChainageAndOffsetExchanged,
             "d and h exchanged where both are short: a plausible point (control measures will tell)"},
    Mutation{"points-en-on-pl2000-list", Kind::Order, Slip, C, 0, EastingFirstOptionOnPl2000List,
             "--points-en given for a list in the Polish order, PL-2000: the points so read look exchanged, "
             "the lines withheld"},
    Mutation{"points-en-on-local-list", Kind::Order, Slip, O, 0, EastingFirstOptionOnLocalList,
             "--points-en given for a list in the Polish order, local grid: nothing tells"},
    Mutation{"inverse-on-forward-table", Kind::Order, Slip, C, 0, InverseOptionOnForwardTable,
             "-i given for a table of chainages"},

    // Truncation.
    Mutation{"cut-inside-last-row", Kind::Truncation, Slip, C, 0, CutInsideLastRow,
             "a file cut inside a number of its last row: fewer cells than the header or the row above, "
             "refused as cut"},
    Mutation{"cut-inside-last-cell", Kind::Truncation, Slip, O, 0, CutInsideLastCell,
             "a file cut inside its last row's last cell, as many cells left as the header and the row above "
             "have: a whole last row without its line end reads alike"},
    Mutation{"no-line-end-at-the-end", Kind::Truncation, Form, C, 0, NoLineEndAtTheEnd,
             "a whole last row without its line end"},

    // Encodings.
    Mutation{"table-in-windows-1250", Kind::Encoding, Form, C, 0, TableInWindows1250,
             "a table saved in Windows-1250 beside a UTF-8 point list"},
    Mutation{"point-list-in-windows-1250", Kind::Encoding, Form, C, 0, PointListInWindows1250,
             "a point list in Windows-1250 beside a UTF-8 table"},
    Mutation{"table-with-byte-order-mark", Kind::Encoding, Form, C, 0, TableWithByteOrderMark,
             "UTF-8 with a byte-order mark"},
    Mutation{"table-in-utf-16", Kind::Encoding, Form, C, 0, TableInUtf16,
             "saved as Unicode text: UTF-16 LE, tabs"},
    Mutation{
        "stray-windows-1250-byte", Kind::Encoding, Slip, C, 0, StrayWindows1250Byte,
        "one word in Windows-1250 in a UTF-8 file: the file stays UTF-8, the row with the byte is refused"},
    Mutation{"table-read-as-windows-1250", Kind::Encoding, Slip, O, 0, TableReadAsWindows1250,
             "UTF-8 once read as Windows-1250 and saved (sĹ‚.1): valid UTF-8, other numbers"},

    // Lists, rows and options.
    Mutation{"point-lists-given-twice-one-moved", Kind::Lists, Slip, C, 0, PointListsGivenTwiceOneMoved,
             "-p new -p old, a point moved 0.5 m in the old: both read, the point refused as listed twice"},
    Mutation{"point-lists-given-twice-alike", Kind::Lists, Form, C, 0, PointListsGivenTwiceAlike,
             "the same list given twice"},
    Mutation{"point-list-split-in-two", Kind::Lists, Form, C, 0, PointListSplitInTwo,
             "the control points in two lists, -p a -p b"},
    Mutation{"point-listed-twice-moved-first", Kind::Lists, Slip, C, 0, PointListedTwiceMovedFirst,
             "a control point listed twice, the older coordinates first: refused as listed twice"},
    Mutation{"point-listed-twice-moved-after", Kind::Lists, Slip, C, 0, PointListedTwiceMovedAfter,
             "a control point listed twice, the older coordinates after"},
    Mutation{"point-listed-twice-first-unreadable", Kind::Lists, Slip, C, 0, PointListedTwiceFirstUnreadable,
             "a control point listed twice, the first with a typo (3O.00) refused: the number names no "
             "point, its rows refused"},
    Mutation{"point-listed-twice-alike", Kind::Lists, Form, C, 0, PointListedTwiceAlike,
             "a control point listed twice alike"},
    Mutation{"row-repeated-alike", Kind::Lists, Form, C, 0, RowRepeatedAlike, "a row copied twice"},
    Mutation{"row-repeated-other-values-first", Kind::Lists, Slip, F, 2, RowRepeatedOtherValuesFirst,
             "a point measured twice, the other measurement first: the list is written as the rows come, in "
             "one pass (standard input too), so the first is out before the second is read; the second is "
             "refused naming the first's place, status 1. Withholding both needs a pass ahead"},
    Mutation{"crs-of-another-zone", Kind::Lists, Slip, C, 0, CrsOfAnotherZone,
             "--crs naming another PL-2000 zone than the eastings': the line is refused, its rows with it"},
    Mutation{"crs-of-its-zone", Kind::Lists, Form, C, 0, CrsOfItsZone,
             "--crs naming the system the coordinates lie in"},
    Mutation{
        "crs-pl2000-on-pl1992", Kind::Lists, Slip, C, 0, CrsPl2000OnPl1992,
        "--crs 2000/z on PL-1992 coordinates: the line is refused as not in that system, its rows with it"},

    // Fill-down.
    Mutation{"blank-row-inside-line", Kind::FillDown, Form, C, 0, BlankRowInsideLine,
             "a blank row between the rows of a line"},
    Mutation{
        "line-head-lost-blank-left", Kind::FillDown, Slip, C, 0, LineHeadLostBlankLeft,
        "a line's first row deleted, its blank left: the blank ends the fill-down, its rows are refused"},
    Mutation{"line-head-lost", Kind::FillDown, Slip, O, 0, LineHeadLost,
             "a line's first row deleted outright: its rows are rows of the line above"},

    // Cells.
    Mutation{
        "lone-height-column", Kind::Cells, Form, C, 0, LoneHeightColumn,
        "heights in H and no h: a height beyond --max-offset is refused as one, not taken as the offset"},
    Mutation{"separator-lost", Kind::Cells, Slip, O, 0, SeparatorLost,
             "one separator lost inside a row: often caught as the cells shift, but a row a cell short is a "
             "valid row"},
    Mutation{"line-head-ends-before-L", Kind::FillDown, Slip, C, 0, LineHeadEndsBeforeLength,
             "a line's first row ends before L: refused, and the rows below it with it, not on the L of the "
             "line above"},
    Mutation{"line-head-refused-for-a-quote", Kind::FillDown, Slip, C, 0, LineHeadRefusedForAQuote,
             "a line's first row refused for text after a quote: the rows below it are refused, not computed "
             "on the line above"},
    Mutation{"L-left-empty-on-a-new-line", Kind::FillDown, Slip, O, 0, LengthLeftEmptyOnNewLine,
             "a new line's L left empty repeats the line above's, as documented: the gross check sees most"},
};

}  // namespace

// The span refers to the table itself and copies no row. The table has static storage, so the span
// and references to its rows stay valid for the whole run. Because the table is
// constant-initialized, this may also be called while another file's static objects are being
// built, as happens when tests are registered from a list. Rows come in the order they are written
// above.
std::span<const Mutation> Catalogue() {
  // The array converts to a span that carries its length. That length is deduced from the rows, so
  // adding or removing one needs no count changed here.
  return kCatalogue;
}

// Goes by the row's kind field, not by the section comment it stands under in the table. The views
// returned point at string literals, so a caller may keep them without copying.
std::string_view KindName(Kind kind) {
  // There is no default label on purpose of the check it would switch off: without one, GCC and
  // Clang can warn when an enumerator of Kind has no case here.
  switch (kind) {
    // Damage done by a spreadsheet's display or export. A narrow column shows 5792341.12 as
    // 5,79234E+06, which reads back as 5792340 and would move a point by 1.12 m, hence the
    // expected refusal. A chainage 12.05 taken for 12 May 2024 and saved as a serial number
    // becomes 45424, far beyond the line.
    case Kind::Spreadsheet: return "spreadsheet";
    // Each row of this kind has the effect Form: titles, rules, footers, column order and
    // separators change, not the measured values.
    case Kind::Layout: return "layout";
    // Whether a wrong unit shows depends on the size of the value, so some rows state a range. On
    // a line of 100 m, d = 16 m typed in decimetres reads 160, which is 60 m beyond B and over the
    // 50 m the row names. With d = 14 m it reads 140, only 40 m beyond, and the row's description
    // no longer fits.
    case Kind::Units: return "units";
    // Takes in options that state the wrong order as well as exchanged cells. Exchanging X and Y
    // at both ends keeps the length: differences of 3 and 4 give 5 either way round. That is why
    // the local-grid rows are out of scope, while exchanging them at one end only can be seen
    // against L.
    case Kind::Order: return "order";
    // The two cut rows differ by the number of cells left. If the header has nine cells and the
    // cut row six, the row is short and refused. If the cut falls inside the ninth cell, the count
    // is still nine and the row reads like a whole one without its line end, which is itself a
    // valid form.
    case Kind::Truncation: return "truncation";
    // A whole file in another encoding is a Form, while one stray byte, or text converted wrongly
    // and saved again, is a Slip.
    case Kind::Encoding: return "encoding";
    // Covers points and rows given more than once, lists given more than once, and the --crs
    // option. Repeats that agree are a Form; repeats that disagree are a Slip, since nothing in
    // the input says which values are right.
    case Kind::Lists: return "lists";
    // Three rows of this kind stand under the table's Cells comment, because they begin with a
    // damaged cell but matter for the rows below it: line-head-ends-before-L,
    // line-head-refused-for-a-quote and L-left-empty-on-a-new-line. They are reported as fill-down
    // all the same. The danger they share is that rows take their line's values from the line
    // above.
    case Kind::FillDown: return "fill-down";
    // Rows of this kind concern the cells of a row by themselves. A fault that spreads to the rows
    // below goes under FillDown.
    case Kind::Cells: return "cells";
  }
  // Reached only by a value that matches no case, such as an integer cast to Kind. Without this
  // return the function would run off its end, which is undefined behaviour for a function that
  // returns a value.
  return "?";
}

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter or a
// failed comparison, so it must stay in the namespace of Mutation and outside the unnamed one.
// Without it, GoogleTest would fall back on a dump of the object's bytes. The name alone is enough
// to find the row in the table. The stream pointer is used without a check and must not be null.
void PrintTo(const Mutation& mutation, std::ostream* stream) {
  *stream << mutation.name;
}

// Follows the same pattern as KindName: literals that outlive the call, and no default label, so
// that a new status can draw a compiler warning here.
std::string_view StatusName(Status status) {
  switch (status) {
    case Status::Checked: return "checked";
    case Status::Pending: return "pending";
    case Status::Found: return "found";
    // This name contains blanks, unlike the others, so a report that is split at blanks would see
    // three words in place of one.
    case Status::OutOfScope: return "out of scope";
  }
  // Keeps a value outside the enumerators printable, as in KindName, instead of leaving the
  // function without a result.
  return "?";
}

}  // namespace prosta::mutation
