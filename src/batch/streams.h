// Bytes in and out in large blocks: a line reader with a bounded line length
// and a buffered writer that only ever hands whole rows to the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace prosta::batch {

// Where bytes come from and go to: a file or standard stream, or memory in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // As platform::ReadFile: a count of 0 without error is the end.
  [[nodiscard]] virtual platform::IoResult Read(char* buffer, std::size_t capacity) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // As platform::WriteFile: the whole buffer, or the error and how much went out.
  [[nodiscard]] virtual platform::IoResult Write(const char* bytes, std::size_t count) = 0;
};

class HandleSource final : public ByteSource {
 public:
  explicit HandleSource(platform::Handle handle) : handle_(handle) {}
  [[nodiscard]] platform::IoResult Read(char* buffer, std::size_t capacity) override;

 private:
  platform::Handle handle_;
};

class HandleSink final : public ByteSink {
 public:
  explicit HandleSink(platform::Handle handle) : handle_(handle) {}
  [[nodiscard]] platform::IoResult Write(const char* bytes, std::size_t count) override;

 private:
  platform::Handle handle_;
};

// A line longer than this is skipped and reported, so that memory stays
// bounded whatever the input.
inline constexpr std::size_t kMaxLineLength = std::size_t{1} << 20;
inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;

enum class LineStatus : std::uint8_t { Line, TooLong, End, ReadError };

// Lines ended by LF or CR LF (the CR is dropped); the last line needs no end.
// The first line end decides: when it is a CR without an LF (old Mac files),
// every CR, CR LF and LF ends a line; otherwise a lone CR stays in its line.
// A line's end never counts toward its length. The text handed out is
// writable and stays valid until the next call. The buffer holds a block and
// grows once, to the longest line kept, only when a line needs it.
class LineReader {
 public:
  explicit LineReader(ByteSource& source);

  [[nodiscard]] LineStatus Next(char*& text, std::size_t& length);
  // Of the line just handed out, from 1.
  [[nodiscard]] std::uint64_t LineNumber() const { return lineNumber_; }
  // Whether the line just handed out had its line end: false for a last
  // line that the end of the input cut, as a file cut short is.
  [[nodiscard]] bool Ended() const { return ended_; }
  [[nodiscard]] std::int32_t ErrorCode() const { return errorCode_; }
  // The line that holds the byte at `offset` from the start of the input,
  // which the reader has taken but not yet handed out all of.
  [[nodiscard]] std::uint64_t LineAt(std::uint64_t offset) const;

 private:
  enum class Ends : std::uint8_t { Undecided, Lf, Cr };
  bool Fill();
  // The first line end at or after `from`, or null.
  [[nodiscard]] const char* FindEnd(std::size_t from);

  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t start_ = 0;       // first byte not yet handed out
  std::size_t end_ = 0;         // one past the last byte read
  std::uint64_t consumed_ = 0;  // bytes of the input before the buffer's first
  std::uint64_t lineNumber_ = 0;
  std::int32_t errorCode_ = 0;
  Ends ends_ = Ends::Undecided;
  bool skipLf_ = false;  // a line ended by a CR at the end of the bytes read: an LF next is its end too
  bool atEnd_ = false;
  bool ended_ = true;
};

// A buffered writer of whole lines, the writer of every output (a table's
// rows, a form's lines, a JSON, DXF, HTML or SVG file) and of the messages:
// the buffer goes out when the next line would not fit, so a failed write
// never leaves an earlier line unwritten.
class LineWriter {
 public:
  explicit LineWriter(ByteSink& sink, std::size_t capacity = kBlockSize);

  // Appends stay inline while the buffer has room; only a full buffer or a
  // failed writer takes the call.
  void Put(std::string_view text) {
    if (errorCode_ == 0 && text.size() <= capacity_ - size_) {
      size_ += text.copy(buffer_.get() + size_, text.size());
      return;
    }
    PutSlowly(text);
  }
  void Put(char byte) {
    if (errorCode_ == 0 && size_ < capacity_) {
      buffer_[size_++] = byte;
      return;
    }
    PutSlowly(std::string_view(&byte, 1));
  }
  // Decimal digits, as in a line number or a count.
  void PutUnsigned(std::uint64_t value);
  // Ends a line; returns false once a write has failed.
  bool EndLine();
  bool Flush();
  [[nodiscard]] bool Failed() const { return errorCode_ != 0; }
  [[nodiscard]] std::int32_t ErrorCode() const { return errorCode_; }
  // Bytes held, not yet handed to the sink.
  [[nodiscard]] std::size_t Size() const { return size_; }

 private:
  void Reserve(std::size_t count);
  void PutSlowly(std::string_view text);

  ByteSink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t lineStart_ = 0;  // where the line being built begins
  std::size_t size_ = 0;
  std::int32_t errorCode_ = 0;
};

}  // namespace prosta::batch
