// --dxf: a DXF R12 (AC1009) drawing for CAD programs: the control points,
// the auxiliary points, their numbers, the measured lines and the offsets,
// each on its own layer, east first as CAD has it (group 10 = Y, 20 = X).
// A point with a height (H of the table, or of the point list for A and B)
// stands at it (group 30); one without is a 2D point, with no group 30, on a
// layer of its own (..._2D): a CAD program would put it at 0, which in a
// terrain model reads as a measured height. Lines and offsets lie in the plane.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/streams.h"
#include "exchange/shapes.h"

namespace prosta::exchange {

// The layers, in the order of the LAYER table.
inline constexpr std::string_view kControlLayer = "OSNOWA";
inline constexpr std::string_view kControl2dLayer = "OSNOWA_2D";
inline constexpr std::string_view kPointLayer = "PUNKTY";
inline constexpr std::string_view kPoint2dLayer = "PUNKTY_2D";
inline constexpr std::string_view kNumberLayer = "NUMERY";
inline constexpr std::string_view kLineLayer = "PROSTE";
inline constexpr std::string_view kOffsetLayer = "DOMIARY";
// Only in a drawing of a run with --controls, after the others: each control
// measure judged as a line between its points and its measured value.
inline constexpr std::string_view kCheckLayer = "KONTROLA";

class DxfWriter final : public batch::RunListener {
 public:
  DxfWriter(batch::ByteSink& sink, const batch::Options& options);
  batch::Flow OnLine(const batch::LineRecord& line) override;
  batch::Flow OnPoint(const batch::PointRecord& point) override;
  // Beyond its limit in red (colour 1) over the layer's own.
  batch::Flow OnControl(const batch::ControlResult& control) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] bool UsesHeight() const override { return true; }
  [[nodiscard]] bool UsesFoot() const override { return true; }
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  void Group(int code, std::string_view value);
  void Coordinate(int code, double value);
  void At(int firstCode, double X, double Y, const double* height = nullptr);
  void Point(bool control, double X, double Y, const double* height);
  void Label(std::string_view text, double X, double Y, const double* height = nullptr);
  void Segment(std::string_view layer, GridPoint from, GridPoint to);
  void Tables();

  batch::LineWriter writer_;
  std::int32_t decimals_;
  bool controls_;           // the run checks control measures: the drawing has their layer
  batch::LineRecord line_;  // its texts are valid while its rows come
};

// Writes text as a DXF string value in the drawing's code page, Windows-1250
// (the Polish letters are in it): a character beyond it as \U+XXXX (U+FFFD
// for one beyond the first plane or a byte that is not UTF-8), a control
// character in caret form (^J) and the caret itself as "^ ".
void PutDxfString(batch::LineWriter& writer, std::string_view text);

[[nodiscard]] std::unique_ptr<batch::RunListener> MakeDxf(batch::ByteSink& sink,
                                                          const batch::Options& options,
                                                          batch::Language language);

}  // namespace prosta::exchange
