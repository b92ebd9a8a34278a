#include "batch/streams.h"

#include <cstring>

#include "text/text_builder.h"

namespace prosta::batch {

platform::IoResult HandleSource::Read(char* buffer, std::size_t capacity) {
  return platform::ReadFile(handle_, buffer, capacity);
}

platform::IoResult HandleSink::Write(const char* bytes, std::size_t count) {
  return platform::WriteFile(handle_, bytes, count);
}

namespace {

// Room for the longest line kept plus a whole block read after it.
constexpr std::size_t kReaderCapacity = kMaxLineLength + kBlockSize;

}  // namespace

LineReader::LineReader(ByteSource& source)
    : source_(source), buffer_(new char[kBlockSize]), capacity_(kBlockSize) {}

bool LineReader::Fill() {
  if (atEnd_) return false;
  if (start_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (end_ == capacity_) {
    // A line longer than a block: make room for the longest one kept.
    std::unique_ptr<char[]> larger(new char[kReaderCapacity]);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ = kReaderCapacity;
  }
  const platform::IoResult result = source_.Read(buffer_.get() + end_, capacity_ - end_);
  if (result.errorCode != 0) {
    errorCode_ = result.errorCode;
    atEnd_ = true;
    return false;
  }
  if (result.count == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += result.count;
  return true;
}

LineStatus LineReader::Next(char*& text, std::size_t& length) {
  std::size_t searched = start_;
  for (;;) {
    const void* found = std::memchr(buffer_.get() + searched, '\n', end_ - searched);
    if (found != nullptr) {
      char* const begin = buffer_.get() + start_;
      length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
      start_ += length + 1;
      ++lineNumber_;
      if (length > kMaxLineLength) return LineStatus::TooLong;
      if (length > 0 && begin[length - 1] == '\r') --length;
      text = begin;
      return LineStatus::Line;
    }
    if (end_ - start_ > kMaxLineLength) break;
    searched = end_ - start_;
    if (!Fill()) {
      if (errorCode_ != 0) return LineStatus::ReadError;
      if (start_ == end_) return LineStatus::End;
      text = buffer_.get() + start_;
      length = end_ - start_;
      if (length > 0 && text[length - 1] == '\r') --length;
      start_ = end_;
      ++lineNumber_;
      return LineStatus::Line;
    }
  }
  // Too long to keep: drop what is held and read on to the end of the line.
  ++lineNumber_;
  for (;;) {
    start_ = 0;
    end_ = 0;
    if (!Fill()) return errorCode_ != 0 ? LineStatus::ReadError : LineStatus::TooLong;
    const void* found = std::memchr(buffer_.get(), '\n', end_);
    if (found != nullptr) {
      start_ = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get()) + 1;
      return LineStatus::TooLong;
    }
  }
}

RowWriter::RowWriter(ByteSink& sink, std::size_t capacity)
    : sink_(sink), buffer_(new char[capacity]), capacity_(capacity) {}

void RowWriter::Reserve(std::size_t count) {
  if (size_ + count <= capacity_ || Failed()) return;
  // The whole rows go out first; a row longer than the buffer goes out in parts.
  const std::size_t whole = rowStart_ > 0 ? rowStart_ : size_;
  const platform::IoResult result = sink_.Write(buffer_.get(), whole);
  if (result.errorCode != 0) {
    errorCode_ = result.errorCode;
    return;
  }
  std::memmove(buffer_.get(), buffer_.get() + whole, size_ - whole);
  size_ -= whole;
  rowStart_ = 0;
}

void RowWriter::PutSlowly(std::string_view text) {
  while (!text.empty() && !Failed()) {
    Reserve(1);
    const std::size_t room = capacity_ - size_;
    const std::size_t part = text.size() < room ? text.size() : room;
    if (Failed() || part == 0) return;
    std::memcpy(buffer_.get() + size_, text.data(), part);
    size_ += part;
    text.remove_prefix(part);
  }
}

void RowWriter::PutUnsigned(std::uint64_t value) {
  char digits[24];
  text::TextBuilder builder(digits);
  builder.AppendUnsigned(value);
  Put(std::string_view(digits, builder.Length()));
}

bool RowWriter::EndRow() {
  Put('\n');
  rowStart_ = size_;
  return !Failed();
}

bool RowWriter::Flush() {
  if (Failed()) return false;
  if (size_ > 0) {
    const platform::IoResult result = sink_.Write(buffer_.get(), size_);
    if (result.errorCode != 0) errorCode_ = result.errorCode;
    size_ = 0;
    rowStart_ = 0;
  }
  return !Failed();
}

}  // namespace prosta::batch
