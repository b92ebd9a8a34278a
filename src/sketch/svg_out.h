// Writing the SVG: numbers of the layout with our own formatter, and texts
// from the input made safe for XML.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/streams.h"
#include "sketch/layout.h"

namespace prosta::sketch {

// How many characters the text shows: code points, an invalid byte counting as one.
[[nodiscard]] std::size_t DisplayLength(std::string_view text);
// The text cut to at most `limit` characters, on a character boundary; the
// caller marks the cut.
[[nodiscard]] std::string_view CutToLength(std::string_view text, std::size_t limit);

class SvgOut {
 public:
  explicit SvgOut(batch::ByteSink& sink) : writer_(sink) {}

  void Raw(std::string_view text) { writer_.Put(text); }
  // Hundredths as a decimal without trailing zeros: 1250 -> "12.5".
  void Number(Units value);
  void Unsigned(std::uint64_t value);
  // A whole number of millionths as a decimal with six places.
  void Millionths(std::int64_t value);
  // Text content or an attribute value: markup characters escaped, control
  // bytes and bytes that are not UTF-8 written as '?', so the file stays
  // well-formed XML whatever the input held.
  void Text(std::string_view text);
  void EndElement() { (void)writer_.EndRow(); }
  [[nodiscard]] bool Flush() { return writer_.Flush(); }
  [[nodiscard]] bool Failed() const { return writer_.Failed(); }
  [[nodiscard]] std::int32_t ErrorCode() const { return writer_.ErrorCode(); }

 private:
  batch::RowWriter writer_;
};

}  // namespace prosta::sketch
