// The sheets of the sketch: the paper, where each part of a page goes, and
// the plan of a line's pages, its scale and the chainages each page shows.
#pragma once

#include <cstdint>
#include <optional>

#include "batch/options.h"
#include "sketch/geometry.h"

namespace prosta::sketch {

// Landscape always: the line is drawn along the page, and a page's long side
// holds the most of it.
struct PageGeometry {
  Units width = 0, height = 0;
  Box drawing;     // the line, its points and their labels
  Box legend;      // bottom left: the symbols, then the rejected rows
  Box titleBlock;  // bottom right: the job, the line, the scale, the page
  Box north;       // the north arrow, at the legend's right end
};
[[nodiscard]] PageGeometry GeometryOf(batch::Paper paper);

// Room kept between the drawing's edge and the line's extent, for the labels
// of its outermost points: across the line, beyond the farthest offsets, and
// along it, before A (whose name is written before it) and after B.
inline constexpr Units kLabelRoom = 1200;
inline constexpr Units kEndRoom = 1800;
// A break between pages wants a gap between feet this wide on the paper:
// room for a chainage either side of the match mark.
inline constexpr Units kBreakRoom = 800;

// The scales a sketch is drawn at, 1:250 to 1:2000, and smaller ones when
// even 1:2000 would need too many pages or cannot hold the offsets.
inline constexpr std::int64_t kUsualScales[] = {250, 500, 1000, 2000};
inline constexpr std::int64_t kLargestScale = 250;
inline constexpr std::int64_t kSmallestUsualScale = 2000;
// A line needing more pages than this at a scale is drawn at a smaller one.
inline constexpr std::int64_t kMostPagesOfALine = 40;

// What a line's pages show: its extent along A->B and across, in micrometres.
struct LineExtent {
  std::int64_t first = 0, last = 0;  // along: from A or the point before it, to B or the point beyond it
  std::int64_t left = 0, right = 0;  // across: the farthest offset to the left (<= 0) and right (>= 0)
};

struct LinePlan {
  std::int64_t scale = 0;    // the page's scale is 1:scale
  std::int64_t from = 0;     // the first page's left end, micrometres along the line
  std::int64_t perPage = 0;  // micrometres along the line a page shows
  std::int64_t pages = 1;    // of the drawing, before any pages of listed labels
  Units lineY = 0;           // where the line runs across the drawing
  Units left = 0;            // where a page's `from` lands
};

// The scale and pages of a line: the largest usual scale at which the whole
// line fits one page; or, for a long line, 1:2000 (or the given scale) over as
// many pages as it takes; a smaller scale only where the offsets need it.
// `given` is 0 for the choice, or the scale asked for.
[[nodiscard]] LinePlan PlanLine(const PageGeometry& page, const LineExtent& extent, std::int64_t given);

// The plan at exactly 1:scale, over as many pages as the line takes; nothing
// where the offsets do not fit across the page at that scale or the line would
// take more than kMostPagesOfALine pages. The layout tries larger scales so
// when labels find no room at the one PlanLine chose.
[[nodiscard]] std::optional<LinePlan> PlanLineAt(const PageGeometry& page, const LineExtent& extent,
                                                 std::int64_t scale);

// Micrometres of the line to hundredths of a millimetre of paper at 1:scale.
[[nodiscard]] Units OnPaper(std::int64_t micrometres, std::int64_t scale);

}  // namespace prosta::sketch
