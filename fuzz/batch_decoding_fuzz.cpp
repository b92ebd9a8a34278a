// prosta-batch's decoding of its inputs and the header detection of point
// lists. The decoded text must be valid UTF-8 (checked here by a reader of
// its own), the same whatever the size of the reads, and the input itself
// when that is UTF-8 already; a point list read from it must find every
// point that its lines hold, and a header line is never a point.
// Input: the first byte picks the size of the source's pieces; the rest is
// the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/decoded_lines.h"
#include "batch/diagnostics.h"
#include "batch/point_list.h"
#include "batch/point_list_file.h"
#include "batch/table.h"
#include "line_model.h"
#include "memory_files.h"

namespace {

using prosta::fuzzing::LinesOf;

using prosta::batch::DecodingSource;
using prosta::batch::EncodingListener;
using prosta::batch::PointLayout;
using prosta::batch::PointLine;
using prosta::batch::testing::MemorySink;
using prosta::batch::testing::MemorySource;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: \"%.*s\" (%zu bytes)\n", what, static_cast<int>(text.size()), text.data(),
               text.size());
  std::abort();
}

// UTF-8 as the standard defines it, read one character at a time.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t code = 0;
    std::size_t length = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      length = 4;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

class Notes final : public EncodingListener {
 public:
  void ReadAsWindows1250(std::uint64_t offset) override { offsets.push_back(offset); }
  std::vector<std::uint64_t> offsets;
};

struct Decoded {
  std::string text;
  std::vector<std::uint64_t> notes;
};

Decoded Decode(std::string_view input, std::size_t piece, std::size_t capacity) {
  MemorySource source(MemorySource::Borrowed{}, input, piece);
  Notes notes;
  DecodingSource decoder(source, &notes);
  Decoded decoded;
  std::vector<char> buffer(capacity);
  for (;;) {
    const prosta::platform::IoResult read = decoder.Read(buffer.data(), capacity);
    if (read.errorCode != 0) Fail("a read error from memory", input);
    if (read.count > capacity) Fail("a read beyond its buffer", input);
    if (read.count == 0) break;
    decoded.text.append(buffer.data(), read.count);
  }
  decoded.notes = notes.offsets;
  return decoded;
}

// The points that the lines of a decoded list hold, as ReadPointList takes
// them, with or without the heights of the column H.
std::vector<std::string> PointsOf(std::string_view text, bool heights) {
  std::vector<std::string> numbers;
  PointLayout layout;
  bool beforePoints = true;
  const std::vector<std::string_view> lines = LinesOf(text);
  // A last line without its line end, and fewer fields than its header names, is cut short.
  const bool cut = !text.empty() && text.back() != '\n' && text.back() != '\r';
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string_view whole = lines[at];
    char named = '\0';
    bool known = false;
    if (at == 0 && prosta::batch::ReadSeparatorLine(whole, named, known) && known) {
      layout.named = named;
      continue;
    }
    const std::string_view line = prosta::batch::StripComment(whole, " \t;,");
    if (cut && at + 1 == lines.size() && layout.byHeader &&
        prosta::batch::CountPointFields(line, layout) < layout.names &&
        line.find_first_not_of(" \t;,") != std::string_view::npos) {
      continue;
    }
    if (beforePoints) {
      if (line.find_first_not_of(" \t;,") == std::string_view::npos) continue;
      PointLayout header;
      header.named = layout.named;
      if (prosta::batch::ReadPointHeader(line, header)) {
        if (header.number == header.x || header.number == header.y || header.x == header.y) {
          Fail("a header with two meanings for one column", line);
        }
        if (prosta::batch::ParsePointLine(line, header).status == PointLine::Status::Point) {
          Fail("a header line read as a point", line);
        }
        layout = header;
        if (!heights) layout.height = PointLayout::kNoHeight;
        beforePoints = false;
        continue;
      }
    }
    const PointLine parsed = prosta::batch::ParsePointLine(line, layout);
    if (parsed.status == PointLine::Status::Point) numbers.emplace_back(parsed.number);
    if (parsed.status != PointLine::Status::Empty && parsed.status != PointLine::Status::LostCharacter &&
        !prosta::batch::ReadsAsTitle(parsed)) {
      beforePoints = false;
    }
  }
  return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 65536) return 0;
  const std::size_t piece = 1 + data[0] % 16;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  // Reads with room for a piece and a cut character see the same pieces, so
  // they give the same text and notes whatever their size; smaller reads go
  // through the decoder's own small buffer and decide on less, but give UTF-8.
  const std::size_t room = (piece + 3 > 8 ? piece + 3 : 8) + (data[0] / 16) % 8;
  const Decoded pieces = Decode(input, piece, prosta::batch::kBlockSize);
  const Decoded narrow = Decode(input, piece, room);
  const Decoded tiny = Decode(input, prosta::batch::kBlockSize, 1 + (data[0] / 16) % 7);
  const Decoded whole = Decode(input, prosta::batch::kBlockSize, prosta::batch::kBlockSize);
  for (const Decoded* decoded : {&pieces, &narrow, &tiny, &whole}) {
    if (!IsUtf8(decoded->text)) Fail("decoded text that is not UTF-8", input);
    if (decoded->notes.size() > 1) Fail("more than one note for a file", input);
  }
  if (narrow.text != pieces.text || narrow.notes != pieces.notes)
    Fail("another text from smaller reads", input);

  std::string_view body = input;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  const bool utf16 = input.substr(0, 2) == "\xFF\xFE" || input.substr(0, 2) == "\xFE\xFF";
  if (!utf16 && IsUtf8(body)) {
    for (const Decoded* decoded : {&pieces, &narrow, &tiny, &whole}) {
      if (decoded->text != body) Fail("UTF-8 not handed on as it is", input);
      if (!decoded->notes.empty()) Fail("a note about UTF-8", input);
    }
  }

  // The list read from the file holds every point its lines hold, with the
  // heights read for a drawing or without, unless it was refused as a whole,
  // for a header or a separator line it cannot read one way.
  for (const bool heights : {false, true}) {
    MemorySource source(MemorySource::Borrowed{}, input, piece);
    std::string messages;
    MemorySink errors(messages);
    prosta::batch::Diagnostics diagnostics(errors, prosta::batch::Language::English, nullptr);
    prosta::batch::PointList list;
    if (!prosta::batch::ReadPointList(source, "fuzz", diagnostics, list, false, heights)) {
      bool refused = false;
      for (const char* refusal : {"the header's names cannot be matched one to one",
                                  "a header again, with its columns in another order",
                                  "the first line names a separator this program does not read"}) {
        refused = refused || messages.find(refusal) != std::string::npos;
      }
      if (refused) continue;
      Fail("a list from memory unread", input);
    }
    // The index is sorted once every list is read.
    prosta::batch::FinishPointLists(list, diagnostics, false, false);
    for (const std::string& number : PointsOf(pieces.text, heights)) {
      if (list.Find(number).point == nullptr) Fail("a point of the list not found", number);
    }
  }
  return 0;
}
