/*
 * Declares the program's command-line options as one table, in which each entry joins an option's
 * names and its help in English and Polish to the function that carries it out. An entry's apply
 * function gets the argument's text and the CommandLine being filled, writes its result there and
 * returns false when it can't accept the argument. The entries share no other state, so options
 * that write the same field override one another by the order in which they are applied.
 * DeclaredOptions hands the table out read-only, which lets names, help and effect come from one
 * place.
 */
#include "batch/option_table.h"

#include <array>

#include "batch/option_values.h"
#include "text/ascii_case.h"

namespace prosta::batch {

namespace {

// A file's name, taken as it is.
template <std::string_view Options::*Field>
bool SetName(std::string_view argument, CommandLine& line) {
  // The field is a string_view, so this stores a pointer and a length, not the characters: the
  // argument's text must stay alive as long as the options are read. Given twice, as in -o a.csv
  // -o b.csv, the second name replaces the first.
  line.options.*Field = argument;
  // Nothing about the name is checked here, not even that it is non-empty or can be opened, so the
  // entries that use this function carry no text for a wrong argument.
  return true;
}

// An option without an argument that turns its field on.
template <bool Options::*Field>
bool SetFlag(std::string_view /*argument*/, CommandLine& line) {
  // It can only switch on. Giving the option twice changes nothing, and no later option in the
  // table turns inverse, excel or writeFlagged off again.
  line.options.*Field = true;
  return true;
}

// Shared by --decimal-comma and --decimal-point, which write the same two fields; when both are
// given, the one applied last decides. Neither takes an argument, so it can't fail.
bool SetDecimalMark(CommandLine& line, bool comma) {
  line.options.decimalComma = comma;
  // Records that the user chose the mark, since the value of decimalComma alone can't tell a
  // chosen mark from an untouched one. The help promises the first table's mark as the default,
  // and that needs the distinction.
  line.options.markGiven = true;
  return true;
}

// Takes the separator as the one character it will be written as, so the caller has to turn words
// such as 'tab' into a character first. It checks nothing itself.
bool SetSeparator(CommandLine& line, char separator) {
  line.options.separator = separator;
  // Set together with the character, for the same reason as markGiven: the default is the first
  // table's separator, and an explicit ';' must be distinguishable from a field nobody set.
  line.options.separatorGiven = true;
  return true;
}

// Two rules hold across the entries. An option without argumentEnglish and argumentPolish takes no
// argument, and its function ignores the text it is passed. An option whose function can return
// false names in .wrong the message for that; those without .wrong return true on every path. A
// new entry should keep both. The lambdas capture nothing, so whatever an option has to remember
// must go into the CommandLine.
constexpr std::array kDeclared = {
    OptionDeclaration{.longName = "points",
                      .shortName = 'p',
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "point list \"nr X Y\" for the columns A and B; given\n"
                                 "again, every list is read",
                      .polish = "wykaz współrzędnych \"nr X Y\" dla kolumn A i B; podany\n"
                                "ponownie: czytany jest każdy wykaz",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // Appends where the other file options overwrite, so -p a.csv -p b.csv
                            // keeps both lists, in the order given. Replacing this with SetName's
                            // assignment would drop all but the last.
                            line.options.points.push_back(argument);
                            return true;
                          }},
    OptionDeclaration{.longName = "points-axes",
                      .argumentEnglish = "ORDER",
                      .argumentPolish = "KOLEJNOŚĆ",
                      .english = "the point list's order of the axes: ne, X the\n"
                                 "northing, or en, GIS order: easting first, or X\n"
                                 "names the easting; points that look exchanged flag\n"
                                 "their lines unless the order is given",
                      .polish = "kolejność osi wykazu: ne, X to współrzędna\n"
                                "północna, albo en, kolejność GIS: najpierw wschodnia\n"
                                "albo X to wschodnia; punkty, które wyglądają na\n"
                                "zamienione, oznaczają swoje proste, chyba że podano\n"
                                "kolejność",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The early return comes before the next line on purpose: a refused
                            // argument must not count as an order given.
                            if (!ReadAxes(argument, line.options.pointsEastingFirst)) return false;
                            // Kept apart from the order itself because an explicit ne and an
                            // unstated order may mean the same axes but not the same checks: as
                            // the help says, points that look exchanged flag their lines unless
                            // the order was given.
                            line.options.pointsOrderGiven = true;
                            return true;
                          },
                      .wrong = Text::BadPointsAxes},
    OptionDeclaration{.longName = "points-en",
                      .english = "the same as --points-axes=en",
                      .polish = "to samo co --points-axes=en",
                      .apply =
                          [](std::string_view, CommandLine& line) {
                            // Writes the same two fields as --points-axes, with no state of its
                            // own, so the two spellings can be mixed: --points-en followed by
                            // --points-axes=ne ends with the northing first. Should --points-axes
                            // ever set more, this entry has to follow.
                            line.options.pointsEastingFirst = true;
                            line.options.pointsOrderGiven = true;
                            return true;
                          }},
    OptionDeclaration{.longName = "axes",
                      .argumentEnglish = "ORDER",
                      .argumentPolish = "KOLEJNOŚĆ",
                      .english = "the same for the tables' XA, YA, XB, YB and the X, Y\n"
                                 "of --inverse",
                      .polish = "to samo dla XA, YA, XB, YB tabel i X, Y przy --inverse",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The tables have their own pair of fields, separate from the point
                            // list's, so a run can read a list in GIS order beside tables with X
                            // as the northing. As there, the order counts as given only once it
                            // has been read.
                            if (!ReadAxes(argument, line.options.tableEastingFirst)) return false;
                            line.options.tableOrderGiven = true;
                            return true;
                          },
                      .wrong = Text::BadAxes},
    OptionDeclaration{.longName = "output",
                      .shortName = 'o',
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "write the point list to FILE (default: standard output)",
                      .polish = "zapisz wykaz punktów do PLIKU (domyślnie: standardowe wyjście)",
                      .apply = SetName<&Options::output>},
    OptionDeclaration{.longName = "report",
                      .shortName = 'r',
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "write the calculation form to FILE: an A4 HTML page\n"
                                 "to print when FILE ends in .html or .htm, else text",
                      .polish = "zapisz formularz obliczenia do PLIKU: strona HTML A4\n"
                                "do druku, gdy PLIK kończy się na .html albo .htm,\n"
                                "inaczej tekst",
                      .apply = SetName<&Options::report>},
    // Its Polish name is the one the office knows the document by.
    OptionDeclaration{.longName = "coordinate-list",
                      .alias = "wykaz",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "write the list of coordinates of the accepted points,\n"
                                 "with the job's details, to FILE: an A4 HTML page for\n"
                                 ".html or .htm, else text",
                      .polish = "zapisz wykaz współrzędnych przyjętych punktów z danymi\n"
                                "roboty do PLIKU: strona HTML A4 dla .html albo .htm,\n"
                                "inaczej tekst",
                      .apply = SetName<&Options::coordinateList>},
    OptionDeclaration{.longName = "job",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "the job's details for the form's header: lines\n"
                                 "'key: value' (object, location, job, contractor,\n"
                                 "surveyor, licence, checker, date, tolerance source)",
                      .polish = "dane roboty do nagłówka formularza: wiersze\n"
                                "'klucz: wartość' (obiekt, lokalizacja, nr roboty,\n"
                                "wykonawca, sporządził, uprawnienia, sprawdził, data,\n"
                                "źródło tolerancji)",
                      .apply = SetName<&Options::jobFile>},
    OptionDeclaration{.longName = "sketch",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "draw every line and its points on A4 pages in FILE\n"
                                 "(SVG; .html: one page per printed sheet)",
                      .polish = "narysuj każdą prostą z jej punktami na stronach A4\n"
                                "w PLIKU (SVG; .html: strona na każdy arkusz wydruku)",
                      .apply = SetName<&Options::sketch>},
    OptionDeclaration{.longName = "paper",
                      .argumentEnglish = "SIZE",
                      .argumentPolish = "FORMAT",
                      .english = "the sketch's sheets: A4 (default) or A3, landscape",
                      .polish = "arkusze szkicu: A4 (domyślnie) albo A3, poziomo",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // Just these spellings are taken, upper or lower case and without
                            // blanks around them. Any other size returns false before the field is
                            // touched, so a paper chosen earlier on the command line stays as it
                            // was.
                            if (argument == "A4" || argument == "a4") {
                              line.options.paper = Paper::A4;
                            } else if (argument == "A3" || argument == "a3") {
                              line.options.paper = Paper::A3;
                            } else {
                              return false;
                            }
                            return true;
                          },
                      .wrong = Text::BadPaper},
    OptionDeclaration{
        .longName = "sketch-scale",
        .argumentEnglish = "N",
        .argumentPolish = "N",
        .english = "draw the sketch at 1:N (default: 1:250 to 1:2000,\n"
                   "the largest that fits)",
        .polish = "rysuj szkic w skali 1:N (domyślnie od 1:250 do 1:2000,\n"
                  "największej, która się mieści)",
        .apply = [](std::string_view argument,
                    CommandLine& line) { return ReadSketchScale(argument, line.options.sketchScale); },
        .wrong = Text::BadSketchScale},
    OptionDeclaration{.longName = "geojson",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "write the points, lines and offsets to FILE (GeoJSON,\n"
                                 "east first: [Y, X])",
                      .polish = "zapisz punkty, proste i domiary do PLIKU (GeoJSON,\n"
                                "najpierw wschód: [Y, X])",
                      .apply = SetName<&Options::geojson>},
    OptionDeclaration{.longName = "dxf",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "draw them in FILE (DXF R12, group 10 = Y, 20 = X)",
                      .polish = "narysuj je w PLIKU (DXF R12, grupa 10 = Y, 20 = X)",
                      .apply = SetName<&Options::dxf>},
    OptionDeclaration{.longName = "csvt",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "write the point list's column types to FILE (.csvt)",
                      .polish = "zapisz typy kolumn wykazu punktów do PLIKU (.csvt)",
                      .apply = SetName<&Options::csvt>},
    OptionDeclaration{.longName = "prj",
                      .argumentEnglish = "FILE",
                      .argumentPolish = "PLIK",
                      .english = "write its system to FILE (.prj), for GDAL and QGIS",
                      .polish = "zapisz jego układ do PLIKU (.prj), dla GDAL i QGIS",
                      .apply = SetName<&Options::prj>},
    OptionDeclaration{.longName = "crs",
                      .argumentEnglish = "SYSTEM",
                      .argumentPolish = "UKŁAD",
                      .english = "grid system: 2000/5 to 2000/8, 1992 or EPSG:2176 to\n"
                                 "EPSG:2180; L is reduced to the grid for the check",
                      .polish = "układ współrzędnych: 2000/5 do 2000/8, 1992 albo EPSG:2176\n"
                                "do EPSG:2180; L jest redukowana do układu przy kontroli",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The system is stored before it is tested, and 0 means that the name
                            // was not recognised. A refused name therefore leaves crs at 0 even if
                            // an earlier --crs had set a system, unlike the options that test
                            // first and store afterwards.
                            line.options.crs = ReadGridSystem(argument);
                            return line.options.crs != 0;
                          },
                      .wrong = Text::BadCrs},
    OptionDeclaration{.longName = "scale",
                      .argumentEnglish = "K",
                      .argumentPolish = "K",
                      .english = "reduce L to the grid by the factor K instead",
                      .polish = "redukuj L do układu współczynnikiem K",
                      .apply = [](std::string_view argument,
                                  CommandLine& line) { return ReadScale(argument, line.options.scale); },
                      .wrong = Text::BadScale},
    OptionDeclaration{.longName = "tolerance",
                      .shortName = 't',
                      .argumentEnglish = "A[:B]",
                      .argumentPolish = "A[:B]",
                      .english = "flag lines whose |f_d| exceeds A + B*L metres",
                      .polish = "oznacz proste, dla których |f_d| przekracza A + B*L metrów",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // Reads the limit straight into the options. For an argument A:B it
                            // stands for A + B*L metres: 0.05:0.001 on a line of 100 m allows 0.05
                            // + 0.1 = 0.15 m.
                            if (!ReadLimit(argument, line.options.tolerance)) return false;
                            // A limit of zero is a number like any other, so whether a tolerance
                            // applies is kept in a flag of its own and not read from the value. It
                            // is raised only after the limit was read.
                            line.options.hasTolerance = true;
                            return true;
                          },
                      .wrong = Text::BadTolerance},
    OptionDeclaration{.longName = "inverse",
                      .shortName = 'i',
                      .english = "from coordinates to chainage d and offset h",
                      .polish = "ze współrzędnych odciętą d i rzędną h",
                      .apply = SetFlag<&Options::inverse>},
    OptionDeclaration{.longName = "decimals",
                      .shortName = 'n',
                      .argumentEnglish = "N",
                      .argumentPolish = "N",
                      .english = "decimals of the results, 0 to 6 (default 2)",
                      .polish = "liczba miejsc po przecinku wyników, od 0 do 6 (domyślnie 2)",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The length is tested first, which makes argument[0] valid: an empty
                            // argument stops at size() != 1. The same test refuses '10', '+2' and
                            // '02', and the range test refuses '7' as well as letters, so no
                            // general number parser is needed.
                            if (argument.size() != 1 || argument[0] < '0' || argument[0] > '6') return false;
                            // The digits have consecutive character codes, so the difference is
                            // the digit's value: '4' - '0' is 4. The test above keeps the result
                            // between 0 and 6.
                            line.options.decimals = argument[0] - '0';
                            return true;
                          },
                      .wrong = Text::BadDecimals},
    OptionDeclaration{.longName = "separator",
                      .shortName = 's',
                      .argumentEnglish = "C",
                      .argumentPolish = "Z",
                      .english = "separator of the point list: ';', ',' or 'tab'\n"
                                 "(default: the first table's)",
                      .polish = "separator wykazu punktów: ';', ',' albo 'tab'\n"
                                "(domyślnie: ten z pierwszej tabeli)",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // Each accepted argument is one character long, so argument[0] is the
                            // whole separator. The comparison with the full text is what refuses
                            // ';;' or an empty argument.
                            if (argument == ";" || argument == ",") return SetSeparator(line, argument[0]);
                            // A tab is awkward to type in a shell, so the word stands for it; the
                            // character itself is accepted too, for scripts that pass it directly.
                            // Both end as the same '\t'.
                            if (argument == "tab" || argument == "\t") return SetSeparator(line, '\t');
                            return false;
                          },
                      .wrong = Text::BadSeparator},
    OptionDeclaration{
        .longName = "decimal-comma",
        .english = "write a decimal comma (default: the first table's mark)",
        .polish = "pisz przecinek dziesiętny (domyślnie: znak z pierwszej\n"
                  "tabeli)",
        .apply = [](std::string_view, CommandLine& line) { return SetDecimalMark(line, true); }},
    OptionDeclaration{
        .longName = "decimal-point",
        .english = "write a decimal point",
        .polish = "pisz kropkę dziesiętną",
        .apply = [](std::string_view, CommandLine& line) { return SetDecimalMark(line, false); }},
    OptionDeclaration{.longName = "excel",
                      .english = "for a spreadsheet opened by double-click: UTF-8 with a\n"
                                 "byte-order mark, CR LF, ';' and the decimal comma",
                      .polish = "dla arkusza otwieranego dwuklikiem: UTF-8 ze znacznikiem\n"
                                "BOM, CR LF, ';' i przecinek dziesiętny",
                      .apply = SetFlag<&Options::excel>},
    OptionDeclaration{.longName = "encoding",
                      .argumentEnglish = "NAME",
                      .argumentPolish = "NAZWA",
                      .english = "the point list's encoding: utf-8 or windows-1250\n"
                                 "(default: the first table's, with CR LF for windows-1250)",
                      .polish = "kodowanie wykazu punktów: utf-8 albo windows-1250\n"
                                "(domyślnie: pierwszej tabeli, z CR LF dla windows-1250)",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // Encoding names are commonly written in either case, so UTF-8 and
                            // Windows-1250 are accepted as well. The hyphen is required: utf8
                            // matches neither name and is refused.
                            if (text::SameIgnoringCase(argument, "utf-8")) {
                              line.options.encoding = Options::Encoding::Utf8;
                            } else if (text::SameIgnoringCase(argument, "windows-1250")) {
                              line.options.encoding = Options::Encoding::Windows1250;
                            } else {
                              return false;
                            }
                            return true;
                          },
                      .wrong = Text::BadEncoding},
    OptionDeclaration{.longName = "gross-limit",
                      .argumentEnglish = "A[:B]",
                      .argumentPolish = "A[:B]",
                      .english = "without --tolerance, flag lines whose |f_d| exceeds\n"
                                 "A + B*L metres, no measuring error (default 0.1:0.02);\n"
                                 "off: no such check",
                      .polish = "bez --tolerance oznacz proste, dla których |f_d|\n"
                                "przekracza A + B*L metrów, czego błąd pomiaru nie daje\n"
                                "(domyślnie 0.1:0.02); off: bez tej kontroli",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The word is tested before the number parser sees the argument, and
                            // only in lower case. It clears the switch and leaves grossLimit
                            // alone, so the limit's value says nothing about whether the check
                            // runs: read grossCheck first.
                            if (argument == "off") {
                              line.options.grossCheck = false;
                              return true;
                            }
                            // Same form as --tolerance. With the default 0.1:0.02 a line of 50 m
                            // may differ by 0.1 + 0.02 * 50 = 1.1 m before it is flagged.
                            if (!ReadLimit(argument, line.options.grossLimit)) return false;
                            // Needed although a limit was just read: after --gross-limit=off an
                            // option such as --gross-limit=0.2:0.01 has to bring the check back,
                            // so that the last one given decides in both directions.
                            line.options.grossCheck = true;
                            return true;
                          },
                      .wrong = Text::BadGrossLimit},
    OptionDeclaration{.longName = "max-offset",
                      .argumentEnglish = "M",
                      .argumentPolish = "M",
                      .english = "flag a point whose offset |h| exceeds M metres\n"
                                 "(default 70); off: no such check",
                      .polish = "oznacz punkt, którego rzędna |h| przekracza M metrów\n"
                                "(domyślnie 70); off: bez tej kontroli",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // Must be a reference: the limits are changed in place inside the
                            // options, and a copy would lose them when the lambda returns.
                            survey::ReachLimits& reach = line.options.reach;
                            // Passes the switch together with the limit because the argument can
                            // be either a number of metres or off. The pair must belong to the
                            // same check; the offset's switch with the extension's limit would
                            // compile just as well.
                            return ReadReachLimit(argument, reach.checkOffset, reach.offset);
                          },
                      .wrong = Text::BadMaxOffset},
    OptionDeclaration{.longName = "max-extension",
                      .argumentEnglish = "M",
                      .argumentPolish = "M",
                      .english = "flag a point whose chainage lies more than M metres\n"
                                 "before A or beyond B (default 50); off: no such check",
                      .polish = "oznacz punkt, którego odcięta wychodzi ponad M metrów\n"
                                "przed A albo za B (domyślnie 50); off: bez tej kontroli",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The same structure as for --max-offset, but its other pair of
                            // fields, so the two reach checks are set and switched off
                            // independently of each other.
                            survey::ReachLimits& reach = line.options.reach;
                            return ReadReachLimit(argument, reach.checkExtension, reach.extension);
                          },
                      .wrong = Text::BadMaxExtension},
    OptionDeclaration{.longName = "write-flagged",
                      .english = "write the points of flagged lines and points to the\n"
                                 "point list too",
                      .polish = "zapisz do wykazu także punkty oznaczonych prostych\n"
                                "i oznaczone punkty",
                      .apply = SetFlag<&Options::writeFlagged>},
    OptionDeclaration{.longName = "messages",
                      .argumentEnglish = "FORMAT",
                      .argumentPolish = "FORMAT",
                      .english = "text (default), or json: every message and every\n"
                                 "line's check as one JSON object a line",
                      .polish = "text (domyślnie) albo json: każdy komunikat i kontrola\n"
                                "każdej prostej jako obiekt JSON w wierszu",
                      .apply =
                          [](std::string_view argument, CommandLine& line) {
                            // The two words are compared exactly, in lower case, unlike the names
                            // of --encoding. An unknown format returns false and leaves the format
                            // set so far in place.
                            if (argument == "text") {
                              line.options.messages = MessageFormat::Text;
                            } else if (argument == "json") {
                              line.options.messages = MessageFormat::Json;
                            } else {
                              return false;
                            }
                            return true;
                          },
                      .wrong = Text::BadMessages},
    OptionDeclaration{.longName = "help",
                      .shortName = 'h',
                      .english = "show this help and exit",
                      .polish = "pokaż ten opis i zakończ",
                      .apply =
                          [](std::string_view, CommandLine& line) {
                            // Only records what to do; nothing is printed and the program doesn't
                            // end here, so whoever applies the options has to act on the field
                            // afterwards.
                            line.action = Action::Help;
                            return true;
                          }},
    OptionDeclaration{.longName = "version",
                      .shortName = 'V',
                      .english = "show the version and exit",
                      .polish = "pokaż wersję i zakończ",
                      .apply =
                          [](std::string_view, CommandLine& line) {
                            // Uses the same field as --help, which holds one action: if both
                            // options are applied, the later one wins.
                            line.action = Action::Version;
                            return true;
                          }},
};

}  // namespace

// The span points into the constant table and copies nothing. The table lives as long as the
// program, so the span and references to its entries can be kept. The entries come in the order
// they are declared above.
std::span<const OptionDeclaration> DeclaredOptions() {
  return kDeclared;
}

}  // namespace prosta::batch
