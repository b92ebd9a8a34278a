// A file's lines as the run reads them: decoded to UTF-8 (decoding.h), with
// what the decoder noticed about the encoding said on standard error under
// the file's name.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/decoding.h"
#include "batch/diagnostics.h"
#include "batch/streams.h"

namespace prosta::batch {

// A file's lines decoded, with the note of Windows-1250 said on standard error
// under the file's name.
class DecodedLines final : private EncodingListener {
 public:
  DecodedLines(ByteSource& source, std::string_view fileName, Diagnostics& diagnostics)
      : decoder_(source, this), reader_(decoder_), fileName_(fileName), diagnostics_(diagnostics) {}
  [[nodiscard]] LineReader& Reader() { return reader_; }
  [[nodiscard]] Encoding GetEncoding() const { return decoder_.GetEncoding(); }

 private:
  void ReadAsWindows1250(std::uint64_t offset) override;
  void ReadAsUtf8From(std::uint64_t offset) override;

  DecodingSource decoder_;
  LineReader reader_;
  std::string_view fileName_;
  Diagnostics& diagnostics_;
};

}  // namespace prosta::batch
