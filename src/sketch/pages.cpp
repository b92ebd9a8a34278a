#include "sketch/pages.h"

#include <array>

namespace prosta::sketch {

namespace {

constexpr Units kMargin = 1000;
constexpr Units kBottomStrip = 5200;  // the legend and the title block under the drawing
constexpr Units kTitleBlockWidth = 11500;
constexpr Units kStripGap = 200;
constexpr Units kNorthSize = 2300;

// The series after 1:2000: 1, 2 and 5 times a power of ten.
std::int64_t NextScale(std::int64_t scale) {
  std::int64_t decade = 1;
  while (decade * 10 <= scale) decade *= 10;
  const std::int64_t leading = scale / decade;
  return leading < 2 ? 2 * decade : leading < 5 ? 5 * decade : 10 * decade;
}

}  // namespace

PageGeometry GeometryOf(batch::Paper paper) {
  PageGeometry page;
  page.width = paper == batch::Paper::A3 ? 42000 : 29700;
  page.height = paper == batch::Paper::A3 ? 29700 : 21000;
  const Units stripTop = page.height - kMargin - kBottomStrip;
  page.drawing = Box{kMargin, kMargin, page.width - 2 * kMargin, stripTop - kStripGap - kMargin};
  page.titleBlock = Box{page.width - kMargin - kTitleBlockWidth, stripTop, kTitleBlockWidth, kBottomStrip};
  page.legend = Box{kMargin, stripTop, page.titleBlock.x - kStripGap - kMargin, kBottomStrip};
  // At the legend's right end, out of the drawing, which a long line crosses from edge to edge.
  page.north = Box{page.legend.x + page.legend.width - kNorthSize,
                   page.legend.y + (kBottomStrip - kNorthSize) / 2, kNorthSize, kNorthSize};
  return page;
}

Units OnPaper(std::int64_t micrometres, std::int64_t scale) {
  // A micrometre is 10^-4 hundredths of a millimetre; at 1:scale, 10 * scale micrometres to one.
  return DivideRounded(micrometres, 10 * scale);
}

LinePlan PlanLine(const PageGeometry& page, const LineExtent& extent, std::int64_t given) {
  const Units alongRoom = page.drawing.width - 2 * kLabelRoom;
  const Units acrossRoom = page.drawing.height - 2 * kLabelRoom;
  const std::int64_t along = extent.last - extent.first;
  const std::int64_t across = extent.right - extent.left;
  // Bounded: a line beyond the world's limit still gets a scale after some sixty steps.
  const auto acrossFits = [&](std::int64_t scale) { return OnPaper(across, scale) <= acrossRoom; };
  const auto pagesAt = [&](std::int64_t scale) {
    const std::int64_t perPage = alongRoom * 10 * scale;
    return along / perPage + 1;
  };
  std::int64_t scale = 0;
  if (given > 0) {
    if (acrossFits(given) && pagesAt(given) <= kMostPagesOfALine) scale = given;
  } else {
    for (const std::int64_t usual : std::array<std::int64_t, 4>{250, 500, 1000, 2000}) {
      if (acrossFits(usual) && OnPaper(along, usual) <= alongRoom) {
        scale = usual;
        break;
      }
    }
  }
  if (scale == 0) {
    // A given scale gives way to the next smaller one of the series only where it must.
    scale = given > 0 ? given : kSmallestUsualScale;
    while (!acrossFits(scale) || pagesAt(scale) > kMostPagesOfALine) scale = NextScale(scale);
  }
  LinePlan plan;
  plan.scale = scale;
  plan.perPage = alongRoom * 10 * scale;
  plan.pages = OnPaper(along, scale) <= alongRoom ? 1 : pagesAt(scale);
  plan.left = page.drawing.x + kLabelRoom;
  plan.from = extent.first;
  // A line on one page is centred along it.
  if (plan.pages == 1) plan.left += (alongRoom - OnPaper(along, scale)) / 2;
  // The offsets' extent centred across the drawing.
  const Units spare = acrossRoom - OnPaper(across, scale);
  plan.lineY = page.drawing.y + kLabelRoom + spare / 2 + OnPaper(-extent.left, scale);
  return plan;
}

}  // namespace prosta::sketch
