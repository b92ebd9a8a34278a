/*
 * Turns shapes, layout numbers and input texts into markup written straight to the line writer,
 * keeping no tree and no stack of open elements. Each element begins with Open, takes its
 * attributes while the start tag is unfinished, and ends with EndEmpty or EndStart; after EndStart
 * the caller must write the matching Close itself. Counting, cutting and writing texts all step by
 * SequenceLength, so a length found for the layout agrees with the characters that reach the file.
 */
#include "sketch/svg_out.h"

#include "text/escapes.h"
#include "text/text_builder.h"
#include "text/utf8.h"

namespace prosta::sketch {

namespace {

// The length of the well-formed UTF-8 sequence at `at` that XML allows, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Tab is the one byte below 0x20 that passes. Line feed and carriage return are refused too,
  // though XML allows them, so a line break in an input text comes out as '?'.
  if (lead < 0x80) return lead >= 0x20 || lead == '\t' ? 1 : 0;
  // The two bytes after the lead are read below only once a length of 3 is known, which keeps
  // those reads inside the text.
  const std::size_t length = text::Utf8SequenceLength(text, at);
  // U+FFFE and U+FFFF are no XML characters.
  if (length == 3 && lead == 0xEF && static_cast<unsigned char>(text[at + 1]) == 0xBF &&
      static_cast<unsigned char>(text[at + 2]) >= 0xBE) {
    return 0;
  }
  return length;
}

}  // namespace

std::size_t DisplayLength(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t length = SequenceLength(text, at);
    // A refused byte still advances by one, so the loop always ends: 'a', the byte FF and a
    // two-byte letter are four bytes and count as 3.
    at += length == 0 ? 1 : length;
  }
  return count;
}

// The result is a view into the caller's text, not a copy, so it must not outlive it. With a limit
// of 2, 'a', a two-byte letter and 'b' stop at byte 3, after the whole letter.
std::string_view CutToLength(std::string_view text, std::size_t limit) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < text.size() && count < limit; ++count) {
    const std::size_t length = SequenceLength(text, at);
    at += length == 0 ? 1 : length;
  }
  return text.substr(0, at);
}

void SvgOut::Unsigned(std::uint64_t value) {
  writer_.PutUnsigned(value);
}

void SvgOut::Decimal(std::int64_t value, int places, text::TrailingZeros zeros) {
  // A 64-bit value has at most 19 digits and a sign, so 48 bytes leave room for the point and
  // zeros at the two and six places used here.
  char digits[48];
  text::TextBuilder builder(digits);
  builder.AppendDecimal(value, places, zeros);
  writer_.Put(std::string_view(digits, builder.Length()));
}

void SvgOut::Number(Units value) {
  Decimal(value, 2, text::TrailingZeros::Drop);
}

void SvgOut::Millionths(std::int64_t value) {
  Decimal(value, 6, text::TrailingZeros::Keep);
}

void SvgOut::Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      writer_.Put('?');
      ++at;
      continue;
    }
    // Looking at the first byte is enough: markup characters are ASCII, and no byte of a longer
    // sequence is below 0x80.
    const std::string_view entity = text::MarkupEntity(text[at], text::Markup::Xml);
    writer_.Put(entity.empty() ? text.substr(at, length) : entity);
    at += length;
  }
}

void SvgOut::Open(std::string_view element) {
  writer_.Put('<');
  writer_.Put(element);
}

// The value stands in single quotes, so a piece written with Raw before EndAttribute must hold no
// apostrophe.
void SvgOut::BeginAttribute(std::string_view name) {
  writer_.Put(' ');
  writer_.Put(name);
  writer_.Put("='");
}

void SvgOut::Attribute(std::string_view name, std::string_view value) {
  BeginAttribute(name);
  Text(value);
  EndAttribute();
}

void SvgOut::Attribute(std::string_view name, Units value) {
  BeginAttribute(name);
  Number(value);
  EndAttribute();
}

void SvgOut::Close(std::string_view element) {
  writer_.Put("</");
  writer_.Put(element);
  writer_.Put('>');
}

void SvgOut::Class(std::string_view cssClass) {
  if (!cssClass.empty()) Attribute("class", cssClass);
}

void SvgOut::Rect(const Box& box, std::string_view cssClass, std::string_view point) {
  Open("rect");
  Attribute("x", box.x);
  Attribute("y", box.y);
  Attribute("width", box.width);
  Attribute("height", box.height);
  Class(cssClass);
  if (!point.empty()) Attribute("data-point", point);
  EndEmpty();
}

void SvgOut::Segment(std::string_view cssClass, PagePoint from, PagePoint to) {
  Open("line");
  Class(cssClass);
  Attribute("x1", from.x);
  Attribute("y1", from.y);
  Attribute("x2", to.x);
  Attribute("y2", to.y);
  EndEmpty();
}

void SvgOut::Circle(std::string_view cssClass, PagePoint centre, Units radius, std::string_view point) {
  Open("circle");
  Class(cssClass);
  Attribute("cx", centre.x);
  Attribute("cy", centre.y);
  Attribute("r", radius);
  if (!point.empty()) Attribute("data-point", point);
  EndEmpty();
}

// The first point gets M and later ones L: (100,200) and (300,250) followed by "h1" give "M1,2
// L3,2.5h1". The continuation is appended unescaped and without a space, so it must begin with a
// command letter, and its relative steps need at least one point to start from.
void SvgOut::Path(std::string_view cssClass, std::initializer_list<PagePoint> points, std::string_view then,
                  std::string_view midMarker) {
  Open("path");
  Class(cssClass);
  if (!midMarker.empty()) {
    BeginAttribute("marker-mid");
    Raw("url(#");
    Text(midMarker);
    Raw(")");
    EndAttribute();
  }
  BeginAttribute("d");
  char command = 'M';
  for (const PagePoint point : points) {
    if (command == 'L') writer_.Put(' ');
    writer_.Put(command);
    Number(point.x);
    writer_.Put(',');
    Number(point.y);
    command = 'L';
  }
  Raw(then);
  EndAttribute();
  EndEmpty();
}

void SvgOut::OpenGroup(std::string_view cssClass) {
  Open("g");
  Class(cssClass);
  EndStart();
}

void SvgOut::OpenGroupAt(std::string_view cssClass, PagePoint origin) {
  Open("g");
  Class(cssClass);
  BeginAttribute("transform");
  Raw("translate(");
  Number(origin.x);
  writer_.Put(',');
  Number(origin.y);
  Raw(")");
  EndAttribute();
  EndStart();
}

// The box is written as x, y, width and height in the drawing's decimals: 1000, 2000, 215, 300
// becomes '10 20 2.15 3'. Unlike the other data attributes it is always present.
void SvgOut::OpenLabel(std::string_view cssClass, const Box& box, std::string_view point,
                       std::string_view kind, std::string_view end) {
  Open("g");
  Class(cssClass);
  if (!kind.empty()) Attribute("data-label", kind);
  if (!point.empty()) Attribute("data-point", point);
  if (!end.empty()) Attribute("data-end", end);
  BeginAttribute("data-box");
  Number(box.x);
  writer_.Put(' ');
  Number(box.y);
  writer_.Put(' ');
  Number(box.width);
  writer_.Put(' ');
  Number(box.height);
  EndAttribute();
  EndStart();
}

// The element stays open for its content; spans opened inside it must be closed before the text
// is.
void SvgOut::OpenText(std::string_view cssClass, PagePoint at) {
  Open("text");
  Class(cssClass);
  Attribute("x", at.x);
  Attribute("y", at.y);
  EndStart();
}

void SvgOut::OpenSpan(std::string_view cssClass) {
  Open("tspan");
  Class(cssClass);
  EndStart();
}

}  // namespace prosta::sketch
