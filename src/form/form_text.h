// The calculation form as text: the job's heading as the HTML form has it,
// per line A and B with their coordinates, the length check, its verdict and
// the direction coefficients, then the points with the height and
// descriptions the table gives and their remarks, the rejected rows, a
// summary and the signature lines; no line longer than 100 characters.
// Written as the rows come, so its memory does not grow with the input.
#pragma once

#include <cstdint>
#include <memory>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"
#include "form/heading.h"
#include "form/kept_rows.h"
#include "form/line_figures.h"
#include "form/point_columns.h"
#include "form/text_lines.h"
#include "survey/line.h"

namespace prosta::form {

class TextForm final : public batch::RunListener {
 public:
  TextForm(batch::ByteSink& sink, const batch::Options& options, batch::Language language);
  TextForm(const TextForm&) = delete;
  TextForm& operator=(const TextForm&) = delete;
  TextForm(TextForm&&) = delete;
  TextForm& operator=(TextForm&&) = delete;
  ~TextForm() override = default;
  batch::Flow OnTable(const batch::TableRecord& table) override;
  batch::Flow OnLine(const batch::LineRecord& line) override;
  batch::Flow OnPoint(const batch::PointRecord& point) override;
  // Under its line, or apart when no line was computed for it, so that the
  // filed form is never silently a point short.
  batch::Flow OnRejected(const batch::RejectedRecord& row) override;
  // After the lines: the table of control measures, its head with the first.
  batch::Flow OnControl(const batch::ControlResult& control) override;
  batch::Flow OnSummary(const batch::RunSummary& summary) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  // The title and the heading, once, when the first line (or the end) says
  // whether the lines have a measured length to check.
  void Begin(const batch::LineRecord* firstLine);
  void Check(const batch::LineRecord& line);
  void PointsHead();
  void Rejected(const batch::RejectedRecord& row);
  void Number(double value, std::int32_t decimals);

  batch::LineWriter writer_;
  TextLines lines_;
  batch::ResultStyle style_;
  Heading heading_;
  ShownColumns columns_;
  KeptRows kept_;
  LineFigures figures_;  // of the line whose points come
  bool begun_ = false;
  bool tableKnown_ = false;
  bool headPending_ = false;  // the line's points still want their head
  bool controlsBegun_ = false;
};

}  // namespace prosta::form
