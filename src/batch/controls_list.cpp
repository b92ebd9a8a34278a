// The control measures kept in memory: their texts in one block, their
// numbers beside them.
#include <array>

#include "batch/controls_table.h"

namespace prosta::batch {

void ControlList::StartFile(std::string_view name) {
  files_.push_back(Keep(name));
}

// Returns an offset and a length, not a view: texts_ may move to a new buffer as it grows, which
// would leave earlier views dangling.
ControlList::Span ControlList::Keep(std::string_view text) {
  const Span span{texts_.size(), text.size()};
  texts_.append(text);
  return span;
}

// Needs a StartFile first, since files_.size() - 1 names the current table; with no table it would
// wrap round to the largest index.
void ControlList::Add(const ControlRecord& record) {
  Entry entry;
  entry.line = record.place.line;
  entry.file = static_cast<std::uint32_t>(files_.size() - 1);
  entry.kind = record.kind;
  entry.onLine = record.onLine;
  entry.chainage = record.chainage;
  entry.measured = record.measured;
  // Taken before the appends, as only the start of the first text is kept. With 40 bytes already
  // in texts_, from 101 and to 102 give offset 40 and lengths 3, 3, 0, 0.
  entry.offset = texts_.size();
  const std::array<std::string_view, 4> parts = {record.from, record.to, record.lineA, record.lineB};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    entry.lengths[i] = static_cast<std::uint32_t>(parts[i].size());
    texts_.append(parts[i]);
  }
  entries_.push_back(entry);
}

void ControlList::AddRefused(const RejectedRecord& record) {
  Refusal refusal;
  refusal.line = record.place.line;
  refusal.file = static_cast<std::uint32_t>(files_.size() - 1);
  refusal.column = Keep(record.column);
  refusal.text = Keep(record.text);
  refusal.reason = Keep(record.reason);
  refused_.push_back(refusal);
}

ControlRecord ControlList::At(std::size_t index) const {
  const Entry& entry = entries_[index];
  ControlRecord record;
  record.place = PlaceOf(entry.file, entry.line);
  record.kind = entry.kind;
  record.onLine = entry.onLine;
  record.chainage = entry.chainage;
  record.measured = entry.measured;
  // Walks the texts in the order Add appended them, so both arrays must list the same four fields:
  // offset 40 with lengths 3, 3, 0, 0 puts from at 40 and to at 43.
  std::size_t offset = entry.offset;
  std::array<std::string_view*, 4> parts = {&record.from, &record.to, &record.lineA, &record.lineB};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    *parts[i] = View(Span{offset, entry.lengths[i]});
    offset += entry.lengths[i];
  }
  return record;
}

RefusedControl ControlList::Refused(std::size_t index) const {
  const Refusal& refusal = refused_[index];
  return RefusedControl{PlaceOf(refusal.file, refusal.line), View(refusal.column), View(refusal.text),
                        View(refusal.reason)};
}

}  // namespace prosta::batch
