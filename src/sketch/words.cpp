/*
 * Gives the sketch's fixed texts in either language from one table built at compile time. A caller
 * passes a Word, whose numeric value is the index of its row, and the language picks the column.
 * The enum in the header and the table here therefore have to change together, at the same
 * position.
 */
#include "sketch/words.h"

#include <array>
#include <cstddef>

namespace prosta::sketch {

namespace {

// Spaces at the ends of a text, as in "page " and " of ", belong to it and come back from Say
// unchanged.
struct WordEntry {
  std::string_view english;
  std::string_view polish;
};

// In the order of Word. The file is UTF-8 whatever the console takes, so the
// Polish keeps its letters.
constexpr std::array kWords = {
    WordEntry{"A, B control points", "A, B punkty nawiązania"},
    WordEntry{"offset right (below the line)", "domiar w prawo (pod prostą)"},
    WordEntry{"offset left (above the line)", "domiar w lewo (nad prostą)"},
    WordEntry{"point on the line", "punkt na prostej"},
    WordEntry{"beyond A or B", "poza A lub B"},
    WordEntry{"f_d beyond the limit", "f_d ponad granicę"},
    WordEntry{"d chainage, across the line at its foot; h offset, along its offset line, its side giving "
              "its sign (in the list, right +); metres",
              "d odcięta, w poprzek prostej przy spodku; h rzędna, wzdłuż domiaru, po jego stronie "
              "prostej (w wykazie w prawo +); metry"},
    WordEntry{"Labels without room in the drawing", "Opisy, które nie zmieściły się na rysunku"},
    WordEntry{"Rows rejected for this line:", "Wiersze odrzucone dla tej prostej:"},
    WordEntry{"more rejected rows: see the report", "więcej odrzuconych wierszy: zob. formularz"},
    WordEntry{"continued on page ", "ciąg dalszy na str. "},
    WordEntry{"continued from page ", "ciąg dalszy ze str. "},
    WordEntry{"page ", "str. "},
    WordEntry{" of ", " z "},
    WordEntry{"scale", "skala"},
    WordEntry{"system", "układ"},
    WordEntry{"object", "obiekt"},
    WordEntry{"location", "położenie"},
    WordEntry{"job no.", "nr roboty"},
    WordEntry{"date", "data"},
    WordEntry{"contractor", "wykonawca"},
    WordEntry{"drawn by", "sporządził"},
    WordEntry{"licence", "nr upr."},
    WordEntry{"checked by", "sprawdził"},
    WordEntry{"nr: d, h", "nr: d, h"},
    WordEntry{"label listed", "opis w wykazie"},
    WordEntry{"not judged: no tolerance given", "nie oceniono: nie podano odchyłki dopuszczalnej"},
    WordEntry{"control measure, measured (m)", "miara kontrolna, pomierzona (m)"},
    WordEntry{"control measure beyond its limit", "miara kontrolna ponad granicę"},
};
// Only the count is checked: ControlBeyond is 28, so 29 rows are needed. It has to stay the last
// enumerator, and two rows swapped would still pass.
static_assert(kWords.size() == static_cast<std::size_t>(Word::ControlBeyond) + 1, "a text for every word");

}  // namespace

// The views point at string literals, so they stay valid for the whole run. The index is not
// checked, so word has to be an enumerator; a language other than English gets the Polish.
std::string_view Say(batch::Language language, Word word) {
  const WordEntry& entry = kWords[static_cast<std::size_t>(word)];
  return language == batch::Language::English ? entry.english : entry.polish;
}

}  // namespace prosta::sketch
