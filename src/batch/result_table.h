// The main output: a table of the computed points, `nr;X;Y` (with
// --inverse `nr;d;h`) and the carried columns, in the dialect chosen for it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/messages.h"
#include "batch/operation.h"
#include "batch/options.h"
#include "batch/output_dialect.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"

namespace prosta::batch {

// The header is written with the first point, or at the end: until the
// table record comes, the dialect and the carried columns are not known.
class ResultTableWriter final : public RunListener {
 public:
  ResultTableWriter(ByteSink& sink, const Options& options);
  Flow OnTable(const TableRecord& table) override;
  Flow OnLine(const LineRecord& /*line*/) override { return Flow::GoOn; }
  Flow OnPoint(const PointRecord& point) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  void SetDialect(const OutputDialect& dialect);
  void PutField(std::string_view text);
  // In the list's encoding: UTF-8 as it is, or Windows-1250.
  void PutText(std::string_view text) {
    if (dialect_.windows1250) {
      PutWindows1250(text);
    } else {
      writer_.Put(text);
    }
  }
  void PutWindows1250(std::string_view text);
  void PutHeader();
  // A row without carried cells (a test's, or a table that had none) still fills the columns.
  void PutCarried(std::span<const std::string_view> cells);
  void EndRow();

  LineWriter writer_;
  const Operation& operation_;
  OutputDialect dialect_;
  std::array<std::uint8_t, 256> special_{};  // the bytes that make a cell quoted
  std::int32_t decimals_;
  bool started_ = false;
  std::vector<std::string> carried_;
};

[[nodiscard]] std::unique_ptr<RunListener> MakeResultTable(ByteSink& sink, const Options& options,
                                                           Language language);

}  // namespace prosta::batch
