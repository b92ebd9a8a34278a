// The sentence by which the documents and the sketch list a rejected row:
// "FILE:LINE  nr N: column C: "text": reason". Its words and their order are
// here; each writer gives its spacing and quotes, and escapes the user's text
// its own way.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/messages.h"
#include "batch/records.h"
#include "text/text_builder.h"

namespace prosta::batch {

struct RejectedSentence {
  std::string_view beforeNumber;  // "  nr " in text, " nr " in HTML
  std::string_view openQuote;
  std::string_view closeQuote;  // with the colon and blank after it
  bool numberEvenIfEmpty = false;
};

// `ours` takes the program's words, `theirs` the texts that came from the
// user's files, in the order they are written.
template <class Ours, class Theirs>
void WriteRejectedSentence(const RejectedRecord& row, Language language, const RejectedSentence& sentence,
                           Ours&& ours, Theirs&& theirs) {
  theirs(row.place.file);
  ours(":");
  char digits[24];
  text::TextBuilder line(digits);
  line.AppendUnsigned(row.place.line);
  ours(std::string_view(digits, line.Length()));
  if (sentence.numberEvenIfEmpty || !row.number.empty()) {
    ours(sentence.beforeNumber);
    theirs(row.number);
  }
  ours(": ");
  if (!row.column.empty()) {
    ours(Say(language, Text::ColumnWord));
    theirs(row.column);
    ours(": ");
    if (!row.text.empty()) {
      ours(sentence.openQuote);
      theirs(row.text);
      ours(sentence.closeQuote);
    }
  }
  theirs(row.reason);
}

}  // namespace prosta::batch
