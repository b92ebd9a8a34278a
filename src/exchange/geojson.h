// --geojson: every point for GIS programs, east first as GeoJSON has it
// ([Y, X]), with the measured lines and the offsets as line strings; the
// grid system named in the `crs` member that GDAL and QGIS read. A point
// carries the table's carried columns as texts, the height H as a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/streams.h"

namespace prosta::exchange {

class GeoJsonWriter final : public batch::RunListener {
 public:
  GeoJsonWriter(batch::ByteSink& sink, const batch::Options& options);
  batch::Flow OnTable(const batch::TableRecord& table) override;
  batch::Flow OnLine(const batch::LineRecord& line) override;
  batch::Flow OnPoint(const batch::PointRecord& point) override;
  // A control measure judged, as a line between its points, failed ones too.
  batch::Flow OnControl(const batch::ControlResult& control) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] bool UsesHeight() const override { return true; }
  [[nodiscard]] bool UsesFoot() const override { return true; }
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  void BeginFeature(std::string_view kind);
  void Key(std::string_view key);
  void String(std::string_view text);
  void Number(double value, std::int32_t decimals);
  void Position(double X, double Y);
  void LineProperties();
  void EndFeature();

  batch::LineWriter writer_;
  std::int32_t decimals_;
  bool anyFeature_ = false;
  // The system every line lay in so far; mixed when two differ.
  std::uint16_t epsg_ = 0;
  bool anyLine_ = false;
  bool mixed_ = false;
  batch::LineRecord line_;  // its texts are valid while its rows come
  // The carried columns' keys; a name the feature has already (nr, file,
  // h beside H, ...), in any case, takes a '_' after it.
  std::vector<std::string> carried_;
  std::size_t height_ = batch::TableRecord::kNoHeight;
};

[[nodiscard]] std::unique_ptr<batch::RunListener> MakeGeoJson(batch::ByteSink& sink,
                                                              const batch::Options& options,
                                                              batch::Language language);

}  // namespace prosta::exchange
