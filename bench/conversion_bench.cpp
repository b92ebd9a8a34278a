// The program's number conversions beside the host library's on the same
// texts and values. The program's own results are exact in the extended
// format; the host's are here only for their time.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "memory_platform.h"
#include "numeric/extended.h"
#include "text/number_text.h"

namespace {

using prosta::text::ConvertRealText;
using prosta::text::FormatFixed;
using prosta::text::kFixedTextCapacity;

// --- answer texts ------------------------------------------------------------

// What a surveyor types: plane coordinates of control points, the measured
// length and the measured distances.
const std::vector<std::string> kRealisticTexts = {"5612345.67", "7412345.12", "5613390.258", "6543210.5",
                                                  "3712.0",     "123.456",    "87.12",       "1706.71",
                                                  "-2054.8",    "1845.325",   "0.35",        "250"};

// Up to the stream's 64-byte limit.
const std::vector<std::string> kLongTexts = {
    "1234567890123456789012345678901234567890.12345678901234567890123",
    "0.00000000000000000000000000000000000000000000000000000000001234",
    "5612345.6700000000000000000000000000000000000000000000000000001",
    "-98765432109876543210987654321.098765432109876543210987654321098"};

// The ends of the extended range and beyond the double range.
const std::vector<std::string> kExtremeTexts = {
    "1e4931",   "1.18973149535723176e4932",   "3.6e-4951",
    "1e-4940",  "9.999999999999999999e-4933", "123456789012345678e-4900",
    "4.9e-324", "1.7976931348623157e308"};

// Picks the texts for a benchmark, so that one function body can be registered once for each set.
enum class TextSet { Realistic, Long, Extreme };

// Hands out a reference to a constant of this file, so choosing a set copies no text. The return
// after the switch is there for the compiler: the cases cover every enumerator.
const std::vector<std::string>& Texts(TextSet set) {
  switch (set) {
    case TextSet::Realistic: return kRealisticTexts;
    case TextSet::Long: return kLongTexts;
    case TextSet::Extreme: return kExtremeTexts;
  }
  return kRealisticTexts;
}

// One item is one text, so the rates of sets of different sizes can be compared. DoNotOptimize
// keeps the compiler from dropping a conversion whose result nobody reads.
void BM_ConvertRealText(benchmark::State& state, TextSet set) {
  const auto& texts = Texts(set);
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ConvertRealText(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// strtold needs a terminated text, hence c_str. How much of the extreme set it can represent
// depends on the host's long double.
void BM_strtold(benchmark::State& state, TextSet set) {
  const auto& texts = Texts(set);
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// Unlike the other two conversions this one aims at a double, so texts such as "1e4931" end in an
// out-of-range result that leaves value at 0. The error is not looked at: for those texts the time
// is that of finding the range exceeded.
void BM_from_chars_double(benchmark::State& state, TextSet set) {
  const auto& texts = Texts(set);
  for (auto _ : state) {
    for (const std::string& text : texts) {
      double value = 0;
      benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// The read from the stream: the blanks before the text (here the line end
// of the answer before), the text and its value.
void BM_ReadReal(benchmark::State& state, TextSet set) {
  // Each text gets a line end, and the inner loop reads as many numbers as there are texts, so one
  // iteration goes through the input once. The circular input then supplies the next round without
  // any rewinding here.
  const auto& texts = Texts(set);
  std::string input;
  for (const std::string& text : texts) input += text + "\r\n";
  // Only a view of the string is kept, so input has to live until the last ReadReal. The library
  // may call this function several times with growing iteration counts, and each call starts again
  // from the first byte.
  prosta::bench::SetCircularInput(input);
  prosta::console::ResetConsole();
  for (auto _ : state) {
    for (std::size_t i = 0; i < texts.size(); ++i) benchmark::DoNotOptimize(prosta::console::ReadReal());
  }
  (void)prosta::console::TakeIOError();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

// The second argument becomes the end of the reported name, as in BM_ConvertRealText/realistic,
// and the third is passed on to the function. The stream read is registered for this set alone.
BENCHMARK_CAPTURE(BM_ConvertRealText, realistic, TextSet::Realistic);
BENCHMARK_CAPTURE(BM_ReadReal, realistic, TextSet::Realistic);
BENCHMARK_CAPTURE(BM_strtold, realistic, TextSet::Realistic);
BENCHMARK_CAPTURE(BM_from_chars_double, realistic, TextSet::Realistic);
// The macro only turns the case name into a string, so the keyword long can stand here.
BENCHMARK_CAPTURE(BM_ConvertRealText, long, TextSet::Long);
BENCHMARK_CAPTURE(BM_strtold, long, TextSet::Long);
BENCHMARK_CAPTURE(BM_from_chars_double, long, TextSet::Long);
BENCHMARK_CAPTURE(BM_ConvertRealText, extreme, TextSet::Extreme);
BENCHMARK_CAPTURE(BM_strtold, extreme, TextSet::Extreme);
BENCHMARK_CAPTURE(BM_from_chars_double, extreme, TextSet::Extreme);

// --- fixed-point texts -------------------------------------------------------

// Coordinates and lengths as the dialogue writes them.
const std::vector<double> kRealisticValues = {5612345.67, 7412345.123, 5613390.258, 6543210.5, 3712.0,
                                              123.456,    87.12,       1706.71,     -2054.8,   1845.325};
// From beyond the plane coordinates to the top of the double range; the
// program writes 10^36 and up in the exponent form.
const std::vector<double> kLargeValues = {1.5e15, 9.87654321e25, 1e35, 3.3e36, 1e100, 1.7976931348623157e308};
// With two decimals all of these round to zero, the last one from just under half a unit of the
// second decimal. They run from a thousandth down to the smallest subnormal double, 4.9e-324.
const std::vector<double> kSmallValues = {1e-3, -4.2e-7, 1e-100, 2.5e-308, 4.9e-324, -0.004999};

// The counterpart of TextSet for the values to be written.
enum class ValueSet { Realistic, Large, Small };

// Works as Texts does, with the same unreachable return for the compiler's sake.
const std::vector<double>& Values(ValueSet set) {
  switch (set) {
    case ValueSet::Realistic: return kRealisticValues;
    case ValueSet::Large: return kLargeValues;
    case ValueSet::Small: return kSmallValues;
  }
  return kRealisticValues;
}

// The values are widened before the loop, so the time is that of the formatting alone.
// BM_WriteFixedStream widens inside its loop and includes that cost.
void BM_FormatFixed(benchmark::State& state, ValueSet set) {
  std::vector<prosta::numeric::Extended> values;
  for (const double value : Values(set)) values.push_back(prosta::numeric::FromDouble(value));
  char text[kFixedTextCapacity];
  for (auto _ : state) {
    for (const auto& value : values) {
      benchmark::DoNotOptimize(FormatFixed(value, 5, 2, text));
      // Makes the compiler treat the characters in text as read, so that the writes to the buffer
      // are not removed as dead.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// The value as the dialogue has it, a double, through its widening.
void BM_WriteFixedStream(benchmark::State& state, ValueSet set) {
  // The characters end in this program's WriteFile, which drops them, so no system call is part of
  // the time.
  const auto& values = Values(set);
  prosta::console::ResetConsole();
  for (auto _ : state) {
    for (const double value : values) prosta::console::WriteFixed(prosta::numeric::FromDouble(value), 5, 2);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_snprintf(benchmark::State& state, ValueSet set) {
  const auto& values = Values(set);
  // Room for the largest double: 1.7976931348623157e308 has 309 digits before the point, which
  // with the point, two decimals and the terminator makes 313 characters.
  char text[400];
  for (auto _ : state) {
    for (const double value : values) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%5.2f", value));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// to_chars has no field width and writes no terminator, so it does slightly less than snprintf:
// 0.001 gives "0.00" here and " 0.00" there.
void BM_to_chars_fixed(benchmark::State& state, ValueSet set) {
  const auto& values = Values(set);
  char text[400];
  for (auto _ : state) {
    for (const double value : values) {
      benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK_CAPTURE(BM_FormatFixed, realistic, ValueSet::Realistic);
BENCHMARK_CAPTURE(BM_WriteFixedStream, realistic, ValueSet::Realistic);
BENCHMARK_CAPTURE(BM_snprintf, realistic, ValueSet::Realistic);
BENCHMARK_CAPTURE(BM_to_chars_fixed, realistic, ValueSet::Realistic);
// For the values from 10^36 up the host functions write every digit, up to 309 before the point,
// so the lengths of the texts differ as well as the methods.
BENCHMARK_CAPTURE(BM_FormatFixed, large, ValueSet::Large);
BENCHMARK_CAPTURE(BM_snprintf, large, ValueSet::Large);
BENCHMARK_CAPTURE(BM_to_chars_fixed, large, ValueSet::Large);
BENCHMARK_CAPTURE(BM_FormatFixed, small, ValueSet::Small);
BENCHMARK_CAPTURE(BM_snprintf, small, ValueSet::Small);
BENCHMARK_CAPTURE(BM_to_chars_fixed, small, ValueSet::Small);

}  // namespace
