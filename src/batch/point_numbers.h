// The numbers of the points a run has written, so that a number used twice
// is caught: imported into surveying software, two points of one number
// overwrite each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "batch/records.h"

namespace prosta::batch {

class PointNumbers {
 public:
  // Memory stays bounded whatever the run: the numbers beyond this many are
  // not remembered (and a note says so once).
  static constexpr std::size_t kLimit = 49152;

  // Where the number was used first, if it was; otherwise it is remembered
  // with this place.
  [[nodiscard]] std::optional<Place> Use(std::string_view number, Place place);
  // True once, at the first number that could no longer be remembered.
  [[nodiscard]] bool JustFilled() const { return justFilled_; }

 private:
  struct Slot {
    std::uint64_t fingerprint = 0;  // 0: empty
    std::uint64_t place = 0;        // the file's index in the top 16 bits, its line below
  };
  void Grow();

  std::vector<Slot> slots_;
  std::vector<std::string_view> files_;
  std::size_t used_ = 0;
  bool justFilled_ = false;
  bool full_ = false;
};

}  // namespace prosta::batch
