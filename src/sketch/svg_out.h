// Writing the SVG: its elements and attributes, numbers of the layout with
// our own formatter, and texts from the input made safe for XML.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "batch/streams.h"
#include "sketch/geometry.h"
#include "text/text_builder.h"

namespace prosta::sketch {

// How many characters the text shows: code points, an invalid byte counting as one.
[[nodiscard]] std::size_t DisplayLength(std::string_view text);
// The text cut to at most `limit` characters, on a character boundary; the
// caller marks the cut.
[[nodiscard]] std::string_view CutToLength(std::string_view text, std::size_t limit);

// Every position and length is in hundredths of a user unit (Units) and is
// written as a decimal; a class left empty is not written.
class SvgOut {
 public:
  explicit SvgOut(batch::ByteSink& sink) : writer_(sink) {}

  // Our own markup and content, written as it stands.
  void Raw(std::string_view text) { writer_.Put(text); }
  // A whole number of 10^-places units as a decimal.
  void Decimal(std::int64_t value, int places, text::TrailingZeros zeros);
  // Hundredths as a decimal without trailing zeros: 1250 -> "12.5".
  void Number(Units value);
  void Unsigned(std::uint64_t value);
  // A whole number of millionths as a decimal with six places.
  void Millionths(std::int64_t value);
  // Text content or an attribute value: markup characters escaped, control
  // bytes and bytes that are not UTF-8 written as '?', so the file stays
  // well-formed XML whatever the input held.
  void Text(std::string_view text);

  // An element's start, "<name", its attributes, and then either ">" for
  // content to follow or "/>" for none.
  void Open(std::string_view element);
  void Attribute(std::string_view name, std::string_view value);
  void Attribute(std::string_view name, Units value);
  // For a value written in pieces: " name='", the pieces, then "'".
  void BeginAttribute(std::string_view name);
  void EndAttribute() { writer_.Put('\''); }
  void EndStart() { writer_.Put('>'); }
  void EndEmpty() { writer_.Put("/>"); }
  void Close(std::string_view element);

  // The drawing's elements; a mark names the point it marks (`point`) for
  // readers of the file, where one is given.
  void Rect(const Box& box, std::string_view cssClass, std::string_view point = {});
  void Segment(std::string_view cssClass, PagePoint from, PagePoint to);
  void Circle(std::string_view cssClass, PagePoint centre, Units radius, std::string_view point = {});
  // A path through the points; `then` continues it in relative steps, and a
  // marker named by `midMarker` is drawn at its inner points.
  void Path(std::string_view cssClass, std::initializer_list<PagePoint> points, std::string_view then = {},
            std::string_view midMarker = {});
  void OpenGroup(std::string_view cssClass);
  // A group whose contents are drawn relative to `origin`.
  void OpenGroupAt(std::string_view cssClass, PagePoint origin);
  // A label's group, with its box for readers of the file, and the point
  // and the kind of label it is and the end of the line (A, B) it is at, where given.
  void OpenLabel(std::string_view cssClass, const Box& box, std::string_view point = {},
                 std::string_view kind = {}, std::string_view end = {});
  // A text whose baseline starts at `at`.
  void OpenText(std::string_view cssClass, PagePoint at);
  void OpenSpan(std::string_view cssClass);

  // Each element the sketch draws ends a line of the file.
  void EndLine() { (void)writer_.EndLine(); }
  [[nodiscard]] bool Flush() { return writer_.Flush(); }
  [[nodiscard]] bool Failed() const { return writer_.Failed(); }
  [[nodiscard]] std::int32_t ErrorCode() const { return writer_.ErrorCode(); }

 private:
  void Class(std::string_view cssClass);

  batch::LineWriter writer_;
};

}  // namespace prosta::sketch
