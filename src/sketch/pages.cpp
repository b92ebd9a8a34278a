#include "sketch/pages.h"

namespace prosta::sketch {

namespace {

constexpr Units kMargin = 1000;
constexpr Units kBottomStrip = 6100;  // the legend and the title block under the drawing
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

namespace {

Units AlongRoom(const PageGeometry& page) {
  return page.drawing.width - 2 * kEndRoom;
}

Units AcrossRoom(const PageGeometry& page) {
  return page.drawing.height - 2 * kLabelRoom;
}

bool AcrossFits(const PageGeometry& page, const LineExtent& extent, std::int64_t scale) {
  return OnPaper(extent.right - extent.left, scale) <= AcrossRoom(page);
}

std::int64_t PagesAt(const PageGeometry& page, const LineExtent& extent, std::int64_t scale) {
  const std::int64_t perPage = AlongRoom(page) * 10 * scale;
  return (extent.last - extent.first) / perPage + 1;
}

LinePlan PlanAt(const PageGeometry& page, const LineExtent& extent, std::int64_t scale) {
  const Units alongRoom = AlongRoom(page);
  const std::int64_t along = extent.last - extent.first;
  LinePlan plan;
  plan.scale = scale;
  plan.perPage = alongRoom * 10 * scale;
  plan.pages = OnPaper(along, scale) <= alongRoom ? 1 : PagesAt(page, extent, scale);
  plan.left = page.drawing.x + kEndRoom;
  plan.from = extent.first;
  // A line on one page is centred along it.
  if (plan.pages == 1) plan.left += (alongRoom - OnPaper(along, scale)) / 2;
  // The offsets' extent centred across the drawing.
  const Units spare = AcrossRoom(page) - OnPaper(extent.right - extent.left, scale);
  plan.lineY = page.drawing.y + kLabelRoom + spare / 2 + OnPaper(-extent.left, scale);
  return plan;
}

}  // namespace

std::optional<LinePlan> PlanLineAt(const PageGeometry& page, const LineExtent& extent, std::int64_t scale) {
  if (!AcrossFits(page, extent, scale) || PagesAt(page, extent, scale) > kMostPagesOfALine)
    return std::nullopt;
  return PlanAt(page, extent, scale);
}

LinePlan PlanLine(const PageGeometry& page, const LineExtent& extent, std::int64_t given) {
  const Units alongRoom = AlongRoom(page);
  const std::int64_t along = extent.last - extent.first;
  // Bounded: a line beyond the world's limit still gets a scale after some sixty steps.
  const auto acrossFits = [&](std::int64_t scale) { return AcrossFits(page, extent, scale); };
  const auto pagesAt = [&](std::int64_t scale) { return PagesAt(page, extent, scale); };
  std::int64_t scale = 0;
  if (given > 0) {
    if (acrossFits(given) && pagesAt(given) <= kMostPagesOfALine) scale = given;
  } else {
    for (const std::int64_t usual : kUsualScales) {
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
  return PlanAt(page, extent, scale);
}

}  // namespace prosta::sketch
