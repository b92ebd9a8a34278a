// The calculation form as one HTML page to print on A4: the job's header,
// per line A and B, the length check with what a checker recomputes by hand
// (the differences, the direction coefficients, each point's increments),
// the points and the rows rejected under their line, a summary and the
// signature lines. Self-contained (no scripts, no outside references), and
// written as the rows come, so its memory does not grow with the input.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/job.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"
#include "survey/line.h"

namespace prosta::form {

// The direction coefficients are written to this many decimals: enough that
// a coefficient times a chainage of a kilometre is still right to the
// hundredth of a millimetre, and the digits fit the column.
inline constexpr std::int32_t kCoefficientDecimals = 8;

class HtmlForm final : public batch::RunListener {
 public:
  HtmlForm(batch::ByteSink& sink, const batch::Options& options, batch::Language language);
  HtmlForm(const HtmlForm&) = delete;
  HtmlForm& operator=(const HtmlForm&) = delete;
  HtmlForm(HtmlForm&&) = delete;
  HtmlForm& operator=(HtmlForm&&) = delete;
  ~HtmlForm() override = default;
  void OnLine(const batch::LineRecord& line) override;
  void OnPoint(const batch::PointRecord& point) override;
  void OnRejected(const batch::RejectedRecord& row) override;
  void OnSummary(const batch::RunSummary& summary) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] bool Failed() const override { return writer_.Failed(); }
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  void Begin();
  void Header();
  void HeaderRow(std::string_view label, std::string_view value);
  void SystemName(std::uint16_t epsg);
  void ToleranceText();
  void CloseTable();
  void End();
  void Cell(std::string_view text);
  void NumberCell(double value, std::int32_t decimals);
  void HeadCell(std::string_view text);
  void Check(const batch::LineRecord& line);
  void PointsHead();
  void Signatures();
  [[nodiscard]] std::string_view Phrase(batch::Text text) const;

  batch::RowWriter writer_;
  batch::ResultStyle style_;
  batch::JobDetails job_;
  std::uint16_t crs_;
  bool hasTolerance_;
  survey::Tolerance tolerance_;
  bool grossCheck_;
  survey::Tolerance grossLimit_;
  survey::PreparedLine prepared_;  // of the line whose points come
  bool begun_ = false;
  bool tableOpen_ = false;
  bool ended_ = false;
};

// The form -r writes: this HTML page when the file's name ends in .html or
// .htm (any letter case), else the text form.
[[nodiscard]] std::unique_ptr<batch::RunListener> MakeForm(batch::ByteSink& sink,
                                                           const batch::Options& options,
                                                           batch::Language language);

}  // namespace prosta::form
