// Texts of failures and reports, composed in fixed buffers: usable while
// memory is exhausted and from a signal handler.
#pragma once

#include <cstddef>
#include <cstdint>

namespace prosta::frame {

class TextBuilder {
 public:
  // Appends are cut at the buffer's size less one, which stays the terminator.
  template <std::size_t Capacity>
  explicit TextBuilder(char (&buffer)[Capacity]) noexcept : buffer_(buffer), capacity_(Capacity) {
    buffer_[0] = '\0';
  }

  void Append(const char* text) noexcept;
  void AppendChar(char c) noexcept;
  void AppendSigned(std::int64_t value) noexcept;
  // Upper-case hexadecimal without leading zeros.
  void AppendHex(std::uint64_t value) noexcept;
  // Upper-case hexadecimal, at least eight digits with leading zeros.
  void AppendAddress(std::uintptr_t value) noexcept;

  [[nodiscard]] std::size_t Length() const noexcept { return length_; }

 private:
  char* buffer_;
  std::size_t capacity_;
  std::size_t length_ = 0;
};

}  // namespace prosta::frame
