/*
 * Turns the texts a run leaves behind (point list, messages, GeoJSON) into plain values that can
 * be compared with a survey. SplitLines cuts messages and GeoJSON into lines, and fixed pieces of
 * text are then searched for in each. This is no general JSON reader: it needs each point feature
 * whole on one line, with no blank after a key's colon. Nothing is kept between calls, and text
 * that does not fit shows up as an empty optional, a count or line of 0, or the `readable` flag.
 */
#include "run_files.h"

#include <optional>

namespace prosta::mutation {

namespace {

// Reads decimal digits from `at` and leaves `at` on the first character not taken, so the caller
// can check what follows. It stops after 18 digits, which keeps the value well inside 64 bits. No
// digit at all gives nullopt, which keeps a missing number apart from a written 0.
std::optional<std::uint64_t> Digits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  std::uint64_t value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 18) {
    value = value * 10 + static_cast<std::uint64_t>(text[at++] - '0');
  }
  if (at == start) return std::nullopt;
  return value;
}

// Has no four-byte form, since JsonString passes at most 0xFFFF. For example 0x142 takes the
// two-byte branch: 0xC0 | 5 and 0x80 | 2 give C5 82.
void AppendUtf8(std::string& text, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0U | (codePoint >> 6U));
    text += static_cast<char>(0x80U | (codePoint & 0x3FU));
  } else {
    text += static_cast<char>(0xE0U | (codePoint >> 12U));
    text += static_cast<char>(0x80U | ((codePoint >> 6U) & 0x3FU));
    text += static_cast<char>(0x80U | (codePoint & 0x3FU));
  }
}

// The JSON string that starts at `at` (its opening quote), unescaped.
std::optional<std::string> JsonString(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  std::string value;
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') return value;
    if (c != '\\') {
      value += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so the string counts as broken.
    if (++at >= text.size()) return std::nullopt;
    switch (text[at]) {
      case 'n': value += '\n'; break;
      case 't': value += '\t'; break;
      case 'r': value += '\r'; break;
      case 'b': value += '\b'; break;
      case 'f': value += '\f'; break;
      case 'u': {
        // `at` is on the 'u', so the last of the four hex digits is at + 4 and must still lie
        // inside the text.
        if (at + 4 >= text.size()) return std::nullopt;
        std::uint32_t codePoint = 0;
        for (std::size_t digit = 1; digit <= 4; ++digit) {
          const char hex = text[at + digit];
          const int nibble = hex >= '0' && hex <= '9'   ? hex - '0'
                             : hex >= 'a' && hex <= 'f' ? hex - 'a' + 10
                             : hex >= 'A' && hex <= 'F' ? hex - 'A' + 10
                                                        : -1;
          if (nibble < 0) return std::nullopt;
          codePoint = codePoint * 16 + static_cast<std::uint32_t>(nibble);
        }
        AppendUtf8(value, codePoint);
        at += 4;
        break;
      }
      // An escaped quote, backslash or slash stands for itself.
      default: value += text[at]; break;
    }
  }
  // The text ended before a closing quote.
  return std::nullopt;
}

// The text of a property's value: a string unescaped, a number or null as it stands.
std::optional<std::string> Property(std::string_view feature, std::string_view name) {
  // The quotes and the colon are part of the search, so "d" does not match inside "kind". Quotes
  // within a JSON string are escaped, so a value cannot pass for a key either.
  const std::string key = "\"" + std::string(name) + "\":";
  const std::size_t found = feature.find(key);
  if (found == std::string_view::npos) return std::nullopt;
  const std::size_t at = found + key.size();
  if (at < feature.size() && feature[at] == '"') return JsonString(feature, at);
  // An unquoted value runs up to the next delimiter and stays text: "d":10.000, gives 10.000 with
  // its zeros.
  const std::size_t end = feature.find_first_of(",}]", at);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(feature.substr(at, end - at));
}

}  // namespace

// The lines are views into `text`, which must outlive them. Empty lines in the middle are kept, so
// an index still matches a line number.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without a final LF this steps past the end of the text, which ends the loop.
    at = end + 1;
  }
  return lines;
}

// A separator inside quotes belongs to the cell: "a;""b""";c gives the cells a;"b" and c.
std::vector<std::string> SplitOutputRow(std::string_view line) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (quoted) {
      // A doubled quote must be tested before a single one, or its first half would close the
      // cell.
      if (c == '"' && at + 1 < line.size() && line[at + 1] == '"') {
        cell += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  // The last cell has no separator after it. So an empty line gives one empty cell, and a line
  // ending in ';' gives an empty last cell.
  cells.push_back(cell);
  return cells;
}

std::string CellValue(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
  // The size check keeps a lone quote from being taken as both the opening and the closing one.
  if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return std::string(cell);
  std::string value;
  for (std::size_t at = 1; at + 1 < cell.size(); ++at) {
    value += cell[at];
    // Skips the second quote of a doubled pair, so "a""b" becomes a"b.
    if (cell[at] == '"' && cell[at + 1] == '"') ++at;
  }
  return value;
}

// Tries each line against the survey's file names and drops a line that starts with none of them,
// such as the summary. A message gives at most one entry, for the first file that matches.
std::vector<Message> ReadMessages(const Survey& survey, std::string_view errors) {
  std::vector<Message> messages;
  for (std::string_view text : SplitLines(errors)) {
    constexpr std::string_view kProgram = "prosta-batch: ";
    const bool program = text.starts_with(kProgram);
    if (program) text.remove_prefix(kProgram.size());
    for (const File& file : survey.files) {
      // The colon is part of the match, so one file's name cannot match a longer name that begins
      // with it.
      if (!text.starts_with(file.name + ":")) continue;
      Message message{file.name, 0, 0, file.pointList, {}};
      std::size_t at = file.name.size() + 1;
      if (!program) {
        // The number counts as a line only when a colon follows: "t.csv:2: ..." gives 2, while
        // "t.csv: not UTF-8; ..." stays at 0, the whole file.
        if (const std::optional<std::uint64_t> line = Digits(text, at);
            line && at < text.size() && text[at] == ':') {
          message.line = *line;
          message.lastLine = *line;
        }
      }
      // A missing control point said once for the rows of its line: " (rows 2-29)".
      if (const std::size_t rows = text.rfind(" (rows ");
          rows != std::string_view::npos && text.ends_with(')')) {
        // 7 is the length of " (rows ".
        std::size_t from = rows + 7;
        const std::optional<std::uint64_t> first = Digits(text, from);
        if (first && from < text.size() && text[from] == '-') {
          ++from;
          const std::optional<std::uint64_t> last = Digits(text, from);
          if (last && from + 1 == text.size() && *first == message.line) message.lastLine = *last;
        }
      }
      if (file.controls && message.line != 0 && message.line <= file.lines.size()) {
        const std::vector<std::string>& cells = file.lines[static_cast<std::size_t>(message.line - 1)].cells;
        for (std::size_t cell = 0; cell < cells.size() && cell < 2; ++cell) {
          message.points.push_back(CellValue(cells[cell]));
        }
      }
      messages.push_back(message);
      break;
    }
  }
  return messages;
}

namespace {

// The count after `label` in the run's summary, the last line that starts so, or 0.
std::uint64_t SummaryCount(std::string_view errors, std::string_view label) {
  constexpr std::string_view kSummary = "prosta-batch: rows rejected: ";
  const std::vector<std::string_view> lines = SplitLines(errors);
  // Runs from the size down to 1 and indexes with at - 1, since an unsigned counter cannot go
  // below 0.
  for (std::size_t at = lines.size(); at > 0; --at) {
    const std::string_view line = lines[at - 1];
    if (!line.starts_with(kSummary)) continue;
    std::size_t from = line.find(label);
    // A summary may lack a label, as when it gives no withheld points; that counts as 0.
    if (from == std::string_view::npos) return 0;
    from += label.size();
    return Digits(line, from).value_or(0);
  }
  return 0;
}

}  // namespace

std::uint64_t WithheldInSummary(std::string_view errors) {
  return SummaryCount(errors, ", points withheld: ");
}

std::uint64_t RejectedInSummary(std::string_view errors) {
  return SummaryCount(errors, "rows rejected: ");
}

GeoJsonPoints ReadGeoJson(std::string_view text) {
  GeoJsonPoints result;
  for (const std::string_view line : SplitLines(text)) {
    constexpr std::string_view kCrs = "\"name\":\"urn:ogc:def:crs:EPSG::";
    // The system is looked for before the filter on points, because it can stand on a line that
    // holds no point.
    if (const std::size_t crs = line.find(kCrs); crs != std::string_view::npos) {
      std::size_t at = crs + kCrs.size();
      result.epsg = static_cast<int>(Digits(line, at).value_or(0));
    }
    if (line.find("\"kind\":\"point\"") == std::string_view::npos) continue;
    GeoJsonPoint point;
    const std::optional<std::string> number = Property(line, "nr");
    const std::optional<std::string> d = Property(line, "d");
    const std::optional<std::string> h = Property(line, "h");
    const std::optional<std::string> file = Property(line, "file");
    const std::optional<std::string> row = Property(line, "row");
    constexpr std::string_view kPosition = "\"coordinates\":[";
    const std::size_t position = line.find(kPosition);
    std::size_t rowAt = 0;
    const std::optional<std::uint64_t> rowNumber = row ? Digits(*row, rowAt) : std::nullopt;
    // A point feature lacking any of these is not skipped silently: it clears `readable`, and the
    // first such line is kept to be shown. The lines after it are still read.
    if (!number || !d || !h || !file || !rowNumber || position == std::string_view::npos) {
      if (result.readable) result.unreadable = std::string(line);
      result.readable = false;
      continue;
    }
    const std::size_t start = position + kPosition.size();
    const std::size_t comma = line.find(',', start);
    const std::size_t end = line.find(']', start);
    // A comma beyond the bracket belongs to what follows, so the position would have only one
    // number.
    if (comma == std::string_view::npos || end == std::string_view::npos || comma > end) {
      if (result.readable) result.unreadable = std::string(line);
      result.readable = false;
      continue;
    }
    point.number = *number;
    point.d = *d;
    point.h = *h;
    point.file = *file;
    point.row = *rowNumber;
    // The position is written Y first: [-1.000,20.000] gives Y = -1.000 and X = 20.000.
    point.Y = std::string(line.substr(start, comma - start));
    point.X = std::string(line.substr(comma + 1, end - comma - 1));
    result.points.push_back(point);
  }
  return result;
}

}  // namespace prosta::mutation
