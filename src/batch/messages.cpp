/*
 * Turns a Text value into its wording in English, Polish or Polish reduced to base letters, and
 * picks among these three from the values of the locale settings. The wordings stand in one
 * constexpr table indexed by the numeric value of Text, an order checked while compiling.
 * LanguageFromLocale gives the Language that Say takes; Say answers from the table's literals or,
 * for Polish without letters, from a copy that WithoutDiacritics derives once. The two Describe
 * functions turn a file error or a verdict into a Text, which still has to go through Say. That
 * one copy, made on demand, is the only state built at run time.
 */
#include "batch/messages.h"

#include <array>
#include <cstddef>

#include "text/ascii_case.h"

namespace prosta::batch {

namespace {

// One row of the table: the key of a text and its two wordings. The views point at string
// literals, which last as long as the program, so an entry owns nothing and can be a compile-time
// constant. The third Language has no field here, because Say derives its wording from the Polish
// one.
struct Entry {
  // Names the index at which the entry has to stand. Say does not read it; it is there for InOrder
  // to compare with the entry's position.
  Text text;
  // Many texts are fragments with a value set before or after them, and their blanks and
  // punctuation belong to them. GridLength, " m, on the grid L*k = ", brings the unit of the
  // number before it and the blank ahead of the number after it, so a trimmed fragment would run
  // words and numbers together.
  std::string_view english;
  // Keep the same blanks at both ends as in the English, since the same values are joined on in
  // either language. Outside ASCII, use only the letters listed in kLetters: another character,
  // such as a long dash, would pass WithoutDiacritics unchanged and reach an output whose locale
  // does not name UTF-8.
  std::string_view polish;
};

// Ends in an empty line, so that whatever is printed next starts a paragraph of its own. The
// adjacent literals join into one text, in which only the written newlines break the lines, so a
// line added without one runs into the next. Each line stays under 80 characters and does not wrap
// in a terminal of that width.
constexpr std::string_view kEnglishHelpUsage =
    "Usage: prosta-batch [OPTION]... [FILE]...\n"
    "Compute the coordinates of auxiliary points on surveyed lines from CSV\n"
    "tables (columns nr, A, B or XA, YA, XB, YB, L, d, h), with the check of each\n"
    "line's length; with --inverse, the chainage and offset of points given by\n"
    "their coordinates (columns nr, X, Y and the line). With no FILE, or when\n"
    "FILE is -, read standard input.\n"
    "\n";

// Tells those who call the program from scripts what its exit status means, so a change to what
// the program returns has to be made here as well. Status 1 covers partial success too: one
// rejected row among a thousand computed ones gives 1, not 0. Status 2 is kept for a wrong command
// line.
constexpr std::string_view kEnglishHelpExitStatus =
    "Exit status: 0 if every row was computed and no line or point was flagged,\n"
    "1 if a row, file, line or point was rejected or flagged, or a write failed,\n"
    "2 if the command line was wrong.\n";

// Follows kEnglishHelpUsage section by section: the call, the columns, --inverse, standard input.
// The names of options and columns (--inverse, nr, XA, L, d, h) stay as they are, because the user
// has to type them so; only the placeholders OPTION and FILE are translated, as OPCJA and PLIK.
constexpr std::string_view kPolishHelpUsage =
    "Użycie: prosta-batch [OPCJA]... [PLIK]...\n"
    "Oblicza współrzędne punktów posiłkowych na pomierzonych prostych z tabel CSV\n"
    "(kolumny nr, A, B albo XA, YA, XB, YB, L, d, h), z kontrolą długości każdej\n"
    "prostej; z --inverse oblicza odciętą i rzędną punktów danych współrzędnymi\n"
    "(kolumny nr, X, Y i prosta). Bez PLIKU albo gdy PLIK to -, czyta\n"
    "standardowe wejście.\n"
    "\n";

// Has to give the same three numbers with the same meanings as kEnglishHelpExitStatus. Nothing
// compares the two languages, so the build accepts a change made in one of them alone.
constexpr std::string_view kPolishHelpExitStatus =
    "Kod wyjścia: 0, gdy obliczono każdy wiersz i żadna prosta ani punkt nie\n"
    "zostały oznaczone, 1, gdy odrzucono lub oznaczono wiersz, plik, prostą albo\n"
    "punkt lub zapis się nie udał, 2, gdy wiersz polecenia jest błędny.\n";

// Say indexes this table with the value of Text, so a new entry goes where its enumerator stands,
// not beside the texts it resembles. The size is deduced from the entries, and the derived table
// in Say takes its size from here. Limits quoted in the words, such as the 1048576 bytes (2^20) of
// LineTooLong or the 0 to 6 of BadDecimals, are plain text in both languages and do not follow a
// constant changed elsewhere.
constexpr std::array kEntries = {
    Entry{Text::NotANumber, "not a number", "to nie jest liczba"},
    Entry{Text::OutOfRange, "beyond the range of numbers", "poza zakresem liczb"},
    Entry{Text::UnknownPoint, "no such point in the point list", "brak takiego punktu w wykazie"},
    Entry{Text::RowEndsEarly, "the row ends before this column", "wiersz kończy się przed tą kolumną"},
    Entry{Text::NothingAbove, "empty, and no row above to repeat", "pusta, a nie ma wiersza powyżej"},
    Entry{Text::EmptyCell, "empty", "pusta"},
    Entry{Text::ZeroLength, "the measured length is zero", "pomierzona długość jest zerowa"},
    Entry{Text::LineOutOfRange,
          "the differences of the coordinates of A and B are beyond the range of numbers",
          "różnice współrzędnych A i B są poza zakresem liczb"},
    Entry{Text::PointOutOfRange, "the computed point is beyond the range of numbers",
          "obliczony punkt jest poza zakresem liczb"},
    Entry{Text::OffsetsOutOfRange, "the computed chainage or offset is beyond the range of numbers",
          "obliczona odcięta lub rzędna jest poza zakresem liczb"},
    Entry{Text::CoincidentPoints, "A and B coincide (d_AB = 0)", "punkty A i B pokrywają się (d_AB = 0)"},
    Entry{Text::FromLine, " (from line ", " (z wiersza "},
    Entry{Text::ColumnWord, "column ", "kolumna "},
    Entry{Text::PointWord, "point ", "punkt "},
    Entry{Text::UnclosedQuote, "a quote is not closed", "cudzysłów nie jest zamknięty"},
    Entry{Text::LineTooLong, "line longer than 1048576 bytes, skipped",
          "wiersz dłuższy niż 1048576 bajtów, pominięty"},
    Entry{Text::CannotOpen, "cannot open: ", "nie można otworzyć: "},
    Entry{Text::CannotRead, "cannot read: ", "nie można czytać: "},
    Entry{Text::CannotWrite, "cannot write: ", "nie można zapisać: "},
    Entry{Text::EmptyFile, "empty file, no header row", "pusty plik, brak wiersza nagłówka"},
    Entry{Text::BinaryHeader, "the header holds a NUL byte: not a text table",
          "nagłówek zawiera bajt NUL: to nie jest tabela tekstowa"},
    Entry{Text::HeaderLacks, "the header has no column ", "w nagłówku brak kolumny "},
    Entry{Text::HeaderNoLine, "the header has neither the columns A and B nor XA, YA, XB and YB",
          "w nagłówku nie ma ani kolumn A i B, ani XA, YA, XB i YB"},
    Entry{Text::HeaderDuplicate, "the header names a column twice: ", "nagłówek podaje kolumnę dwa razy: "},
    Entry{Text::NeedsPointList, "the columns A and B need a point list (--points FILE)",
          "kolumny A i B wymagają wykazu współrzędnych (--points PLIK)"},
    Entry{Text::PointFewFields, "fewer than three fields (nr X Y)", "mniej niż trzy pola (nr X Y)"},
    Entry{Text::PointListedAgain, "listed again with other coordinates than at ",
          "podany ponownie z innymi współrzędnymi niż w "},
    Entry{Text::PointListedAgainUsed, "; no row may use it", "; żaden wiersz nie może go użyć"},
    Entry{Text::LineWord, "line", "prosta"},
    Entry{Text::BeyondLimit, " m beyond f_d max = ", " m przekracza f_d max = "},
    Entry{Text::Summary, "prosta-batch: ", "prosta-batch: "},
    Entry{Text::SummaryRejected, "rows rejected: ", "odrzucone wiersze: "},
    Entry{Text::SummaryFlagged, ", lines beyond the limit: ", ", proste poza granicą odchyłki: "},
    Entry{Text::UnknownOption, "unknown option ", "nieznana opcja "},
    Entry{Text::MissingArgument, "the option needs a value: ", "opcja wymaga wartości: "},
    Entry{Text::UnexpectedArgument, "the option takes no value: ", "opcja nie przyjmuje wartości: "},
    Entry{Text::BadDecimals,
          "--decimals needs a whole number from 0 to 6: ", "--decimals wymaga liczby całkowitej od 0 do 6: "},
    Entry{Text::BadTolerance, "--tolerance needs A or A:B, metres, not negative: ",
          "--tolerance wymaga A albo A:B w metrach, nieujemnych: "},
    Entry{Text::BadSeparator,
          "--separator needs ';', ',' or 'tab': ", "--separator wymaga ';', ',' albo 'tab': "},
    Entry{Text::CommaClash, "--decimal-comma cannot go with the separator ','",
          "--decimal-comma nie może iść z separatorem ','"},
    Entry{Text::TryHelp, "Try 'prosta-batch --help' for more information.",
          "Więcej informacji: 'prosta-batch --help'."},
    Entry{Text::HelpUsage, kEnglishHelpUsage, kPolishHelpUsage},
    Entry{Text::HelpExitStatus, kEnglishHelpExitStatus, kPolishHelpExitStatus},
    Entry{Text::ReportTitle, "Coordinates of auxiliary points",
          "Obliczenie współrzędnych punktów posiłkowych"},
    Entry{Text::ReportInverseTitle, "Chainages and offsets of points", "Zamiana współrzędnych na domiary"},
    Entry{Text::SketchTitle, "Sketch of the measured line", "Szkic pomierzonej prostej"},
    Entry{Text::SketchInverseTitle, "Sketch of the chainages and offsets", "Szkic domiarów punktów"},
    Entry{Text::ReportLine, "Line", "Prosta"},
    Entry{Text::ReportPoint, "point", "punkt"},
    Entry{Text::ReportWithin, "within the limit", "w granicy odchyłki"},
    Entry{Text::ReportBeyond, "BEYOND THE LIMIT", "PONAD GRANICĘ ODCHYŁKI"},
    Entry{Text::ReportNotJudged, "not judged (no tolerance given)",
          "nie oceniono (nie podano odchyłki dopuszczalnej)"},
    Entry{Text::ReportNoLength, "no measured length (no column L)",
          "brak długości pomierzonej (brak kolumny L)"},
    Entry{Text::NoSuchFile, "no such file or folder", "nie ma takiego pliku ani folderu"},
    Entry{Text::AccessDenied, "permission denied", "brak uprawnień"},
    Entry{Text::IsDirectory, "it is a folder", "to jest folder"},
    Entry{Text::NoSpace, "no space left on the device", "brak miejsca na urządzeniu"},
    Entry{Text::BrokenPipe, "the reader has closed the pipe", "odbiorca zamknął potok"},
    Entry{Text::SystemError, "system error ", "błąd systemu "},
    Entry{Text::StandardInput, "<stdin>", "<stdin>"},
    Entry{Text::ProgressRows, "rows: ", "wiersze: "},
    Entry{Text::ProgressRate, " rows/s, rejected: ", " wierszy/s, odrzucone: "},
    Entry{Text::RowHasCells, "the row has ", "wiersz ma "},
    Entry{Text::HeaderHasCells, " cells, the header only ", " komórek, a nagłówek tylko "},
    Entry{Text::DecimalCommaSplit,
          "; a decimal comma split a number? Separate the cells with ';' or quote the numbers (\"104,00\")",
          "; przecinek dziesiętny rozdzielił liczbę? Rozdziel komórki znakiem ';' albo ujmij liczby "
          "w cudzysłów (\"104,00\")"},
    Entry{Text::TextAfterQuote, "text after the closing quote of a cell",
          "tekst po cudzysłowie zamykającym komórkę"},
    Entry{Text::NoDigits, "not a number: no digits", "to nie jest liczba: brak cyfr"},
    Entry{Text::GroupedDigits, "not a number: digits grouped by blanks; write them without",
          "to nie jest liczba: cyfry rozdzielone odstępami; wpisz je bez odstępów"},
    Entry{Text::DashNotMinus, "not a number: a dash where the minus belongs; write '-'",
          "to nie jest liczba: myślnik zamiast minusa; wpisz '-'"},
    Entry{Text::LetterO, "not a number: the letter O among the digits; write the digit 0",
          "to nie jest liczba: litera O wśród cyfr; wpisz cyfrę 0"},
    Entry{Text::NegativeLength, "the measured length is negative", "pomierzona długość jest ujemna"},
    Entry{Text::BadGrossLimit, "--gross-limit needs A, A:B (metres, not negative) or off: ",
          "--gross-limit wymaga A, A:B (w metrach, nieujemnych) albo off: "},
    Entry{Text::BeyondGrossLimit, " m beyond the gross limit of ", " m przekracza granicę błędu grubego "},
    Entry{Text::NoMeasuringError, ": no measuring error", ": to nie jest błąd pomiaru"},
    Entry{Text::LengthInCentimetres, "; is L in centimetres? Lengths are in metres",
          "; czy L jest w centymetrach? Długości podaje się w metrach"},
    Entry{Text::LengthInMillimetres, "; is L in millimetres? Lengths are in metres",
          "; czy L jest w milimetrach? Długości podaje się w metrach"},
    Entry{Text::CheckLengthAndPoints, "; check L and the coordinates of A and B",
          "; sprawdź L i współrzędne A i B"},
    Entry{Text::SummaryWithheld, ", points withheld: ", ", punkty wstrzymane: "},
    Entry{Text::SummaryWithheldHow, " (--write-flagged writes them)", " (--write-flagged je zapisze)"},
    Entry{Text::ReportGross, "BEYOND THE GROSS LIMIT: NO MEASURING ERROR",
          "PONAD GRANICĘ BŁĘDU GRUBEGO: TO NIE BŁĄD POMIARU"},
    Entry{Text::ReportGrossLimit, "gross", "gruby"},
    Entry{Text::ReportWithheld, "withheld", "wstrzymany"},
    Entry{Text::ReportRejected, "rejected", "odrzucony"},
    Entry{Text::ReportRejectedNoLine, "Rejected, on no computed line", "Odrzucony, bez obliczonej prostej"},
    Entry{Text::ReportSummary, "Summary", "Podsumowanie"},
    Entry{Text::ReportSummaryLines, "lines: ", "proste: "},
    Entry{Text::ReportSummaryWritten, ", points written: ", ", punkty zapisane: "},
    Entry{Text::ReportSummaryWithheld, ", withheld: ", ", wstrzymane: "},
    Entry{Text::ReportSummaryRejected, ", rows rejected: ", ", wiersze odrzucone: "},
    Entry{Text::ReportTooManyCells, "more cells than the header names", "więcej komórek niż w nagłówku"},
    Entry{Text::NoHeaderRow, "no header row", "brak wiersza nagłówka"},
    Entry{Text::DidYouMean, "; did you mean ", "; czy chodziło o "},
    Entry{Text::RowsAffected, " (rows ", " (wiersze "},
    Entry{Text::NumberUsedAgain, "the number is used already, at ", "ten numer jest już użyty, w "},
    Entry{Text::NumbersNotChecked, "note: numbers used twice are looked for among the first ",
          "uwaga: powtórzone numery są szukane tylko wśród pierwszych "},
    Entry{Text::NumbersNotCheckedEnd, " points only", " punktów"},
    Entry{Text::TableAxesExchanged,
          "warning: XA, YA and XB, YB look exchanged (PL-2000: X reads as an easting, Y as a northing); "
          "in Polish geodesy X is the northing: check the table's columns",
          "ostrzeżenie: XA, YA i XB, YB wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak "
          "północna); w geodezji polskiej X to współrzędna północna: sprawdź kolumny tabeli"},
    Entry{Text::ClashOutput, "the output ", "plik wynikowy "},
    Entry{Text::ClashStandardOutput, "standard output", "standardowe wyjście"},
    Entry{Text::ClashIsInput, " is the input ", " jest plikiem wejściowym "},
    Entry{Text::ClashIsStandardInput, " is standard input", " jest standardowym wejściem"},
    Entry{Text::ClashOutputs, "the outputs ", "pliki wynikowe "},
    Entry{Text::ClashAnd, " and ", " i "},
    Entry{Text::ClashOneFile, " are one file", " to jeden plik"},
    Entry{Text::TypingHint, "reading the survey from standard input; end it with ",
          "czytam pomiar ze standardowego wejścia; zakończ go klawiszami "},
    Entry{Text::EndKeysControlD, "Ctrl-D", "Ctrl-D"},
    Entry{Text::EndKeysControlZ, "Ctrl-Z, then Enter", "Ctrl-Z, a potem Enter"},
    Entry{Text::NothingReplaced, "no table could be read; the output files are left as they were",
          "nie udało się odczytać żadnej tabeli; pliki wynikowe pozostały bez zmian"},
    Entry{Text::ReadAsWindows1250, "not UTF-8; read as Windows-1250",
          "nie jest w UTF-8; odczytany jako Windows-1250"},
    Entry{Text::SwitchedToWindows1250, "not UTF-8 from here on; the rest of the file is read as Windows-1250",
          "od tego miejsca nie jest w UTF-8; reszta pliku odczytana jako Windows-1250"},
    Entry{Text::TitleSkipped, "skipped as a title, not points: lines ",
          "pominięte jako tytuł, nie punkty: wiersze "},
    Entry{Text::AmbiguousDecimalComma,
          "blanks and commas both separate fields here, and a comma between digits may be a decimal comma: "
          "separate the fields with ';' or tabs, or write decimal points",
          "pola rozdzielają tu i odstępy, i przecinki, a przecinek między cyframi może być dziesiętny: "
          "rozdziel pola znakiem ';' lub tabulatorem albo pisz kropkę dziesiętną"},
    Entry{Text::ExchangedAxes, "X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing) in ",
          "X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna) w "},
    Entry{Text::ExchangedOf, " of ", " z "},
    Entry{Text::ExchangedPoints, " points: ", " punktów: "},
    Entry{
        Text::ExchangedHint,
        "; the lines computed from it are flagged until the order is stated: --points-en for a list in GIS "
        "order (easting first, or a column X that is the easting), --points-axes ne if its X is the northing",
        "; proste obliczone z niego są oznaczone, dopóki kolejność nie zostanie podana: --points-en dla "
        "wykazu w kolejności GIS (najpierw wschodnia albo kolumna X ze współrzędną wschodnią), --points-axes "
        "ne, jeśli jego X to współrzędna północna"},
    Entry{
        Text::ExchangedHintEastingFirst,
        "; so read in GIS order, as stated (--points-en), the coordinates contradict it: the lines computed "
        "from it are flagged; drop --points-en if the list has X the northing first",
        "; tak odczytane w kolejności GIS, jak podano (--points-en), współrzędne temu przeczą: proste "
        "obliczone z niego są oznaczone; usuń --points-en, jeśli wykaz ma najpierw X, współrzędną północną"},
    Entry{Text::BadCrs, "--crs needs 2000/5 to 2000/8, 1992 or EPSG:2176 to EPSG:2180: ",
          "--crs wymaga 2000/5 do 2000/8, 1992 albo EPSG:2176 do EPSG:2180: "},
    Entry{Text::BadScale,
          "--scale needs a factor from 0.99 to 1.01: ", "--scale wymaga współczynnika od 0,99 do 1,01: "},
    Entry{Text::ZoneRecognised, "note: the eastings lie in PL-2000 zone ",
          "uwaga: współrzędne Y leżą w strefie układu PL-2000 nr "},
    Entry{Text::ZoneRecognisedTail,
          "; the files name it, and --crs with it checks each L reduced to the grid",
          "; pliki go podają, a --crs z nim kontroluje każdą L zredukowaną do układu"},
    Entry{Text::GridLength, " m, on the grid L*k = ", " m, w układzie L*k = "},
    Entry{Text::BadPaper, "--paper needs A4 or A3: ", "--paper wymaga A4 albo A3: "},
    Entry{Text::BadSketchScale, "--sketch-scale needs the N of 1:N, a whole number from 1 to 1000000: ",
          "--sketch-scale wymaga N ze skali 1:N, liczby całkowitej od 1 do 1000000: "},
    Entry{Text::JobNoColon, "not a line 'key: value': ", "to nie jest wiersz 'klucz: wartość': "},
    Entry{Text::JobUnknownKey, "unknown key ", "nieznany klucz "},
    Entry{Text::JobKnownKeys,
          "; the keys are object, location, job, contractor, surveyor, licence, checker, date, "
          "tolerance source, or their Polish names",
          "; klucze to obiekt, lokalizacja (albo obręb), nr roboty, wykonawca, sporządził, uprawnienia, "
          "sprawdził, data, źródło tolerancji albo ich angielskie nazwy"},
    Entry{Text::JobDuplicateKey, "key given again: ", "klucz podany ponownie: "},
    Entry{Text::JobFirstOnLine, " (first on line ", " (pierwszy raz w wierszu "},
    Entry{Text::HeightNotANumber, "not a number: the point has no height in the GeoJSON and DXF files",
          "to nie jest liczba: punkt nie ma wysokości w plikach GeoJSON i DXF"},
    Entry{Text::ListHeightNotANumber, "not a number: the point has no height in the DXF file",
          "to nie jest liczba: punkt nie ma wysokości w pliku DXF"},
    Entry{Text::StandardInputTwice,
          "standard input can be read once; save one of its files and name it instead: ",
          "standardowe wejście można przeczytać raz; zapisz jeden z plików i podaj jego nazwę: "},
    // The checks of the run.
    Entry{Text::ConflictingPoint, "listed with other coordinates at ", "podany z różnymi współrzędnymi w "},
    Entry{Text::ConflictingPointAnd, " and ", " i "},
    Entry{Text::ConflictingPointFix, "; correct the point list", "; popraw wykaz współrzędnych"},
    Entry{Text::ConflictingPointShort, "listed twice with other coordinates",
          "podany dwa razy z różnymi współrzędnymi"},
    Entry{Text::ExchangedHintNorthFirst,
          "; the list was read with X the northing, as stated (--points-axes ne)",
          "; wykaz odczytano z X jako współrzędną północną, jak podano (--points-axes ne)"},
    Entry{
        Text::LineAxesExchanged,
        ": XA, YA or XB, YB look exchanged (PL-2000: X reads as an easting, Y as a northing)",
        ": XA, YA lub XB, YB wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna)"},
    Entry{Text::PointAxesExchanged,
          ": X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing)",
          ": X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna)"},
    Entry{Text::AxesHintTable,
          "; give --axes en if the table's X is the easting, or --axes ne if it is the northing",
          "; podaj --axes en, jeśli X tabeli to współrzędna wschodnia, albo --axes ne, jeśli północna"},
    Entry{Text::NotInSystem, ": A and B do not lie in the system of --crs, ",
          ": A i B nie leżą w układzie z --crs, "},
    Entry{Text::NotInSystemShort, "A and B do not lie in the system of --crs",
          "A i B nie leżą w układzie z --crs"},
    Entry{Text::ZoneWords, " zone ", " strefa "},
    Entry{Text::SystemZoneShown, ": the eastings lie in PL-2000 zone ",
          ": współrzędne Y leżą w strefie układu PL-2000 nr "},
    Entry{Text::SystemPl1992Shown, ": these are coordinates of PL-1992 (EPSG:2180); give --crs 1992",
          ": to współrzędne układu PL-1992 (EPSG:2180); podaj --crs 1992"},
    Entry{Text::SystemExchangedShown,
          ": X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing)",
          ": X i Y wyglądają na zamienione (PL-2000: X jak współrzędna wschodnia, Y jak północna)"},
    Entry{Text::SystemExchangedTableHint, "; give --axes en if the table's X is the easting",
          "; podaj --axes en, jeśli X tabeli to współrzędna wschodnia"},
    Entry{Text::SystemExchangedListHint, "; give --points-en if the point list's X is the easting",
          "; podaj --points-en, jeśli X wykazu to współrzędna wschodnia"},
    Entry{Text::SystemNoneShown, ": they lie in no one Polish grid system; check A and B, or leave --crs out",
          ": nie leżą razem w żadnym polskim układzie; sprawdź A i B albo pomiń --crs"},
    Entry{Text::GiveCrs, "; give --crs 2000/", "; podaj --crs 2000/"},
    Entry{Text::ZoneAgain, "note: ", "uwaga: "},
    Entry{Text::ZoneAgainEarlier, ", an earlier line in zone ", ", a wcześniejsza prosta w strefie nr "},
    Entry{Text::ZoneAgainTail, "; the files name no one system", "; pliki nie podają jednego układu"},
    Entry{Text::ChainageWord, ": the chainage d = ", ": odcięta d = "},
    Entry{Text::ChainageBeyondB, " m lies beyond B by ", " m wychodzi za B o "},
    Entry{Text::ChainageBeforeA, " m lies before A by ", " m wychodzi przed A o "},
    Entry{Text::ChainageLimit, " m, more than --max-extension ", " m, więcej niż --max-extension "},
    Entry{Text::OffsetWord, "the offset h = ", "rzędna h = "},
    Entry{Text::OffsetLimit, " m is longer than --max-offset ", " m jest dłuższa niż --max-offset "},
    Entry{Text::OffsetLimitTail, " m; check it and its unit: lengths are in metres",
          " m; sprawdź ją i jej jednostkę: długości podaje się w metrach"},
    // The forms and the sketch show these: filed pages name no option.
    Entry{Text::FlagBeyondExtension, "chainage beyond the limit of the line's extension",
          "odcięta poza granicą przedłużenia prostej"},
    Entry{Text::FlagBeyondOffset, "offset beyond the limit", "rzędna ponad granicę domiaru"},
    Entry{Text::FlagBeyondBoth, "chainage and offset beyond their limits", "odcięta i rzędna poza granicami"},
    Entry{Text::FlagExchanged, "X and Y exchanged?", "X i Y zamienione?"},
    Entry{Text::LoneHeightNote,
          "note: column H is read as the offset h, the header having no h; a value beyond --max-offset is "
          "refused as a height. Name the offset h, and a height column H beside it",
          "uwaga: kolumna H jest czytana jako rzędna h, bo w nagłówku nie ma h; wartość ponad --max-offset "
          "jest "
          "odrzucana jako wysokość. Nazwij rzędną h, a kolumnę wysokości H obok niej"},
    Entry{Text::LoneHeightBeyond,
          "longer than --max-offset: a height, not an offset? The offset is h; heights go in H beside it",
          "dłuższa niż --max-offset: wysokość, nie rzędna? Rzędna to h; wysokości wpisuje się w H obok niej"},
    Entry{Text::SummaryLinesExchanged, ", lines with exchanged axes: ", ", proste z zamienionymi osiami: "},
    Entry{Text::SummaryPointsFlagged, ", points flagged: ", ", punkty oznaczone: "},
    Entry{Text::BadAxes, "--axes needs ne (X is the northing) or en (X is the easting): ",
          "--axes wymaga ne (X to współrzędna północna) albo en (X to wschodnia): "},
    Entry{Text::BadPointsAxes, "--points-axes needs ne (X is the northing) or en (X is the easting): ",
          "--points-axes wymaga ne (X to współrzędna północna) albo en (X to wschodnia): "},
    Entry{Text::BadMaxOffset, "--max-offset needs metres, not negative, or off: ",
          "--max-offset wymaga metrów, nieujemnych, albo off: "},
    Entry{Text::BadMaxExtension, "--max-extension needs metres, not negative, or off: ",
          "--max-extension wymaga metrów, nieujemnych, albo off: "},
    // Reading input.
    Entry{Text::SheetErrorValue,
          "the spreadsheet's error value: its formula failed; mend it in the spreadsheet and export again",
          "wartość błędu arkusza: jego formuła się nie powiodła; popraw ją w arkuszu i wyeksportuj plik "
          "ponownie"},
    Entry{Text::SheetHashes,
          "the spreadsheet's sign of a number too wide for its column: widen the column and export again",
          "znak arkusza, że liczba nie mieści się w kolumnie: poszerz kolumnę i wyeksportuj plik ponownie"},
    Entry{Text::RoundedForDisplay,
          "rounded for display in E-notation, too few digits for centimetres: format the column as a number "
          "with 2 decimals and export again",
          "zaokrąglona do wyświetlenia w zapisie wykładniczym, za mało cyfr na centymetry: sformatuj kolumnę "
          "jako liczbę z 2 miejscami po przecinku i wyeksportuj plik ponownie"},
    Entry{Text::WholeMetres,
          "note: every coordinate of the list is in whole metres; if a spreadsheet rounded them for display, "
          "format the columns as numbers with 2 decimals and export again",
          "uwaga: wszystkie współrzędne wykazu są w pełnych metrach; jeśli arkusz zaokrąglił je do "
          "wyświetlenia, sformatuj kolumny jako liczby z 2 miejscami po przecinku i wyeksportuj plik "
          "ponownie"},
    Entry{Text::NoBreakSpace, "not a number: a no-break space in it (copied from a PDF?)",
          "to nie jest liczba: zawiera twardą spację (skopiowana z PDF?)"},
    Entry{Text::FieldsByNoBreakSpace,
          "the fields are separated by no-break spaces (copied from a PDF?): write blanks between them",
          "pola są rozdzielone twardymi spacjami (skopiowane z PDF?): rozdziel je zwykłymi odstępami"},
    Entry{
        Text::PointGroupedDigits,
        "digit groups separated by blanks where blanks separate the fields: the columns cannot be told "
        "apart; write the numbers without blanks in them, or separate the fields with ';' or tabs",
        "grupy cyfr rozdzielone odstępami tam, gdzie odstępy rozdzielają pola: nie da się rozpoznać kolumn; "
        "pisz liczby bez odstępów albo rozdziel pola znakiem ';' lub tabulatorem"},
    Entry{Text::BlankRowEnded, "empty, and the blank row above ended the line; repeat A, B and L below it",
          "pusta, a pusty wiersz powyżej zakończył prostą; powtórz pod nim A, B i L"},
    Entry{Text::FileEndsInRow,
          "the file ends inside this row: fewer cells than the header or the row above and no line end; was "
          "it cut short? "
          "Save or copy the whole file again",
          "plik kończy się wewnątrz tego wiersza: mniej komórek niż w nagłówku albo wierszu powyżej i brak "
          "końca wiersza; czy "
          "plik został ucięty? Zapisz albo skopiuj cały plik ponownie"},
    Entry{Text::FileEndsInQuote,
          "the file ends inside a quoted cell of this row; was it cut short? Save or copy the whole file "
          "again",
          "plik kończy się wewnątrz komórki w cudzysłowie w tym wierszu; czy plik został ucięty? Zapisz albo "
          "skopiuj cały plik ponownie"},
    Entry{Text::LostCharacter,
          "a character lost to the encoding (a byte that is not UTF-8 in a UTF-8 file, or U+FFFD); retype "
          "the letters, or save the file again in one encoding",
          "znak utracony przez kodowanie (bajt spoza UTF-8 w pliku UTF-8 albo U+FFFD); wpisz litery ponownie "
          "albo zapisz plik ponownie w jednym kodowaniu"},
    Entry{Text::HeaderLostCharacter,
          "the header holds a character lost to the encoding (a byte that is not UTF-8 in a UTF-8 file, or "
          "U+FFFD); save the file again in one encoding",
          "nagłówek zawiera znak utracony przez kodowanie (bajt spoza UTF-8 w pliku UTF-8 albo U+FFFD); "
          "zapisz plik ponownie w jednym kodowaniu"},
    Entry{Text::MixedEncodings,
          "UTF-8 from here on, read as Windows-1250 above: the file mixes two encodings and its lines above "
          "may be read wrong; save the file again in one encoding",
          "od tego miejsca UTF-8, powyżej odczytany jako Windows-1250: plik łączy dwa kodowania i wiersze "
          "powyżej mogą być odczytane błędnie; zapisz plik ponownie w jednym kodowaniu"},
    Entry{Text::HeaderTextAfterQuote,
          "text after the closing quote of a cell of the header; write the whole name inside the quotes",
          "tekst po cudzysłowie zamykającym komórkę nagłówka; wpisz całą nazwę w cudzysłowie"},
    Entry{Text::HeaderUnclosedQuote, "a quote in the header is not closed",
          "cudzysłów w nagłówku nie jest zamknięty"},
    Entry{Text::SeparatorLineUnknown,
          "the first line names a separator this program does not read; save the file with tab, ';' or ',': ",
          "pierwszy wiersz podaje separator, którego program nie czyta; zapisz plik z tabulatorem, ';' "
          "albo ',': "},
    Entry{Text::PointHeaderUnmatched,
          "the header's names cannot be matched one to one with the fields of line ",
          "nazw nagłówka nie da się przypisać jeden do jednego polom wiersza "},
    Entry{Text::PointHeaderNames, " (names: ", " (nazwy: "},
    Entry{Text::PointHeaderFields, ", fields: ", ", pola: "},
    Entry{Text::PointHeaderHint,
          "); is a name of more than one word? Separate the header's names with ';' or tabs, or join the "
          "words of a name (Nr_punktu)",
          "); czy nazwa ma więcej niż jedno słowo? Rozdziel nazwy nagłówka znakiem ';' lub tabulatorem "
          "albo połącz słowa nazwy (Nr_punktu)"},
    Entry{Text::PointHeaderAgain,
          "a header again, with its columns in another order: the lines below it would be read by the first; "
          "make a list of one header, or a file of each",
          "ponownie nagłówek, z kolumnami w innej kolejności: wiersze pod nim byłyby czytane według "
          "pierwszego; zrób wykaz z jednym nagłówkiem albo osobny plik dla każdego"},
    Entry{Text::NotPointsSkipped, "skipped, not points (ruled lines, page headers and footers): ",
          "pominięte, to nie punkty (linie, nagłówki i stopki stron): "},
    Entry{Text::NotPointsLines, " lines: ", " wierszy: "},
    Entry{Text::NotInWindows1250,
          "a character that Windows-1250 cannot hold, for the point list in Windows-1250; give --encoding "
          "utf-8",
          "znak, którego nie ma w Windows-1250, a wykaz punktów jest w Windows-1250; podaj --encoding utf-8"},
    Entry{Text::NameNotInWindows1250,
          "a column's name holds a character that Windows-1250 cannot hold, for the point list in "
          "Windows-1250; give --encoding utf-8: ",
          "nazwa kolumny zawiera znak, którego nie ma w Windows-1250, a wykaz punktów jest w Windows-1250; "
          "podaj --encoding utf-8: "},
    Entry{Text::BadEncoding,
          "--encoding needs utf-8 or windows-1250: ", "--encoding wymaga utf-8 albo windows-1250: "},
    // Control measures.
    Entry{Text::ControlHeaderNoSecond,
          "the header has neither the column do (to) nor the columns A, B and d of a prop",
          "w nagłówku nie ma ani kolumny do (to), ani kolumn A, B i d podpórki"},
    Entry{Text::ControlHeaderLinePart,
          "a prop's point of a line needs the columns A, B and d; the header has no ",
          "punkt prostej podpórki wymaga kolumn A, B i d; w nagłówku brak "},
    Entry{Text::ControlKindUnknown,
          "no kind of control measure: write czołówka (front), podpórka (prop) or przekątna (diagonal)",
          "nieznany rodzaj miary kontrolnej: wpisz czołówka, podpórka albo przekątna"},
    Entry{Text::ControlTwoSecondPoints,
          "the row names both a point in do and a point of a line in A, B and d: keep one of them",
          "wiersz podaje i punkt w kolumnie do, i punkt prostej w kolumnach A, B i d: zostaw jedno z nich"},
    Entry{Text::ControlSamePoint, "the same point as in od: a measure between two points is needed",
          "ten sam punkt co w kolumnie od: miara musi łączyć dwa punkty"},
    Entry{Text::ControlMeasuredZero, "the measured distance is zero", "pomierzona odległość jest zerowa"},
    Entry{Text::ControlMeasuredNegative, "the measured distance is negative",
          "pomierzona odległość jest ujemna"},
    Entry{Text::BadControlTolerance, "--control-tolerance needs A or A:B, metres, not negative: ",
          "--control-tolerance wymaga A albo A:B, w metrach, nieujemnych: "},
    Entry{Text::ControlWord, "control measure ", "miara kontrolna "},
    Entry{Text::ControlMeasured, ": measured ", ": pomierzona "},
    Entry{Text::ControlComputed, " m, computed ", " m, obliczona "},
    Entry{Text::ControlWithin, " m within the limit of ", " m w granicy "},
    Entry{Text::ControlBeyond, " m beyond the limit of ", " m przekracza granicę "},
    Entry{Text::ControlCheckPoints, "; check the chainages and offsets of ",
          "; sprawdź odcięte i rzędne punktów "},
    Entry{Text::ControlCheckPointsAnd, " and ", " i "},
    Entry{Text::ControlCheckPoint, "; check the chainage and offset of ",
          "; sprawdź odciętą i rzędną punktu "},
    Entry{Text::ControlPointsWithheld, "; both points withheld (--write-flagged writes them)",
          "; oba punkty wstrzymane (--write-flagged je zapisze)"},
    Entry{Text::ControlPointWithheld, "; the point withheld (--write-flagged writes it)",
          "; punkt wstrzymany (--write-flagged go zapisze)"},
    Entry{Text::ControlNoTolerance, " m, not judged: no --control-tolerance",
          " m, bez oceny: brak --control-tolerance"},
    Entry{Text::ControlNoSuchPoint, "no such point computed in this run or in the point list",
          "brak takiego punktu wśród obliczonych i w wykazie"},
    Entry{Text::ControlNoSuchLine, "no line of these A and B computed in this run",
          "brak obliczonej prostej o tych A i B"},
    Entry{Text::ControlOnFlaggedLine, " lies on a flagged line", " leży na oznaczonej prostej"},
    Entry{Text::ControlLineRefused, "its line was refused", "jej prosta została odrzucona"},
    Entry{Text::ControlOutOfRange, "the distance is beyond the range of numbers",
          "odległość wychodzi poza zakres liczb"},
    Entry{Text::ControlNotJudged, "; the control measure is not judged", "; miara kontrolna bez oceny"},
    Entry{Text::ControlAtChainage, " at d = ", " w d = "},
    Entry{Text::SummaryControls, ", control measures judged: ", ", miary kontrolne ocenione: "},
    Entry{Text::SummaryControlsBeyond, ", beyond the limit: ", ", poza granicą: "},
    Entry{Text::SummaryControlsNotJudged, ", not judged: ", ", bez oceny: "},
    Entry{Text::ControlFlag, "a control measure beyond its limit", "miara kontrolna poza granicą"},
    Entry{Text::ControlPointRefused, ": its row was refused, at ", ": jego wiersz odrzucono, w "},
    Entry{Text::ReportControlRefused, "NOT JUDGED: its row refused", "BEZ OCENY: wiersz odrzucony"},
    Entry{Text::ReportControls, "Control measures", "Miary kontrolne"},
    Entry{Text::ReportControlKind, "kind", "rodzaj"},
    Entry{Text::ReportControlFrom, "from", "od"},
    Entry{Text::ReportControlTo, "to", "do"},
    Entry{Text::ReportControlMeasured, "measured", "pomierzona"},
    Entry{Text::ReportControlComputed, "computed", "obliczona"},
    Entry{Text::ReportControlDifference, "f", "f"},
    Entry{Text::ReportControlLimit, "limit", "granica"},
    Entry{Text::ReportControlVerdict, "verdict", "ocena"},
    Entry{Text::ReportControlFront, "front", "czołówka"},
    Entry{Text::ReportControlProp, "prop", "podpórka"},
    Entry{Text::ReportControlDiagonal, "diagonal", "przekątna"},
    Entry{Text::ReportControlMissing, "NOT JUDGED: no such point", "BEZ OCENY: brak punktu"},
    Entry{Text::ReportControlFlagged, "NOT JUDGED: on a flagged line", "BEZ OCENY: na oznaczonej prostej"},
    Entry{Text::ReportControlLineRefused, "NOT JUDGED: its line refused", "BEZ OCENY: prosta odrzucona"},
    Entry{Text::ReportControlFault, "NOT JUDGED: beyond the range of numbers",
          "BEZ OCENY: poza zakresem liczb"},
    Entry{Text::ReportSummaryControls, ", control measures: ", ", miary kontrolne: "},
    Entry{Text::ReportSummaryControlsBeyond, ", beyond the limit: ", ", poza granicą: "},
    Entry{Text::ReportSummaryControlsNotJudged, ", not judged: ", ", bez oceny: "},
    Entry{Text::BadMessages, "--messages needs text or json: ", "--messages wymaga text albo json: "},
    Entry{
        Text::RefusedRowEnded,
        "empty, and the row above that began the line was refused; mend that row, or repeat A, B and L here",
        "pusta, a wiersz powyżej, który zaczynał prostą, został odrzucony; popraw tamten wiersz albo "
        "powtórz tu A, B i L"},
    Entry{Text::PointListedRefused, "listed also on a line not read as a point, at ",
          "podany także w wierszu nieodczytanym jako punkt, w "},
    Entry{Text::RefusedListing, "listed at ", "podany w "},
    Entry{Text::RefusedListingAnd, " and on a line not read as a point at ",
          " i w wierszu nieodczytanym jako punkt w "},
    Entry{Text::RefusedListingShort, "listed twice, once on a line not read as a point",
          "podany dwa razy, raz w wierszu nieodczytanym jako punkt"},
    Entry{
        Text::SheetFormula,
        "a formula saved in place of its value: save the cells as values (paste values) and export again",
        "formuła zapisana zamiast jej wartości: zapisz komórki jako wartości (wklej wartości) i wyeksportuj "
        "plik ponownie"},
    Entry{
        Text::OpensAsFormula,
        "begins with +, - or @ and is no number: a spreadsheet opening the point list would compute it as a "
        "formula; write the text without that sign at its start",
        "zaczyna się od +, - lub @ i nie jest liczbą: arkusz otwierający wykaz punktów policzyłby go jak "
        "formułę; zapisz tekst bez tego znaku na początku"},
};

// The table is in the order of the enumeration, so a text is found by its value.
constexpr bool InOrder() {
  // The static_assert below has this loop run by the compiler, so the check costs nothing at run
  // time. Passing means that entry 0 holds the value 0, entry 1 the value 1 and so on, which also
  // rules out a text entered twice or one left out between two others.
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    // With the first two entries exchanged, i = 0 would meet OutOfRange, whose value is 1, and the
    // answer would be false. An enumerator put into the middle of Text without its entry raises
    // the values after it by one, and the mismatch shows at the entry standing in its place.
    if (static_cast<std::size_t>(kEntries[i].text) != i) return false;
  }
  return true;
}
// A disorder stops the build here. Without the check Say would answer with the wording of a
// neighbouring text, which still reads like a sensible message and so could go unnoticed.
static_assert(InOrder(), "kEntries must follow the order of Text");

// Tells whether the language part of a locale name is pl: the two letters must be followed by the
// end of the name, a territory or a codeset. Thus pl, pl_PL and pl.UTF-8 pass, while plt, a longer
// language code, does not. Case counts, so PL_pl fails. The value must be a NUL-terminated string
// and not null, which LanguageFromLocale tests before it calls.
bool NamesPolish(const char* value) {
  // The order of the tests keeps the reads inside the string: value[1] is read only once value[0]
  // is known to be 'p' and so not the end, and value[2] only once value[1] is 'l'. For the name
  // "p" the second test meets the NUL and stops there.
  return value[0] == 'p' && value[1] == 'l' && (value[2] == '\0' || value[2] == '_' || value[2] == '.');
}

// The character set of a locale name language_TERRITORY.codeset@modifier.
bool NamesUtf8(std::string_view value) {
  const std::size_t dot = value.find('.');
  // A name such as pl_PL or plain pl says nothing of its encoding. It counts as not UTF-8, which
  // leads to Polish without its letters: less handsome, but readable in any encoding that contains
  // ASCII.
  if (dot == std::string_view::npos) return false;
  std::string codeset;
  // Takes what lies between the dot and an '@'. In pl_PL.UTF-8@euro the dot is at 5 and the '@' at
  // 11, so 11 - 5 - 1 = 5 characters are taken from position 6: UTF-8. Without an '@' find returns
  // npos, the count stays huge and substr stops at the end of the name. The search starts at the
  // dot, so the '@' lies after it and the subtraction cannot wrap. A name that ends in its dot
  // gives an empty codeset, since substr accepts a start equal to the size.
  for (const char byte : value.substr(dot + 1, value.find('@', dot) - dot - 1)) {
    // Dropping the hyphens and folding the case turns UTF-8, utf-8 and utf8, all in use in locale
    // names, into one spelling. Other characters are kept, so UTF_8 becomes utf_8 and is not
    // recognised.
    if (byte != '-') codeset += text::LowerAscii(byte);
  }
  // The whole codeset has to match, not its beginning. ISO-8859-2 arrives here as iso88592 and
  // gives false, although that set does hold the Polish letters: the texts are stored in UTF-8 and
  // are not converted here, so their two-byte letters would show as pairs of wrong characters.
  return codeset == "utf8";
}

// The Polish letters in UTF-8 and their base letters.
struct Letter {
  // Given as bytes, so the key does not depend on how this source is encoded. The Polish wordings
  // in kEntries are ordinary literals, and the two meet only if the compiler stores those in
  // UTF-8.
  std::string_view utf8;
  // A single ASCII byte in the case of the letter it replaces, so a heading in capitals stays in
  // capitals: GRANICĘ becomes GRANICE.
  char plain;
};
// Nine small letters and their nine capitals. Both ź and ż become z, so the plain text cannot be
// turned back. The count must equal the number of rows: a larger one would leave rows whose utf8
// is empty, and an empty key matches at every position in WithoutDiacritics without moving it on,
// so its loop would not end. The order of the rows is free, because the keys all differ and have
// two bytes each.
constexpr std::array<Letter, 18> kLetters = {{
    {"\xC4\x85", 'a'},
    {"\xC4\x87", 'c'},
    {"\xC4\x99", 'e'},
    {"\xC5\x82", 'l'},
    {"\xC5\x84", 'n'},
    {"\xC3\xB3", 'o'},
    {"\xC5\x9B", 's'},
    {"\xC5\xBA", 'z'},
    {"\xC5\xBC", 'z'},
    {"\xC4\x84", 'A'},
    {"\xC4\x86", 'C'},
    {"\xC4\x98", 'E'},
    {"\xC5\x81", 'L'},
    {"\xC5\x83", 'N'},
    {"\xC3\x93", 'O'},
    {"\xC5\x9A", 'S'},
    {"\xC5\xB9", 'Z'},
    {"\xC5\xBB", 'Z'},
}};

}  // namespace

// Chooses the language from three locale values, in the order of precedence that POSIX gives
// LC_ALL, LC_MESSAGES and LANG. The first one that is set decides alone, and nothing is combined
// from the later ones. With lcAll empty, lcMessages en_US.UTF-8 and lang pl_PL.UTF-8 the answer is
// English. Each argument may be null, which is what getenv returns for a variable that is not set.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // POSIX treats an empty locale variable like one that is not set, so both pass the decision on
    // to the next value. The null test has to come first, because value[0] and both helpers read
    // through the pointer.
    if (value == nullptr || value[0] == '\0') continue;
    // Ends the search instead of going on to the next value. With lcAll set to C over a lang of
    // pl_PL.UTF-8 the user gets English, as that override asks; continuing would find the Polish
    // value and undo it.
    if (!NamesPolish(value)) return Language::English;
    // The codeset is read from the same value that named the language: pl_PL.UTF-8 gives Polish,
    // while pl_PL.ISO-8859-2 and bare pl_PL give PolishWithoutLetters. A codeset in one of the
    // later values has no influence.
    return NamesUtf8(value) ? Language::Polish : Language::PolishWithoutLetters;
  }
  // Reached only when all three values are null or empty, as for a program started with a bare
  // environment.
  return Language::English;
}

// Replaces the letters of kLetters by their base letters in one pass and copies the other bytes as
// they are. The word współrzędne, 14 bytes in UTF-8, becomes wspolrzedne, 11 bytes. Nothing is
// validated: a character outside the table or a broken sequence comes out unchanged, so the result
// is pure ASCII only if the rest of the text was. An empty text gives an empty string.
std::string WithoutDiacritics(std::string_view text) {
  std::string plain;
  // The length of the input is enough for the whole result, since a match turns two bytes into one
  // and the other bytes are copied one for one. The string therefore does not grow again inside
  // the loop.
  plain.reserve(text.size());
  // The loop head has no step, because the advance depends on what was found: two bytes after a
  // match, one byte otherwise. Each turn has to take exactly one of the two, or a byte would be
  // lost or the loop would stand still.
  for (std::size_t at = 0; at < text.size();) {
    // The break below leaves only the inner loop, so this flag tells the code after it whether a
    // letter matched or the table was searched in vain.
    bool replaced = false;
    for (const Letter& letter : kLetters) {
      // Near the end substr returns what is left, so a last single byte is compared as one byte
      // and equals no two-byte key. In valid UTF-8 a match cannot begin inside another character:
      // the keys start with C3, C4 or C5, while the bytes that continue a sequence lie between 80
      // and BF.
      if (text.substr(at, letter.utf8.size()) == letter.utf8) {
        plain += letter.plain;
        // Steps over the whole letter. A step of one byte would leave its second byte to be copied
        // on the next turn, and ł would come out as l followed by a stray 82, which is not valid
        // UTF-8.
        at += letter.utf8.size();
        replaced = true;
        break;
      }
    }
    // Copies one byte, not one character. A longer sequence that is not in the table passes over
    // several turns, byte after byte in the same order, and so comes out whole.
    if (!replaced) plain += text[at++];
  }
  return plain;
}

// Returns a view and copies nothing: it points into a literal or into the derived table, which
// this function owns, so the caller has nothing to free. For CannotOpen it gives "cannot open: ",
// "nie można otworzyć: " or "nie mozna otworzyc: ". The texts are returned as they stand,
// fragments included, and joining values to them is left to the caller.
std::string_view Say(Language language, Text text) {
  // No search is needed, because InOrder has proved that the entry at this index carries this very
  // text. The index itself is not checked by operator[], so the value must be that of an
  // enumerator with an entry; a Text added after the last one needs its entry in the same change.
  const Entry& entry = kEntries[static_cast<std::size_t>(text)];
  switch (language) {
    case Language::English: return entry.english;
    case Language::Polish: return entry.polish;
    // Goes on to the derived table below the switch, since no entry holds this form. There is no
    // default, so a compiler that warns of enumerators not handled will point here when Language
    // gains a value.
    case Language::PolishWithoutLetters: break;
  }
  // Made once, on the first message that needs it.
  static const std::array<std::string, kEntries.size()> kPlain = [] {
    // C++ initialises a local static once even if several threads arrive together; the others wait
    // until it is done. A run that asks only for English, or for Polish with its letters, does not
    // get here and spends neither time nor memory on the copies.
    std::array<std::string, kEntries.size()> plain;
    // Entry i goes to place i, so the order proved for kEntries holds here too and one index
    // serves both tables. The array holds strings, not views, because WithoutDiacritics returns a
    // new string each time, and a view of that temporary would dangle as soon as the statement
    // ended. All texts are converted at once, so later calls only look up.
    for (std::size_t i = 0; i < kEntries.size(); ++i) plain[i] = WithoutDiacritics(kEntries[i].polish);
    // The array is complete and in its final place before a view of it is given out. That matters
    // because short strings commonly keep their characters inside the object, so moving the array
    // later would leave earlier views pointing at the old place.
    return plain;
  }();
  // The strings are const and do not change again, so the view stays valid until the static
  // objects are destroyed at exit. A static object completed before the first call that reaches
  // this point is destroyed after kPlain, so its destructor must not use such a view.
  return kPlain[static_cast<std::size_t>(text)];
}

// Picks the Text that names the cause of a failed file operation; it has no language yet, and the
// caller passes it on to Say. Causes with a wording of their own are complete phrases such as
// "permission denied". The remaining ones share "system error ", whose closing blank leaves room
// for a code to follow, so a caller has to tell the two kinds apart when it builds the message.
Text Describe(platform::FileError error) {
  switch (error) {
    case platform::FileError::NotFound: return Text::NoSuchFile;
    case platform::FileError::AccessDenied: return Text::AccessDenied;
    case platform::FileError::IsDirectory: return Text::IsDirectory;
    case platform::FileError::NoSpace: return Text::NoSpace;
    // Met when output goes through a pipe to a program such as head, which may end before all has
    // been written. The wording names the reader as the one who closed it, so the user does not
    // look for a fault in the output file.
    case platform::FileError::BrokenPipe: return Text::BrokenPipe;
    // None is no failure but shares the fallback, so that each listed value yields some text. Ask
    // only after an operation has failed: a success passed in here would be reported as a system
    // error.
    case platform::FileError::None:
    case platform::FileError::Other: break;
  }
  // Stands after the switch instead of in a default case. The function so returns on every path,
  // even for a value outside the enumerators, while a compiler can still warn when a new FileError
  // has no case.
  return Text::SystemError;
}

// Gives the report's words for the outcome of comparing a difference with its limit; the
// argument's type selects this overload. The verdict has no value for a difference beyond the
// gross limit, so ReportGross does not come from here and has to be chosen by the code that knows
// of that limit.
Text Describe(survey::Verdict verdict) {
  switch (verdict) {
    case survey::Verdict::Within: return Text::ReportWithin;
    // In capitals in both languages, unlike the text for Within, so the two cannot be mistaken for
    // each other on a full page. The capitals survive the loss of the diacritics: PONAD GRANICĘ
    // ODCHYŁKI becomes PONAD GRANICE ODCHYLKI.
    case survey::Verdict::Beyond: return Text::ReportBeyond;
    // Without a tolerance there is nothing to hold the difference against, so this is neither a
    // pass nor a failure. It needs words of its own: a blank, or the text for Within, would let a
    // reader take the line for a checked one.
    case survey::Verdict::NotJudged: break;
  }
  // Also the answer for a value outside the enumerators, which makes "not judged" the fallback: an
  // unknown verdict is not shown as a line that kept its limit.
  return Text::ReportNotJudged;
}

}  // namespace prosta::batch
