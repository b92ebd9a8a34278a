// prosta-batch --sketch: every measured line on pages of A4 or A3, drawn
// along the page as a field sketch is, A on the left and B on the right, at a
// fixed scale of the usual series chosen for its labels, with a north arrow,
// a scale bar and a title block of the job's details. Chainages are written
// across the line at their feet, offsets along the offset lines, each label
// beside what it belongs to or tied to it by a leader; a line too long for a
// page continues on the next one behind a match mark. One SVG file with the
// pages stacked, or, for a name ending in .html, one HTML file printing a
// page per sheet.
// A listener on prosta-batch's run, in a library above prosta_batch: the
// program hands MakeSketch to the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/job.h"
#include "batch/messages.h"
#include "batch/operation.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/result_style.h"
#include "batch/streams.h"
#include "sketch/candidates.h"
#include "sketch/frame.h"
#include "sketch/layout.h"
#include "sketch/pages.h"
#include "sketch/svg_out.h"
#include "sketch/words.h"

namespace prosta::sketch {

// How the pages are put in the file.
enum class SketchForm : std::uint8_t { Svg, Html };
// .html or .htm, in any case: the HTML form; any other name: the SVG.
[[nodiscard]] SketchForm FormOf(std::string_view fileName);

// The number of pages depends on every line, and the first page names it,
// so the run's lines and points are kept in a compact store (see
// kBytesPerPoint) and the whole file is laid out and written when the run finishes.
class SketchWriter final : public batch::RunListener {
 public:
  SketchWriter(batch::ByteSink& sink, const batch::Options& options, batch::Language language);

  batch::Flow OnLine(const batch::LineRecord& line) override;
  batch::Flow OnPoint(const batch::PointRecord& point) override;
  batch::Flow OnRejected(const batch::RejectedRecord& row) override;
  // A control measure judged, drawn on the pages of its points' lines.
  batch::Flow OnControl(const batch::ControlResult& control) override;
  [[nodiscard]] bool Finish() override;
  [[nodiscard]] std::int32_t ErrorCode() const override { return out_.ErrorCode(); }

  // A text kept in the store: where it starts and how long it is.
  struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  enum class Side : std::uint8_t { On, Right, Left };
  // A label placed in the drawing; an empty box: none.
  struct Label {
    Box box;
    bool leader = false;
  };
  struct StoredPoint {
    double d = 0, h = 0;
    TextRef number;
    WorldPoint at;    // the point itself
    LinePoint local;  // in its line's frame
    // From the layout: its number, its chainage and its offset, or the list.
    Label numberLabel, chainageLabel, offsetLabel;
    // Where on its page the stretch of its offset line that its offset is
    // written beside begins: at the foot, or at the point before it on the
    // same offset line.
    Units offsetInner = 0;
    bool listed = false;
    // Its chainage is the one written for the point before it at the same foot.
    bool chainageShared = false;
    Side side = Side::On;
    bool beyondA = false, beyondB = false;
  };
  struct StoredControl {
    WorldPoint from, to;
    double measured = 0;
    bool beyond = false;
    TextRef fromNumber, toNumber;  // a prop's second point: none
  };
  // A control measure drawn on one page of a line: its line clipped to the
  // drawing, and its measured value placed beside the line's middle.
  struct DrawnControl {
    std::size_t control = 0;
    std::int64_t page = 0;
    PagePoint from, to;
    Label value;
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
    // The layout.
    LineFrame frame{WorldPoint{}, WorldPoint{}};
    LineExtent extent;
    LinePlan plan;
    // Where each page after the first starts, micrometres along the line.
    std::vector<std::int64_t> breaks;
    Label labelA, labelB, chainageB;
    // The chainage at each drawing page's match marks: where it continues
    // from the page before, and where it goes on to the next.
    std::vector<Label> matchFrom, matchOn;
    std::size_t listed = 0;
    Units listPitch = 0;
    std::int64_t listColumns = 1, listRows = 1, listPages = 0;
    std::int64_t firstPage = 1;  // the file's number of its first page
    std::vector<DrawnControl> controls;
  };

 private:
  TextRef Keep(std::string_view text, std::size_t limit);
  [[nodiscard]] std::string_view Get(TextRef ref) const;

  // Layout (sketch.cpp), the scale for the labels, and the labels of a page
  // (place_labels.cpp).
  void LayOut(StoredLine& line);
  void LayOutAt(StoredLine& line);
  void PlacePage(StoredLine& line, std::int64_t page);
  void PlaceFixedLabels(StoredLine& line, std::int64_t page, LabelPlacer& placer);
  void PlacePointLabels(StoredLine& line, std::int64_t page, LabelPlacer& placer);
  void PlaceChainages(const StoredLine& line, std::int64_t page, LabelPlacer& placer);
  void PlaceOffsets(const StoredLine& line, std::int64_t page, LabelPlacer& placer);
  void PlaceNumbers(const StoredLine& line, std::int64_t page, LabelPlacer& placer);
  void KeepSharedChainages(const StoredLine& line, std::int64_t page);
  void FindOffsetStretches(const StoredLine& line, std::int64_t page);
  [[nodiscard]] double EndChainage(const StoredLine& line) const;
  [[nodiscard]] double MeasuredChainage(const StoredLine& line, std::int64_t along) const;
  [[nodiscard]] static std::int64_t PageOf(const StoredLine& line, std::int64_t along);
  [[nodiscard]] static PagePoint Map(const StoredLine& line, std::int64_t page, LinePoint at);
  [[nodiscard]] static std::int64_t WindowStart(const StoredLine& line, std::int64_t page);
  void BreakIntoPages(StoredLine& line);
  // The control measures on a page of the line (draw_controls.cpp): their
  // lines, then, after the points' labels, their values.
  void AddControls(StoredLine& line, std::int64_t page);
  void PlaceControlValues(StoredLine& line, std::int64_t page, LabelPlacer& placer);
  [[nodiscard]] bool OnLineOf(const StoredLine& line, WorldPoint at) const;
  [[nodiscard]] Units ListedWidth(const StoredPoint& point) const;

  // The file and its pages (draw_page.cpp).
  void WriteDocumentStart();
  void WriteDocumentEnd();
  void OpenPage(const StoredLine& line, std::int64_t number, std::int64_t drawingPage);
  void ClosePage();
  void WriteNorthArrow(const StoredLine& line);
  // The title block (draw_title.cpp).
  void WriteTitleBlock(const StoredLine& line, std::int64_t number);
  void WriteField(Units x, Units y, Units right, Word word, std::string_view value);
  void WriteLengthCheck(const StoredLine& line, Units x, Units y);
  void WriteScaleBar(std::int64_t scale, PagePoint at);
  void WriteMetres(std::int64_t millimetres);
  void WriteWithMark(std::span<char> written);
  void WriteMisclosure(const batch::LineRecord& record);
  // The legend, the rejected rows, the list of labels (draw_notes.cpp).
  // With the control measures' samples where the page draws any.
  void WriteLegend(const StoredLine& line, bool withRejected, bool withControls = false);
  void WriteRejectedRows(const StoredLine& line, Units top, std::int64_t rows);
  void WriteListPage(const StoredLine& line, std::int64_t listPage);

  // A drawing page (draw_line.cpp).
  void WriteDrawingPage(const StoredLine& line, std::int64_t page);
  void WriteMatchMarks(const StoredLine& line, std::int64_t page);
  void WriteLineAndOffsets(const StoredLine& line, std::int64_t page);
  void WriteMarks(const StoredLine& line, std::int64_t page);
  void WriteLabels(const StoredLine& line, std::int64_t page);
  void WriteControls(const StoredLine& line, std::int64_t page);
  // What a label is of, for readers of the file: the point's number, the
  // kind of label (number, chainage, offset; match at a match mark), and for
  // a control point's labels its end of the line, A or B.
  struct Tie {
    std::string_view point;
    std::string_view kind;
    std::string_view end;
  };
  void WriteLabel(const Label& label, PagePoint anchor, std::string_view cssClass, bool across,
                  std::string_view text, bool escape, Tie tie = {});
  void WriteLength(std::string_view label, double value, std::string_view spanClass);

  SvgOut out_;
  batch::ResultStyle style_;
  PageGeometry page_;
  batch::Paper paper_;
  std::int64_t givenScale_ = 0;
  SketchForm form_;
  batch::JobDetails job_;
  std::int64_t pageCount_ = 0;
  std::string texts_;
  std::vector<StoredLine> lines_;
  std::vector<StoredPoint> points_;
  std::vector<StoredRejected> rejected_;
  std::vector<StoredControl> controls_;
  // A page's points in the order they are labelled, and room for trying labels.
  std::vector<std::size_t> pagePoints_;
  Candidates candidates_;
  // The best layout of a line found so far, while larger scales are tried.
  StoredLine keptLine_;
  std::vector<StoredPoint> keptPoints_;
};

// The store's cost of a point beyond the texts of its number.
inline constexpr std::size_t kBytesPerPoint = sizeof(SketchWriter::StoredPoint);

[[nodiscard]] std::unique_ptr<batch::RunListener> MakeSketch(batch::ByteSink& sink,
                                                             const batch::Options& options,
                                                             batch::Language language);

}  // namespace prosta::sketch
