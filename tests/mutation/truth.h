// The true results of a clean survey's rows, computed by the survey library
// from the numbers of the clean texts, and the model's own lines where its
// tables give them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prosta::mutation {

// A line A-B as its clean texts, decimal points throughout.
struct LineTexts {
  std::string XA, YA, XB, YB, L;
};

// X and Y of the point at d and h on the line, with three decimals; none on a fault.
struct PointTexts {
  std::string first, second;
};
[[nodiscard]] std::optional<PointTexts> ForwardTruth(const LineTexts& line, std::string_view d,
                                                     std::string_view h);
// d and h of the point at X and Y, on the computed length.
[[nodiscard]] std::optional<PointTexts> InverseTruth(const LineTexts& line, std::string_view X,
                                                     std::string_view Y);
// A clean number with three decimals, as a run with -n 3 writes it.
[[nodiscard]] std::string Millimetres(std::string_view text);

// A row of the model's table of forward points that makes a plausible
// survey: the texts of the line, of its point and the model's X and Y with
// three decimals.
struct ModelLine {
  LineTexts line;
  std::string d, h, X, Y;
};
// The rows of batch_forward.tsv (eleven fields each) that a surveyor could
// have measured: no fault, no exponent, A and B apart and not looking
// exchanged, L near d_AB, d within the line and an offset of 25 m at most.
[[nodiscard]] std::vector<ModelLine> PlausibleModelLines(const std::vector<std::vector<std::string>>& rows);
// Those of the model's table in tests/data.
[[nodiscard]] std::vector<ModelLine> LoadModelLines();

}  // namespace prosta::mutation
