/*
 * Turns the bytes of a source into UTF-8 while they are pulled through Read. Read passes the work
 * to ReadDecoded, where encoding_ and repairing_ select the path: UTF-8 is checked in place in the
 * caller's buffer, while bytes that may grow when decoded are first moved to pending_ and written
 * out from there a piece at a time. Zero bytes mean the end of the input, so a path that has
 * produced nothing yet reads on or hands over to another path. Offsets for the listener count
 * decoded bytes, which ReadDecoded adds up in handedOut_.
 */
#include "batch/decoding.h"

#include "text/utf8.h"
#include "text/windows1250.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace prosta::batch {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
// Below this a read cannot hold the longest character; such reads go through a
// small buffer of the decoder's own.
constexpr std::size_t kMinimumRead = 8;

// Returns the length written, up to 4, so the caller must have that much room. The leading bits of
// the first byte tell the length and each later byte carries six bits: 0x105 gives 0xC0 | 4 and
// 0x80 | 5, that is C4 85. Surrogates are not looked for here; Transcode replaces them before the
// call.
std::size_t PutUtf8(std::uint32_t code, char* out) {
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

// The length is compared first, so that memcmp does not read past a short block.
bool StartsWith(const char* bytes, std::size_t length, std::string_view prefix) {
  return length >= prefix.size() && std::memcmp(bytes, prefix.data(), prefix.size()) == 0;
}

// A start that could still become a byte-order mark.
bool CouldBeMark(const char* bytes, std::size_t length) {
  // A single FF could still become FF FE, so ReadFirst reads on; a block as long as the mark or
  // longer is no longer in doubt.
  constexpr std::array<std::string_view, 3> kMarks = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  return std::any_of(kMarks.begin(), kMarks.end(), [&](std::string_view mark) {
    return length < mark.size() && std::memcmp(bytes, mark.data(), length) == 0;
  });
}

}  // namespace

// Alternates between two steps: run over ASCII, then take one longer sequence. Since `cut` starts
// as the length and moves only for a sequence cut short, a caller that finds the result below the
// length tells a cut character (result equal to `cut`) from an invalid byte (result different).
std::size_t ValidUtf8Prefix(const char* bytes, std::size_t length, std::size_t& cut, bool& shown) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080U;
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes);
  const std::string_view all(bytes, length);
  std::size_t i = 0;
  cut = length;
  for (;;) {
    // Plain ASCII, the bulk of any survey, four words at a time.
    while (i + 32 <= length) {
      // Copied rather than read through a cast pointer, as the bytes may start at any address. One
      // set high bit among the 32 bytes ends the fast loop, and the byte loop below finds where it
      // is.
      std::uint64_t words[4];
      std::memcpy(words, data + i, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
      i += 32;
    }
    while (i < length && data[i] < 0x80) ++i;
    if (i == length) return length;
    const text::Utf8Sequence sequence = text::ReadUtf8Sequence(all, i);
    if (sequence.length == 0) {
      if (sequence.cut) cut = i;
      return i;
    }
    // Once `shown` is true the code point is no longer worked out; the flag is never cleared here,
    // so it can be carried from block to block.
    if (!shown && text::SpeaksForUtf8(text::Utf8CodePoint(all, i, sequence.length))) shown = true;
    i += sequence.length;
  }
}

std::size_t ValidUtf8Prefix(const char* bytes, std::size_t length, std::size_t& cut) {
  bool shown = false;
  return ValidUtf8Prefix(bytes, length, cut, shown);
}

// Moves on by one byte even after a whole sequence, which is harmless: the continuation bytes are
// below 0xC2 and are skipped.
bool ShowsUtf8(const char* bytes, std::size_t length) {
  const auto* const data = reinterpret_cast<const unsigned char*>(bytes);
  const std::string_view all(bytes, length);
  for (std::size_t i = 0; i < length; ++i) {
    // C0 and C1 start no valid UTF-8 sequence, and lower bytes are ASCII or continuation bytes.
    if (data[i] < 0xC2) continue;
    const std::size_t sequence = text::Utf8SequenceLength(all, i);
    if (sequence > 1 && text::SpeaksForUtf8(text::Utf8CodePoint(all, i, sequence))) return true;
  }
  return false;
}

std::size_t Windows1250ToUtf8(unsigned char byte, char* out) {
  if (byte < 0x80) {
    out[0] = static_cast<char>(byte);
    return 1;
  }
  // The euro sign, byte 0x80, is U+20AC and becomes E2 82 AC, which is why `out` needs room for 3.
  return PutUtf8(text::FromWindows1250(byte), out);
}

DecodingSource::DecodingSource(ByteSource& source, EncodingListener* listener)
    : source_(source), listener_(listener) {}

platform::IoResult DecodingSource::Read(char* buffer, std::size_t capacity) {
  // Said now, when every byte before the switch is with the reader.
  if (notePending_) {
    notePending_ = false;
    if (listener_ != nullptr) listener_->ReadAsWindows1250(switchOffset_);
  }
  if (utf8NotePending_) {
    utf8NotePending_ = false;
    if (listener_ != nullptr) listener_->ReadAsUtf8From(utf8Offset_);
  }
  // Bytes left in spill_ go out before anything new is decoded, even when this call has a large
  // buffer; otherwise the text would change its order.
  if (spillStart_ < spillEnd_ || capacity < kMinimumRead) {
    if (spillStart_ == spillEnd_) {
      const platform::IoResult result = ReadDecoded(spill_, sizeof spill_);
      if (result.errorCode != 0 || result.count == 0) return result;
      spillStart_ = 0;
      spillEnd_ = result.count;
    }
    std::size_t count = spillEnd_ - spillStart_;
    if (count > capacity) count = capacity;
    std::memcpy(buffer, spill_ + spillStart_, count);
    spillStart_ += count;
    return platform::IoResult{count, 0};
  }
  return ReadDecoded(buffer, capacity);
}

platform::IoResult DecodingSource::ReadDecoded(char* buffer, std::size_t capacity) {
  platform::IoResult result;
  switch (encoding_) {
    case Encoding::Undecided: result = ReadFirst(buffer, capacity); break;
    case Encoding::Utf8:
      result = repairing_ ? ReadRepaired(buffer, capacity) : ReadUtf8(buffer, capacity);
      break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
    case Encoding::Windows1250: result = ReadTranscoded(buffer, capacity); break;
  }
  // Added only after the path has returned, so the paths themselves see the count of earlier calls
  // and add what they have produced in this one.
  handedOut_ += result.count;
  if (result.count > 0) firstBlock_ = false;
  return result;
}

platform::IoResult DecodingSource::ReadFirst(char* buffer, std::size_t capacity) {
  std::size_t count = 0;
  // A byte-order mark cut by a short read (a pipe) is read whole first.
  do {
    // The loop repeats only with one or two bytes in hand, and Read lets no capacity below
    // kMinimumRead through, so there is room left to read into.
    const platform::IoResult result = source_.Read(buffer + count, capacity - count);
    if (result.errorCode != 0) return result;
    if (result.count == 0) {
      atEnd_ = true;
      break;
    }
    count += result.count;
  } while (CouldBeMark(buffer, count));
  if (StartsWith(buffer, count, "\xFF\xFE") || StartsWith(buffer, count, "\xFE\xFF")) {
    encoding_ = buffer[0] == '\xFF' ? Encoding::Utf16LE : Encoding::Utf16BE;
    // Must come before ReadTranscoded, which writes its output over the same buffer.
    KeepPending(buffer + 2, count - 2);
    return ReadTranscoded(buffer, capacity);
  }
  encoding_ = Encoding::Utf8;
  if (StartsWith(buffer, count, "\xEF\xBB\xBF")) {
    // The mark says UTF-8: a byte that is not is a byte lost.
    firstBlock_ = false;
    utf8Shown_ = true;
    count -= 3;
    std::memmove(buffer, buffer + 3, count);
  }
  const platform::IoResult result = CheckUtf8(buffer, capacity, count);
  // Nothing to hand out, yet not the end: the block held only the mark or the start of a
  // character. Returning zero here would look like the end of the file.
  if (result.count > 0 || result.errorCode != 0 || atEnd_ || encoding_ != Encoding::Utf8) return result;
  return ReadUtf8(buffer, capacity);
}

platform::IoResult DecodingSource::ReadUtf8(char* buffer, std::size_t capacity) {
  for (;;) {
    // The held-back start goes in front of the new bytes, so that CheckUtf8 sees the character
    // whole. At the end of the input it is checked alone and, with atEnd_ set, counts as invalid.
    std::memcpy(buffer, carry_, carryCount_);
    std::size_t count = carryCount_;
    carryCount_ = 0;
    if (!atEnd_) {
      const platform::IoResult result = source_.Read(buffer + count, capacity - count);
      if (result.errorCode != 0) return result;
      if (result.count == 0) atEnd_ = true;
      count += result.count;
    }
    if (count == 0) return platform::IoResult{0, 0};
    const platform::IoResult result = CheckUtf8(buffer, capacity, count);
    if (result.count > 0 || result.errorCode != 0 || encoding_ != Encoding::Utf8) return result;
    // Only the start of a character so far: read on.
  }
}

// Sorts a block into four outcomes: all valid, a character cut at the end, a stray byte in a file
// that shows UTF-8, or Windows-1250. In the last two the undecoded rest goes to pending_, and the
// valid part before it, if there is one, is handed out first.
platform::IoResult DecodingSource::CheckUtf8(char* buffer, std::size_t capacity, std::size_t count) {
  std::size_t cut = count;
  const std::size_t valid = ValidUtf8Prefix(buffer, count, cut, utf8Shown_);
  if (valid == count) return platform::IoResult{count, 0};
  if (valid == cut && !atEnd_) {
    // A character cut by the end of the read: kept for the next.
    carryCount_ = count - cut;
    std::memcpy(carry_, buffer + cut, carryCount_);
    return platform::IoResult{valid, 0};
  }
  // A byte that is not UTF-8: lost, in a file that shows UTF-8 before it or in the rest of the read.
  if (!utf8Shown_) utf8Shown_ = ShowsUtf8(buffer + valid, count - valid);
  if (utf8Shown_) {
    repairing_ = true;
    KeepPending(buffer + valid, count - valid);
    if (valid > 0) return platform::IoResult{valid, 0};
    return ReadRepaired(buffer, capacity);
  }
  if (firstBlock_) {
    // The first block decides for the whole file.
    encoding_ = Encoding::Windows1250;
    if (listener_ != nullptr) listener_->ReadAsWindows1250(0);
    // The valid prefix is kept too, since nothing has been handed out and the block is decoded
    // again from its first byte.
    KeepPending(buffer, count);
    return ReadTranscoded(buffer, capacity);
  }
  encoding_ = Encoding::Windows1250;
  notePending_ = true;
  // With 4096 bytes handed out before and 100 valid ones in this block, Windows-1250 starts at
  // 4196.
  switchOffset_ = handedOut_ + valid;
  KeepPending(buffer + valid, count - valid);
  if (valid > 0) return platform::IoResult{valid, 0};
  return ReadTranscoded(buffer, capacity);
}

platform::IoResult DecodingSource::ReadRepaired(char* buffer, std::size_t capacity) {
  const std::size_t count = Repair(buffer, capacity);
  if (count > 0) return platform::IoResult{count, 0};
  // The rest of the read is handed out: what is left is the start of a
  // character cut by the end of the read, checked with the next one.
  repairing_ = false;
  // At most three bytes can be left, because Read guarantees room for any one character and Repair
  // stops with nothing written only at a cut one or at the end of pending_.
  carryCount_ = pendingEnd_ - pendingStart_;
  std::memcpy(carry_, pending_.get() + pendingStart_, carryCount_);
  pendingStart_ = pendingEnd_;
  return ReadUtf8(buffer, capacity);
}

std::size_t DecodingSource::Repair(char* out, std::size_t capacity) {
  const char* const in = pending_.get();
  std::size_t written = 0;
  while (pendingStart_ < pendingEnd_) {
    const std::size_t left = pendingEnd_ - pendingStart_;
    std::size_t cut = left;
    std::size_t valid = ValidUtf8Prefix(in + pendingStart_, left, cut);
    if (valid > 0) {
      // As much as fits, on a character's boundary.
      if (valid > capacity - written) {
        // Backs off while the first byte left out is a continuation byte. With room for 8 and
        // seven ASCII letters before a two-byte one, 8 becomes 7 and the last letter waits for the
        // next call.
        valid = capacity - written;
        while (valid > 0 && (static_cast<unsigned char>(in[pendingStart_ + valid]) & 0xC0U) == 0x80U) --valid;
        if (valid == 0) break;
      }
      std::memcpy(out + written, in + pendingStart_, valid);
      written += valid;
      pendingStart_ += valid;
      continue;
    }
    if (cut == 0 && !atEnd_) break;  // the start of a character, its rest in the next read
    if (capacity - written < text::kReplacementCharacter.size()) break;
    written += text::kReplacementCharacter.copy(out + written, text::kReplacementCharacter.size());
    // Steps over a single byte, so that a valid character right after it is still found.
    ++pendingStart_;
  }
  return written;
}

// `bytes` may point into pending_ itself, as in ReadTranscoded. That is sound because such a rest
// fits the present capacity, so no new block is allocated, and because memmove allows the overlap.
void DecodingSource::KeepPending(const char* bytes, std::size_t count) {
  const std::size_t needed = count > kBlockSize ? count : kBlockSize;
  if (pendingCapacity_ < needed) {
    pending_.reset(new char[needed]);
    pendingCapacity_ = needed;
  }
  std::memmove(pending_.get(), bytes, count);
  pendingStart_ = 0;
  pendingEnd_ = count;
}

platform::IoResult DecodingSource::ReadTranscoded(char* buffer, std::size_t capacity) {
  for (;;) {
    const std::size_t count = Transcode(buffer, capacity);
    if (count > 0) return platform::IoResult{count, 0};
    if (encoding_ == Encoding::Utf8) return ReadRepaired(buffer, capacity);
    if (atEnd_) return platform::IoResult{0, 0};
    // What is left is part of a character at most: moved down, and more read.
    const std::size_t left = pendingEnd_ - pendingStart_;
    KeepPending(pending_.get() + pendingStart_, left);
    const platform::IoResult result = source_.Read(pending_.get() + left, pendingCapacity_ - left);
    if (result.errorCode != 0) return result;
    // The loop goes round once more after the end, so that Transcode can deal with a rest it was
    // holding back for more input.
    if (result.count == 0) atEnd_ = true;
    pendingEnd_ += result.count;
  }
}

std::size_t DecodingSource::Transcode(char* out, std::size_t capacity) {
  const auto* const in = reinterpret_cast<const unsigned char*>(pending_.get());
  std::size_t written = 0;
  if (encoding_ == Encoding::Windows1250) {
    // Stops while a whole character still fits: 3 bytes is the longest one here, against 4 for
    // UTF-16 below.
    while (pendingStart_ < pendingEnd_ && capacity - written >= 3) {
      // SwitchesToUtf8 also answers true for a sequence that may be cut; encoding_ then stays as
      // it is and ReadTranscoded fetches more.
      if (in[pendingStart_] >= 0xC2 && SwitchesToUtf8(written)) break;
      written += Windows1250ToUtf8(in[pendingStart_++], out + written);
    }
    return written;
  }
  const bool little = encoding_ == Encoding::Utf16LE;
  const auto unit = [&](std::size_t at) {
    return little ? static_cast<std::uint32_t>(in[at] | (in[at + 1] << 8))
                  : static_cast<std::uint32_t>((in[at] << 8) | in[at + 1]);
  };
  while (capacity - written >= 4) {
    const std::size_t left = pendingEnd_ - pendingStart_;
    if (left < 2) {
      // An odd byte at the very end is no character.
      if (left == 1 && atEnd_) {
        ++pendingStart_;
        written += PutUtf8(kReplacement, out + written);
      }
      break;
    }
    std::uint32_t code = unit(pendingStart_);
    std::size_t used = 2;
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (left < 4 && !atEnd_) break;  // its pair is in the next read
      // Zero is no low surrogate, so a high one at the very end is replaced below.
      const std::uint32_t low = left >= 4 ? unit(pendingStart_ + 2) : 0;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        used = 4;
      } else {
        // `used` stays 2, so the unit after a lone high surrogate is still decoded for itself.
        code = kReplacement;
      }
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      code = kReplacement;
    }
    pendingStart_ += used;
    written += PutUtf8(code, out + written);
  }
  return written;
}

bool DecodingSource::SwitchesToUtf8(std::size_t written) {
  const std::string_view in(pending_.get() + pendingStart_, pendingEnd_ - pendingStart_);
  const text::Utf8Sequence sequence = text::ReadUtf8Sequence(in, 0);
  // A character the end of the read may cut waits for the next read.
  if (sequence.cut && !atEnd_) return true;
  // A sequence that does not speak for UTF-8 is left as Windows-1250 letters, which can form such
  // pairs by chance.
  if (sequence.length < 2 || !text::SpeaksForUtf8(text::Utf8CodePoint(in, 0, sequence.length))) return false;
  encoding_ = Encoding::Utf8;
  repairing_ = true;
  // From here on CheckUtf8 repairs stray bytes, so the file cannot go back to Windows-1250.
  utf8Shown_ = true;
  utf8NotePending_ = true;
  // `written` is not yet in handedOut_, which grows only when ReadDecoded gets the result.
  utf8Offset_ = handedOut_ + written;
  return true;
}

}  // namespace prosta::batch
