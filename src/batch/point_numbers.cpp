#include "batch/point_numbers.h"

#include <algorithm>

namespace prosta::batch {

namespace {

constexpr std::size_t kFirstSlots = 1024;
constexpr unsigned kLineBits = 48;
constexpr std::uint64_t kLineMask = (std::uint64_t{1} << kLineBits) - 1;

// FNV-1a over the number's bytes; 0 is kept for empty slots. With 64 bits
// two numbers of one run share a fingerprint about once in 10^10 runs.
std::uint64_t Fingerprint(std::string_view number) {
  std::uint64_t hash = 0xCBF29CE484222325U;
  for (const char byte : number) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001B3U;
  }
  return hash == 0 ? 1 : hash;
}

}  // namespace

void PointNumbers::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.fingerprint == 0) continue;
    auto at = static_cast<std::size_t>(slot.fingerprint & mask);
    while (slots_[at].fingerprint != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::optional<Place> PointNumbers::Use(std::string_view number, Place place) {
  justFilled_ = false;
  if (slots_.empty()) Grow();
  const std::uint64_t fingerprint = Fingerprint(number);
  const std::size_t mask = slots_.size() - 1;
  auto at = static_cast<std::size_t>(fingerprint & mask);
  for (; slots_[at].fingerprint != 0; at = (at + 1) & mask) {
    if (slots_[at].fingerprint == fingerprint) {
      const std::uint64_t first = slots_[at].place;
      return Place{files_[static_cast<std::size_t>(first >> kLineBits)], first & kLineMask};
    }
  }
  if (full_) return std::nullopt;
  if (used_ == kLimit) {
    full_ = justFilled_ = true;
    return std::nullopt;
  }
  // Files are few and named in order: the last one is almost always this one.
  if (files_.empty() || files_.back().data() != place.file.data()) files_.push_back(place.file);
  const auto file = static_cast<std::uint64_t>(files_.size() - 1);
  slots_[at] = Slot{fingerprint, (file << kLineBits) | (place.line & kLineMask)};
  // Kept at most two thirds full, so that a probe stays short.
  if (++used_ * 3 > slots_.size() * 2) Grow();
  return std::nullopt;
}

}  // namespace prosta::batch
