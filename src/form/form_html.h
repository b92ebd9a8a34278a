// The calculation form as one HTML page to print on A4: the job's heading,
// per line A and B, the length check with what a checker recomputes by hand
// (the differences, the direction coefficients, each point's increments),
// the points with the height and descriptions the table gives and their
// remarks, the rows rejected under their line, a summary and the signature
// lines; then, forward, the list of coordinates on a page of its own.
// Self-contained (no scripts, no outside references). Written as the rows
// come; only the accepted points are kept, for the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"
#include "form/heading.h"
#include "form/kept_rows.h"
#include "form/line_figures.h"
#include "form/listed_points.h"
#include "form/point_columns.h"

namespace prosta::form {

class HtmlForm final : public batch::RunListener {
 public:
  HtmlForm(batch::ByteSink& sink, const batch::Options& options, batch::Language language);
  HtmlForm(const HtmlForm&) = delete;
  HtmlForm& operator=(const HtmlForm&) = delete;
  HtmlForm(HtmlForm&&) = delete;
  HtmlForm& operator=(HtmlForm&&) = delete;
  ~HtmlForm() override = default;
  batch::Flow OnTable(const batch::TableRecord& table) override;
  batch::Flow OnLine(const batch::LineRecord& line) override;
  batch::Flow OnPoint(const batch::PointRecord& point) override;
  batch::Flow OnRejected(const batch::RejectedRecord& row) override;
  // After the lines: the table of control measures, opened by the first.
  batch::Flow OnControl(const batch::ControlResult& control) override;
  batch::Flow OnSummary(const batch::RunSummary& summary) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  // The head and the heading, once, when the first line (or the end) says
  // whether the lines have a measured length to check; then the rows kept.
  void Begin(const batch::LineRecord* firstLine);
  void ReleaseKept();
  void Rejected(const batch::RejectedRecord& row);
  void OpenPoints();
  void CloseTable();
  void CloseControls();
  void End();
  void Cell(std::string_view text);
  void NumberCell(double value, std::int32_t decimals);
  void HeadCell(std::string_view text);
  // A point value's head: its name and the unit.
  void MetresHeadCell(std::string_view name);
  void Check(const batch::LineRecord& line);
  [[nodiscard]] std::string_view Phrase(batch::Text text) const;

  batch::LineWriter writer_;
  batch::ResultStyle style_;
  Heading heading_;
  ShownColumns columns_;
  ListedPoints list_;
  KeptRows kept_;
  LineFigures figures_;           // of the line whose points come
  std::size_t pointColumns_ = 0;  // of the open table of points
  bool begun_ = false;
  bool lineShown_ = false;
  bool tableKnown_ = false;
  bool tableOpen_ = false;
  bool ended_ = false;
  bool controlsOpen_ = false;
};

// The form -r writes: this HTML page when the file's name ends in .html or
// .htm (any letter case), else the text form.
[[nodiscard]] std::unique_ptr<batch::RunListener> MakeForm(batch::ByteSink& sink,
                                                           const batch::Options& options,
                                                           batch::Language language);

}  // namespace prosta::form
