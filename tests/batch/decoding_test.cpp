#include "batch/decoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemorySource;

class Notes final : public EncodingListener {
 public:
  void ReadAsWindows1250(std::uint64_t offset) override { offsets.push_back(offset); }
  void ReadAsUtf8From(std::uint64_t offset) override { utf8Again.push_back(offset); }
  std::vector<std::uint64_t> offsets;
  std::vector<std::uint64_t> utf8Again;
};

struct Decoded {
  std::string text;
  Encoding encoding = Encoding::Undecided;
  std::vector<std::uint64_t> notes;
  std::vector<std::uint64_t> utf8Again;
};

// Everything the decoder hands out, in reads of `capacity` bytes from a source
// that gives `piece` bytes at a time.
Decoded DecodeAll(const std::string& input, std::size_t piece, std::size_t capacity) {
  MemorySource source(input, piece);
  Notes notes;
  DecodingSource decoder(source, &notes);
  Decoded result;
  std::vector<char> buffer(capacity);
  for (;;) {
    const platform::IoResult read = decoder.Read(buffer.data(), capacity);
    EXPECT_EQ(read.errorCode, 0);
    EXPECT_LE(read.count, capacity);
    if (read.count == 0) break;
    result.text.append(buffer.data(), read.count);
  }
  result.encoding = decoder.GetEncoding();
  result.notes = notes.offsets;
  result.utf8Again = notes.utf8Again;
  return result;
}

const std::string kPolishUtf8 =
    "\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC3\xB3\xC5\x9B\xC5\xBA\xC5\xBC"   // ąćęłńóśźż
    "\xC4\x84\xC4\x86\xC4\x98\xC5\x81\xC5\x83\xC3\x93\xC5\x9A\xC5\xB9\xC5\xBB";  // ĄĆĘŁŃÓŚŹŻ
// The same eighteen letters in the same order as in kPolishUtf8, one byte each instead of two: B9
// here is C4 85 there. The two must change together.
const std::string kPolish1250 = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";

std::string Utf16(const std::string& ascii, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) {
    // The braces matter: they make a string of these two bytes, where parentheses would make c
    // copies of a zero byte. The zero high byte is right for ASCII alone: 'n' becomes 6E 00 in
    // little-endian order.
    out += little ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

TEST(Decoding, EachEncodingToUtf8) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
    Encoding encoding;
    std::vector<std::uint64_t> notes;
    // The text holds only when the first read has all of the input.
    bool firstReadDecides = false;
    std::vector<std::uint64_t> utf8Again = {};
  };
  const std::string big(3 * kBlockSize, 'a');
  const std::string later(kBlockSize, 'b');
  const std::vector<Case> cases = {
      {"ASCII", "nr;X\n1;2\n", "nr;X\n1;2\n", Encoding::Utf8, {}},
      {"UTF-8 Polish letters",
       "\xC5\x9Br-1 " + kPolishUtf8,
       "\xC5\x9Br-1 " + kPolishUtf8,
       Encoding::Utf8,
       {}},
      {"UTF-8 byte-order mark dropped",
       "\xEF\xBB\xBF# c\n\xC5\x81-12\n",
       "# c\n\xC5\x81-12\n",
       Encoding::Utf8,
       {}},
      {"a mark alone", "\xEF\xBB\xBF", "", Encoding::Utf8, {}},
      {"a mark in the middle stays", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", Encoding::Utf8, {}},
      {"UTF-16 LE", Utf16("nr;X\n", true), "nr;X\n", Encoding::Utf16LE, {}},
      {"UTF-16 BE", Utf16("nr;X\n", false), "nr;X\n", Encoding::Utf16BE, {}},
      {"UTF-16 LE letters and a pair",
       std::string("\xFF\xFE\x5B\x01\x41\x01\x3D\xD8\x00\xDE", 10),
       "\xC5\x9B\xC5\x81\xF0\x9F\x98\x80",
       Encoding::Utf16LE,
       {}},
      {"UTF-16 BE lone surrogates and an odd byte",
       std::string("\xFE\xFF\xDC\x00\xD8\x00\x00\x41\x00", 9),
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "A\xEF\xBF\xBD",
       Encoding::Utf16BE,
       {}},
      {"Windows-1250 Polish letters",
       "\x9Cr-1 " + kPolish1250,
       "\xC5\x9Br-1 " + kPolishUtf8,
       Encoding::Windows1250,
       {0}},
      // A Polish letter in UTF-8 makes the file UTF-8: the stray byte is lost, its line refused later.
      {"a stray byte in a UTF-8 file, after a letter",
       "\xC5\x9B \x9C",
       "\xC5\x9B \xEF\xBF\xBD",
       Encoding::Utf8,
       {},
       true},
      {"a stray byte in a UTF-8 file, before a letter in the same read",
       "\x9C\x9C x\n\xC5\x81-12\n",
       "\xEF\xBF\xBD\xEF\xBF\xBD x\n\xC5\x81-12\n",
       Encoding::Utf8,
       {},
       true},
      {"decomposed letters and typographic quotes are UTF-8 too",
       "s\xCC\x81 \xE2\x80\x9Ex\xE2\x80\x9D \xB3",
       "s\xCC\x81 \xE2\x80\x9Ex\xE2\x80\x9D \xEF\xBF\xBD",
       Encoding::Utf8,
       {},
       true},
      // Capitals of Windows-1250 before a letter make valid UTF-8 of other alphabets.
      {"P\xD3\xA3NOC and R\xD3\xAF"
       "A in Windows-1250 stay Windows-1250",
       "P\xD3\xA3NOC R\xD3\xAF"
       "A \xB9",
       "P\xC3\x93\xC5\x81NOC R\xC3\x93\xC5\xBB"
       "A \xC4\x85",
       Encoding::Windows1250,
       {0},
       true},
      {"a Cyrillic letter in UTF-8 shows nothing",
       "\xD0\x96 \xB3",
       "\xC4\x90\xE2\x80\x93 \xC5\x82",
       Encoding::Windows1250,
       {0},
       true},
      {"Windows-1250 quotes, dash, euro and undefined bytes",
       "\x84x\x94 \x96 \x80 \x81\x98",
       "\xE2\x80\x9Ex\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC \xC2\x81\xC2\x98",
       Encoding::Windows1250,
       {0}},
      {"overlong, surrogate and beyond U+10FFFF are not UTF-8",
       "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80",
       "\xC5\x94\xC5\xBB\xC3\xAD\xC2\xA0\xE2\x82\xAC\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC",
       Encoding::Windows1250,
       {0}},
      {"UTF-8 cut short at the end of the file", "a\xC5", "a\xC4\xB9", Encoding::Windows1250, {1}},
      {"a switch after the first block",
       big + "\n\x9C\n",
       big + "\n\xC5\x9B\n",
       Encoding::Windows1250,
       {3 * kBlockSize + 1}},
      // The mark says UTF-8: a byte that is not is lost, not another encoding.
      {"a stray byte after a UTF-8 mark",
       "\xEF\xBB\xBF\xC5\x9B\n\xB3",
       "\xC5\x9B\n\xEF\xBF\xBD",
       Encoding::Utf8,
       {}},
      {"a stray byte after a UTF-8 mark and plain text",
       "\xEF\xBB\xBF"
       "ab\n\xB3\n",
       "ab\n\xEF\xBF\xBD\n",
       Encoding::Utf8,
       {}},
      // Read as Windows-1250 after the first block, then a letter in UTF-8 more
      // than a read later: the rest is UTF-8, said.
      {"Windows-1250, then UTF-8",
       big + "\n\x9C\n" + later + "\xC5\x9B\xB3\n",
       big + "\n\xC5\x9B\n" + later + "\xC5\x9B\xEF\xBF\xBD\n",
       Encoding::Utf8,
       {3 * kBlockSize + 1},
       false,
       {4 * kBlockSize + 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, kBlockSize}) {
      for (const std::size_t capacity : {std::size_t{1}, std::size_t{5}, std::size_t{9}, kBlockSize}) {
        SCOPED_TRACE(::testing::Message() << "pieces of " << piece << ", reads of " << capacity);
        if (c.firstReadDecides && (piece < c.input.size() || capacity < c.input.size())) continue;
        const Decoded decoded = DecodeAll(c.input, piece, capacity);
        EXPECT_EQ(decoded.text, c.expected);
        // A first read that is not the whole file decides on less: a switch may come later.
        if (piece >= c.input.size() || c.notes.empty() || c.notes[0] != 0) {
          EXPECT_EQ(decoded.encoding, c.encoding);
          EXPECT_EQ(decoded.notes, c.notes);
          EXPECT_EQ(decoded.utf8Again, c.utf8Again);
        }
      }
    }
  }
}

// A character cut by the end of a block is held back, not taken for a byte
// of another encoding.
TEST(Decoding, ACharacterCutByABlockIsNoSwitch) {
  // The emoji has four bytes, so the five starts cover a character that just fits the block, one
  // cut after three, two and one bytes, and one that begins the next block.
  for (std::size_t before = kBlockSize - 4; before <= kBlockSize; ++before) {
    const std::string input = std::string(before, 'a') + "\xF0\x9F\x98\x80" + "\xC5\x9B";
    const Decoded decoded = DecodeAll(input, kBlockSize, kBlockSize);
    EXPECT_EQ(decoded.text, input);
    EXPECT_EQ(decoded.encoding, Encoding::Utf8);
    EXPECT_TRUE(decoded.notes.empty());
  }
}

// Every byte of Windows-1250 decodes to one character of its own.
TEST(Decoding, Windows1250IsOneToOne) {
  std::vector<std::string> seen;
  for (int byte = 0; byte < 256; ++byte) {
    char out[4] = {};
    const std::size_t length = Windows1250ToUtf8(static_cast<unsigned char>(byte), out);
    const std::string text(out, length);
    std::size_t cut = 0;
    EXPECT_EQ(ValidUtf8Prefix(text.data(), text.size(), cut), text.size()) << byte;
    // Comparing with all earlier texts proves that no two bytes share a character. Bytes the code
    // page leaves undefined must have one too: 81 becomes C2 81.
    for (const std::string& earlier : seen) EXPECT_NE(earlier, text) << byte;
    seen.push_back(text);
  }
}

TEST(Decoding, ValidPrefixAndCut) {
  struct Case {
    std::string bytes;
    std::size_t valid;
    std::size_t cut;
  };
  // The valid count ends after the last whole character. When cut equals it, what is left may
  // still be completed by more bytes, as C5 at the end; when cut is larger, the bytes are wrong
  // whatever follows. In E2 41 the 41 cannot continue E2, so cut is 42, while E2 82 leaves it at
  // 40.
  const std::vector<Case> cases = {
      {"abc", 3, 3},
      {std::string(40, 'a') + "\xC5", 40, 40},
      {std::string(40, 'a') + "\xE2\x82", 40, 40},
      {std::string(40, 'a') + "\xE2\x41", 40, 42},
      {"\x80", 0, 1},
      {"a\xE0\x9F\x80", 1, 4},
      {"\xF4\x8F\xBF\xBF", 4, 4},
  };
  for (const Case& c : cases) {
    std::size_t cut = 0;
    EXPECT_EQ(ValidUtf8Prefix(c.bytes.data(), c.bytes.size(), cut), c.valid) << c.bytes;
    EXPECT_EQ(cut, c.cut) << c.bytes;
  }
}

// Which characters in UTF-8 make a file with a stray byte UTF-8, found in
// its valid start or among its bytes.
TEST(Decoding, CharactersThatShowUtf8) {
  struct Case {
    std::string bytes;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"abc", false},
      {"\xC5\x82", true},           // ł
      {"\xC3\xB3", true},           // ó
      {"\xC2\xB2", true},           // ² of m²
      {"\xCB\x87", true},           // ˇ, which Windows-1250 has
      {"\xCC\x81", true},           // a combining acute
      {"\xE2\x80\x93", true},       // –
      {"\xE2\x82\xAC", true},       // €
      {"\xD3\xA3", false},          // ӣ: Ó and Ł in Windows-1250
      {"\xCA\x8C", false},          // ʌ: Ę and Ś
      {"\xEA\x9C\xA0", false},      // ꜠: ę, ś and a no-break space
      {"\xF0\x9F\x98\x80", false},  // an emoji
      {"\xB3\xC5", false},          // a letter cut by the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::size_t cut = 0;
    bool shown = false;
    (void)ValidUtf8Prefix(c.bytes.data(), c.bytes.size(), cut, shown);
    EXPECT_EQ(ShowsUtf8(c.bytes.data(), c.bytes.size()), c.shown);
    if (ValidUtf8Prefix(c.bytes.data(), c.bytes.size(), cut) == c.bytes.size()) {
      EXPECT_EQ(shown, c.shown);
    }
  }
  EXPECT_TRUE(ShowsUtf8("\xB3\xB3 \xC5\x82", 6));
}

}  // namespace
}  // namespace prosta::batch
