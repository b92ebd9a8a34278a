// The lines of the text documents, none longer than kLineWidth characters,
// so that they print on any paper and show whole in any editor: prose breaks
// at a blank, a field that would pass the end goes on the next line, and a
// word longer than a line is cut at a character's boundary and goes on
// there too. Nothing the files gave is cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/streams.h"

namespace prosta::form {

inline constexpr std::size_t kLineWidth = 100;

class TextLines {
 public:
  explicit TextLines(batch::LineWriter& writer) : writer_(writer) {}

  // The column where a broken line goes on, until the line ends; never
  // past the middle, so that a broken line always has room.
  void Indent(std::size_t column) { indent_ = column < kLineWidth / 2 ? column : kLineWidth / 2; }
  // Words and the blanks between them as they are, where the line does not break there.
  void Text(std::string_view text);
  // Right-aligned in `width` characters from where the line stands, always
  // with a blank before it, and kept whole on one line where it fits one.
  void Field(std::string_view text, std::size_t width);
  // After `gap` blanks, kept whole on one line where it fits one.
  void Item(std::string_view text, std::size_t gap);
  // After `gap` blanks, on a line of its own where it does not fit the rest
  // of this one but fits a line; else broken at its blanks as prose.
  void Phrase(std::string_view text, std::size_t gap);
  // A count, in digits.
  void Unsigned(std::uint64_t value);
  // Blanks up to the column (before the next text, and only if any follows).
  void PadTo(std::size_t column);
  // Ends the line, an empty one too; blanks at its end are dropped.
  void End();
  [[nodiscard]] std::size_t Column() const { return column_ + blanks_; }

 private:
  void Word(std::string_view word);
  void Break();

  batch::LineWriter& writer_;
  std::size_t column_ = 0;  // characters written on the line
  std::size_t indent_ = 0;
  std::size_t blanks_ = 0;  // before the next word
};

}  // namespace prosta::form
