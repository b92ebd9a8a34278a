// The SVG's texts: numbers of the layout and input texts made safe for XML.
#include "sketch/svg_out.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_files.h"

namespace prosta::sketch {
namespace {

template <typename Write>
std::string Written(Write write) {
  std::string text;
  batch::testing::MemorySink sink(text);
  SvgOut out(sink);
  write(out);
  EXPECT_TRUE(out.Flush());
  return text;
}

TEST(SvgOut, NumbersInHundredthsWithoutTrailingZeros) {
  const std::pair<Units, std::string> cases[] = {{0, "0"},      {1250, "12.5"}, {1205, "12.05"},
                                                 {-5, "-0.05"}, {-100, "-1"},   {123456789, "1234567.89"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(Written([&](SvgOut& out) { out.Number(value); }), text);
  }
  EXPECT_EQ(Written([](SvgOut& out) { out.Millionths(-5602118420001); }), "-5602118.420001");
  EXPECT_EQ(Written([](SvgOut& out) { out.Millionths(7); }), "0.000007");
}

TEST(SvgOut, TextsStayWellFormedXmlWhateverTheInput) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  };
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

TEST(SvgText, LengthsCountCharactersNotBytes) {
  EXPECT_EQ(DisplayLength("K101"), 4U);
  EXPECT_EQ(DisplayLength("\xC5\xBC\xC3\xB3\xC5\x82w"), 4U);
  EXPECT_EQ(DisplayLength("a\x80z"), 3U);
  EXPECT_EQ(CutToLength("\xC5\xBC\xC3\xB3\xC5\x82w", 2), "\xC5\xBC\xC3\xB3");
  EXPECT_EQ(CutToLength("abc", 10), "abc");
}

}  // namespace
}  // namespace prosta::sketch
