/*
 * Checks how the dialect of the written point list is settled from the options and from what the
 * first table showed. MarkOf is tried alone on single number texts; its result type, SeenMark, is
 * then one of the inputs of DecideOutputDialect. That function also takes the options, a pointer
 * to the input's dialect, null when no table was read, and a flag for a Windows-1250 table. Two
 * tables of cases drive it, one for separator and mark, one for encoding, and each row starts from
 * fresh Options.
 */
#include "batch/output_dialect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "batch/options.h"

namespace prosta::batch {
namespace {

// The mark is the character written, not the value: "1e3" and "120" show none, while "5,5E2" shows
// a comma although an exponent follows. An empty text shows none too.
TEST(OutputDialect, TheMarkANumberShows) {
  struct Case {
    std::string_view text;
    SeenMark mark;
  };
  const std::vector<Case> cases = {
      {"12,5", SeenMark::Comma}, {"-0.25", SeenMark::Point}, {"120", SeenMark::None},
      {"1e3", SeenMark::None},   {"5,5E2", SeenMark::Comma}, {"", SeenMark::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MarkOf(c.text), c.mark);
  }
}

// What the options give, the first table's separator (none: no table was
// read) and the first mark its numbers showed, against the point list's
// separator, mark and form.
TEST(OutputDialect, OptionsThenExcelThenTheInput) {
  // An empty optional is an option not given, which differs from one given with its default value:
  // {nullopt, false} is --decimal-point and must beat an input's commas.
  struct Given {
    std::optional<char> separator;
    std::optional<bool> comma;
    bool excel = false;
  };
  struct Case {
    const char* name;
    Given given;
    std::optional<char> input;
    SeenMark seen;
    char separator;
    bool comma;
    // One flag serves for both the byte-order mark and CR LF, because the encoding is left at its
    // default here and the two then go together.
    bool excelForm;
  };
  constexpr auto kNone = SeenMark::None;
  constexpr auto kPoint = SeenMark::Point;
  constexpr auto kComma = SeenMark::Comma;
  // A comma can't both separate fields and mark decimals, and what was asked for outright wins.
  // With --decimal-comma and an input of ',' the separator gives way to ';'. With --separator ','
  // the mark gives way to the point, even under --excel.
  const std::vector<Case> cases = {
      {"no table read: the defaults", {}, std::nullopt, kNone, ';', false, false},
      {"';' with decimal commas", {}, ';', kComma, ';', true, false},
      {"';' with decimal points", {}, ';', kPoint, ';', false, false},
      {"';' with integers only: no mark shown, the point kept", {}, ';', kNone, ';', false, false},
      {"tab with decimal commas", {}, '\t', kComma, '\t', true, false},
      {"tab with integers only", {}, '\t', kNone, '\t', false, false},
      {"',' has no decimal comma of its own", {}, ',', kPoint, ',', false, false},
      {"',' with quoted decimal commas still writes points", {}, ',', kComma, ',', false, false},
      {"--decimal-point over an input's commas", {std::nullopt, false}, ';', kComma, ';', false, false},
      {"--decimal-comma over an input's points", {std::nullopt, true}, ';', kPoint, ';', true, false},
      {"--decimal-comma beside a followed ',' takes ';'",
       {std::nullopt, true},
       ',',
       kPoint,
       ';',
       true,
       false},
      {"--separator over the input's", {'\t', std::nullopt}, ';', kComma, '\t', true, false},
      {"--separator ',' drops the input's decimal comma",
       {',', std::nullopt},
       ';',
       kComma,
       ',',
       false,
       false},
      {"--excel whatever the input", {std::nullopt, std::nullopt, true}, ',', kPoint, ';', true, true},
      {"--excel with no table read",
       {std::nullopt, std::nullopt, true},
       std::nullopt,
       kNone,
       ';',
       true,
       true},
      {"--excel with --decimal-point", {std::nullopt, false, true}, ';', kComma, ';', false, true},
      {"--excel with --separator tab", {'\t', std::nullopt, true}, ',', kPoint, '\t', true, true},
      {"--excel with --separator ','", {',', std::nullopt, true}, ';', kComma, ',', false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    // The value alone can't tell a given ';' from the default, so the flag has to be set with it.
    if (c.given.separator) {
      options.separator = *c.given.separator;
      options.separatorGiven = true;
    }
    if (c.given.comma) {
      options.decimalComma = *c.given.comma;
      options.markGiven = true;
    }
    options.excel = c.given.excel;
    // With no table read this dialect goes unused, since the call below then passes null.
    const Dialect input{c.input.value_or(';')};
    const OutputDialect dialect = DecideOutputDialect(options, c.input ? &input : nullptr, c.seen);
    EXPECT_EQ(dialect.separator, c.separator);
    EXPECT_EQ(dialect.mark, c.comma ? text::DecimalMark::Comma : text::DecimalMark::Point);
    EXPECT_EQ(dialect.byteOrderMark, c.excelForm);
    EXPECT_EQ(dialect.crlf, c.excelForm);
  }
}

// The encoding: --encoding, then --excel's UTF-8, then the first table's;
// Windows-1250 with CR LF and no byte-order mark.
TEST(OutputDialect, TheEncodingFollowsTheFirstTable) {
  struct Case {
    const char* name;
    Options::Encoding given;
    bool excel;
    bool tableRead;
    // Set in the "no table read" row as well, where UTF-8 is still expected: the flag counts only
    // beside a table.
    bool table1250;
    bool windows1250;
    bool byteOrderMark;
    bool crlf;
  };
  using Encoding = Options::Encoding;
  // Windows-1250 output takes CR LF without --excel and has no byte-order mark even with it. UTF-8
  // output gets both from --excel and neither otherwise.
  const std::vector<Case> cases = {
      {"a UTF-8 table", Encoding::FirstTable, false, true, false, false, false, false},
      {"a Windows-1250 table", Encoding::FirstTable, false, true, true, true, false, true},
      {"no table read", Encoding::FirstTable, false, false, true, false, false, false},
      {"--excel over a Windows-1250 table", Encoding::FirstTable, true, true, true, false, true, true},
      {"--encoding utf-8 over a Windows-1250 table", Encoding::Utf8, false, true, true, false, false, false},
      {"--encoding windows-1250 for a UTF-8 table", Encoding::Windows1250, false, true, false, true, false,
       true},
      {"--encoding windows-1250 with --excel", Encoding::Windows1250, true, true, false, true, false, true},
      {"--encoding utf-8 with --excel", Encoding::Utf8, true, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.encoding = c.given;
    options.excel = c.excel;
    const Dialect input{';'};
    const OutputDialect dialect =
        DecideOutputDialect(options, c.tableRead ? &input : nullptr, SeenMark::Comma, c.table1250);
    EXPECT_EQ(dialect.windows1250, c.windows1250);
    EXPECT_EQ(dialect.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(dialect.crlf, c.crlf);
  }
}

}  // namespace
}  // namespace prosta::batch
