#include "truth.h"

#include "decimal_text.h"
#include "numeric/extended.h"
#include "survey/line.h"
#include "text/plain_number.h"
#include "vectors.h"

namespace prosta::mutation {

namespace {

double Read(std::string_view text) {
  return text::ReadCellNumber(text).value;
}

std::string Three(double value) {
  text::NumberBuffer buffer;
  return std::string(text::FormatNumber(value, 3, text::DecimalMark::Point, buffer));
}

survey::Line LineOf(const LineTexts& texts) {
  return survey::Line{Read(texts.XA), Read(texts.YA), Read(texts.XB), Read(texts.YB), Read(texts.L)};
}

bool Plain(const std::string& text) {
  return ReadDecimal(text).has_value() && text.find_first_of("eE") == std::string::npos;
}

// In metres, exactly, from a plain text.
double Metres(const std::string& text) {
  return static_cast<double>(ReadDecimal(text)->units) / kUnitsPerOne;
}

// The PL-2000 bands in which a point's axes look exchanged, as a careful
// reader of a coordinate list would test them: such lines are left out, so
// that a clean survey is one the program must take as it stands.
bool LooksExchanged(double X, double Y) {
  if (Y < 5'400'000 || Y > 6'100'000) return false;
  for (int zone = 5; zone <= 8; ++zone) {
    const double low = zone * 1'000'000.0 + 300'000;
    if (X >= low && X <= low + 400'000) return zone > 5 || X < Y;
  }
  return false;
}

}  // namespace

std::optional<PointTexts> ForwardTruth(const LineTexts& line, std::string_view d, std::string_view h) {
  const survey::PointResult point = survey::ComputePoint(LineOf(line), Read(d), h.empty() ? 0.0 : Read(h));
  if (point.fault != numeric::Fault::None) return std::nullopt;
  return PointTexts{Three(point.X), Three(point.Y)};
}

std::optional<PointTexts> InverseTruth(const LineTexts& line, std::string_view X, std::string_view Y) {
  const survey::Offsets offsets = survey::ComputeOffsets(LineOf(line), Read(X), Read(Y));
  if (offsets.fault != numeric::Fault::None) return std::nullopt;
  return PointTexts{Three(offsets.Chainage), Three(offsets.Offset)};
}

std::string Millimetres(std::string_view text) {
  return Three(text.empty() ? 0.0 : Read(text));
}

std::vector<ModelLine> PlausibleModelLines(const std::vector<std::vector<std::string>>& rows) {
  std::vector<ModelLine> lines;
  for (const std::vector<std::string>& row : rows) {
    if (row.size() != 11) continue;
    bool plain = true;
    for (std::size_t field = 0; field < 7; ++field) plain = plain && Plain(row[field]);
    if (!plain || row[9].find_first_not_of("-0123456789.") != std::string::npos) continue;
    const double XA = Metres(row[0]), YA = Metres(row[1]), XB = Metres(row[2]), YB = Metres(row[3]);
    const double L = Metres(row[4]), d = Metres(row[5]), h = Metres(row[6]);
    const double dX = XB - XA, dY = YB - YA;
    const double squared = dX * dX + dY * dY;
    // L within a few centimetres of d_AB, by its square to stay in plain arithmetic.
    const double slack = 0.05 + 0.0005 * L;
    if (L < 20 || L > 3000 || (L - slack) * (L - slack) > squared || (L + slack) * (L + slack) < squared)
      continue;
    if (d < 0 || d > L || h < -25 || h > 25) continue;
    if (LooksExchanged(XA, YA) || LooksExchanged(XB, YB)) continue;
    lines.push_back(
        ModelLine{LineTexts{row[0], row[1], row[2], row[3], row[4]}, row[5], row[6], row[9], row[10]});
  }
  return lines;
}

std::vector<ModelLine> LoadModelLines() {
  std::vector<std::vector<std::string>> rows;
  for (testing::VectorRow& row : testing::LoadVectors("batch_forward.tsv", 11))
    rows.push_back(std::move(row.fields));
  return PlausibleModelLines(rows);
}

}  // namespace prosta::mutation
