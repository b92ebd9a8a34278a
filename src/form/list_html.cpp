/*
 * Writes the coordinate list straight to the writer in reading order, so a part cannot be changed
 * once it is out. The heading precedes the table but shows the coordinate system of the whole run,
 * so the points must have been gathered completely beforehand. The head and the body walk the same
 * ShownColumns in the same order, which keeps each cell under its title. Words from Say go out as
 * they are, while the table's own names and cells pass through PutEscaped.
 */
#include "form/list_html.h"

#include <string>

#include "form/html_out.h"
#include "form/html_page.h"
#include "form/words.h"

namespace prosta::form {

void PutListHtml(batch::LineWriter& writer, const ListedPoints& points, const Heading& heading,
                 const batch::ResultStyle& style) {
  const batch::Language language = style.language;
  const ShownColumns& columns = points.Columns();
  writer.Put("<h1>");
  writer.Put(Say(language, Word::ListTitle));
  writer.Put("</h1>");
  writer.EndLine();
  PutHeading(writer, ListHeading(), heading, HeadingStyle{language, style.mark, kHtmlLimitSymbol}, false,
             points.Recognised());
  writer.Put("<table class=\"list\">\n<thead><tr><th>nr</th><th>X [m]</th><th>Y [m]</th>");
  // This loop must stay in step with the cell loop below: nr, X and Y are fixed, and the shown
  // columns follow from index 0 in both.
  for (std::size_t column = 0; column < columns.Count(); ++column) {
    writer.Put("<th>");
    if (columns.IsHeight(column)) {
      writer.Put(Say(language, Word::Height));
    } else {
      PutEscaped(writer, columns.Name(column));
    }
    writer.Put("</th>");
  }
  writer.Put("</tr></thead>\n<tbody>");
  writer.EndLine();
  std::string scratch;
  for (std::size_t point = 0; point < points.Count(); ++point) {
    writer.Put("<tr><td>");
    PutEscaped(writer, points.Number(point));
    writer.Put("</td><td class=\"n\">");
    PutNumber(writer, points.X(point), style.decimals, style.mark);
    writer.Put("</td><td class=\"n\">");
    PutNumber(writer, points.Y(point), style.decimals, style.mark);
    writer.Put("</td>");
    for (std::size_t column = 0; column < columns.Count(); ++column) {
      const bool height = columns.IsHeight(column);
      writer.Put(height ? "<td class=\"n\">" : "<td>");
      const std::string_view cell = points.Cell(point, column);
      // HeightText may return a view into scratch, so the cell is written before the next height
      // overwrites it.
      PutEscaped(writer, height ? HeightText(cell, style.mark, scratch) : cell);
      writer.Put("</td>");
    }
    writer.Put("</tr>");
    writer.EndLine();
  }
  writer.Put("</tbody>\n</table>\n<p>");
  writer.Put(Say(language, Word::ListCount));
  writer.PutUnsigned(points.Count());
  // The withheld count appears only when there is one; a run without withheld points ends after
  // the count listed.
  if (points.Withheld() != 0) {
    writer.Put("; ");
    writer.Put(Say(language, Word::ListWithheld));
    writer.PutUnsigned(points.Withheld());
  }
  writer.Put("</p>");
  writer.EndLine();
  PutSignatures(writer, language, heading.Job());
}

}  // namespace prosta::form
