/*
 * Lays the coordinate list out in columns of characters through TextLines, which holds back blanks
 * and breaks long lines. Heads and figures use the same kFieldWidth, so they line up as long as
 * both loops follow ShownColumns in the same order. Descriptions come last because their length
 * varies and they may go on over further lines. As with the HTML list, the points must be complete
 * before the call, since the heading needs their common system.
 */
#include "form/list_text.h"

#include <string>

#include "form/text_lines.h"
#include "form/text_page.h"
#include "form/words.h"
#include "text/plain_number.h"

namespace prosta::form {

namespace {

// The descriptions stand after the figures, each after three blanks.
constexpr std::size_t kGap = 3;

}  // namespace

void PutListText(batch::LineWriter& writer, const ListedPoints& points, const Heading& heading,
                 const batch::ResultStyle& style) {
  const batch::Language language = style.language;
  const ShownColumns& columns = points.Columns();
  TextLines lines(writer);
  lines.Text(Say(language, Word::ListTitle));
  lines.End();
  lines.End();
  PutTextHeading(lines, ListHeading(), heading, HeadingStyle{language, style.mark, kTextLimitSymbol}, false,
                 points.Recognised());
  lines.End();
  lines.Field("nr", kFieldWidth);
  lines.Field("X", kFieldWidth);
  lines.Field("Y", kFieldWidth);
  for (std::size_t column = 0; column < columns.Count(); ++column) {
    if (columns.IsHeight(column)) {
      lines.Field("H", kFieldWidth);
    } else {
      lines.Item(columns.Name(column), kGap);
    }
  }
  lines.End();
  std::string scratch;
  for (std::size_t point = 0; point < points.Count(); ++point) {
    text::NumberBuffer buffer;
    PutTextPointNumber(lines, points.Number(point));
    // Field hands the digits of X to the writer at once, so the same buffer can take Y on the next
    // line.
    lines.Field(text::FormatNumber(points.X(point), style.decimals, style.mark, buffer), kFieldWidth);
    lines.Field(text::FormatNumber(points.Y(point), style.decimals, style.mark, buffer), kFieldWidth);
    for (std::size_t column = 0; column < columns.Count(); ++column) {
      const std::string_view cell = points.Cell(point, column);
      if (columns.IsHeight(column)) {
        // An empty height still leaves its 14 blanks pending, so a description after it keeps its
        // place.
        lines.Field(HeightText(cell, style.mark, scratch), kFieldWidth);
      } else {
        // End clears the indent, so it is set again in each row; a description that breaks goes on
        // at column 14, clear of the point numbers.
        lines.Indent(kFieldWidth);
        lines.Phrase(cell, kGap);
      }
    }
    lines.End();
  }
  lines.End();
  lines.Text(Say(language, Word::ListCount));
  lines.Unsigned(points.Count());
  if (points.Withheld() != 0) {
    lines.Text("; ");
    lines.Text(Say(language, Word::ListWithheld));
    lines.Unsigned(points.Withheld());
  }
  lines.End();
  PutTextSignatures(lines, language, heading.Job());
}

}  // namespace prosta::form
