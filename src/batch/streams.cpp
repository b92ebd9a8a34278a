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
    consumed_ += start_;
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

const char* LineReader::FindEnd(std::size_t from) {
  const char* const data = buffer_.get();
  if (ends_ == Ends::Lf) return static_cast<const char*>(std::memchr(data + from, '\n', end_ - from));
  for (std::size_t i = from; i < end_; ++i) {
    if (data[i] == '\n') {
      if (ends_ == Ends::Undecided) ends_ = Ends::Lf;
      return data + i;
    }
    if (data[i] != '\r') continue;
    if (ends_ == Ends::Undecided) {
      // CR LF, or a lone CR: the byte after it tells.
      if (i + 1 == end_ && !atEnd_) return nullptr;
      ends_ = i + 1 < end_ && data[i + 1] == '\n' ? Ends::Lf : Ends::Cr;
      if (ends_ == Ends::Lf) continue;
    }
    return data + i;
  }
  return nullptr;
}

LineStatus LineReader::Next(char*& text, std::size_t& length) {
  if (skipLf_) {
    skipLf_ = false;
    if (start_ == end_) (void)Fill();
    if (start_ < end_ && buffer_[start_] == '\n') ++start_;
  }
  std::size_t searched = start_;
  bool lastSearch = false;
  for (;;) {
    // The usual file, LF or CR LF, takes one search of the bytes.
    const char* const found =
        ends_ == Ends::Lf
            ? static_cast<const char*>(std::memchr(buffer_.get() + searched, '\n', end_ - searched))
            : FindEnd(searched);
    if (found != nullptr) {
      char* const begin = buffer_.get() + start_;
      length = static_cast<std::size_t>(found - begin);
      start_ += length + 1;
      ++lineNumber_;
      if (*found == '\n') {
        if (length > 0 && begin[length - 1] == '\r') --length;
      } else if (start_ < end_) {
        // A CR LF in a file of CR ends is one end.
        if (buffer_[start_] == '\n') ++start_;
      } else {
        skipLf_ = true;
      }
      if (length > kMaxLineLength) return LineStatus::TooLong;
      text = begin;
      return LineStatus::Line;
    }
    // One more byte than the longest line: the CR of its CR LF.
    if (end_ - start_ > kMaxLineLength + 1) break;
    searched = end_ - start_;
    // A CR at the end of what is read: looked at again with the byte after it.
    if (ends_ == Ends::Undecided && searched > 0 && buffer_[end_ - 1] == '\r') --searched;
    if (!Fill()) {
      if (errorCode_ != 0) return LineStatus::ReadError;
      if (start_ == end_) return LineStatus::End;
      if (!lastSearch && ends_ == Ends::Undecided) {
        lastSearch = true;
        continue;
      }
      text = buffer_.get() + start_;
      length = end_ - start_;
      // A CR there is the line's end, its LF cut.
      ended_ = length > 0 && text[length - 1] == '\r';
      if (ended_) --length;
      start_ = end_;
      ++lineNumber_;
      if (length > kMaxLineLength) return LineStatus::TooLong;
      return LineStatus::Line;
    }
  }
  // Too long to keep: drop what is held and read on to the end of the line.
  ++lineNumber_;
  for (;;) {
    consumed_ += end_;
    start_ = 0;
    end_ = 0;
    if (!Fill()) return errorCode_ != 0 ? LineStatus::ReadError : LineStatus::TooLong;
    const char* const found = FindEnd(0);
    if (found != nullptr) {
      start_ = static_cast<std::size_t>(found - buffer_.get()) + 1;
      if (*found == '\r') {
        if (start_ < end_) {
          if (buffer_[start_] == '\n') ++start_;
        } else {
          skipLf_ = true;
        }
      }
      return LineStatus::TooLong;
    }
  }
}

std::uint64_t LineReader::LineAt(std::uint64_t offset) const {
  std::uint64_t line = lineNumber_ + 1;
  if (offset < consumed_ + start_) return lineNumber_;
  std::uint64_t stop = offset - consumed_;
  if (stop > end_) stop = end_;
  const char* const data = buffer_.get();
  for (std::size_t i = start_; i < stop; ++i) {
    if (data[i] == '\n') {
      if (ends_ != Ends::Cr || i == start_ || data[i - 1] != '\r') ++line;
    } else if (data[i] == '\r' && ends_ == Ends::Cr) {
      ++line;
    }
  }
  return line;
}

LineWriter::LineWriter(ByteSink& sink, std::size_t capacity)
    : sink_(sink), buffer_(new char[capacity]), capacity_(capacity) {}

void LineWriter::Reserve(std::size_t count) {
  if (size_ + count <= capacity_ || Failed()) return;
  // The whole lines go out first; a line longer than the buffer goes out in parts.
  const std::size_t whole = lineStart_ > 0 ? lineStart_ : size_;
  const platform::IoResult result = sink_.Write(buffer_.get(), whole);
  if (result.errorCode != 0) {
    errorCode_ = result.errorCode;
    return;
  }
  std::memmove(buffer_.get(), buffer_.get() + whole, size_ - whole);
  size_ -= whole;
  lineStart_ = 0;
}

void LineWriter::PutSlowly(std::string_view text) {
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

void LineWriter::PutUnsigned(std::uint64_t value) {
  char digits[24];
  text::TextBuilder builder(digits);
  builder.AppendUnsigned(value);
  Put(std::string_view(digits, builder.Length()));
}

bool LineWriter::EndLine() {
  Put('\n');
  lineStart_ = size_;
  return !Failed();
}

bool LineWriter::Flush() {
  if (Failed()) return false;
  if (size_ > 0) {
    const platform::IoResult result = sink_.Write(buffer_.get(), size_);
    if (result.errorCode != 0) errorCode_ = result.errorCode;
    size_ = 0;
    lineStart_ = 0;
  }
  return !Failed();
}

}  // namespace prosta::batch
