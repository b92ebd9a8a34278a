// Every row of the model's tables for the companion program, through the
// built prosta-batch: points, the length check (from the report) and the
// inverse, with 2 and 3 decimals.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "batch_e2e.h"
#include "vectors.h"

namespace prosta::testing {
namespace {

bool IsFailureClass(const std::string& field) {
  return field == "EZeroDivide" || field == "EOverflow" || field == "EInvalidOp";
}

// The output point list as nr -> "first;second".
std::map<std::string, std::string> ResultsByNumber(const std::string& output) {
  std::map<std::string, std::string> results;
  std::istringstream lines(output);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    const std::size_t separator = line.find(';');
    results[line.substr(0, separator)] = line.substr(separator + 1);
  }
  return results;
}

// A measured length below zero is no measurement: the program refuses the
// row before any arithmetic, which the survey library's own test of the same
// table holds.
bool NegativeLength(const std::string& text) {
  return text.starts_with('-') && text.find_first_of("123456789") != std::string::npos &&
         text.find_first_of("123456789") < text.find_first_of("eE");
}

// The rows of a table as a CSV with these columns; each row is a line of its
// own (A and B are named after the row), and its number is the row's line in
// the table.
std::string TableAsCsv(const std::vector<VectorRow>& rows, const std::string& header, std::size_t inputs,
                       const std::string& extra) {
  std::string csv = "nr;A;B;" + header + "\n";
  for (const VectorRow& row : rows) {
    const std::string name = std::to_string(row.line);
    csv += name + ";a" + name + ";b" + name;
    for (std::size_t i = 0; i < inputs; ++i) csv += ";" + row.fields[i];
    csv += extra + "\n";
  }
  return csv;
}

void CheckPointTable(const std::string& table, const std::string& header, std::size_t inputs,
                     const std::vector<std::string>& options) {
  const bool hasLength = header.find(";L;") != std::string::npos;
  const std::vector<VectorRow> rows = LoadVectors(table, inputs + 4);
  ASSERT_FALSE(rows.empty());
  ScratchFolder folder;
  folder.Write("table.csv", TableAsCsv(rows, header, inputs, ""));
  for (const int decimals : {2, 3}) {
    SCOPED_TRACE(decimals);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-n", std::to_string(decimals), "table.csv"});
    const ProgramResult result = RunBatch(folder, arguments);
    ASSERT_NE(result.exitStatus, -1) << "the program did not end by itself";
    const std::map<std::string, std::string> results = ResultsByNumber(result.output);
    std::size_t failures = 0;
    for (const VectorRow& row : rows) {
      SCOPED_TRACE(table + ":" + std::to_string(row.line));
      const std::string name = std::to_string(row.line);
      const std::string& first = row.fields[inputs + (decimals == 2 ? 0 : 2)];
      const std::string& second = row.fields[inputs + (decimals == 2 ? 1 : 3)];
      const auto found = results.find(name);
      if (hasLength && NegativeLength(row.fields[4])) {
        ++failures;
        EXPECT_EQ(found, results.end());
        EXPECT_NE(result.error.find("table.csv:" + std::to_string(&row - rows.data() + 2) + ": column L: \"" +
                                    row.fields[4] + "\": the measured length is negative"),
                  std::string::npos);
      } else if (IsFailureClass(first)) {
        ++failures;
        EXPECT_EQ(found, results.end());
        // Reported on its own line of the CSV, the row's place in the table plus the header.
        EXPECT_NE(result.error.find("table.csv:" + std::to_string(&row - rows.data() + 2) + ": "),
                  std::string::npos);
      } else {
        ASSERT_NE(found, results.end());
        EXPECT_EQ(found->second, first + ";" + second);
      }
    }
    EXPECT_EQ(results.size(), rows.size() - failures);
    EXPECT_EQ(result.exitStatus, failures > 0 ? 1 : 0);
  }
}

const std::vector<std::string> kRandomPoints = {"--gross-limit=off", "--max-extension=off",
                                                "--max-offset=off", "--axes=ne"};

TEST(BatchVectors, Forward) {
  // The model's lines and points are drawn at random, not measured: no gross
  // check, chainages and offsets of any length, and their axes as given.
  CheckPointTable("batch_forward.tsv", "XA;YA;XB;YB;L;d;h", 7, kRandomPoints);
}

TEST(BatchVectors, Inverse) {
  std::vector<std::string> options = kRandomPoints;
  options.emplace_back("--inverse");
  CheckPointTable("batch_inverse.tsv", "XA;YA;XB;YB;X;Y", 6, options);
}

// d_AB and f_d as the report writes them, to the millimetre.
TEST(BatchVectors, LengthCheckInTheReport) {
  const std::vector<VectorRow> rows = LoadVectors("batch_length.tsv", 7);
  ASSERT_FALSE(rows.empty());
  ScratchFolder folder;
  folder.Write("table.csv", TableAsCsv(rows, "XA;YA;XB;YB;L;d", 5, ";0"));
  const ProgramResult result = RunBatch(folder, {"-r", "form.txt", "-o", "points.csv", "table.csv"});
  ASSERT_NE(result.exitStatus, -1) << "the program did not end by itself";
  // Each line's block starts "Line N   (table.csv:ROW)" and has one "d_AB = " line.
  std::map<std::string, std::string> checks;
  std::istringstream form(folder.Read("form.txt"));
  std::string line;
  std::string place;
  while (std::getline(form, line)) {
    const std::size_t open = line.find("(table.csv:");
    if (line.rfind("Line ", 0) == 0 && open != std::string::npos) {
      place = line.substr(open + 11, line.size() - open - 12);
    } else if (line.rfind("d_AB = ", 0) == 0) {
      checks[place] = line;
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const VectorRow& row = rows[i];
    SCOPED_TRACE("batch_length.tsv:" + std::to_string(row.line));
    const auto found = checks.find(std::to_string(i + 2));
    if (IsFailureClass(row.fields[5]) || NegativeLength(row.fields[4])) {
      EXPECT_EQ(found, checks.end());
      continue;
    }
    ASSERT_NE(found, checks.end());
    const std::string& text = found->second;
    EXPECT_EQ(text.substr(0, text.find(" m")), "d_AB = " + row.fields[5]);
    const std::size_t misclosure = text.find("f_d = ");
    ASSERT_NE(misclosure, std::string::npos);
    EXPECT_EQ(text.substr(misclosure, text.find(" m", misclosure) - misclosure), "f_d = " + row.fields[6]);
  }
}

}  // namespace
}  // namespace prosta::testing
