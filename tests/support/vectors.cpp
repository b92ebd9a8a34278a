/*
 * Turns tab-separated test tables under PROSTA_VECTORS_DIR into rows of text fields, and decodes
 * hex fields into bytes or a number.
 */
#include "vectors.h"

#include <fstream>
#include <stdexcept>

namespace prosta::testing {

std::vector<VectorRow> LoadVectors(const std::string& fileName, std::size_t columns) {
  const std::string path = std::string(PROSTA_VECTORS_DIR) + "/" + fileName;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open vector table " + path);
  std::vector<VectorRow> rows;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    VectorRow row{number, {}};
    std::size_t start = 0;
    // Splits at no more than columns - 1 tabs: with 3 columns, "a\tb\tc\td" gives "a", "b" and
    // "c\td". Too few tabs end the loop early, and the count check below throws.
    while (row.fields.size() + 1 < columns) {
      const std::size_t tab = line.find('\t', start);
      if (tab == std::string::npos) break;
      row.fields.push_back(line.substr(start, tab - start));
      start = tab + 1;
    }
    row.fields.push_back(line.substr(start));
    if (row.fields.size() != columns) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": wrong number of columns");
    }
    rows.push_back(std::move(row));
  }
  // A loop over no rows would pass without checking anything.
  if (rows.empty()) throw std::runtime_error("empty vector table " + path);
  return rows;
}

std::string DecodeHex(const std::string& hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  // Two digits make a byte, so "0aff" gives 0A FF; an odd last digit is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::uint64_t ParseHex64(const std::string& hex) {
  // Throws when there is no digit to read or the value overflows.
  return std::stoull(hex, nullptr, 16);
}

}  // namespace prosta::testing
