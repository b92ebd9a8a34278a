// prosta-batch --sketch: one SVG file with a panel per measured line, drawn
// in the surveying frame (X up, Y to the right): A and B, the line and its
// length check, every point at the end of its offset from its foot on the
// line, points beyond A or B and the rows rejected for the line. A listener
// on prosta-batch's run, in a library above prosta_batch: the program hands
// MakeSketch to the run.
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
#include "batch/result_style.h"
#include "batch/streams.h"
#include "sketch/layout.h"
#include "sketch/svg_out.h"

namespace prosta::sketch {

// The page's height comes first in the file, and it depends on every panel,
// so the run's lines and points are kept in a compact store (see kBytesPerPoint)
// and the whole file is laid out and written when the run finishes.
class SketchWriter final : public batch::RunListener {
 public:
  SketchWriter(batch::ByteSink& sink, batch::ResultStyle style);

  void OnLine(const batch::LineRecord& line) override;
  void OnPoint(const batch::PointRecord& point) override;
  void OnRejected(const batch::RejectedRecord& row) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] bool Failed() const override { return out_.Failed(); }
  [[nodiscard]] std::int32_t ErrorCode() const override { return out_.ErrorCode(); }

  // A text kept in the store: where it starts and how long it is.
  struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  // Where a label went: beside its point, or into the list below the panel.
  struct LabelSpot {
    std::int32_t x = 0, y = 0;
    bool placed = false;
  };
  enum class Side : std::uint8_t { On, Right, Left };
  struct StoredPoint {
    double d = 0, h = 0;
    TextRef number;
    WorldPoint at;  // the point itself
    // From the layout, once per point: the foot of its offset on the line (as
    // survey::ComputePoint puts it), its side and its label.
    WorldPoint foot;
    LabelSpot spot;
    Side side = Side::On;
    bool beyondA = false, beyondB = false;
  };
  struct StoredRejected {
    std::uint64_t row = 0;
    TextRef number, column, text, reason;
  };
  struct StoredLine {
    batch::LineRecord record;  // its texts are in the TextRefs below
    TextRef file, nameA, nameB;
    std::size_t firstPoint = 0, pointCount = 0;
    std::size_t firstRejected = 0, rejectedCount = 0;
    // The layout, from the first pass.
    Units top = 0, frameHeight = 0, height = 0;
    Transform transform;
    PagePoint pageA, pageB;
    LabelSpot labelA, labelB;
    // The labels listed below the panel, in columns as wide as the widest of them.
    std::size_t listed = 0;
    Units listPitch = 0, listColumns = 1;
  };

 private:
  TextRef Keep(std::string_view text, std::size_t limit);
  [[nodiscard]] std::string_view Get(TextRef ref) const;

  // A point's label: beside it, its number over "d=... h=..."; in the list, on one row.
  [[nodiscard]] Units PlacedWidth(const StoredPoint& point) const;
  [[nodiscard]] Units ListedWidth(const StoredPoint& point) const;

  void LayOut(StoredLine& line);

  void WriteHeader(Units height);
  void WriteLegend();
  // A panel, in the order it is drawn.
  void WritePanel(const StoredLine& line);
  void OpenPanel(const StoredLine& line);
  void WriteTitle(const StoredLine& line);
  void WriteLengthCheck(const StoredLine& line);
  void WriteNorthArrow(const Box& frame);
  void WriteScaleBar(const Transform& transform, const Box& frame);
  void WriteLineAndOffsets(const StoredLine& line);
  void WriteMarks(const StoredLine& line);
  void WriteControlPointLabels(const StoredLine& line, const Box& frame);
  void WritePointLabels(const StoredLine& line, const Box& frame);
  Units WriteListedLabels(const StoredLine& line, Units top);
  void WriteRejectedRows(const StoredLine& line, Units top);
  // Their parts.
  void WriteLength(std::string_view label, double value, std::string_view spanClass);
  void WriteLeader(PagePoint at, const Box& label);
  void WriteOffsets(const StoredPoint& point);

  SvgOut out_;
  batch::ResultStyle style_;
  std::string texts_;
  std::vector<StoredLine> lines_;
  std::vector<StoredPoint> points_;
  std::vector<StoredRejected> rejected_;
};

// The store's cost of a point beyond the texts of its number.
inline constexpr std::size_t kBytesPerPoint = sizeof(SketchWriter::StoredPoint);

[[nodiscard]] std::unique_ptr<batch::RunListener> MakeSketch(batch::ByteSink& sink,
                                                             const batch::Options& options,
                                                             batch::Language language);

}  // namespace prosta::sketch
