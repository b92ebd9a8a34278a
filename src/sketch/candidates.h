// The places a label of the sketch may take, best first: beside what it
// belongs to, then set apart and tied to it by a leader. The placer takes the
// first of them that is free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sketch/geometry.h"

namespace prosta::sketch {

// A place a label may take; with `leader`, a line from its anchor ties it.
struct Candidate {
  Box box;
  bool leader = false;
};

// A fixed room for them, so that trying a label allocates nothing.
class Candidates {
 public:
  static constexpr std::size_t kCapacity = 192;
  void Clear() { size_ = 0; }
  void Add(const Box& box, bool leader) {
    if (size_ < kCapacity) items_[size_++] = Candidate{box, leader};
  }
  [[nodiscard]] std::span<const Candidate> All() const { return std::span(items_).first(size_); }

 private:
  std::array<Candidate, kCapacity> items_{};
  std::size_t size_ = 0;
};

// Which of a label's places to give: those beside its anchor, those set
// apart, or both, beside first. A label tried beside first needs the places
// set apart only when none beside is free.
enum class Reach : std::uint8_t { Beside, SetApart, All };

// How far a label beside a drawn line stands off it, and one beside a
// point's mark off the point (a mark is a box 1.2 mm either side of it).
inline constexpr Units kOffLine = 50;
inline constexpr Units kMarkClear = 140;

// A label of a mark at `centre`: the eight directions at `gap` from it, those
// agreeing most with the side (preferX, preferY) first; then the same
// farther out, with leaders.
void AroundMark(PagePoint centre, Units gap, Units width, Units height, Units preferX, Units preferY,
                Candidates& out, Reach reach = Reach::All);

// A chainage written across the line at its foot (the box `thickness` wide
// along the line and `length` across it): over the foot on `side` (-1 above
// the line, 1 below), then on the other side; then in rows away from the line
// and to either side of the foot, with leaders, nearest first.
void AtFoot(PagePoint foot, Units side, Units thickness, Units length, Candidates& out,
            Reach reach = Reach::All);

// An offset written along its offset line, which runs straight across the
// line at lineY from `inner` (the foot, or the point before it on the same
// offset line) to `outer` (the point): beside that stretch on either hand, or
// straight on past the point, wholly on the point's side of the line; then
// set apart on that side, with leaders from the stretch's middle.
void AlongOffset(PagePoint inner, PagePoint outer, Units lineY, Units thickness, Units length,
                 Candidates& out, Reach reach = Reach::All);

// What a label needs room for: the box's size, and what it stands beside,
// so that one call makes the places of any kind of label.
struct Wanted {
  enum class Shape : std::uint8_t { Mark, Foot, Offset };
  Shape shape = Shape::Mark;
  PagePoint at;                    // the mark's centre, the foot, or the offset's point
  PagePoint inner;                 // Offset: where its stretch begins
  Units gap = 0;                   // Mark: how far off its centre
  Units width = 0, height = 0;     // the box's size on the page
  Units preferX = 0, preferY = 0;  // Mark: the side preferred; Foot: preferY, the side of the line
  Units lineY = 0;                 // Offset: where the line runs
  Units matchHand = 0;             // Foot at a match mark: the side of it the page is on, else 0
};
void Make(const Wanted& wanted, Reach reach, Candidates& out);

}  // namespace prosta::sketch
