#include "batch/messages.h"

#include <array>
#include <cstddef>

namespace prosta::batch {

namespace {

struct Entry {
  Text text;
  std::string_view english;
  std::string_view polish;
};

constexpr std::string_view kEnglishHelp =
    "Usage: prosta-batch [OPTION]... [FILE]...\n"
    "Compute the coordinates of auxiliary points on surveyed lines from CSV\n"
    "tables (columns nr, A, B or XA, YA, XB, YB, L, d, h), with the check of each\n"
    "line's length; with --inverse, the chainage and offset of points given by\n"
    "their coordinates (columns nr, X, Y and the line). With no FILE, or when\n"
    "FILE is -, read standard input.\n"
    "\n"
    "  -p, --points=FILE      point list \"nr X Y\" for the columns A and B\n"
    "  -o, --output=FILE      write the point list to FILE (default: standard output)\n"
    "  -r, --report=FILE      write the calculation form to FILE\n"
    "      --sketch=FILE      draw every line and its points in FILE (SVG)\n"
    "      --geojson=FILE     write the points, lines and offsets to FILE (GeoJSON,\n"
    "                         east first: [Y, X])\n"
    "      --dxf=FILE         draw them in FILE (DXF R12, group 10 = Y, 20 = X)\n"
    "      --csvt=FILE        write the point list's column types to FILE (.csvt)\n"
    "      --prj=FILE         write its system to FILE (.prj), for GDAL and QGIS\n"
    "      --crs=SYSTEM       grid system: 2000/5 to 2000/8, 1992 or EPSG:2176 to\n"
    "                         EPSG:2180; L is reduced to the grid for the check\n"
    "      --scale=K          reduce L to the grid by the factor K instead\n"
    "  -t, --tolerance=A[:B]  flag lines whose |f_d| exceeds A + B*L metres\n"
    "  -i, --inverse          from coordinates to chainage d and offset h\n"
    "  -n, --decimals=N       decimals of the results, 0 to 6 (default 2)\n"
    "  -s, --separator=C      separator of the output: ';' (default), ',' or 'tab'\n"
    "      --decimal-comma    write a decimal comma\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "Exit status: 0 if every row was computed and no line was flagged, 1 if a\n"
    "row, file or line was rejected or flagged, or a write failed, 2 if the\n"
    "command line was wrong.\n";

constexpr std::string_view kPolishHelp =
    "Uzycie: prosta-batch [OPCJA]... [PLIK]...\n"
    "Oblicza wspolrzedne punktow posilkowych na pomierzonych prostych z tabel CSV\n"
    "(kolumny nr, A, B albo XA, YA, XB, YB, L, d, h), z kontrola dlugosci kazdej\n"
    "prostej; z --inverse oblicza odcieta i rzedna punktow danych wspolrzednymi\n"
    "(kolumny nr, X, Y i prosta). Bez PLIKU albo gdy PLIK to -, czyta\n"
    "standardowe wejscie.\n"
    "\n"
    "  -p, --points=PLIK      wykaz wspolrzednych \"nr X Y\" dla kolumn A i B\n"
    "  -o, --output=PLIK      zapisz wykaz punktow do PLIKU (domyslnie: standardowe wyjscie)\n"
    "  -r, --report=PLIK      zapisz formularz obliczenia do PLIKU\n"
    "      --sketch=PLIK      narysuj kazda prosta z jej punktami w PLIKU (SVG)\n"
    "      --geojson=PLIK     zapisz punkty, proste i domiary do PLIKU (GeoJSON,\n"
    "                         najpierw wschód: [Y, X])\n"
    "      --dxf=PLIK         narysuj je w PLIKU (DXF R12, grupa 10 = Y, 20 = X)\n"
    "      --csvt=PLIK        zapisz typy kolumn wykazu punktów do PLIKU (.csvt)\n"
    "      --prj=PLIK         zapisz jego układ do PLIKU (.prj), dla GDAL i QGIS\n"
    "      --crs=UKŁAD        układ współrzędnych: 2000/5 do 2000/8, 1992 albo EPSG:2176\n"
    "                         do EPSG:2180; L jest redukowana do układu przy kontroli\n"
    "      --scale=K          redukuj L do układu współczynnikiem K\n"
    "  -t, --tolerance=A[:B]  oznacz proste, dla ktorych |f_d| przekracza A + B*L metrow\n"
    "  -i, --inverse          ze wspolrzednych odcieta d i rzedna h\n"
    "  -n, --decimals=N       liczba miejsc po przecinku wynikow, od 0 do 6 (domyslnie 2)\n"
    "  -s, --separator=Z      separator wyniku: ';' (domyslnie), ',' albo 'tab'\n"
    "      --decimal-comma    pisz przecinek dziesietny\n"
    "  -h, --help             pokaz ten opis i zakoncz\n"
    "  -V, --version          pokaz wersje i zakoncz\n"
    "\n"
    "Kod wyjscia: 0, gdy obliczono kazdy wiersz i zadna prosta nie zostala\n"
    "oznaczona, 1, gdy odrzucono wiersz, plik albo prosta lub zapis sie nie\n"
    "udal, 2, gdy wiersz polecenia jest bledny.\n";

constexpr std::array kEntries = {
    Entry{Text::NotANumber, "not a number", "to nie jest liczba"},
    Entry{Text::OutOfRange, "beyond the range of numbers", "poza zakresem liczb"},
    Entry{Text::UnknownPoint, "no such point in the point list", "brak takiego punktu w wykazie"},
    Entry{Text::RowEndsEarly, "the row ends before this column", "wiersz konczy sie przed ta kolumna"},
    Entry{Text::NothingAbove, "empty, and no row above to repeat", "pusta, a nie ma wiersza powyzej"},
    Entry{Text::EmptyCell, "empty", "pusta"},
    Entry{Text::ZeroLength, "the measured length is zero", "pomierzona dlugosc jest zerowa"},
    Entry{Text::LineOutOfRange,
          "the differences of the coordinates of A and B are beyond the range of numbers",
          "roznice wspolrzednych A i B sa poza zakresem liczb"},
    Entry{Text::PointOutOfRange, "the computed point is beyond the range of numbers",
          "obliczony punkt jest poza zakresem liczb"},
    Entry{Text::OffsetsOutOfRange, "the computed chainage or offset is beyond the range of numbers",
          "obliczona odcieta lub rzedna jest poza zakresem liczb"},
    Entry{Text::CoincidentPoints, "A and B coincide (d_AB = 0)", "punkty A i B pokrywaja sie (d_AB = 0)"},
    Entry{Text::FromLine, " (from line ", " (z wiersza "},
    Entry{Text::ColumnWord, "column ", "kolumna "},
    Entry{Text::PointWord, "point ", "punkt "},
    Entry{Text::UnclosedQuote, "a quote is not closed", "cudzyslow nie jest zamkniety"},
    Entry{Text::LineTooLong, "line longer than 1048576 bytes, skipped",
          "wiersz dluzszy niz 1048576 bajtow, pominiety"},
    Entry{Text::CannotOpen, "cannot open: ", "nie mozna otworzyc: "},
    Entry{Text::CannotRead, "cannot read: ", "nie mozna czytac: "},
    Entry{Text::CannotWrite, "cannot write: ", "nie mozna zapisac: "},
    Entry{Text::EmptyFile, "empty file, no header row", "pusty plik, brak wiersza naglowka"},
    Entry{Text::BinaryHeader, "the header holds a NUL byte: not a text table",
          "naglowek zawiera bajt NUL: to nie jest tabela tekstowa"},
    Entry{Text::HeaderLacks, "the header has no column ", "w naglowku brak kolumny "},
    Entry{Text::HeaderNoLine, "the header has neither the columns A and B nor XA, YA, XB and YB",
          "w naglowku nie ma ani kolumn A i B, ani XA, YA, XB i YB"},
    Entry{Text::HeaderDuplicate, "the header names a column twice: ", "naglowek podaje kolumne dwa razy: "},
    Entry{Text::NeedsPointList, "the columns A and B need a point list (--points FILE)",
          "kolumny A i B wymagaja wykazu wspolrzednych (--points PLIK)"},
    Entry{Text::PointFewFields, "fewer than three fields (nr X Y)", "mniej niz trzy pola (nr X Y)"},
    Entry{Text::PointListedAgain, "listed again with other coordinates; the first, from line ",
          "podany ponownie z innymi wspolrzednymi; obowiazuje pierwszy, z wiersza "},
    Entry{Text::PointListedAgainUsed, ", is used", ""},
    Entry{Text::LineWord, "line", "prosta"},
    Entry{Text::BeyondLimit, " m beyond f_d max = ", " m przekracza f_d max = "},
    Entry{Text::Summary, "prosta-batch: ", "prosta-batch: "},
    Entry{Text::SummaryRejected, "rows rejected: ", "odrzucone wiersze: "},
    Entry{Text::SummaryFlagged, ", lines beyond the limit: ", ", proste poza granica odchylki: "},
    Entry{Text::UnknownOption, "unknown option ", "nieznana opcja "},
    Entry{Text::MissingArgument, "the option needs a value: ", "opcja wymaga wartosci: "},
    Entry{Text::UnexpectedArgument, "the option takes no value: ", "opcja nie przyjmuje wartosci: "},
    Entry{Text::BadDecimals,
          "--decimals needs a whole number from 0 to 6: ", "--decimals wymaga liczby calkowitej od 0 do 6: "},
    Entry{Text::BadTolerance, "--tolerance needs A or A:B, metres, not negative: ",
          "--tolerance wymaga A albo A:B w metrach, nieujemnych: "},
    Entry{Text::BadSeparator,
          "--separator needs ';', ',' or 'tab': ", "--separator wymaga ';', ',' albo 'tab': "},
    Entry{Text::CommaClash, "--decimal-comma cannot go with the separator ','",
          "--decimal-comma nie moze isc z separatorem ','"},
    Entry{Text::TryHelp, "Try 'prosta-batch --help' for more information.",
          "Wiecej informacji: 'prosta-batch --help'."},
    Entry{Text::Help, kEnglishHelp, kPolishHelp},
    Entry{Text::ReportTitle, "Coordinates of auxiliary points",
          "Obliczenie wspolrzednych punktow posilkowych"},
    Entry{Text::ReportInverseTitle, "Chainages and offsets of points", "Zamiana wspolrzednych na domiary"},
    Entry{Text::ReportLine, "Line", "Prosta"},
    Entry{Text::ReportPoint, "point", "punkt"},
    Entry{Text::ReportWithin, "within the limit", "w granicy odchylki"},
    Entry{Text::ReportBeyond, "BEYOND THE LIMIT", "PONAD GRANICE ODCHYLKI"},
    Entry{Text::ReportNotJudged, "not judged (no --tolerance)", "nie oceniono (brak --tolerance)"},
    Entry{Text::ReportNoLength, "no measured length (no column L)",
          "brak dlugosci pomierzonej (brak kolumny L)"},
    Entry{Text::NoSuchFile, "no such file or folder", "nie ma takiego pliku ani folderu"},
    Entry{Text::AccessDenied, "permission denied", "brak uprawnien"},
    Entry{Text::IsDirectory, "it is a folder", "to jest folder"},
    Entry{Text::NoSpace, "no space left on the device", "brak miejsca na urzadzeniu"},
    Entry{Text::BrokenPipe, "the reader has closed the pipe", "odbiorca zamknal potok"},
    Entry{Text::SystemError, "system error ", "blad systemu "},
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
};

// The table is in the order of the enumeration, so a text is found by its value.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    if (static_cast<std::size_t>(kEntries[i].text) != i) return false;
  }
  return true;
}
static_assert(InOrder(), "kEntries must follow the order of Text");

bool NamesPolish(const char* value) {
  return value[0] == 'p' && value[1] == 'l' && (value[2] == '\0' || value[2] == '_' || value[2] == '.');
}

}  // namespace

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || value[0] == '\0') continue;
    return NamesPolish(value) ? Language::Polish : Language::English;
  }
  return Language::English;
}

std::string_view Say(Language language, Text text) {
  const Entry& entry = kEntries[static_cast<std::size_t>(text)];
  return language == Language::Polish ? entry.polish : entry.english;
}

Text Describe(platform::FileError error) {
  switch (error) {
    case platform::FileError::NotFound: return Text::NoSuchFile;
    case platform::FileError::AccessDenied: return Text::AccessDenied;
    case platform::FileError::IsDirectory: return Text::IsDirectory;
    case platform::FileError::NoSpace: return Text::NoSpace;
    case platform::FileError::BrokenPipe: return Text::BrokenPipe;
    case platform::FileError::None:
    case platform::FileError::Other: break;
  }
  return Text::SystemError;
}

Text Describe(survey::Verdict verdict) {
  switch (verdict) {
    case survey::Verdict::Within: return Text::ReportWithin;
    case survey::Verdict::Beyond: return Text::ReportBeyond;
    case survey::Verdict::NotJudged: break;
  }
  return Text::ReportNotJudged;
}

}  // namespace prosta::batch
