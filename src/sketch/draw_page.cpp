// The file around the pages, and each page's frame: the page itself and
// the north arrow (the title block is in draw_title.cpp).
#include <algorithm>
#include <string>
#include <string_view>

#include "sketch/sketch.h"
#include "sketch/style.h"

namespace prosta::sketch {

namespace {

using batch::Language;

// Between the pages stacked in one SVG file.
constexpr Units kPageGap = 1000;

void WriteMillimetres(SvgOut& out, std::string_view name, Units value) {
  out.BeginAttribute(name);
  out.Number(value);
  out.Raw("mm");
  out.EndAttribute();
}

void WriteViewBox(SvgOut& out, Units width, Units height) {
  out.BeginAttribute("viewBox");
  out.Raw("0 0 ");
  out.Number(width);
  out.Raw(" ");
  out.Number(height);
  out.EndAttribute();
}

}  // namespace

void SketchWriter::WriteDocumentStart() {
  const Units totalHeight = pageCount_ * page_.height + std::max<std::int64_t>(pageCount_ - 1, 0) * kPageGap;
  if (form_ == SketchForm::Html) {
    out_.Raw("<!DOCTYPE html>");
    out_.EndLine();
    out_.Raw(style_.language == Language::English ? "<html lang='en'>" : "<html lang='pl'>");
    out_.EndLine();
    out_.Raw("<head><meta charset='utf-8'><title>");
    out_.Text(batch::Say(style_.language, style_.operation->sketchTitle));
    out_.Raw("</title>");
    out_.EndLine();
    // One sheet a page: the page's own size, no margins, a break before each but the first.
    out_.Raw(paper_ == batch::Paper::A3 ? "<style>@page{size:A3 landscape;margin:0}"
                                        : "<style>@page{size:A4 landscape;margin:0}");
    out_.Raw(
        "html,body{margin:0;padding:0}body{background:#d0d0d0}"
        "svg.page{display:block;margin:0 auto 10mm auto;background:#fff;overflow:hidden}"
        "svg.page+svg.page{break-before:page}"
        "@media print{body{background:#fff}svg.page{margin:0}}");
    out_.Raw(kStyleSheet);
    out_.Raw("</style></head>");
    out_.EndLine();
    out_.Raw("<body>");
    out_.EndLine();
    return;
  }
  out_.Raw("<?xml version='1.0' encoding='UTF-8'?>");
  out_.EndLine();
  out_.Open("svg");
  out_.Attribute("xmlns", "http://www.w3.org/2000/svg");
  WriteMillimetres(out_, "width", page_.width);
  WriteMillimetres(out_, "height", totalHeight);
  WriteViewBox(out_, page_.width, totalHeight);
  out_.BeginAttribute("data-pages");
  out_.Unsigned(static_cast<std::uint64_t>(pageCount_));
  out_.EndAttribute();
  out_.EndStart();
  out_.EndLine();
  out_.Raw("<style>");
  out_.Raw(kStyleSheet);
  out_.Raw("</style>");
  out_.EndLine();
  out_.Raw("<rect class='between' width='100%' height='100%' fill='#d0d0d0'/>");
  out_.EndLine();
}

void SketchWriter::WriteDocumentEnd() {
  if (form_ == SketchForm::Html) {
    out_.Raw("</body>");
    out_.EndLine();
    out_.Raw("</html>");
  } else {
    out_.Close("svg");
  }
  out_.EndLine();
}

// A page's svg carries, for readers of the file, its number, its scale, the
// chainages it shows and where the first of them lands on the line.
void SketchWriter::OpenPage(const StoredLine& line, std::int64_t number, std::int64_t drawingPage) {
  out_.Open("svg");
  out_.Attribute("class", line.record.judgement.verdict == survey::Verdict::Beyond ? "page flag" : "page");
  if (form_ == SketchForm::Html) {
    out_.Attribute("xmlns", "http://www.w3.org/2000/svg");
    WriteMillimetres(out_, "width", page_.width);
    WriteMillimetres(out_, "height", page_.height);
  } else {
    out_.Attribute("x", 0);
    out_.Attribute("y", (number - 1) * (page_.height + kPageGap));
    out_.Attribute("width", page_.width);
    out_.Attribute("height", page_.height);
  }
  WriteViewBox(out_, page_.width, page_.height);
  out_.BeginAttribute("id");
  out_.Raw("page-");
  out_.Unsigned(static_cast<std::uint64_t>(number));
  out_.EndAttribute();
  out_.BeginAttribute("data-line");
  out_.Unsigned(line.record.ordinal);
  out_.EndAttribute();
  out_.BeginAttribute("data-scale");
  out_.Unsigned(static_cast<std::uint64_t>(line.plan.scale));
  out_.EndAttribute();
  if (drawingPage >= 0) {
    const std::int64_t start = WindowStart(line, drawingPage);
    out_.BeginAttribute("data-from");
    out_.Millionths(start);
    out_.EndAttribute();
    out_.BeginAttribute("data-origin");
    out_.Number(line.plan.left);
    out_.Raw(" ");
    out_.Number(line.plan.lineY);
    out_.EndAttribute();
  }
  out_.EndStart();
  out_.EndLine();
  out_.Rect(Box{0, 0, page_.width, page_.height}, "paper");
  out_.EndLine();
  out_.Rect(page_.drawing, "border");
  out_.EndLine();
}

void SketchWriter::ClosePage() {
  out_.Close("svg");
  out_.EndLine();
}

// North, turned as the line is: the page's x runs from A to B.
void SketchWriter::WriteNorthArrow(const StoredLine& line) {
  const Box& box = page_.north;
  const PagePoint centre{box.x + box.width / 2, box.y + box.height / 2};
  const PagePoint v = line.frame.North(700);
  const PagePoint head{centre.x + v.x, centre.y + v.y};
  const PagePoint tail{centre.x - v.x, centre.y - v.y};
  // The arrowhead: back from the head a third of the way, and out either side.
  const PagePoint back{head.x - DivideRounded(v.x * 45, 100), head.y - DivideRounded(v.y * 45, 100)};
  const PagePoint side{DivideRounded(-v.y * 22, 100), DivideRounded(v.x * 22, 100)};
  out_.OpenGroup("north");
  out_.Circle("", centre, 1100);
  out_.Segment("", tail, head);
  out_.Path("head",
            {head, PagePoint{back.x + side.x, back.y + side.y}, PagePoint{back.x - side.x, back.y - side.y}},
            " z");
  out_.Open("text");
  out_.Attribute("x", centre.x + DivideRounded(v.x * 125, 100));
  out_.Attribute("y", centre.y + DivideRounded(v.y * 125, 100) + 110);
  out_.EndStart();
  out_.Raw("N");
  out_.Close("text");
  out_.Close("g");
  out_.EndLine();
}
}  // namespace prosta::sketch
