// A survey as the files a user hands prosta-batch: tables and point lists
// kept as lines of cells, so that a mutation can change a cell, a line or
// the bytes of a file and still know which row carries which true point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "splitmix.h"

namespace prosta::mutation {

// The seeded choices of a generator or a mutation: the same seed makes the
// same survey and the same mutation on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed) : generator_(seed) {}
  std::uint64_t Next() { return generator_.Next(); }
  // 0 to count - 1 (0 when count is 0).
  std::size_t Below(std::size_t count) { return count == 0 ? 0 : static_cast<std::size_t>(Next() % count); }
  bool OneIn(std::size_t count) { return Below(count) == 0; }
  // low to high, both included.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Below(static_cast<std::size_t>(high - low + 1)));
  }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(items.size())];
  }

 private:
  testing::SplitMix64 generator_;
};

enum class Role : std::uint8_t { Header, Row, Other };

// One line of a file: a header or a row as its cells, written between the
// file's separators exactly as they are (quotes included); anything else
// (a title, a comment, a blank line, a rule) as its text.
struct TextLine {
  Role role = Role::Other;
  std::vector<std::string> cells;
  std::string text;
  int point = -1;             // the true point the row carries, or -1
  bool cellsAltered = false;  // a mutation changed a carried cell on purpose: not compared
};

enum class Encoding : std::uint8_t { Utf8, Utf8Bom, Windows1250, Utf16LeBom };

struct File {
  std::string name;
  bool pointList = false;
  bool controls = false;        // a table of control measures (--controls): od, do, miara
  std::string separator = ";";  // between the cells of headers and rows
  // Not empty: the cells stand in columns of these widths, as a printed list's
  // (a blank between two columns, none after the last).
  std::vector<std::size_t> widths;
  bool decimalComma = false;  // how its numbers were written
  std::vector<TextLine> lines;
  Encoding encoding = Encoding::Utf8;
  std::string lineEnd = "\n";
  bool endsWithLineEnd = true;
  std::size_t cutBytes = 0;  // bytes cut off its end, after the encoding
};

// What a row must give: the point's number, its place on the ground and its
// chainage and offset, each with three decimals (the millimetre). Forward,
// X and Y are computed and d and h given; with --inverse the other way.
struct TruePoint {
  std::string number;
  std::string X, Y, d, h;
  int line = 0;           // the survey's line it lies on, from 0
  bool lookedUp = false;  // its line's A and B come from a point list
};

struct Survey {
  bool inverse = false;
  std::vector<File> files;
  std::vector<std::string> tables;      // the tables, in the order given
  std::vector<std::string> pointLists;  // given with -p, in order
  std::vector<std::string> controls;    // given with --controls, in order
  std::vector<std::string> options;     // further options (--crs ...)
  std::vector<TruePoint> points;
  // The EPSG code of the one system every line lies in; 0: none, so no file
  // may name one; -1: not known (the model's lines lie anywhere).
  int epsg = 0;
};

// Where a row stands: its file and line (1 up), or no file when it is gone.
struct Place {
  std::string file;
  std::uint64_t line = 0;
};

[[nodiscard]] File* FindFile(Survey& survey, std::string_view name);
[[nodiscard]] const File* FindFile(const Survey& survey, std::string_view name);
// The place of each true point's row (its first, when rows were copied).
[[nodiscard]] std::vector<Place> PlacesOf(const Survey& survey);

// The line as the file holds it, before the encoding.
[[nodiscard]] std::string LineText(const File& file, const TextLine& line);
// The file's bytes: its lines, line ends, encoding and cut.
[[nodiscard]] std::string Bytes(const File& file);

// The arguments of a run, program name not included: the options that make
// the point list exact to the millimetre and easy to read back, the GeoJSON
// file, the survey's own options and files.
inline constexpr std::string_view kGeoJsonName = "out.geojson";
[[nodiscard]] std::vector<std::string> Arguments(const Survey& survey);

// Shell commands that make the files byte for byte and run the program, to
// reproduce a run by hand.
[[nodiscard]] std::string Describe(const Survey& survey);

}  // namespace prosta::mutation
