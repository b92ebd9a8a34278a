// The sizes of the sketch's texts and marks in hundredths of a millimetre,
// and its style sheet; shared by the layout and the drawing steps.
#pragma once

#include <cstddef>
#include <string_view>

#include "sketch/geometry.h"

namespace prosta::sketch {

// Every text is at least 2.5 mm: the capitals of the monospace fonts the
// style sheet names (DejaVu Sans Mono's and Menlo's are 0.729 of the size,
// Lucida Console's about as much) then stand 1.82 mm high on the paper, above
// the 1.8 mm a plan's labels are written at. Such a font advances 0.6 of its
// size a character, 1.5 mm; a little more is counted, so that a label's box
// always holds its text.
inline constexpr Units kCharWidth = 155;
inline constexpr Units kLabelPadding = 60;
inline constexpr Units kLabelLine = 300;  // a label's height, or a label across the line's width
inline constexpr Units kBaseline = 240;   // from a label's top to its baseline
inline constexpr Units kTextInset = 30;
inline constexpr Units kRowPitch = 430;  // rows of the title block, the legend and the lists
inline constexpr std::size_t kNumberLimit = 24;
inline constexpr std::size_t kCellTextLimit = 40;
inline constexpr std::size_t kFileLimit = 160;
inline constexpr std::size_t kJobLimit = 200;
// The marks' sizes: a point's circle, a point on the line's square, the control point's triangle.
inline constexpr Units kPointRadius = 90;
inline constexpr Units kSquareHalf = 80;
inline constexpr Units kTriangleHalf = 190;

// The characters of a row of the title block, the legend or a list that fit the width.
[[nodiscard]] constexpr std::size_t FittingCharacters(Units width) {
  return width <= 0 ? 0 : static_cast<std::size_t>(width / kCharWidth);
}

[[nodiscard]] constexpr Units TextWidth(std::size_t characters) {
  return static_cast<Units>(characters) * kCharWidth + kLabelPadding;
}

inline constexpr std::string_view kStyleSheet =
    "text{font-family:'DejaVu Sans Mono',Menlo,'Lucida Console',monospace;font-size:2.5px;fill:#000}"
    ".tb .head{font-size:3.2px;font-weight:bold}"
    ".paper{fill:#fff}"
    ".border{fill:none;stroke:#000;stroke-width:0.35}"
    ".rule{stroke:#000;stroke-width:0.15}"
    ".ab{stroke:#000;stroke-width:0.5;fill:none}"
    ".flag .ab,.flagged{stroke:#d00000;stroke-width:0.8}"
    ".bad{fill:#d00000;font-weight:bold}"
    ".good{fill:#1b7e1b}"
    ".ext{stroke:#e06000;stroke-width:0.35;stroke-dasharray:1.5 1}"
    ".off{stroke-width:0.3}"
    ".r{stroke:#1f5fbf;fill:#1f5fbf}"
    ".l{stroke:#a0309a;fill:#fff;stroke-width:0.35}"
    "line.l{fill:none}"
    ".on{fill:#000}"
    ".cp{fill:#000}"
    ".tri{fill:#fff;stroke:#000;stroke-width:0.35}"
    ".match{stroke:#000;stroke-width:0.35;stroke-dasharray:3 1 0.5 1}"
    ".ctl{stroke:#000;stroke-width:0.18;stroke-dasharray:0.8 0.6;fill:none}"
    ".ctl.bad{stroke:#d00000;stroke-width:0.35;stroke-dasharray:2.4 0.6 0.4 0.6}"
    ".lb.ctl text{font-style:italic}"
    ".lb.ctl.bad text{fill:#d00000;font-weight:bold;font-style:normal}"
    ".lb .nr,.lb.nr text{font-weight:bold}"
    ".lb.h text{fill:#333}"
    ".lb.beyond text{fill:#b04000}"
    ".leader{stroke:#808080;stroke-width:0.15}"
    ".rej{fill:#d00000}"
    ".bar{fill:#fff;stroke:#000;stroke-width:0.2}"
    ".barfill{fill:#000;stroke:#000;stroke-width:0.2}"
    ".scalebar text{text-anchor:middle}"
    ".north{fill:none;stroke:#000;stroke-width:0.25}"
    ".north .head{fill:#000}"
    ".north text{font-weight:bold;font-size:3px;text-anchor:middle}"
    ".end{text-anchor:end}";

}  // namespace prosta::sketch
