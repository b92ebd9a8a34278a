// The lines of the text documents: none longer than 100 characters, and
// nothing cut off on the way.
#include "form/text_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "memory_files.h"

namespace prosta::form {
namespace {

// End comes before Flush because it may still write to the writer, and out is compared only after
// the flush. The cases never end their last line themselves, yet each expected text closes with a
// line break.
std::string Written(const std::function<void(TextLines&)>& write) {
  std::string out;
  batch::testing::MemorySink sink(out);
  batch::LineWriter writer(sink);
  TextLines lines(writer);
  write(lines);
  lines.End();
  EXPECT_TRUE(writer.Flush());
  return out;
}

TEST(TextLines, BreakWhereALineWouldPassTheHundredthCharacter) {
  // 95 letters put the limit within reach of a short word: " bbbb" ends at exactly 100, " bbbbb"
  // would end at 101.
  const std::string a95(95, 'a');
  const std::string twelve = "123456789012";
  const struct {
    const char* name;
    std::function<void(TextLines&)> write;
    std::string lines;
  } cases[] = {
      {"prose at the last blank that fits, going on at the indent",
       [&](TextLines& l) {
         // The indent applies to lines begun by a break; the line already started here stays at
         // column 0.
         l.Indent(4);
         l.Text(a95 + " bbbbb cc");
       },
       a95 + "\n    bbbbb cc\n"},
      {"a line of exactly 100 characters stays whole", [&](TextLines& l) { l.Text(a95 + " bbbb"); },
       a95 + " bbbb\n"},
      {"a word longer than a line cut at a character's boundary",
       [](TextLines& l) { l.Text(std::string(99, 'x') + "\xC5\xBC\xC3\xB3\xC5\x82w"); },
       std::string(99, 'x') + "\xC5\xBC\n\xC3\xB3\xC5\x82w\n"},
      {"a field that would pass the end on the next line, whole, at the indent",
       [&](TextLines& l) {
         l.Indent(14);
         // Seven fields of 14 fill 98 columns and the eighth would end at 112. On the new line it
         // stands right at the indent, without the two blanks that padded it.
         for (int i = 0; i < 8; ++i) l.Field(twelve, 14);
       },
       [&] {
         std::string row;
         for (int i = 0; i < 7; ++i) row += "  " + twelve;
         return row + "\n" + std::string(14, ' ') + twelve + "\n";
       }()},
      {"a field as wide as its column keeps a blank before it",
       [](TextLines& l) { l.Field("12345678901234", 14); }, " 12345678901234\n"},
      {"an empty field leaves no blanks at the end of a line",
       [](TextLines& l) {
         l.Field("1", 3);
         // The 14 blanks of this column would be the last thing on the line, so they are not
         // written.
         l.Field("", 14);
       },
       "  1\n"},
      {"a phrase that fits a line goes whole to the next",
       [](TextLines& l) {
         l.Text(std::string(80, 'a'));
         l.Indent(10);
         // 80 + 3 + 23 = 106 passes the limit, while 10 + 23 fits a new line. The gap of 3 is
         // dropped at the break.
         l.Phrase("one two three four five", 3);
       },
       std::string(80, 'a') + "\n" + std::string(10, ' ') + "one two three four five\n"},
      {"a phrase longer than a line goes on as prose",
       [](TextLines& l) {
         l.Text(std::string(80, 'a'));
         l.Indent(10);
         // 99 characters cannot fit the 90 after the indent, so the phrase breaks like prose:
         // "one" stays behind its gap of 3, and the 95 letters are cut into 90 and 5.
         l.Phrase("one " + std::string(95, 'b'), 3);
       },
       std::string(80, 'a') + "   one\n" + std::string(10, ' ') + std::string(90, 'b') + "\n" +
           std::string(10, ' ') + "bbbbb\n"},
      {"blanks at the start kept, at the end dropped", [](TextLines& l) { l.Text("  a   "); }, "  a\n"},
      {"an indent never past the middle",
       [](TextLines& l) {
         l.Text(std::string(90, 'a'));
         // Held to 50, which leaves 50 columns a line: the 60 letters split into 50 and 10.
         l.Indent(90);
         l.Text(" " + std::string(60, 'b'));
       },
       std::string(90, 'a') + "\n" + std::string(50, ' ') + std::string(50, 'b') + "\n" +
           std::string(50, ' ') + std::string(10, 'b') + "\n"},
      {"a count in digits", [](TextLines& l) { l.Unsigned(18446744073709551615U); },
       "18446744073709551615\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case gets its own TextLines, so no indent or half-filled line carries over to the next.
    EXPECT_EQ(Written(test.write), test.lines);
  }
}

}  // namespace
}  // namespace prosta::form
