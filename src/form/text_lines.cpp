/*
 * Sets words on lines by counting characters, not bytes. Blanks are only counted in blanks_ until
 * a word follows, and Word then either writes them or drops them with a break. Text, Field, Item
 * and Phrase differ in the blanks they add and in where they allow a break, but they all end in
 * Word, which alone writes text. End clears the indent with the line, so a caller sets it anew for
 * each line.
 */
#include "form/text_lines.h"

#include "text/text_builder.h"
#include "text/utf8.h"

namespace prosta::form {

namespace {

void PutBlanks(batch::LineWriter& writer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) writer.Put(' ');
}

// The bytes of the first `characters` characters of the text.
std::size_t BytesOfCharacters(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < characters && at < text.size(); ++i) {
    // A length of 0 is taken as one byte, so the loop moves on.
    const std::size_t length = text::Utf8SequenceLength(text, at);
    at += length == 0 ? 1 : length;
  }
  return at;
}

}  // namespace

void TextLines::Text(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++blanks_;
      ++at;
      continue;
    }
    const std::size_t end = text.find(' ', at);
    const std::size_t length = (end == std::string_view::npos ? text.size() : end) - at;
    Word(text.substr(at, length));
    at += length;
  }
}

void TextLines::Field(std::string_view text, std::size_t width) {
  const std::size_t characters = text::CharacterCount(text);
  // In a width of 14, a text of 9 characters gets 5 blanks, and one of 14 or more gets a single
  // blank.
  blanks_ += characters >= width ? 1 : width - characters;
  Word(text);
}

void TextLines::Item(std::string_view text, std::size_t gap) {
  blanks_ += gap;
  Word(text);
}

void TextLines::Phrase(std::string_view text, std::size_t gap) {
  const std::size_t characters = text::CharacterCount(text);
  // At column 90 with indent 14 and gap 3, a phrase of 20 characters would reach 113 but fits a
  // fresh line, so it moves there whole.
  if (column_ > indent_ && column_ + blanks_ + gap + characters > kLineWidth &&
      indent_ + characters <= kLineWidth) {
    Break();
  } else {
    blanks_ += gap;
  }
  Text(text);
}

void TextLines::Unsigned(std::uint64_t value) {
  // The largest 64-bit count has 20 digits, so it fits.
  char digits[24];
  text::TextBuilder builder(digits);
  builder.AppendUnsigned(value);
  Text(std::string_view(digits, builder.Length()));
}

void TextLines::PadTo(std::size_t column) {
  // Sets the pending blanks rather than adding to them; a column already reached changes nothing.
  if (column > column_ + blanks_) blanks_ = column - column_;
}

void TextLines::Word(std::string_view word) {
  // An empty field leaves its blanks to what follows, or to the line's end.
  if (word.empty()) return;
  std::size_t characters = text::CharacterCount(word);
  // Breaking helps only where the next line starts further left.
  if (column_ > indent_ && column_ + blanks_ + characters > kLineWidth) {
    Break();
  } else {
    PutBlanks(writer_, blanks_);
    column_ += blanks_;
  }
  blanks_ = 0;
  // From column 14, a word of 200 characters is cut into 86, 86 and 28. The second test keeps room
  // above zero, as the subtraction is unsigned.
  while (column_ + characters > kLineWidth && column_ < kLineWidth) {
    const std::size_t room = kLineWidth - column_;
    const std::size_t bytes = BytesOfCharacters(word, room);
    writer_.Put(word.substr(0, bytes));
    word.remove_prefix(bytes);
    characters -= room;
    Break();
  }
  writer_.Put(word);
  column_ += characters;
}

void TextLines::Break() {
  writer_.EndLine();
  PutBlanks(writer_, indent_);
  column_ = indent_;
  blanks_ = 0;
}

void TextLines::End() {
  writer_.EndLine();
  column_ = 0;
  indent_ = 0;
  blanks_ = 0;
}

}  // namespace prosta::form
