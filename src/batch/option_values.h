// The values the options take: lengths, limits, orders of the axes, grid
// systems and scales, each read the one way the help and the manual say.
#pragma once

#include <cstdint>
#include <string_view>

#include "survey/line.h"

namespace prosta::batch {

// A length in metres, not negative; a decimal comma is allowed here too.
[[nodiscard]] bool ReadMetres(std::string_view text, double& value);
// A or A:B, in metres and a proportion of L.
[[nodiscard]] bool ReadLimit(std::string_view text, survey::Tolerance& limit);
// The order of the axes: "ne", X the northing (Polish geodesy), or "en",
// X the easting (GIS), case aside.
[[nodiscard]] bool ReadAxes(std::string_view text, bool& eastingFirst);
// A limit in metres, or off for none.
[[nodiscard]] bool ReadReachLimit(std::string_view text, bool& check, double& limit);
// The grid system by name, case aside: PL-2000 with its zone ("2000/7",
// "PL-2000:7"), PL-1992 ("1992", "PL-1992") or its EPSG code ("EPSG:2177",
// "2177"). 0 when the text names none of them.
[[nodiscard]] std::uint16_t ReadGridSystem(std::string_view text);
// A scale factor given by hand: a number from 0.99 to 1.01, as any grid's
// factor in Poland is, so that a slip such as 9993 for 0.9993 is caught.
[[nodiscard]] bool ReadScale(std::string_view text, double& value);
// The sketch's scale as its denominator N of 1:N, a whole number from 1 to
// 1000000; "1:500" is read as 500 too.
[[nodiscard]] bool ReadSketchScale(std::string_view text, std::uint32_t& value);

}  // namespace prosta::batch
