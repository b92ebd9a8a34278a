// A drawing page: the line along the page, its extensions and the offsets,
// the marks, the labels placed by the layout, and the match marks where the
// line continues from or on another page.
#include <algorithm>
#include <optional>
#include <string>

#include "sketch/label_texts.h"
#include "sketch/sketch.h"
#include "sketch/style.h"

namespace prosta::sketch {

namespace {

using Side = SketchWriter::Side;

// Gives a mark its CSS classes: the side first, then "out" when the foot lies beyond A or B. A
// point on the line leaves the switch and takes its class from the last return.
std::string_view PointClass(const SketchWriter::StoredPoint& point) {
  const bool beyond = point.beyondA || point.beyondB;
  switch (point.side) {
    case Side::Right: return beyond ? "pt r out" : "pt r";
    case Side::Left: return beyond ? "pt l out" : "pt l";
    case Side::On: break;
  }
  return beyond ? "pt on out" : "pt on";
}

}  // namespace

// page counts from 0 within this line's drawing, while number is its place in the whole document:
// with firstPage 4, page 2 is printed as 6. SVG paints later elements over earlier ones, so the
// marks must come after the lines and the labels after both.
void SketchWriter::WriteDrawingPage(const StoredLine& line, std::int64_t page) {
  const std::int64_t number = line.firstPage + page;
  OpenPage(line, number, page);
  WriteMatchMarks(line, page);
  WriteLineAndOffsets(line, page);
  WriteControls(line, page);
  WriteMarks(line, page);
  WriteLabels(line, page);
  // The legend explains the control lines only where this page has one drawn. The rejected rows go
  // on the line's first page alone.
  const bool withControls = std::any_of(line.controls.begin(), line.controls.end(),
                                        [page](const DrawnControl& drawn) { return drawn.page == page; });
  WriteLegend(line, page == 0, withControls);
  WriteNorthArrow(line);
  WriteTitleBlock(line, number);
  ClosePage();
}

// A dash-dotted line across the drawing at the break, its chainage for
// readers of the file, and the page the line goes on to or comes from.
void SketchWriter::WriteMatchMarks(const StoredLine& line, std::int64_t page) {
  const Box& drawing = page_.drawing;
  // The words sit at the foot of the drawing, one kUnit above its lower border.
  const Units labelY = drawing.y + drawing.height - kLabelLine - kUnit;
  struct Mark {
    bool shown;
    Units x;
    std::int64_t chainage;
    Word word;
    std::int64_t otherPage;
  };
  const Units leftX = line.plan.left;
  // The right break lies as far from plan.left as this window is long on paper. It is worked out
  // on the last page too, where the mark is then skipped.
  const Units rightX =
      line.plan.left + OnPaper(WindowStart(line, page + 1) - WindowStart(line, page), line.plan.scale);
  // The first page has no mark on the left and the last none on the right. Of three pages, page 0
  // gets the right mark, page 1 both and page 2 the left one; a single page gets none.
  for (const Mark& mark :
       {Mark{page > 0, leftX, WindowStart(line, page), Word::ContinuedFrom, page - 1},
        Mark{page + 1 < line.plan.pages, rightX, WindowStart(line, page + 1), Word::ContinuedOn, page + 1}}) {
    if (!mark.shown) continue;
    out_.Open("line");
    out_.Attribute("class", "match");
    out_.Attribute("x1", mark.x);
    out_.Attribute("y1", drawing.y);
    out_.Attribute("x2", mark.x);
    out_.Attribute("y2", drawing.y + drawing.height);
    out_.BeginAttribute("data-chainage");
    out_.Millionths(mark.chainage);
    out_.EndAttribute();
    out_.EndEmpty();
    out_.EndLine();
    std::string words(Say(style_.language, mark.word));
    // The number is the one in the other page's title block, so firstPage is added to the index
    // within the line.
    words.append(std::to_string(line.firstPage + mark.otherPage));
    const Units width = TextWidth(DisplayLength(words));
    // The words stand inside the window at either break: after the left line, or ending before the
    // right one, which is why their width is needed first.
    const Box box{mark.word == Word::ContinuedFrom ? mark.x + kUnit : mark.x - kUnit - width, labelY, width,
                  kLabelLine};
    // No leader is drawn, so the empty anchor is not used.
    WriteLabel(Label{box, false}, PagePoint{}, "lb matchword", false, words, true);
  }
}

// The line, its extensions to the feet beyond A and B, and the offsets.
void SketchWriter::WriteLineAndOffsets(const StoredLine& line, std::int64_t page) {
  const std::int64_t start = WindowStart(line, page);
  const std::int64_t stop = WindowStart(line, page + 1);
  const std::int64_t length = line.frame.Length();
  // Cuts a stretch of the line to this page's window. The outer ends of the first and last page
  // are not cut, so that an extension there is drawn in full. On a middle page with the window 100
  // to 200, a stretch 0 to 150 becomes 100 to 150.
  const auto clipped = [&](std::int64_t from,
                           std::int64_t to) -> std::optional<std::pair<PagePoint, PagePoint>> {
    const std::int64_t first = page > 0 ? std::max(from, start) : from;
    const std::int64_t last = page + 1 < line.plan.pages ? std::min(to, stop) : to;
    const PagePoint left{Map(line, page, LinePoint{first, 0})};
    const PagePoint right{Map(line, page, LinePoint{last, 0})};
    // Compared on paper, this drops a stretch that misses the page as well as one too short to
    // show. With the window 100 to 200, a stretch 220 to 300 is cut to 220 and 200, whose ends are
    // the wrong way round, so nothing is drawn.
    if (left.x >= right.x) return std::nullopt;
    return std::pair{left, right};
  };
  // Feet before A have a negative distance along the line. With none of them extent.first is not
  // below 0 and no extension comes out.
  if (const auto before = clipped(line.extent.first, 0)) {
    out_.Segment("ext", before->first, before->second);
    out_.EndLine();
  }
  if (const auto after = clipped(length, line.extent.last)) {
    out_.Segment("ext", after->first, after->second);
    out_.EndLine();
  }
  if (const auto ab = clipped(0, length)) {
    out_.Segment("ab", ab->first, ab->second);
    out_.EndLine();
  }
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    // A point on the line has no offset to draw. The others belong to the page that holds their
    // foot; WriteMarks and WriteLabels choose by the same PageOf, which keeps offset, mark and
    // labels together.
    if (point.side == Side::On || PageOf(line, point.local.along) != page) continue;
    out_.Segment(point.side == Side::Right ? "off r" : "off l",
                 Map(line, page, LinePoint{point.local.along, 0}), Map(line, page, point.local));
    out_.EndLine();
  }
}

// The control points as triangles; right offsets' points filled, left ones
// open, points on the line as squares, so that the sides read in black and white too.
void SketchWriter::WriteMarks(const StoredLine& line, std::int64_t page) {
  const std::int64_t length = line.frame.Length();
  // A is at distance 0 and B at the full length. Each is drawn on the page that holds it, so a
  // drawing of one page shows both.
  for (const std::int64_t along : {std::int64_t{0}, length}) {
    if (PageOf(line, along) != page) continue;
    const PagePoint at = Map(line, page, LinePoint{along, 0});
    // Page y grows downwards, so the apex is above the point and the base, 320 wide, is 92 below
    // it.
    out_.Path("tri",
              {PagePoint{at.x, at.y - kTriangleHalf + 5}, PagePoint{at.x + 160, at.y + 92},
               PagePoint{at.x - 160, at.y + 92}},
              " z");
    out_.Open("circle");
    out_.Attribute("class", "cp");
    out_.Attribute("cx", at.x);
    out_.Attribute("cy", at.y);
    out_.Attribute("r", Units{35});
    const std::string_view name = Get(along == 0 ? line.nameA : line.nameB);
    // A control point without a name has no data-point; data-end still tells which end it is.
    if (!name.empty()) out_.Attribute("data-point", name);
    out_.Attribute("data-end", along == 0 ? "A" : "B");
    out_.EndEmpty();
    out_.EndLine();
  }
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (PageOf(line, point.local.along) != page) continue;
    const PagePoint at = Map(line, page, point.local);
    if (point.side == Side::On) {
      // The box starts half a side up and left of the point, so that the square is centred on it
      // as a circle would be.
      out_.Rect(Box{at.x - kSquareHalf, at.y - kSquareHalf, 2 * kSquareHalf, 2 * kSquareHalf},
                PointClass(point), Get(point.number));
    } else {
      out_.Circle(PointClass(point), at, kPointRadius, Get(point.number));
    }
    out_.EndLine();
  }
}

// A label's group: its box, the point and the kind of label it is for
// readers of the file, the leader when it was set apart, and its text, along
// the page or turned to read across the line.
void SketchWriter::WriteLabel(const Label& label, PagePoint anchor, std::string_view cssClass, bool across,
                              std::string_view text, bool escape, Tie tie) {
  const Box& box = label.box;
  // OpenLabel starts the group that the Close of "g" below ends. The tie names the point, the kind
  // of label and the end of the line it belongs to.
  out_.OpenLabel(cssClass, box, tie.point, tie.kind, tie.end);
  if (label.leader) out_.Segment("leader", anchor, NearestOf(box, anchor));
  // Text across the line is turned about its own start and reads upwards, so it starts near the
  // bottom of the box and its baseline is measured from the left edge. The box already has its
  // turned shape, narrow and tall.
  const PagePoint at = across ? PagePoint{box.x + kBaseline, box.y + box.height - kTextInset}
                              : PagePoint{box.x + kTextInset, box.y + kBaseline};
  out_.Open("text");
  out_.Attribute("x", at.x);
  out_.Attribute("y", at.y);
  if (across) {
    out_.BeginAttribute("transform");
    out_.Raw("rotate(-90 ");
    out_.Number(at.x);
    out_.Raw(" ");
    out_.Number(at.y);
    out_.Raw(")");
    out_.EndAttribute();
  }
  out_.EndStart();
  // Callers ask for escaping with words, names and numbers taken from the input, and leave it out
  // for figures formatted by PointTexts. New text that may hold input must be passed with escape
  // set.
  if (escape) {
    out_.Text(text);
  } else {
    out_.Raw(text);
  }
  out_.Close("text");
  out_.Close("g");
  out_.EndLine();
}

void SketchWriter::WriteLabels(const StoredLine& line, std::int64_t page) {
  const std::int64_t length = line.frame.Length();
  // A box of width 0 means that the label has no place in the drawing; the same test guards the
  // other labels that may be missing.
  if (PageOf(line, 0) == page && line.labelA.box.width != 0) {
    std::string name("A ");
    name.append(Get(line.nameA));
    // The printed text has the "A " before it, while the tie keeps the bare name, so that readers
    // of the file can match it with the point.
    WriteLabel(line.labelA, Map(line, page, LinePoint{0, 0}), "lb nr cpl", false, name, true,
               Tie{Get(line.nameA), "number", "A"});
  }
  if (PageOf(line, length) == page) {
    const PagePoint atB = Map(line, page, LinePoint{length, 0});
    if (line.labelB.box.width != 0) {
      std::string name("B ");
      name.append(Get(line.nameB));
      WriteLabel(line.labelB, atB, "lb nr cpl", false, name, true, Tie{Get(line.nameB), "number", "B"});
    }
    if (line.chainageB.box.width != 0) {
      // PointTexts formats a chainage and an offset together; only the chainage is used here, so
      // the offset is given as 0.
      const PointTexts end(EndChainage(line), 0, style_);
      WriteLabel(line.chainageB, atB, "lb d cpd", true, end.d, false, Tie{Get(line.nameB), "chainage", "B"});
    }
  }
  // The chainage where the line goes on from the page before, and on to the next.
  const auto index = static_cast<std::size_t>(page);
  // matchFrom and matchOn are indexed by page, so both must have an entry for each drawing page.
  for (const bool onwards : {false, true}) {
    const Label& label = onwards ? line.matchOn[index] : line.matchFrom[index];
    if (label.box.width == 0) continue;
    // The label onwards from page 2 and the label from before on page 3 both take WindowStart of
    // page 3, so the two sheets show the same chainage at their common break.
    const std::int64_t along = WindowStart(line, onwards ? page + 1 : page);
    const PointTexts chainage(MeasuredChainage(line, along), 0, style_);
    const PagePoint at{line.plan.left + OnPaper(along - WindowStart(line, page), line.plan.scale),
                       line.plan.lineY};
    WriteLabel(label, at, "lb d matchd", true, chainage.d, false, Tie{{}, "match", {}});
  }
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    const StoredPoint& point = points_[i];
    if (PageOf(line, point.local.along) != page) continue;
    const PagePoint at = Map(line, page, point.local);
    const PagePoint foot = Map(line, page, LinePoint{point.local.along, 0});
    const bool beyond = point.beyondA || point.beyondB;
    const std::string_view number = Get(point.number);
    // A listed point keeps at most its number in the drawing. Its chainage and offset are written
    // by WriteListPage, so the rest of the loop is passed over.
    if (point.listed) {
      if (point.numberLabel.box.width != 0) {
        WriteLabel(point.numberLabel, at, beyond ? "lb nr inlist beyond" : "lb nr inlist", false, number,
                   true, Tie{number, "number", {}});
      }
      continue;
    }
    const PointTexts texts(point.d, point.h, style_);
    out_.OpenGroup("pl");
    // The number is anchored at the point itself, but the chainage below at the foot, since it is
    // read on the line.
    WriteLabel(point.numberLabel, at, beyond ? "lb nr beyond" : "lb nr", false, number, true,
               Tie{number, "number", {}});
    // With chainageShared set the point gets no chainage label of its own.
    if (!point.chainageShared) {
      WriteLabel(point.chainageLabel, foot, beyond ? "lb d beyond" : "lb d", true, texts.d, false,
                 Tie{number, "chainage", {}});
    }
    if (point.offsetLabel.box.width != 0) {
      // A leader leaves the offset's own stretch at its middle.
      const PagePoint middle{at.x, (point.offsetInner + at.y) / 2};
      WriteLabel(point.offsetLabel, middle, "lb h", true, texts.Length(), false, Tie{number, "offset", {}});
    }
    out_.Close("g");
    out_.EndLine();
  }
}

}  // namespace prosta::sketch
