// Reading back what a run wrote, as the harness needs it: the point list's
// rows, the GeoJSON's points and system, and the places its messages name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "survey.h"

namespace prosta::mutation {

// Lines ended by LF, a CR before it dropped; no empty last line.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text);
// A row of the point list: cells separated by ';', quoted with '"'.
[[nodiscard]] std::vector<std::string> SplitOutputRow(std::string_view line);
// A cell as its value: blanks around it dropped, a quoted cell unquoted.
[[nodiscard]] std::string CellValue(std::string_view cell);

// What a message on standard error is about: a file, and a row or rows of
// it (line 0: the file as a whole).
struct Message {
  std::string file;
  std::uint64_t line = 0;
  std::uint64_t lastLine = 0;
  bool pointList = false;  // the file is a point list
  // Of a table of control measures, at a row: the point numbers it names
  // (the harness writes od and do first).
  std::vector<std::string> points;
};
[[nodiscard]] std::vector<Message> ReadMessages(const Survey& survey, std::string_view errors);
// "points withheld: N" of the summary, or 0.
[[nodiscard]] std::uint64_t WithheldInSummary(std::string_view errors);
// "rows rejected: N" of the summary, or 0.
[[nodiscard]] std::uint64_t RejectedInSummary(std::string_view errors);

struct GeoJsonPoint {
  std::string number, X, Y, d, h, file;
  std::uint64_t row = 0;
};
struct GeoJsonPoints {
  std::vector<GeoJsonPoint> points;
  int epsg = 0;  // the system the collection names, or 0
  bool readable = true;
  std::string unreadable;  // the first feature that was not
};
[[nodiscard]] GeoJsonPoints ReadGeoJson(std::string_view text);

}  // namespace prosta::mutation
