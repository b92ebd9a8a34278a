// prosta and prosta-batch on the same random lines and distances with h = 0:
// the batch's X and Y have exactly the digits the dialogue writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch_e2e.h"

namespace prosta::testing {
namespace {

// A decimal text with the given number of decimals, made from integers so
// that the host's floating point plays no part.
std::string DecimalText(std::int64_t scaled, int decimals) {
  const bool negative = scaled < 0;
  std::string digits = std::to_string(negative ? -scaled : scaled);
  if (decimals == 0) return (negative ? "-" : "") + digits;
  while (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, "0");
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return (negative ? "-" : "") + digits;
}

struct RandomLine {
  std::string XA, YA, XB, YB, L;
  std::vector<std::string> distances;
};

// The X and Y lines of the dialogue's output, blanks and unit taken off.
std::vector<std::string> DialogueCoordinates(const std::string& output) {
  std::vector<std::string> values;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("X= ", 0) != 0 && line.rfind("Y= ", 0) != 0) continue;
    std::string value = line.substr(3, line.find("m\r") - 3);
    value.erase(0, value.find_first_not_of(' '));
    values.push_back(value);
  }
  return values;
}

TEST(BatchAndDialogue, SameDigitsForPointsOnTheLine) {
  const std::uint64_t seed = 20261215;
  std::mt19937_64 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  auto uniform = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };

  std::vector<RandomLine> lines;
  for (int i = 0; i < 40; ++i) {
    RandomLine line;
    // Coordinates in metres from a few metres to the national grid's millions, 0 to 4 decimals.
    const std::int64_t magnitude = i % 4 == 0 ? 1'000 : (i % 4 == 1 ? 1'000'000 : 8'000'000);
    const int decimals = static_cast<int>(uniform(0, 4));
    std::int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    const std::int64_t XA = uniform(-magnitude, magnitude) * scale + uniform(0, scale - 1);
    const std::int64_t YA = uniform(-magnitude, magnitude) * scale + uniform(0, scale - 1);
    line.XA = DecimalText(XA, decimals);
    line.YA = DecimalText(YA, decimals);
    line.XB = DecimalText(XA + uniform(-500'000, 500'000) * scale / 1000, decimals);
    line.YB = DecimalText(YA + uniform(-500'000, 500'000) * scale / 1000, decimals);
    line.L = DecimalText(uniform(1, 1'000'000), 3);
    const auto count = static_cast<int>(uniform(1, 30));
    for (int p = 0; p < count; ++p) line.distances.push_back(DecimalText(uniform(-100'000, 1'500'000), 3));
    lines.push_back(line);
  }

  ScratchFolder folder;
  std::string csv = "nr;XA;YA;XB;YB;L;d;h\n";
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RandomLine& line = lines[i];
    std::string input = line.XA + "\n" + line.YA + "\n" + line.XB + "\n" + line.YB + "\n" + line.L + "\n" +
                        std::to_string(line.distances.size()) + "\n";
    for (const std::string& distance : line.distances) input += distance + "\n";
    input += "\n";
    ProgramRun run;
    run.launcher = BatchLauncher();
    run.program = PROSTA_PROGRAM;
    run.input = input;
    const ProgramResult dialogue = RunToEnd(run);
    ASSERT_EQ(dialogue.exitStatus, 0) << dialogue.error;
    const std::vector<std::string> values = DialogueCoordinates(dialogue.output);
    ASSERT_EQ(values.size(), 2 * line.distances.size());
    for (std::size_t p = 0; p < line.distances.size(); ++p) {
      const std::string nr = std::to_string(i) + "." + std::to_string(p);
      csv += nr + ";" +
             (p == 0 ? line.XA + ";" + line.YA + ";" + line.XB + ";" + line.YB + ";" + line.L : ";;;;") +
             ";" + line.distances[p] + ";" + (p % 2 == 0 ? "0" : "") + "\n";
      expected.push_back(nr + ";" + values[2 * p] + ";" + values[2 * p + 1]);
    }
  }
  folder.Write("lines.csv", csv);
  // Random lines, not measured ones: no gross check, and chainages far beyond B.
  const ProgramResult batch =
      RunBatch(folder, {"--gross-limit=off", "--max-extension=off", "--max-offset=off", "lines.csv"});
  // Nothing rejected; a line that happens to lie in a PL-2000 zone brings its note alone.
  const std::string note = "prosta-batch: note: ";
  EXPECT_TRUE(batch.error.empty() ||
              (batch.error.starts_with(note) && batch.error.find('\n') + 1 == batch.error.size()))
      << batch.error;
  EXPECT_EQ(batch.exitStatus, 0);
  std::string expectedOutput = "nr;X;Y\n";
  for (const std::string& row : expected) expectedOutput += row + "\n";
  EXPECT_EQ(batch.output, expectedOutput);
}

}  // namespace
}  // namespace prosta::testing
