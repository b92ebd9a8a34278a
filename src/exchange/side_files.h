// --csvt and --prj: the two files that GDAL's CSV reader (and so QGIS, which
// opens a CSV through it) takes from beside a point list, so that the list
// opens as points in its system without questions: the column types, with
// Y as the geometry's x (east) and X as its y (north), and the system as
// WKT with its EPSG code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "batch/messages.h"
#include "batch/operation.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/streams.h"

namespace prosta::exchange {

// "String","CoordY","CoordX" for nr;X;Y; with --inverse, nr;d;h has no
// coordinates to place: "String","Real","Real". Each carried column follows
// as "String", its cells as they were, but for the height H, "Real"; GDAL
// reads a decimal comma in a Real column of a ';'-separated list.
class CsvtWriter final : public batch::RunListener {
 public:
  CsvtWriter(batch::ByteSink& sink, const batch::Options& options);
  batch::Flow OnTable(const batch::TableRecord& table) override;
  batch::Flow OnLine(const batch::LineRecord& /*line*/) override { return batch::Flow::GoOn; }
  batch::Flow OnPoint(const batch::PointRecord& /*point*/) override { return batch::Flow::GoOn; }
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  batch::LineWriter writer_;
  const batch::Operation& operation_;
  bool crlf_;
  std::size_t carried_ = 0;
  std::size_t height_ = batch::TableRecord::kNoHeight;
};

// The system every line lay in, written when the run ends; an empty file
// when the lines had none or more than one.
class PrjWriter final : public batch::RunListener {
 public:
  explicit PrjWriter(batch::ByteSink& sink) : writer_(sink) {}
  batch::Flow OnLine(const batch::LineRecord& line) override;
  batch::Flow OnPoint(const batch::PointRecord& /*point*/) override { return batch::Flow::GoOn; }
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  batch::LineWriter writer_;
  std::uint16_t epsg_ = 0;
  bool anyLine_ = false;
  bool mixed_ = false;
};

// The WKT (version 1) of EPSG 2176-2180 as GDAL writes it, with the EPSG
// codes of the system and its parts, on one line.
void PutWkt(batch::LineWriter& writer, std::uint16_t epsg);

[[nodiscard]] std::unique_ptr<batch::RunListener> MakeCsvt(batch::ByteSink& sink,
                                                           const batch::Options& options,
                                                           batch::Language language);
[[nodiscard]] std::unique_ptr<batch::RunListener> MakePrj(batch::ByteSink& sink,
                                                          const batch::Options& options,
                                                          batch::Language language);

}  // namespace prosta::exchange
