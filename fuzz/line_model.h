// The fuzz targets' model of how prosta-batch cuts a decoded text into lines:
// the first line end decides whether a lone CR ends lines; otherwise LF ends
// them and one CR before it is dropped.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace prosta::fuzzing {

inline std::vector<std::string_view> LinesOf(std::string_view text) {
  const std::size_t first = text.find_first_of("\r\n");
  const bool crEnds = first != std::string_view::npos && text[first] == '\r' &&
                      (first + 1 == text.size() || text[first + 1] != '\n');
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t stop = text.find_first_of(crEnds ? "\r\n" : "\n", at);
    if (stop == std::string_view::npos) stop = text.size();
    std::string_view line = text.substr(at, stop - at);
    at = stop + 1;
    if (crEnds && stop < text.size() && text[stop] == '\r' && at < text.size() && text[at] == '\n') ++at;
    if (!crEnds && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace prosta::fuzzing
