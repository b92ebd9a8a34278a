// The main output: a table of the computed points, `nr;X;Y` (with
// --inverse `nr;d;h`), in the separator and decimal mark asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"

namespace prosta::batch {

class ResultTableWriter final : public RunListener {
 public:
  ResultTableWriter(ByteSink& sink, const Options& options);
  void OnLine(const LineRecord& /*line*/) override {}
  void OnPoint(const PointRecord& point) override;
  [[nodiscard]] bool Finish() override { return writer_.Flush(); }
  [[nodiscard]] bool Failed() const override { return writer_.Failed(); }
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  void PutField(std::string_view text);

  RowWriter writer_;
  char separator_;
  std::int32_t decimals_;
  bool inverse_;
  text::DecimalMark mark_;
};

[[nodiscard]] std::unique_ptr<RunListener> MakeResultTable(ByteSink& sink, const Options& options,
                                                           Language language);

}  // namespace prosta::batch
