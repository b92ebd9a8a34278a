// The expected-result tables computed by the independent exact model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prosta::testing {

struct VectorRow {
  int line = 0;  // line number in the file, for failure messages
  std::vector<std::string> fields;
};

// The rows of a tab-separated table, comment lines left out. The last of
// `columns` fields takes the rest of the line, tabs and blanks included.
std::vector<VectorRow> LoadVectors(const std::string& fileName, std::size_t columns);

std::string DecodeHex(const std::string& hex);
std::uint64_t ParseHex64(const std::string& hex);

}  // namespace prosta::testing
