// The calculation form: per line, A and B with their coordinates, the length
// check and its verdict, then the points. Written as the rows come, so its
// memory does not grow with the input.
#pragma once

#include <cstdint>
#include <memory>

#include "batch/messages.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"

namespace prosta::batch {

class ReportWriter final : public RunListener {
 public:
  ReportWriter(ByteSink& sink, ResultStyle style);
  void OnLine(const LineRecord& line) override;
  void OnPoint(const PointRecord& point) override;
  // Under its line, or apart when no line was computed for it, so that the
  // filed form is never silently a point short.
  void OnRejected(const RejectedRecord& row) override;
  void OnSummary(const RunSummary& summary) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] bool Failed() const override { return writer_.Failed(); }
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  void Title();
  void Field(std::string_view text);
  void Number(double value, std::int32_t decimals);
  void Length(std::string_view label, double value);

  RowWriter writer_;
  ResultStyle style_;
  bool titled_ = false;
};

[[nodiscard]] std::unique_ptr<RunListener> MakeReport(ByteSink& sink, const Options& options,
                                                      Language language);

}  // namespace prosta::batch
