// Texts composed in fixed buffers: usable while memory is exhausted and from a
// signal handler, and on the dialogue's path, which allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace prosta::text {

// Whether a decimal keeps the zeros at the end of its fraction: "12.50" or "12.5".
enum class TrailingZeros : std::uint8_t { Keep, Drop };

// Appends to a buffer of N characters keep a terminating zero after the text;
// whatever goes beyond N - 1 characters is cut off.
class TextBuilder {
 public:
  template <std::size_t Capacity>
  explicit TextBuilder(char (&buffer)[Capacity]) noexcept : buffer_(buffer), capacity_(Capacity) {
    static_assert(Capacity > 0, "the terminating zero needs room");
    buffer_[0] = '\0';
  }

  void Append(std::string_view text) noexcept {
    const std::size_t count = std::min(text.size(), capacity_ - 1 - length_);
    std::copy_n(text.data(), count, buffer_ + length_);
    length_ += count;
    buffer_[length_] = '\0';
  }
  void AppendChar(char c) noexcept {
    if (length_ + 1 >= capacity_) return;
    buffer_[length_++] = c;
    buffer_[length_] = '\0';
  }
  void AppendSigned(std::int64_t value) noexcept;
  // Decimal digits, at least minimumDigits of them with leading zeros.
  void AppendUnsigned(std::uint64_t value, int minimumDigits = 1) noexcept;
  // A whole number of 10^-places units as a decimal: 1205 with 2 places is
  // "12.05"; dropping trailing zeros, 1200 is "12" and 1250 "12.5". Places
  // beyond 19 count as 19.
  void AppendDecimal(std::int64_t value, int places, TrailingZeros zeros) noexcept;
  // Upper-case hexadecimal without leading zeros.
  void AppendHex(std::uint64_t value) noexcept;
  // Upper-case hexadecimal, at least eight digits with leading zeros.
  void AppendAddress(std::uintptr_t value) noexcept;

  [[nodiscard]] std::size_t Length() const noexcept { return length_; }

 private:
  template <unsigned Base>
  void AppendDigits(std::uint64_t value, int minimumDigits) noexcept;

  char* buffer_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

}  // namespace prosta::text
