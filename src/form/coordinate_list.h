// The list of coordinates as an output of its own (--coordinate-list): the
// accepted points of the run with the job's heading, for the office and for
// the users of the text form. A name ending in .html or .htm gives an HTML
// page to print, any other the text. Written when the run ends, since the
// heading names the system every line showed.
#pragma once

#include <cstdint>
#include <memory>

#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"
#include "form/heading.h"
#include "form/listed_points.h"

namespace prosta::form {

class CoordinateList final : public batch::RunListener {
 public:
  CoordinateList(batch::ByteSink& sink, const batch::Options& options, batch::Language language, bool html);
  batch::Flow OnTable(const batch::TableRecord& table) override {
    points_.OnTable(table);
    return batch::Flow::GoOn;
  }
  batch::Flow OnLine(const batch::LineRecord& line) override {
    points_.OnLine(line);
    return batch::Flow::GoOn;
  }
  batch::Flow OnPoint(const batch::PointRecord& point) override {
    points_.OnPoint(point);
    return batch::Flow::GoOn;
  }
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return writer_.ErrorCode(); }

 private:
  batch::LineWriter writer_;
  batch::ResultStyle style_;
  Heading heading_;
  ListedPoints points_;
  bool html_;
};

[[nodiscard]] std::unique_ptr<batch::RunListener> MakeCoordinateList(batch::ByteSink& sink,
                                                                     const batch::Options& options,
                                                                     batch::Language language);

}  // namespace prosta::form
