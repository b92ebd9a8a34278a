// Clean surveys from a seed: one to three lines in a local grid, a PL-2000
// zone or PL-1992, or taken from the model's table; tables as spreadsheets
// save them (';', tab or ',', decimal comma or point, fill-down or every
// cell written, a height, a description and a code carried along) and, when
// A and B are looked up, a point list as surveying software prints it. Each
// row's true point comes with it.
#pragma once

#include <cstdint>
#include <vector>

#include "survey.h"
#include "truth.h"

namespace prosta::mutation {

// The column names the generator writes, which the mutations look for.
namespace column {
inline constexpr const char* kNumber = "nr";
inline constexpr const char* kA = "A";
inline constexpr const char* kB = "B";
inline constexpr const char* kXA = "XA";
inline constexpr const char* kYA = "YA";
inline constexpr const char* kXB = "XB";
inline constexpr const char* kYB = "YB";
inline constexpr const char* kL = "L";
inline constexpr const char* kD = "d";
inline constexpr const char* kH = "h";
inline constexpr const char* kHeight = "H";
inline constexpr const char* kDescription = "opis";
inline constexpr const char* kCode = "kod";
inline constexpr const char* kX = "X";
inline constexpr const char* kY = "Y";
}  // namespace column

// `model` may be empty: then every line is made up.
[[nodiscard]] Survey MakeSurvey(std::uint64_t seed, const std::vector<ModelLine>& model);

}  // namespace prosta::mutation
