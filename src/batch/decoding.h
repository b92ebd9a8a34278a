// Every input is decoded to UTF-8 once, as it is read, so that the rest of the
// run sees one encoding and a point number compares equal whatever program
// wrote each file.
//
// How the encoding is chosen, without reading anything twice:
// - a byte-order mark decides: EF BB BF is UTF-8 (the mark is dropped),
//   FF FE is UTF-16 LE and FE FF UTF-16 BE (transcoded, the mark dropped);
// - otherwise the first read (a whole block of a file) is checked: valid UTF-8
//   is handed on as it is; anything else makes the whole file Windows-1250,
//   the encoding of a Polish Windows spreadsheet, transcoded to UTF-8;
// - a file that passed the first block is checked as it goes on, and the
//   first byte that is not UTF-8 switches it to Windows-1250 from that byte,
//   said with its line.
// A sequence cut by the end of a read is held back until the next, so that a
// read boundary never looks like an invalid byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "batch/diagnostics.h"
#include "batch/streams.h"

namespace prosta::batch {

enum class Encoding : std::uint8_t { Undecided, Utf8, Utf16LE, Utf16BE, Windows1250 };

// Told once per file when the input turns out not to be UTF-8.
class EncodingListener {
 public:
  virtual ~EncodingListener() = default;
  // `offset` is where Windows-1250 starts in the decoded text: 0 when the
  // whole file is read so, else the first byte after the valid UTF-8.
  virtual void ReadAsWindows1250(std::uint64_t offset) = 0;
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
  // Takes over `count` undecoded bytes, to be transcoded from now on.
  void KeepPending(const char* bytes, std::size_t count);
  std::size_t Transcode(char* out, std::size_t capacity);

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
  bool firstBlock_ = true;    // nothing handed out yet: invalid bytes make the whole file Windows-1250
  bool notePending_ = false;  // a switch after the first block, said at the next read
  bool atEnd_ = false;
};

// The length of the longest prefix of `bytes` that is valid UTF-8, and in
// `cut`, where a sequence that the end of the bytes cuts short begins (the
// length when none does).
[[nodiscard]] std::size_t ValidUtf8Prefix(const char* bytes, std::size_t length, std::size_t& cut);

// A Windows-1250 byte as UTF-8 into `out` (room for 3); returns the length.
std::size_t Windows1250ToUtf8(unsigned char byte, char* out);

// A file's lines decoded, with the note of Windows-1250 said on standard error
// under the file's name.
class DecodedLines final : private EncodingListener {
 public:
  DecodedLines(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics)
      : decoder_(source, this), reader_(decoder_), fileName_(fileName), diagnostics_(diagnostics) {}
  [[nodiscard]] LineReader& Reader() { return reader_; }

 private:
  void ReadAsWindows1250(std::uint64_t offset) override;

  DecodingSource decoder_;
  LineReader reader_;
  std::string_view fileName_;
  Diagnostics& diagnostics_;
};

}  // namespace prosta::batch
