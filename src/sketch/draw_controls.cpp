// The control measures on a drawing page, as a field sketch shows them: a
// thin dashed line between the two points, the measured value beside its
// middle; one beyond its limit red, heavier, dash-dotted and its value bold,
// so that a grey copy still tells it apart. A control is drawn on the page of
// each of its points that the line holds, its line cut at the drawing's edge
// where its other point lies elsewhere. The points' labels are placed first,
// as they would be without the controls, so that a control never sends a
// point's measures to the list; the values keep clear of everything drawn.
#include <string>

#include "sketch/sketch.h"
#include "sketch/style.h"
#include "text/plain_number.h"

namespace prosta::sketch {

namespace {

bool SameWorld(WorldPoint left, WorldPoint right) {
  return left.X == right.X && left.Y == right.Y;
}

bool Inside(const Box& area, PagePoint at) {
  return at.x >= area.x && at.x <= area.x + area.width && at.y >= area.y && at.y <= area.y + area.height;
}

// The last point inside the area on the way from `inside` to `outside`,
// found by halving in whole units: no host floating point in the layout.
PagePoint CutAtEdge(const Box& area, PagePoint inside, PagePoint outside) {
  for (int step = 0; step < 64; ++step) {
    const PagePoint middle{inside.x + (outside.x - inside.x) / 2, inside.y + (outside.y - inside.y) / 2};
    if ((middle.x == inside.x && middle.y == inside.y) || (middle.x == outside.x && middle.y == outside.y)) {
      break;
    }
    (Inside(area, middle) ? inside : outside) = middle;
  }
  return inside;
}

PagePoint Middle(PagePoint from, PagePoint to) {
  return PagePoint{from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2};
}

}  // namespace

bool SketchWriter::OnLineOf(const StoredLine& line, WorldPoint at) const {
  const survey::Line& measured = line.record.line;
  if (SameWorld(at, ToWorld(measured.XA, measured.YA)) || SameWorld(at, ToWorld(measured.XB, measured.YB))) {
    return true;
  }
  for (std::size_t i = line.firstPoint; i < line.firstPoint + line.pointCount; ++i) {
    if (SameWorld(at, points_[i].at)) return true;
  }
  return false;
}

void SketchWriter::AddControls(StoredLine& line, std::int64_t page) {
  const Box& area = page_.drawing;
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    const StoredControl& control = controls_[index];
    const LinePoint from = line.frame.Locate(control.from);
    const LinePoint to = line.frame.Locate(control.to);
    const bool fromHere = OnLineOf(line, control.from) && PageOf(line, from.along) == page;
    const bool toHere = OnLineOf(line, control.to) && PageOf(line, to.along) == page;
    if (!fromHere && !toHere) continue;
    DrawnControl drawn{index, page, Map(line, page, from), Map(line, page, to), Label{}};
    PagePoint& own = fromHere ? drawn.from : drawn.to;
    PagePoint& other = fromHere ? drawn.to : drawn.from;
    if (!Inside(area, own)) continue;
    if (!Inside(area, other)) other = CutAtEdge(area, own, other);
    line.controls.push_back(drawn);
  }
}

// After the points' labels: a value that finds no free place is left off
// the drawing, its line still drawn; the form lists every control.
void SketchWriter::PlaceControlValues(StoredLine& line, std::int64_t page, LabelPlacer& placer) {
  for (const DrawnControl& drawn : line.controls) {
    if (drawn.page != page) continue;
    placer.AddSegment(drawn.from, drawn.to);
    placer.AddAnchor(AnchorKind::Control, PointBox(Middle(drawn.from, drawn.to)));
  }
  for (DrawnControl& drawn : line.controls) {
    if (drawn.page != page) continue;
    text::NumberBuffer buffer;
    const std::string_view value =
        text::FormatNumber(controls_[drawn.control].measured, 2, style_.mark, buffer);
    const PagePoint middle = Middle(drawn.from, drawn.to);
    candidates_.Clear();
    AroundMark(middle, kMarkGap, TextWidth(value.size()), kLabelLine, 0, -1, candidates_);
    const std::optional<LabelPlacer::Placed> placed = placer.PlaceFirst(
        LabelPlacer::Owner{AnchorKind::Control, PointBox(middle), middle, Box{}}, candidates_.All());
    drawn.value = placed ? Label{placed->box, placed->leader} : Label{};
  }
}

void SketchWriter::WriteControls(const StoredLine& line, std::int64_t page) {
  for (const DrawnControl& drawn : line.controls) {
    if (drawn.page != page) continue;
    const StoredControl& control = controls_[drawn.control];
    text::NumberBuffer buffer;
    const std::string_view value = text::FormatNumber(control.measured, 2, style_.mark, buffer);
    out_.Open("line");
    out_.Attribute("class", control.beyond ? "ctl bad" : "ctl");
    out_.Attribute("x1", drawn.from.x);
    out_.Attribute("y1", drawn.from.y);
    out_.Attribute("x2", drawn.to.x);
    out_.Attribute("y2", drawn.to.y);
    out_.Attribute("data-from", Get(control.fromNumber));
    if (control.toNumber.length != 0) out_.Attribute("data-to", Get(control.toNumber));
    out_.Attribute("data-measured", value);
    out_.EndEmpty();
    out_.EndLine();
    if (drawn.value.box.width == 0) continue;
    WriteLabel(drawn.value, Middle(drawn.from, drawn.to), control.beyond ? "lb ctl bad" : "lb ctl", false,
               std::string(value), true);
  }
}

}  // namespace prosta::sketch
