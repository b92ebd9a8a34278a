// The notes beside and after the drawing: the legend, the rejected rows
// under it, and the pages that list labels without room in the drawing.
#include <algorithm>
#include <string>
#include <vector>

#include "batch/rejected_sentence.h"
#include "sketch/sketch.h"
#include "sketch/style.h"
#include "text/plain_number.h"

namespace prosta::sketch {

namespace {

using batch::Language;

// The text in rows of at most `fitting` characters, broken after a blank where one is near.
std::vector<std::string_view> Wrap(std::string_view text, std::size_t fitting) {
  // The rows are views into the caller's text, which must outlive them. Joined again they give the
  // whole text, as the blank at a break stays at the end of its row. fitting must be at least 1:
  // an empty piece would take nothing off the text and the loop would not end.
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    std::string_view piece = CutToLength(text, fitting);
    if (piece.size() < text.size()) {
      const std::size_t blank = piece.rfind(' ');
      // A blank in the first half is passed over, as breaking there would leave the row mostly
      // empty. In a piece of 20 bytes a blank at 15 gives a row of 16, but with the last blank at
      // 8 the word is cut at 20.
      if (blank != std::string_view::npos && blank > piece.size() / 2) piece = piece.substr(0, blank + 1);
    }
    rows.push_back(piece);
    text.remove_prefix(piece.size());
  }
  return rows;
}

}  // namespace

void SketchWriter::WriteLegend(const StoredLine& line, bool withRejected, bool withControls) {
  const Language language = style_.language;
  const Box& box = page_.legend;
  // The samples stand in two columns, the second 64 mm from the legend's left edge.
  const Units column = box.x + 6400;
  out_.OpenGroup("legend");
  out_.EndLine();
  // Writes the words for a sample, 700 units right of the column's start to leave room for the
  // symbol. y is the baseline of the text.
  const auto sampleText = [&](Units x, Units y, Word word) {
    out_.OpenText("", PagePoint{x + 700, y});
    out_.Text(Say(language, word));
    out_.Close("text");
    out_.EndLine();
  };
  Units y = box.y + 420;
  const Units x = box.x + 300;
  // Symbols are centred 70 above the baseline, about the middle of the letters.
  const auto mid = [](Units rowY) { return rowY - 70; };
  out_.Path("tri",
            {PagePoint{x + 200, mid(y) - kTriangleHalf + 5}, PagePoint{x + 200 + 160, mid(y) + 92},
             PagePoint{x + 200 - 160, mid(y) + 92}},
            " z");
  sampleText(x, y, Word::Control);
  // The page runs from A to B from left to right, so an offset to the right goes down from the
  // line and one to the left goes up. The two samples keep these directions.
  out_.Segment("off r", PagePoint{column + 200, mid(y) - 250}, PagePoint{column + 200, mid(y)});
  out_.Circle("r", PagePoint{column + 200, mid(y)}, kPointRadius);
  sampleText(column, y, Word::Right);
  y += kRowPitch;
  out_.Rect(Box{x + 200 - kSquareHalf, mid(y) - kSquareHalf, 2 * kSquareHalf, 2 * kSquareHalf}, "on");
  sampleText(x, y, Word::OnLine);
  out_.Segment("off l", PagePoint{column + 200, mid(y) + 250}, PagePoint{column + 200, mid(y)});
  out_.Circle("l", PagePoint{column + 200, mid(y)}, kPointRadius);
  sampleText(column, y, Word::Left);
  y += kRowPitch;
  out_.Segment("ext", PagePoint{x, mid(y)}, PagePoint{x + 450, mid(y)});
  sampleText(x, y, Word::Beyond);
  out_.Segment("flagged", PagePoint{column, mid(y)}, PagePoint{column + 450, mid(y)});
  sampleText(column, y, Word::Flagged);
  y += kRowPitch;
  // These two samples take a row only when asked for, and everything below moves up without them.
  if (withControls) {
    out_.Segment("ctl", PagePoint{x, mid(y)}, PagePoint{x + 450, mid(y)});
    sampleText(x, y, Word::ControlMeasure);
    out_.Segment("ctl bad", PagePoint{column, mid(y)}, PagePoint{column + 450, mid(y)});
    sampleText(column, y, Word::ControlBeyond);
    y += kRowPitch;
  }
  // The explanation is wrapped to end 200 units short of the north arrow, which stands to the
  // right of it.
  for (const std::string_view row :
       Wrap(Say(language, Word::Labels), FittingCharacters(page_.north.x - 200 - x))) {
    out_.OpenText("", PagePoint{x, y});
    out_.Text(row);
    out_.Close("text");
    out_.EndLine();
    y += kRowPitch;
  }
  if (withRejected && line.rejectedCount > 0) {
    // The room left is counted in whole pitches from y to the bottom of the box, so y must already
    // be past the wrapped rows.
    WriteRejectedRows(line, y, (box.y + box.height - y) / kRowPitch);
  }
  out_.Close("g");
  out_.EndLine();
}

// As many rejected rows as the legend's room holds, each wrapped onto the
// next row where it is long; the form has them all.
void SketchWriter::WriteRejectedRows(const StoredLine& line, Units top, std::int64_t rows) {
  const Language language = style_.language;
  const Units x = page_.legend.x + 300;
  // At least 20 characters are allowed even where the arrow leaves less, so that Wrap always has
  // something to take.
  const std::size_t fitting = std::max<std::size_t>(FittingCharacters(page_.north.x - 400 - x), 20);
  out_.OpenText("rej", PagePoint{x, top});
  out_.Text(Say(language, Word::Rejected));
  out_.Close("text");
  out_.EndLine();
  // One row is kept for the count of those left out.
  std::int64_t left = rows - 2;
  // Of the rows given, one goes to the heading and one is kept back. With 6 rows, 4 are left for
  // the sentences.
  std::size_t shown = 0;
  for (std::size_t i = line.firstRejected; i < line.firstRejected + line.rejectedCount; ++i) {
    const StoredRejected& row = rejected_[i];
    std::string text("\xE2\x9C\x97 ");  // a cross
    const auto append = [&text](std::string_view piece) { text.append(piece); };
    const batch::RejectedRecord record{batch::Place{Get(line.file), row.row}, Get(row.number),
                                       Get(row.column), Get(row.text), Get(row.reason)};
    batch::WriteRejectedSentence(record, language, batch::RejectedSentence{"  nr ", "\"", "\": ", true},
                                 append, append);
    // The pieces point into text, which lives until the end of this turn of the loop, so they must
    // be written before it ends.
    const std::vector<std::string_view> pieces = Wrap(text, fitting);
    const auto needed = static_cast<std::int64_t>(pieces.size());
    const bool last = i + 1 == line.firstRejected + line.rejectedCount;
    // A row is shown whole or not at all. The last one may use the row kept for the count, since
    // no count is needed once it is shown. With 4 rows left, five short records all fit; of six,
    // four are shown and the count says 2.
    if (needed > left + (last ? 1 : 0)) break;
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
      top += kRowPitch;
      // Later pieces are set in further than the first, so that the start of each record can be
      // seen.
      out_.OpenText(piece == 0 ? "rej row" : "rej cont", PagePoint{x + (piece == 0 ? 200 : 600), top});
      out_.Text(pieces[piece]);
      out_.Close("text");
      out_.EndLine();
    }
    left -= needed;
    ++shown;
  }
  if (shown < line.rejectedCount) {
    top += kRowPitch;
    out_.OpenText("rej", PagePoint{x + 200, top});
    out_.Raw("+");
    out_.Unsigned(line.rejectedCount - shown);
    out_.Raw(" ");
    out_.Text(Say(language, Word::MoreRejected));
    out_.Close("text");
    out_.EndLine();
  }
}

// A page of the labels without room in the drawing, in the columns the layout chose.
void SketchWriter::WriteListPage(const StoredLine& line, std::int64_t listPage) {
  // List pages are numbered on from the drawing pages: with firstPage 4 and 3 drawing pages, the
  // first list page is 7.
  const std::int64_t number = line.firstPage + line.plan.pages + listPage;
  // The -1 tells OpenPage that no stretch of the line is shown, so it writes neither a start
  // chainage nor an origin.
  OpenPage(line, number, -1);
  const Box& drawing = page_.drawing;
  out_.OpenGroup("list");
  out_.EndLine();
  out_.OpenText("note", PagePoint{drawing.x + 300, drawing.y + kRowPitch});
  out_.Text(Say(style_.language, Word::Listed));
  out_.Raw(" (");
  out_.Text(Say(style_.language, Word::ListHead));
  out_.Raw(")");
  out_.Close("text");
  out_.EndLine();
  const std::int64_t perPage = line.listColumns * line.listRows;
  std::int64_t index = 0;
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (!point.listed) continue;
    // index counts the listed points over all list pages, and slot is the place on this one. With
    // 60 a page, the point at index 75 has slot 15 on list page 1, while index 59 gives -1 and is
    // skipped.
    const std::int64_t slot = index++ - listPage * perPage;
    if (slot < 0 || slot >= perPage) continue;
    // The columns are filled from top to bottom, then to the right: with 20 rows, slot 45 is
    // column 2, row 5, both counted from 0. The first row lies one pitch below the note.
    const Box label{drawing.x + 300 + (slot / line.listRows) * line.listPitch,
                    drawing.y + 2 * kRowPitch + (slot % line.listRows) * kRowPitch, ListedWidth(point),
                    kLabelLine};
    text::NumberBuffer chainage{};
    text::NumberBuffer offset{};
    out_.OpenLabel(point.beyondA || point.beyondB ? "lb listed beyond" : "lb listed", label,
                   Get(point.number), "listed");
    out_.OpenText("", PagePoint{label.x + kTextInset, label.y + kBaseline});
    out_.OpenSpan("nr");
    out_.Text(Get(point.number));
    out_.Close("tspan");
    out_.Raw(": ");
    out_.Raw(text::FormatNumber(point.d, style_.decimals, style_.mark, chainage));
    // A point on the line is listed with its chainage alone, as it has no offset.
    if (point.side != Side::On) {
      out_.Raw(", ");
      out_.Raw(text::FormatNumber(point.h, style_.decimals, style_.mark, offset));
    }
    out_.Close("text");
    out_.Close("g");
    out_.EndLine();
  }
  out_.Close("g");
  out_.EndLine();
  // The rejected rows are already on the line's first drawing page and are not repeated here.
  WriteLegend(line, false);
  WriteNorthArrow(line);
  WriteTitleBlock(line, number);
  ClosePage();
}

}  // namespace prosta::sketch
