// The coordinates of the control points, looked up by their numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/double_bits.h"
#include "text/plain_number.h"

namespace prosta::batch {

struct ListedPoint {
  double X = 0;
  double Y = 0;
  // Its height, from a list whose header names the column H, when asked for.
  bool hasHeight = false;
  double height = 0;
};

// Where a list's fields stand and what separates them.
// Fields are separated by runs of blanks, tabs and ';', and by ',' unless the
// line has a ';' or a tab: there a comma is a decimal comma. A line that
// blanks and commas would cut in other places, as "15 5000,50 6000,25"
// (X = 5000.50 with decimal commas, X = 5000 and Y = 50 without), is refused:
// it can be read two ways.
// Without a header the fields are "nr X Y", further fields ignored. With a
// header the columns are taken by name, and a line that holds the header's
// first tab, ';' or ',' is cut at each one instead, so that an empty field
// keeps its place; there a comma is a decimal comma unless it is the
// separator.
struct PointLayout {
  bool byHeader = false;
  char separator = ' ';
  std::uint32_t number = 0;
  std::uint32_t x = 1;
  std::uint32_t y = 2;
  // GIS order: X, the first coordinate or the column named X, is the easting.
  bool eastingFirst = false;
  // The header names the northing and the easting (N and E, as a GNSS
  // export writes them), which no order of X and Y given changes.
  bool byDirection = false;
  // The column named H, read as the point's height; kNoHeight: none is read.
  // A list without a header has no height: a fourth field may be anything.
  static constexpr std::uint32_t kNoHeight = UINT32_MAX;
  std::uint32_t height = kNoHeight;
  // The separator named by a first line sep=;, or '\0': ';' and a tab make
  // every comma a decimal comma, ',' makes every comma a separator.
  char named = '\0';
  // The header's names, a name of more words counted once.
  std::uint32_t names = 0;
  // A header separated by blanks with a name this reader does not know
  // before the last of nr, X and Y: the name may be of more words than one,
  // which would shift the columns, so the line below it must have as many
  // fields as the header has names.
  bool confirm = false;
};

// A header names the number (nr, numer, punkt, pkt, name, or in more words:
// Nr punktu, Numer pkt, Nazwa punktu, Point number...), X and Y (or the
// northing N and the easting E, whichever comes first), and perhaps the
// height (H) and the code (kod, code), in any order and case, separated by
// blanks, tabs, ';' or ','; other names are columns to skip. Each name is
// matched whole: `Nr.` or `Xg` names no column. The first of two columns of
// one name is used. The height's column is noted in the layout; the caller
// clears it when no output shows heights.
[[nodiscard]] bool ReadPointHeader(std::string_view line, PointLayout& layout);

struct PointLine {
  enum class Status : std::uint8_t {
    Point,
    Empty,
    TooFewFields,
    BadNumber,
    Ambiguous,
    // Digits grouped by blanks where blanks separate the fields (5 792 341,12).
    GroupedDigits,
    // The fields run together, held apart by no-break spaces only.
    NoBreakSpaceFields,
    // The point's number is a spreadsheet's error value (#ARG!).
    BadPointNumber,
    // A character lost to the encoding (U+FFFD).
    LostCharacter,
  };
  Status status = Status::Empty;
  std::string_view number;
  ListedPoint point;  // X the northing, Y the easting, whatever the file's order
  // The coordinates as written, X and Y of the file's order.
  std::string_view xText;
  std::string_view yText;
  // For BadNumber: the field, which of the file's X (0) and Y (1) it was,
  // and the decimal mark it was read with.
  std::string_view badText;
  int badField = 0;
  bool outOfRange = false;
  // For a Point: its height field when that is no number (the point is kept
  // without a height); an empty or missing field is no height.
  std::string_view badHeight;
  text::DecimalMark badMark = text::DecimalMark::Comma;
};
[[nodiscard]] PointLine ParsePointLine(std::string_view line, const PointLayout& layout = PointLayout{});

// The field that names the point on a line that is no point (a coordinate
// no number, a field lost), as the layout cuts it; empty where it has none.
[[nodiscard]] std::string_view ListedNumber(std::string_view line, const PointLayout& layout);

// The fields of a line as the layout cuts them, all of them: for the line
// below a header that needs confirming, and the last line of a file cut short.
[[nodiscard]] std::size_t CountPointFields(std::string_view line, const PointLayout& layout);

// A line that is no point (ParsePointLine said so) and is the layout of a
// printed list rather than a point refused: a ruled line or any other line
// without a digit and without a spreadsheet's error value, a page's footer
// such as "Strona 2 z 3" or "Page 2 of 3", or the list's header again
// (`repeated` then tells it apart).
enum class PrintedLine : std::uint8_t { None, Layout, Header };
[[nodiscard]] PrintedLine ClassifyPrintedLine(std::string_view line, const PointLayout& layout);

// PL-2000 coordinates whose X reads as an easting and Y as a northing of
// Poland (survey::LooksExchanged): read the other way they are a point of
// Poland, read as given none.
[[nodiscard]] bool LooksExchanged(ListedPoint point);

// Where a point is listed: which list, in the order the lists were given,
// and its line there.
struct ListedPlace {
  std::uint32_t list = 0;
  std::uint64_t line = 0;
};

// The numbers of one or more lists in one block of text and a sorted index
// over them: about 56 bytes a point beside its number, and no allocation per
// lookup. A number listed twice with the same coordinates (and height), in
// one list or in two, is one point; with others it names no one point.
class PointList {
 public:
  static constexpr std::size_t kShown = 3;  // exchanged points named in a warning

  // Starts the next list; the points added from now on are its own.
  void StartList(std::string_view name);
  void Add(std::string_view number, ListedPoint point, std::uint64_t line);
  // A line of the list that names this number and was refused (a typo in a
  // coordinate, a title-like line of too few fields): its coordinates are
  // not known, so the number names no point from any other line either.
  void AddRefused(std::string_view number, std::uint64_t line);
  // Sorts the index. A number listed again with other coordinates (or
  // another height) is reported through the callback with the place of the
  // later entry and that of the first, and `refused` false; a plain
  // repetition is dropped quietly. A number with a line refused is reported with the place of the
  // entry that would be taken, that of the refused line and `refused` true.
  template <typename Report>
  void Finish(Report&& report);

  struct Found {
    const ListedPoint* point = nullptr;  // nullptr: not listed
    ListedPlace first;
    bool conflict = false;  // listed again with other coordinates, or on a line refused, at `other`
    ListedPlace other;
    bool refused = false;  // `other` is the line refused
  };
  [[nodiscard]] Found Find(std::string_view number) const;
  // A listed number that differs from this one only by leading zeros or by
  // the case of its letters ("12" for "0012", "p.101" for "P.101"), or empty.
  // A scan of the whole list: for a message, not for every row.
  [[nodiscard]] std::string_view Similar(std::string_view number) const;
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }

  // Each list's points once (a number repeated in it counts once), and
  // those whose axes look exchanged, the first kShown by line named.
  struct ListAxes {
    std::uint64_t points = 0;
    std::uint64_t exchanged = 0;
    std::string_view shown[kShown];
  };
  [[nodiscard]] std::size_t Lists() const { return lists_.size(); }
  [[nodiscard]] std::string_view ListName(std::uint32_t list) const { return lists_[list].name; }
  [[nodiscard]] const ListAxes& Axes(std::uint32_t list) const { return lists_[list].axes; }

 private:
  struct Entry {
    std::size_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t list = 0;
    std::uint64_t line = 0;
    ListedPoint point;
  };
  struct Conflict {
    std::size_t entry = 0;  // the kept entry, in the sorted index
    ListedPlace other;
    bool refused = false;
  };
  // A refused line's number, in names_, and its place.
  struct RefusedEntry {
    std::size_t offset = 0;
    std::uint32_t length = 0;
    ListedPlace place;
  };
  struct List {
    std::string_view name;
    ListAxes axes;
    std::uint64_t shownLines[kShown] = {};
  };
  [[nodiscard]] std::string_view NameOf(const Entry& entry) const {
    return std::string_view(names_).substr(entry.offset, entry.length);
  }
  void SortEntries();
  template <typename Report>
  void FinishRefused(std::size_t kept, Report& report);
  // The first refused line of the number, sorted by SortEntries, or nullptr.
  [[nodiscard]] const RefusedEntry* FindRefused(std::string_view number) const;
  // Counts the entry toward its list's points and exchanged ones.
  void CountForList(const Entry& entry);
  static bool SameCoordinates(ListedPoint left, ListedPoint right) {
    return numeric::SameBits(left.X, right.X) && numeric::SameBits(left.Y, right.Y) &&
           left.hasHeight == right.hasHeight &&
           (!left.hasHeight || numeric::SameBits(left.height, right.height));
  }

  std::string names_;
  std::vector<Entry> entries_;
  std::vector<Conflict> conflicts_;
  std::vector<RefusedEntry> refused_;
  std::vector<List> lists_;
};

template <typename Report>
void PointList::Finish(Report&& report) {
  SortEntries();
  // Equal numbers are next to each other, in the order of their lists and
  // lines, so the entries of one list are together too.
  std::size_t kept = 0;
  std::uint32_t previousList = 0;
  for (const Entry& entry : entries_) {
    const bool again = kept > 0 && NameOf(entries_[kept - 1]) == NameOf(entry);
    // A list's own repetition counts once toward its points.
    if (!again || entry.list != previousList) CountForList(entry);
    previousList = entry.list;
    if (again) {
      const Entry& first = entries_[kept - 1];
      if (!SameCoordinates(first.point, entry.point)) {
        report(NameOf(entry), ListedPlace{entry.list, entry.line}, ListedPlace{first.list, first.line},
               false);
        if (conflicts_.empty() || conflicts_.back().entry != kept - 1) {
          conflicts_.push_back(Conflict{kept - 1, ListedPlace{entry.list, entry.line}, false});
        }
      }
      continue;
    }
    // A number listed on a line refused names no point; said at the number's kept entry. Kept ones
    // come in order, so the conflicts stay sorted by entry.
    if (kept > 0 && !refused_.empty()) FinishRefused(kept - 1, report);
    // Never ahead of the entry being read, so nothing unread is overwritten.
    entries_[kept++] = entry;
  }
  if (kept > 0 && !refused_.empty()) FinishRefused(kept - 1, report);
  entries_.resize(kept);
}

template <typename Report>
void PointList::FinishRefused(std::size_t kept, Report& report) {
  const Entry& entry = entries_[kept];
  const RefusedEntry* refused = FindRefused(NameOf(entry));
  if (refused == nullptr) return;
  report(NameOf(entry), ListedPlace{entry.list, entry.line}, refused->place, true);
  if (conflicts_.empty() || conflicts_.back().entry != kept) {
    conflicts_.push_back(Conflict{kept, refused->place, true});
  }
}

}  // namespace prosta::batch
