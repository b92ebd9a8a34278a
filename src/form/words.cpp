/*
 * Holds the form's words in one table, in both languages, and looks them up by the number of the
 * Word. The lookup does no search, so the order of the table has to match the enumeration, and the
 * compiler checks this before the program can be built. Changing a wording touches only the table;
 * a new word needs its enumerator and its entry at the same position.
 */
#include "form/words.h"

#include <array>
#include <cstddef>

namespace prosta::form {

namespace {

// The word is stored beside its texts only so that InOrder can compare it with its position; Say
// never reads it.
struct Entry {
  Word word;
  std::string_view english;
  std::string_view polish;
};

// Entries that are joined to other text carry their own blanks and punctuation: the lists write
// ListCount and then the digits, so 12 points read "Points listed: 12". Trimming such an entry
// would run the two together.
constexpr std::array kEntries = {
    Entry{Word::Object, "Object", "Obiekt"},
    Entry{Word::Location, "Location", "Lokalizacja (jednostka ewidencyjna, obręb)"},
    Entry{Word::JobNumber, "Job number", "Nr roboty"},
    Entry{Word::Contractor, "Contractor", "Wykonawca"},
    Entry{Word::Surveyor, "Computed by", "Sporządził"},
    Entry{Word::Licence, "Licence number", "Nr uprawnień"},
    Entry{Word::Checker, "Checked by", "Sprawdził"},
    Entry{Word::Date, "Date", "Data"},
    Entry{Word::System, "Coordinate system", "Układ współrzędnych"},
    Entry{Word::SystemNone, "not given", "nie podano"},
    Entry{Word::Units, "Units", "Jednostki"},
    Entry{Word::UnitsText, "metres; X north, Y east (X is written first)",
          "metry; X na północ, Y na wschód (X pisany pierwszy)"},
    Entry{Word::Tolerance, "Length tolerance", "Odchyłka dopuszczalna"},
    Entry{Word::ToleranceNone, "not given", "nie podano"},
    Entry{Word::GrossOff, "; no gross check", "; bez kontroli błędu grubego"},
    Entry{Word::GrossLimit, "; gross check ", "; kontrola błędu grubego "},
    Entry{Word::ToleranceSource, "Source of the tolerance", "Źródło odchyłki dopuszczalnej"},
    Entry{Word::Coefficients, "direction coefficients", "współczynniki kierunkowe"},
    Entry{Word::Verdict, "Length check", "Kontrola długości"},
    Entry{Word::Notes, "notes", "uwagi"},
    Entry{Word::Page, "page ", "strona "},
    Entry{Word::PageOf, " of ", " z "},
    Entry{Word::PlaceAndDate, "place and date", "miejscowość i data"},
    Entry{Word::Signature, "signature", "podpis"},
    Entry{Word::LicenceShort, "licence no. ", "upr. nr "},
    Entry{Word::RecognisedSystem, "system recognised: ", "układ rozpoznany: "},
    Entry{Word::ScaleFactor, "k", "k"},
    Entry{Word::NoLengthCheck, "no measured length: no length check",
          "brak długości pomierzonej: bez kontroli długości"},
    Entry{Word::Program, "Program", "Program"},
    Entry{Word::BeforeA, "before A", "przed A"},
    Entry{Word::BeyondB, "beyond B", "za B"},
    Entry{Word::ListTitle, "List of coordinates", "Wykaz współrzędnych"},
    Entry{Word::ListCount, "Points listed: ", "Punkty w wykazie: "},
    Entry{Word::ListWithheld, "points withheld (their line beyond the limit), not listed: ",
          "punkty wstrzymane (ich prosta ponad granicą odchyłki), nie ujęte w wykazie: "},
    Entry{Word::Height, "H [m]", "H [m]"},
};

// Walks the entries, not the enumerators, and the array takes its size from its initialisers, so a
// Word added after Height needs its entry added here as well.
constexpr bool InOrder() {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    // If Location and JobNumber changed places, entry 1 would hold word 2 and the check would
    // fail.
    if (static_cast<std::size_t>(kEntries[i].word) != i) return false;
  }
  return true;
}
static_assert(InOrder(), "kEntries must follow the order of Word");

}  // namespace

// The views point to string literals, so callers may keep them as long as the program runs. A
// language other than English gets the Polish text.
std::string_view Say(batch::Language language, Word word) {
  const Entry& entry = kEntries[static_cast<std::size_t>(word)];
  // The form is a file: Polish keeps its letters whatever the terminal shows.
  return language == batch::Language::English ? entry.english : entry.polish;
}

}  // namespace prosta::form
