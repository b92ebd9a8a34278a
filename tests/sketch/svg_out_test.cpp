// The SVG's elements, the numbers of the layout and input texts made safe for XML.
#include "sketch/svg_out.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_files.h"

namespace prosta::sketch {
namespace {

// Runs one writer on a fresh SvgOut and returns the text that reached the sink. Flush comes before
// the return so that nothing written is still missing from the string, and the sink has no limit
// here, so a false result fails the test.
template <typename Write>
std::string Written(Write write) {
  std::string text;
  batch::testing::MemorySink sink(text);
  SvgOut out(sink);
  write(out);
  EXPECT_TRUE(out.Flush());
  return text;
}

// Values are whole hundredths: 1250 loses its last zero and becomes 12.5, while the inner zero of
// 1205 must stay in 12.05. For -5 the whole part is 0, which carries no sign, so the minus has to
// come from the value itself.
TEST(SvgOut, NumbersInHundredthsWithoutTrailingZeros) {
  const std::pair<Units, std::string> cases[] = {{0, "0"},      {1250, "12.5"}, {1205, "12.05"},
                                                 {-5, "-0.05"}, {-100, "-1"},   {123456789, "1234567.89"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(Written([&](SvgOut& out) { out.Number(value); }), text);
  }
  // Millionths keep six decimals and need more than 32 bits; the 7 below checks the zeros filled
  // in before a small remainder.
  EXPECT_EQ(Written([](SvgOut& out) { out.Millionths(-5602118420001); }), "-5602118.420001");
  EXPECT_EQ(Written([](SvgOut& out) { out.Millionths(7); }), "0.000007");
}

// Whole strings are compared, so attribute order, quotes and blanks are all fixed by these cases.
// Each case has its own output, so a group or label may stay open and only its start tag is
// checked.
TEST(SvgOut, ElementsWriteTheirAttributesInTheirOrder) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; one with a capture
    // would not convert.
    void (*write)(SvgOut& out);
    std::string svg;
  };
  const Case cases[] = {
      {"a box",
       [](SvgOut& out) {
         out.Rect(Box{2000, 150, 76000, 23405}, "frame");
       },
       "<rect x='20' y='1.5' width='760' height='234.05' class='frame'/>"},
      {"a segment",
       [](SvgOut& out) {
         out.Segment("off r", PagePoint{-600, 0}, PagePoint{100, -5});
       },
       "<line class='off r' x1='-6' y1='0' x2='1' y2='-0.05'/>"},
      {"a circle",
       [](SvgOut& out) {
         out.Circle("pt out", PagePoint{1250, 3000}, 350);
       },
       "<circle class='pt out' cx='12.5' cy='30' r='3.5'/>"},
      {"a closed path without a class",
       [](SvgOut& out) {
         // An empty class leaves the attribute out altogether, and the last argument follows the
         // points unchanged.
         out.Path("", {PagePoint{0, 100}, PagePoint{600, 200}, PagePoint{0, 300}}, " z");
       },
       "<path d='M0,1 L6,2 L0,3 z'/>"},
      {"a path with relative steps",
       [](SvgOut& out) {
         out.Path("tri", {PagePoint{500, -650}}, " h-1 z");
       },
       "<path class='tri' d='M5,-6.5 h-1 z'/>"},
      {"a path with a mid marker",
       [](SvgOut& out) {
         out.Path("ab", {PagePoint{0, 0}, PagePoint{100, 100}}, "", "dir");
       },
       "<path class='ab' marker-mid='url(#dir)' d='M0,0 L1,1'/>"},
      {"a group moved",
       [](SvgOut& out) {
         out.OpenGroupAt("legend", PagePoint{2600, 4400});
       },
       "<g class='legend' transform='translate(26,44)'>"},
      {"a label",
       [](SvgOut& out) {
         out.OpenLabel("lb listed", Box{1, 2, 300, 1200});
       },
       "<g class='lb listed' data-box='0.01 0.02 3 12'>"},
      {"a text and its span",
       [](SvgOut& out) {
         out.OpenText("", PagePoint{1000, 350});
         // Opening the span must first end the text's start tag with '>', and the span closes
         // before the text to keep the nesting valid.
         out.OpenSpan("nr");
         out.Close("tspan");
         out.Close("text");
       },
       "<text x='10' y='3.5'><tspan class='nr'></tspan></text>"},
      {"a text with a class",
       [](SvgOut& out) {
         out.OpenText("rej row", PagePoint{3000, 0});
       },
       "<text class='rej row' x='30' y='0'>"},
      {"attribute values escaped",
       [](SvgOut& out) {
         out.Open("g");
         // Values stand between apostrophes, so a raw one would end the value early. The tag takes
         // attributes until EndEmpty closes it.
         out.Attribute("id", "a'b<");
         out.EndEmpty();
       },
       "<g id='a&apos;b&lt;'/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.write), c.svg);
  }
}

TEST(SvgOut, TextsStayWellFormedXmlWhateverTheInput) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  };
  // Malformed UTF-8 gives one '?' for each byte: the surrogate ED A0 80 becomes three, the cut-off
  // E2 86 two. U+FFFF is properly encoded, but XML 1.0 forbids it, so its three bytes are replaced
  // too. The control-byte input gives its length of 5, as a string built from the bare literal
  // would end at the NUL.
  const Case cases[] = {
      {"plain", "K101", "K101"},
      {"markup", "<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;"},
      {"Polish letters", "\xC5\xBC\xC3\xB3\xC5\x82w", "\xC5\xBC\xC3\xB3\xC5\x82w"},
      {"a four-byte character", "\xF0\x9F\x93\x8F", "\xF0\x9F\x93\x8F"},
      {"control bytes and NUL", std::string("a\x01\x1B\0b", 5), "a???b"},
      {"a lone continuation byte", "a\x80z", "a?z"},
      {"an overlong form", "\xC0\xAF", "??"},
      {"a surrogate", "\xED\xA0\x80", "???"},
      {"a sequence cut short", "ab\xE2\x86", "ab??"},
      {"no character U+FFFF", "\xEF\xBF\xBF", "???"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written([&](SvgOut& out) { out.Text(c.input); }), c.output);
  }
}

TEST(SvgOut, LengthsCountCharactersNotBytes) {
  EXPECT_EQ(DisplayLength("K101"), 4U);
  // Seven bytes, but four characters: three of two bytes each and the w.
  EXPECT_EQ(DisplayLength("\xC5\xBC\xC3\xB3\xC5\x82w"), 4U);
  // A stray byte counts as one, matching the single '?' that Text writes for it.
  EXPECT_EQ(DisplayLength("a\x80z"), 3U);
  // The cut falls between characters: two of them keep four bytes. A text shorter than the limit
  // comes back whole.
  EXPECT_EQ(CutToLength("\xC5\xBC\xC3\xB3\xC5\x82w", 2), "\xC5\xBC\xC3\xB3");
  EXPECT_EQ(CutToLength("abc", 10), "abc");
}

}  // namespace
}  // namespace prosta::sketch
