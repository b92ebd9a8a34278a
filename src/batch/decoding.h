// Every input is decoded to UTF-8 once, as it is read, so that the rest of the
// run sees one encoding and a point number compares equal whatever program
// wrote each file.
//
// How the encoding is chosen, without reading anything twice:
// - a byte-order mark decides: EF BB BF is UTF-8 (the mark is dropped),
//   FF FE is UTF-16 LE and FE FF UTF-16 BE (transcoded, the mark dropped);
// - otherwise a file is UTF-8 as long as it is valid UTF-8, and handed on as
//   it is. At the first byte that is not, the file is taken for UTF-8 if it
//   holds a character in UTF-8 that speaks for it (text::SpeaksForUtf8: a
//   Polish letter, a typographic quote) before that byte or in the rest of
//   the block read: each byte that is not UTF-8 then becomes U+FFFD, so that
//   its line is refused and no other line changes;
// - a file with no such character is Windows-1250, the encoding of a Polish
//   Windows spreadsheet, transcoded to UTF-8: the whole file when the byte is
//   in the first block read, said once, else the rest of it, said with its
//   line;
// - a file read as Windows-1250 that then shows a character in UTF-8 mixes
//   the two: the rest is read as UTF-8, and the change is said with its line
//   as a fault of the file.
// A sequence cut by the end of a read is held back until the next, so that a
// read boundary never looks like an invalid byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/streams.h"

namespace prosta::batch {

enum class Encoding : std::uint8_t { Undecided, Utf8, Utf16LE, Utf16BE, Windows1250 };

// Told once per file when the input turns out not to be UTF-8, and once
// more when a file read as Windows-1250 turns out to mix it with UTF-8.
class EncodingListener {
 public:
  virtual ~EncodingListener() = default;
  // `offset` is where Windows-1250 starts in the decoded text: 0 when the
  // whole file is read so, else the first byte after the valid UTF-8.
  virtual void ReadAsWindows1250(std::uint64_t offset) = 0;
  // `offset` is where UTF-8 starts again in the decoded text.
  virtual void ReadAsUtf8From(std::uint64_t /*offset*/) {}
};

class DecodingSource final : public ByteSource {
 public:
  DecodingSource(ByteSource& source, EncodingListener* listener);
  [[nodiscard]] platform::IoResult Read(char* buffer, std::size_t capacity) override;
  [[nodiscard]] Encoding GetEncoding() const { return encoding_; }

 private:
  platform::IoResult ReadDecoded(char* buffer, std::size_t capacity);
  platform::IoResult ReadFirst(char* buffer, std::size_t capacity);
  platform::IoResult ReadUtf8(char* buffer, std::size_t capacity);
  // The `count` bytes in `buffer` handed on up to the first that is not UTF-8.
  platform::IoResult CheckUtf8(char* buffer, std::size_t capacity, std::size_t count);
  platform::IoResult ReadTranscoded(char* buffer, std::size_t capacity);
  // The rest of a read that holds a byte that is not UTF-8, in a file that is:
  // each such byte as U+FFFD.
  platform::IoResult ReadRepaired(char* buffer, std::size_t capacity);
  std::size_t Repair(char* out, std::size_t capacity);
  // Takes over `count` undecoded bytes, to be transcoded from now on.
  void KeepPending(const char* bytes, std::size_t count);
  std::size_t Transcode(char* out, std::size_t capacity);
  // In Windows-1250, a UTF-8 character at the pending byte: the rest is UTF-8.
  bool SwitchesToUtf8(std::size_t written);

  ByteSource& source_;
  EncodingListener* listener_;
  Encoding encoding_ = Encoding::Undecided;
  // Bytes read but not yet decoded: a cut UTF-8 sequence in carry_, or a
  // block to transcode in pending_.
  char carry_[4] = {};
  std::size_t carryCount_ = 0;
  std::unique_ptr<char[]> pending_;
  std::size_t pendingCapacity_ = 0;
  std::size_t pendingStart_ = 0;
  std::size_t pendingEnd_ = 0;
  // Decoded bytes for a read too small for a whole character.
  char spill_[8] = {};
  std::size_t spillStart_ = 0;
  std::size_t spillEnd_ = 0;
  std::uint64_t handedOut_ = 0;  // decoded bytes given to the reader so far
  std::uint64_t switchOffset_ = 0;
  std::uint64_t utf8Offset_ = 0;
  bool firstBlock_ = true;        // nothing handed out yet: invalid bytes make the whole file Windows-1250
  bool notePending_ = false;      // a switch after the first block, said at the next read
  bool utf8NotePending_ = false;  // a switch back to UTF-8, said at the next read
  bool utf8Shown_ = false;        // a character seen that speaks for UTF-8, or its mark
  bool repairing_ = false;        // UTF-8 from pending_, bytes that are not UTF-8 as U+FFFD
  bool atEnd_ = false;
};

// The length of the longest prefix of `bytes` that is valid UTF-8, and in
// `cut`, where a sequence that the end of the bytes cuts short begins (the
// length when none does). `shown` is set when the prefix holds a character
// that speaks for UTF-8 (text::SpeaksForUtf8).
[[nodiscard]] std::size_t ValidUtf8Prefix(const char* bytes, std::size_t length, std::size_t& cut);
[[nodiscard]] std::size_t ValidUtf8Prefix(const char* bytes, std::size_t length, std::size_t& cut,
                                          bool& shown);
// Whether the bytes hold a whole UTF-8 character that speaks for UTF-8, among
// bytes that are not UTF-8.
[[nodiscard]] bool ShowsUtf8(const char* bytes, std::size_t length);

// A Windows-1250 byte as UTF-8 into `out` (room for 3); returns the length.
std::size_t Windows1250ToUtf8(unsigned char byte, char* out);

}  // namespace prosta::batch
