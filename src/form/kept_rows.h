// Rejected rows held back until the document has the place they go: the
// heading, or the head of their line's points, waits for what it must say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch/records.h"

namespace prosta::form {

class KeptRows {
 public:
  void Keep(const batch::RejectedRecord& row) {
    rows_.push_back(Kept{std::string(row.place.file), row.place.line, std::string(row.number),
                         std::string(row.column), std::string(row.text), std::string(row.reason),
                         row.onLine});
  }
  [[nodiscard]] bool Empty() const { return rows_.empty(); }
  // Hands each row to `write` in the order kept, and forgets them.
  template <typename Write>
  void Release(const Write& write) {
    std::vector<Kept> rows;
    rows.swap(rows_);
    for (const Kept& row : rows) {
      write(batch::RejectedRecord{batch::Place{row.file, row.line}, row.number, row.column, row.text,
                                  row.reason, row.onLine});
    }
  }

 private:
  struct Kept {
    std::string file;
    std::uint64_t line;
    std::string number;
    std::string column;
    std::string text;
    std::string reason;
    bool onLine;
  };
  std::vector<Kept> rows_;
};

}  // namespace prosta::form
