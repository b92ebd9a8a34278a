// The tables of control measures (--controls): distances measured in the
// field between points of the survey (front measures, props, diagonals),
// read as the survey's tables are: decoded to UTF-8, the dialect taken from
// the header, comments and a first line sep=, what a spreadsheet writes in
// place of a number refused with its reason, each refusal said as
// FILE:LINE: column C: "text": reason. Every row stands alone: no cell
// repeats the row above, since a control measure names its own points.
//
// The header names the columns, in any order and letter case:
//   od (from), do (to), miara (measured) and, optional, rodzaj (kind);
//   for a prop, A, B and d: the line's control points as the survey names
//   them and the chainage on it, in place of do.
// Other columns are ignored. A row whose A, B or d is filled and whose do is
// empty is a prop whatever its kind says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "batch/diagnostics.h"
#include "batch/records.h"
#include "batch/streams.h"

namespace prosta::batch {

enum class ControlKind : std::uint8_t { Front, Prop, Diagonal };

// The kind a cell names: czołówka, podpórka or przekątna, with the Polish
// letters or without them, or front, prop and diagonal, in any letter case.
[[nodiscard]] bool ReadControlKind(std::string_view text, ControlKind& kind);

// One control measure as its table gives it; the point numbers are the
// cells' texts, to be matched against the run's points.
struct ControlRecord {
  Place place;
  ControlKind kind = ControlKind::Front;
  std::string_view from;
  // The second point: the point numbered `to`, or, for a prop given by its
  // line (onLine), the point of the line lineA-lineB at chainage d, h = 0.
  std::string_view to;
  bool onLine = false;
  std::string_view lineA;
  std::string_view lineB;
  double chainage = 0;
  double measured = 0;  // positive
};

// A row refused, with the texts the message said, for the form to list.
struct RefusedControl {
  Place place;
  std::string_view column;  // empty when the reason is about the whole row
  std::string_view text;
  std::string_view reason;
};

// The control measures of every table read, in the order read, their texts
// in one block: about 60 bytes a row beside the bytes of its point numbers.
// The views handed out stay valid until the next row is added.
class ControlList {
 public:
  // The next table; the rows added from now on are its own.
  void StartFile(std::string_view name);
  // `record.place.file` is the current table's.
  void Add(const ControlRecord& record);
  void AddRefused(const RejectedRecord& record);

  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] ControlRecord At(std::size_t index) const;
  [[nodiscard]] std::size_t RefusedCount() const { return refused_.size(); }
  [[nodiscard]] RefusedControl Refused(std::size_t index) const;

 private:
  struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  struct Entry {
    std::uint64_t line = 0;
    std::size_t offset = 0;  // from, to, lineA and lineB, one after another
    std::uint32_t lengths[4] = {};
    std::uint32_t file = 0;
    ControlKind kind = ControlKind::Front;
    bool onLine = false;
    double chainage = 0;
    double measured = 0;
  };
  struct Refusal {
    std::uint64_t line = 0;
    std::uint32_t file = 0;
    Span column, text, reason;
  };
  Span Keep(std::string_view text);
  [[nodiscard]] std::string_view View(Span span) const {
    return std::string_view(texts_).substr(span.offset, span.length);
  }
  [[nodiscard]] Place PlaceOf(std::uint32_t file, std::uint64_t line) const {
    return Place{View(files_[file]), line};
  }

  std::string texts_;
  std::vector<Span> files_;
  std::vector<Entry> entries_;
  std::vector<Refusal> refused_;
};

// Reads one table into `controls` as its next file: false when the file
// has no header it can use or cannot be read to its end, which is said;
// its rows read before are kept. Refused rows are said and kept in the
// list as refused.
[[nodiscard]] bool ReadControls(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics,
                                ControlList& controls);

}  // namespace prosta::batch
