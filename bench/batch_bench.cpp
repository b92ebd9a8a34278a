// prosta-batch's whole run over a generated survey in memory, rows a second:
// forward with coordinates in the rows and with a point list, and the inverse
// of the forward output; and the row splitting and line reading on their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "batch/run.h"
#include "batch/streams.h"
#include "batch/table.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace {

using prosta::batch::testing::MemoryFiles;
using prosta::batch::testing::MemorySink;
using prosta::batch::testing::MemorySource;

// Point rows in each generated text, the header not counted; the rows-a-second figures multiply
// the iterations by it.
constexpr int kRows = 200000;

// The first three texts describe the same points: listed names the end points that points holds,
// where inline_ spells out their coordinates. The X and Y of inverse are drawn on their own,
// within 500 m of the line's first end.
struct Survey {
  std::string inline_;  // XA;YA;XB;YB;L;nr;d;h
  std::string listed;   // A;B;L;nr;d;h
  std::string points;
  std::string inverse;  // XA;YA;XB;YB;L;nr;X;Y
};

std::string Format(const char* format, double value) {
  // snprintf returns the length the whole text needs, even when it had to cut it, so a value must
  // fit in 63 characters. The largest here, such as 7600000.000, take 11.
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, value);
  return {text, static_cast<std::size_t>(length)};
}

// As bench/make-survey.py: lines of 5 to 50 points, coordinates in metres
// with two or three decimals, offsets on a third of the rows.
const Survey& MakeSurvey() {
  // Built on the first call and shared by all the benchmarks. Each calls this before its timed
  // loop, so the building is not measured.
  static const Survey survey = [] {
    Survey made;
    std::mt19937_64 random(14);
    auto uniform = [&random](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(random);
    };
    made.inline_ = "XA;YA;XB;YB;L;nr;d;h\n";
    made.listed = "A;B;L;nr;d;h\n";
    made.inverse = "XA;YA;XB;YB;L;nr;X;Y\n";
    // Only the loop over the points advances row; this one counts the survey lines.
    for (int row = 0, line = 1; row < kRows; ++line) {
      const double xa = uniform(5.5e6, 5.7e6);
      const double ya = uniform(7.4e6, 7.6e6);
      const double bearing = uniform(0, 6.283185307179586);
      const double length = uniform(20, 800);
      // Drawn once a line, so its coordinates and offsets share one precision. The measured length
      // has three decimals in either case.
      const char* format = uniform(0, 1) < 0.5 ? "%.2f" : "%.3f";
      const std::string head = Format(format, xa) + ";" + Format(format, ya) + ";" +
                               Format(format, xa + length * std::cos(bearing)) + ";" +
                               Format(format, ya + length * std::sin(bearing)) + ";" +
                               Format("%.3f", length + uniform(-0.05, 0.05));
      const std::string a = std::to_string(2 * line - 1);
      const std::string b = std::to_string(2 * line);
      made.points += a + " " + head.substr(0, head.find(';', head.find(';') + 1)) + "\n";
      // The start of the third cell. From here to the last semicolon lie XB and YB, as the text
      // before the second semicolon was XA and YA.
      const std::size_t third = head.find(';', head.find(';') + 1) + 1;
      made.points += b + " " + head.substr(third, head.rfind(';') - third) + "\n";
      const std::string measured = head.substr(head.rfind(';') + 1);
      // The cast cuts the draw to 5 to 50. The minimum shortens the last line, so that exactly
      // kRows rows come out: with 3 rows left, a draw of 20 gives 3.
      const int count = std::min(static_cast<int>(uniform(5, 51)), kRows - row);
      for (int point = 0; point < count; ++point, ++row) {
        const std::string number = std::to_string(line) + "." + std::to_string(point + 1);
        const std::string d = Format(format, uniform(0, length));
        const std::string h = uniform(0, 1) < 1.0 / 3 ? Format(format, uniform(-30, 30)) : "";
        // The line's cells stand only in its first row. Four semicolons are five empty cells,
        // which keeps the number in the sixth column; the listed form has three such cells and so
        // two semicolons.
        made.inline_ += (point == 0 ? head : ";;;;") + ";" + number + ";" + d + ";" + h + "\n";
        made.listed +=
            (point == 0 ? a + ";" + b + ";" + measured : ";;") + ";" + number + ";" + d + ";" + h + "\n";
        made.inverse += (point == 0 ? head : ";;;;") + ";" + number + ";" +
                        Format("%.2f", xa + uniform(-500, 500)) + ";" +
                        Format("%.2f", ya + uniform(-500, 500)) + "\n";
      }
    }
    // The end points were cut from head with its semicolons; the list separates its fields with
    // spaces.
    std::replace(made.points.begin(), made.points.end(), ';', ' ');
    return made;
  }();
  return survey;
}

// The flags must match the header of the input. The point list is always in memory, but the run is
// told of it only when listed is set.
void RunWhole(benchmark::State& state, const std::string& input, bool listed, bool inverse) {
  MemoryFiles files;
  files.inputs["input"] = input;
  files.inputs["points"] = MakeSurvey().points;
  files.piece = SIZE_MAX;
  files.keepOutputs = false;
  prosta::batch::Options options;
  options.inputs = {"input"};
  options.output = "output";
  options.inverse = inverse;
  if (listed) options.points = {"points"};
  MemorySink errors(nullptr);
  for (auto _ : state) {
    const int status = prosta::batch::RunBatch(options, prosta::batch::Language::English, files, errors,
                                               prosta::batch_app::ProgramOutputs());
    // A run that refuses rows does other work, so it is reported as an error and not as a time.
    if (status != prosta::batch::kStatusClean) state.SkipWithError("rows were rejected");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BatchForwardInline(benchmark::State& state) {
  RunWhole(state, MakeSurvey().inline_, false, false);
}
void BM_BatchForwardPointList(benchmark::State& state) {
  RunWhole(state, MakeSurvey().listed, true, false);
}
void BM_BatchInverse(benchmark::State& state) {
  RunWhole(state, MakeSurvey().inverse, false, true);
}

// The reading alone: lines out of blocks and cells out of lines.
void BM_BatchReadAndSplit(benchmark::State& state) {
  const std::string& input = MakeSurvey().inline_;
  prosta::batch::ColumnMap map;
  char header[] = "XA;YA;XB;YB;L;nr;d;h";
  // The dialect and the column map are found once, outside the timed loop, from the same header as
  // inline_ has.
  const prosta::batch::Dialect dialect = prosta::batch::DetectDialect(header);
  map = prosta::batch::ReadHeader(header, std::strlen(header), dialect).map;
  prosta::batch::RowCells cells;
  for (auto _ : state) {
    // Reading uses up the source, so each iteration starts a new one at the first byte. The header
    // line passes through SplitRow like the rows after it.
    MemorySource source(MemorySource::Borrowed{}, input, SIZE_MAX);
    prosta::batch::LineReader reader(source);
    char* text = nullptr;
    std::size_t length = 0;
    while (reader.Next(text, length) == prosta::batch::LineStatus::Line) {
      prosta::batch::SplitRow(text, length, dialect, map, cells);
      benchmark::DoNotOptimize(cells);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_BatchForwardInline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchForwardPointList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchReadAndSplit)->Unit(benchmark::kMillisecond);
