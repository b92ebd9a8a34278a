// Where the sketch's labels go: beside what they belong to, or tied to it by
// a leader, and never over another label, a mark or a drawn line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sketch/candidates.h"
#include "sketch/geometry.h"
#include "sketch/occupancy.h"

namespace prosta::sketch {

// Distance from an anchor to its label's box when beside it: clear of the
// largest mark, the control point's triangle.
inline constexpr Units kLabelGap = 230;
// A point's mark is a box this far either side of it, and a label beside it
// stands this far off its centre.
inline constexpr Units kMarkRadius = 120;
inline constexpr Units kMarkGap = kMarkRadius + 10;

// What a label belongs to: a mark (a point's number), a foot on the line (a
// chainage), the stretch of an offset line up to its point (an offset) or
// the middle of a control measure's line (its measured value).
enum class AnchorKind : std::uint8_t { Mark, Foot, Offset, Control };
inline constexpr std::size_t kAnchorKinds = 4;

// The rule that ties a label to its anchor. A label whose box comes within
// kBesideReach of an anchor of its kind stands beside that anchor and is read
// as its label. So a label without a leader stands beside its own anchor and
// strictly nearer to it than to any other anchor of its kind, and a label
// with a leader stands beside no other anchor of its kind. Distances are
// between the label's box and the anchor's shape (a point, or an offset line's
// stretch); anchors at the very place of the label's own count as its own.
inline constexpr Units kBesideReach = 250;

// Places label boxes so that no two labels intersect, no label covers a mark
// or crosses a drawn line, every label keeps the rule above, and a leader
// crosses no line, label, mark or other leader. What is taken is kept on a
// raster of cells, so that the quick check costs the box's area, not the
// label count; a place the raster finds taken is checked again exactly
// against the items filed in the buckets near it, so labels that only touch
// are allowed.
class LabelPlacer {
 public:
  explicit LabelPlacer(Box area);

  // A mark, or a fixed part of the drawing that labels must keep off.
  void AddMark(const Box& box);
  void AddFixed(const Box& box);
  // A drawn line that labels and leaders must not cross.
  void AddSegment(PagePoint from, PagePoint to);
  // A place that labels of the kind belong to: a point, or an offset's stretch.
  void AddAnchor(AnchorKind kind, const Box& shape);

  struct Placed {
    Box box;
    bool leader = false;  // set apart: a leader runs from the owner's `from` to the box
  };
  // What a label belongs to; its leader starts at `from`, which lies on
  // `anchor`, and may leave over `mark`, its own point's mark (none when empty).
  struct Owner {
    AnchorKind kind = AnchorKind::Mark;
    Box anchor;
    PagePoint from;
    Box mark;
  };
  // The first of the candidates that is free and keeps the rule; nothing when none is.
  [[nodiscard]] std::optional<Placed> PlaceFirst(const Owner& owner, std::span<const Candidate> candidates);
  // A label of a point's mark at `anchor` (a box kMarkRadius either side of
  // it): the places around it, nearest first, preferring the side (dx, dy)
  // points to (see AroundMark).
  [[nodiscard]] std::optional<Placed> Place(PagePoint anchor, Units width, Units height, Units preferX,
                                            Units preferY);

  // The labels of one point go in together or not at all.
  void Begin();
  void Undo();

 private:
  [[nodiscard]] bool Free(const Box& box) const { return !taken_.AnyTaken(box); }
  [[nodiscard]] bool DeeplyTaken(const Box& box) const;
  [[nodiscard]] bool ExactlyFree(const Box& box) const;
  [[nodiscard]] bool CrossedByLeader(const Box& box) const;
  [[nodiscard]] bool Owns(const Owner& owner, const Box& box, bool leader) const;
  [[nodiscard]] bool LeaderFree(PagePoint from, PagePoint to) const;
  // The same, exactly: a leader's first stretch lies on its anchor's own mark
  // and lines, which the raster cannot tell from others'.
  [[nodiscard]] bool LeaderClear(const Owner& owner, PagePoint to) const;
  void TakeLabel(const Box& box);
  void TakeLeader(PagePoint from, PagePoint to);
  [[nodiscard]] bool Inside(const Box& box) const;

  struct Segment {
    PagePoint from, to;
  };
  Box area_;
  std::vector<Box> markBoxes_;
  std::vector<Segment> segments_;
  std::vector<Box> labelBoxes_;
  std::vector<Segment> leaders_;
  std::vector<Box> anchors_[kAnchorKinds];
  Buckets items_;
  std::vector<Buckets> anchorBuckets_;
  CellRaster taken_;
  std::vector<CellRaster::Change> journal_;                    // cells labels and leaders took since Begin
  std::size_t labelMark_ = 0, leaderMark_ = 0, itemMark_ = 0;  // the lists' lengths at Begin
};

}  // namespace prosta::sketch
