#include "property.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "run_files.h"
#include "text_bytes.h"

namespace prosta::mutation {

namespace {

// A number of the run's files in millimetres, or none. Three decimals are
// asked for; more would be rounded, half up.
std::optional<std::int64_t> ReadMillimetres(std::string_view text) {
  bool negative = false;
  std::size_t at = 0;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    ++at;
  }
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
    if (digits > 15) return std::nullopt;
    value = value * 10 + (text[at] - '0');
  }
  if (digits == 0) return std::nullopt;
  int decimals = 0;
  bool roundUp = false;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      if (decimals < 3) {
        value = value * 10 + (text[at] - '0');
        ++decimals;
      } else if (decimals == 3) {
        roundUp = text[at] >= '5';
        ++decimals;
      }
    }
  }
  if (at != text.size()) return std::nullopt;
  for (; decimals < 3; ++decimals) value *= 10;
  if (roundUp) ++value;
  return negative ? -value : value;
}

// Whether two texts of numbers agree to the millimetre.
// A cell that a spreadsheet opening the point list would take for a formula: one that begins with
// '=' or '@' and holds more, or with a sign before anything but a plain decimal number.
bool ComputedBySpreadsheet(std::string_view cell) {
  if (cell.size() < 2) return false;
  const std::string_view rest = cell.substr(1);
  const bool rule = rest.find_first_not_of("-=_ ") == std::string_view::npos;
  if (cell.front() == '=' || cell.front() == '@') return !rule;
  if (cell.front() != '+' && cell.front() != '-') return false;
  if (rule) return false;
  std::size_t marks = 0;
  for (const char byte : rest) {
    if (byte == '.' || byte == ',') {
      ++marks;
    } else if (byte < '0' || byte > '9') {
      return true;
    }
  }
  return marks > 1 || rest.front() == '.' || rest.front() == ',' || rest.back() == '.' || rest.back() == ',';
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool SameToTheMillimetre(std::string_view written, std::string_view truth) {
  const std::optional<std::int64_t> left = ReadMillimetres(written);
  const std::optional<std::int64_t> right = ReadMillimetres(truth);
  if (!left || !right) return false;
  const std::int64_t difference = *left - *right;
  return difference >= -1 && difference <= 1;
}

struct Point {
  std::string number, first, second;
  std::vector<std::string> carried;
};

// The point list as written: its header's carried names and its rows.
struct PointListOutput {
  std::vector<std::string> carried;
  std::vector<Point> rows;
};
PointListOutput ReadPointListOutput(const std::string& output) {
  PointListOutput list;
  const std::vector<std::string_view> lines = SplitLines(output);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::vector<std::string> cells = SplitOutputRow(lines[at]);
    if (at == 0) {
      list.carried.assign(cells.size() > 3 ? cells.begin() + 3 : cells.end(), cells.end());
      continue;
    }
    Point point;
    if (!cells.empty()) point.number = cells[0];
    if (cells.size() > 1) point.first = cells[1];
    if (cells.size() > 2) point.second = cells[2];
    point.carried.assign(cells.size() > 3 ? cells.begin() + 3 : cells.end(), cells.end());
    list.rows.push_back(point);
  }
  return list;
}

// The file's header cell named so (the one after `skip` others of that
// name), compared as the generator wrote it.
std::optional<std::size_t> HeaderIndex(const File& file, std::string_view name, std::size_t skip) {
  for (const TextLine& line : file.lines) {
    if (line.role != Role::Header) continue;
    for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
      if (CellValue(line.cells[cell]) == name && skip-- == 0) return cell;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

class Checker {
 public:
  Checker(const Survey& survey, const RunResult& result)
      : survey_(survey),
        result_(result),
        places_(PlacesOf(survey)),
        messages_(ReadMessages(survey, result.errors)) {
    for (std::size_t point = 0; point < survey.points.size(); ++point)
      byNumber_[survey.points[point].number] = point;
  }

  Verdict Check() {
    if (result_.status < 0 || result_.status > 2)
      Hole("the run ended with status " + std::to_string(result_.status));
    CheckPointList();
    CheckGeoJson();
    CheckUnwritten();
    return verdict_;
  }

 private:
  void Hole(std::string text) { verdict_.holes.push_back(std::move(text)); }

  [[nodiscard]] std::string Where(std::size_t point) const {
    const Place& place = places_[point];
    return place.line == 0 ? "(its row is gone)" : place.file + ":" + std::to_string(place.line);
  }

  // The true point of a written number, or none (said as a hole).
  std::optional<std::size_t> TruthOf(const std::string& number, const char* output) {
    const auto found = byNumber_.find(number);
    if (found == byNumber_.end()) {
      Hole(std::string(output) + ": a point numbered \"" + number + "\" that no row of the survey has");
      return std::nullopt;
    }
    if (places_[found->second].line == 0) {
      Hole(std::string(output) + ": point " + number + " written, but its row is no longer in the input");
      return std::nullopt;
    }
    return found->second;
  }

  void CheckPointList() {
    // The list follows the encoding of the first table read, one whose header was taken: read back in
    // Windows-1250 where that table was read from it, so that a list written in UTF-8 beside it shows as
    // letters lost. A table saved in Windows-1250 that holds only ASCII reads as UTF-8; one in UTF-8 with a
    // stray byte and no other letter is read from Windows-1250, as the run says.
    const File* table = FirstTableRead();
    const bool windows1250 =
        table != nullptr && !IsAscii(Bytes(*table)) &&
        (table->encoding == Encoding::Windows1250 ||
         result_.errors.find(table->name + ": not UTF-8; read as Windows-1250\n") != std::string::npos);
    const PointListOutput list =
        ReadPointListOutput(windows1250 ? FromWindows1250Text(result_.output) : result_.output);
    for (const Point& row : list.rows) {
      const std::optional<std::size_t> truth = TruthOf(row.number, "point list");
      if (!truth) continue;
      const TruePoint& point = survey_.points[*truth];
      if (!listed_.insert(*truth).second) {
        Hole("point list: point " + row.number + " written twice");
        continue;
      }
      const std::string& first = survey_.inverse ? point.d : point.X;
      const std::string& second = survey_.inverse ? point.h : point.Y;
      const char* names = survey_.inverse ? "d, h" : "X, Y";
      if (!SameToTheMillimetre(row.first, first) || !SameToTheMillimetre(row.second, second)) {
        Hole("point list: point " + row.number + " (" + Where(*truth) + ") written at " + names + " = " +
             row.first + ", " + row.second + "; true " + first + ", " + second);
        continue;
      }
      if (!CarriedAsGiven(*truth, list.carried, row)) continue;
      if (!OpensAsWritten(row)) continue;
      ++verdict_.written;
    }
  }

  // The first table whose header the run took: a table refused whole (its header, at no row) has
  // none of its points written and no message at a row of its own.
  [[nodiscard]] const File* FirstTableRead() const {
    for (const std::string& name : survey_.tables) {
      const File* file = FindFile(survey_, name);
      if (file == nullptr) continue;
      bool read = false;
      for (std::size_t truth = 0; truth < places_.size() && !read; ++truth) {
        if (places_[truth].file != name) continue;
        const std::string& number = survey_.points[truth].number;
        read = WritesNumber(number) || (FitsWindows1250(number) && WritesNumber(ToWindows1250Text(number)));
      }
      for (const Message& message : messages_) {
        if (read) break;
        read = message.file == name && message.line != 0 && message.line <= file->lines.size() &&
               file->lines[static_cast<std::size_t>(message.line - 1)].point >= 0;
      }
      if (read) return file;
    }
    return nullptr;
  }

  // Whether a line of the point list begins with this number, in either encoding.
  [[nodiscard]] bool WritesNumber(std::string_view number) const {
    for (const std::string_view line : SplitLines(result_.output)) {
      if (line.size() > number.size() && line.starts_with(number) &&
          (line[number.size()] == ';' || line[number.size()] == ',' || line[number.size()] == '\t'))
        return true;
    }
    return false;
  }

  // A spreadsheet opening the list shows each cell as written, none computed.
  bool OpensAsWritten(const Point& row) {
    const auto computed = [&](const std::string& cell) {
      if (!ComputedBySpreadsheet(cell)) return false;
      Hole("point list: point " + row.number + ": cell \"" + cell + "\" written, a spreadsheet computes it");
      return true;
    };
    if (computed(row.number)) return false;
    for (const std::string& cell : row.carried) {
      if (computed(cell)) return false;
    }
    return true;
  }

  // The carried cells of a written row are those of its row in the input, or of a copy of that row
  // (a row repeated alike may have had one copy's cells changed; the point list does not say which
  // copy it wrote, so any one of them will do).
  bool CarriedAsGiven(std::size_t truth, const std::vector<std::string>& names, const Point& row) {
    std::string first;
    for (const std::string& name : survey_.tables) {
      const File* file = FindFile(survey_, name);
      if (file == nullptr) continue;
      for (const TextLine& line : file->lines) {
        if (line.point != static_cast<int>(truth)) continue;
        if (line.cellsAltered) return true;
        const std::string differs = CarriedDifference(*file, line, names, row);
        if (differs.empty()) return true;
        if (first.empty()) first = differs;
      }
    }
    if (first.empty()) return true;
    Hole("point list: point " + row.number + " (" + Where(truth) + ") column " + first);
    return false;
  }

  // The first carried cell of the row that differs from the written one, said as "NAME written ...,
  // given ...", or empty.
  static std::string CarriedDifference(const File& file, const TextLine& line,
                                       const std::vector<std::string>& names, const Point& row) {
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      // Two columns of one name are carried in turn.
      std::size_t before = 0;
      for (std::size_t other = 0; other < slot; ++other) before += names[other] == names[slot] ? 1 : 0;
      const std::optional<std::size_t> index = HeaderIndex(file, names[slot], before);
      if (!index) continue;
      const std::string given = *index < line.cells.size() ? CellValue(line.cells[*index]) : std::string();
      const std::string written = slot < row.carried.size() ? row.carried[slot] : std::string();
      if (given != written) return names[slot] + " written \"" + written + "\", given \"" + given + "\"";
    }
    return {};
  }

  void CheckGeoJson() {
    if (!result_.wroteGeoJson) return;
    const GeoJsonPoints features = ReadGeoJson(result_.geoJson);
    if (!features.readable) {
      Hole("GeoJSON: a feature the harness cannot read: " + features.unreadable);
      return;
    }
    std::set<std::size_t> seen;
    for (const GeoJsonPoint& feature : features.points) {
      const std::optional<std::size_t> truth = TruthOf(feature.number, "GeoJSON");
      if (!truth) continue;
      const TruePoint& point = survey_.points[*truth];
      if (!seen.insert(*truth).second) Hole("GeoJSON: point " + feature.number + " written twice");
      if (!SameToTheMillimetre(feature.X, point.X) || !SameToTheMillimetre(feature.Y, point.Y) ||
          !SameToTheMillimetre(feature.d, point.d) || !SameToTheMillimetre(feature.h, point.h)) {
        Hole("GeoJSON: point " + feature.number + " (" + Where(*truth) + ") at [Y, X] = [" + feature.Y +
             ", " + feature.X + "], d = " + feature.d + ", h = " + feature.h + "; true [" + point.Y + ", " +
             point.X + "], d = " + point.d + ", h = " + point.h);
      }
      // Its row, or a copy of it alike, which carries the same true point.
      const File* file = FindFile(survey_, feature.file);
      const bool itsRow =
          file != nullptr && feature.row >= 1 && feature.row <= file->lines.size() &&
          file->lines[static_cast<std::size_t>(feature.row - 1)].point == static_cast<int>(*truth);
      if (!itsRow) {
        Hole("GeoJSON: point " + feature.number + " said to come from " + feature.file + ":" +
             std::to_string(feature.row) + ", its row is " + Where(*truth));
      }
      if (!listed_.contains(*truth)) Hole("GeoJSON: point " + feature.number + " is not in the point list");
    }
    for (const std::size_t truth : listed_) {
      if (!seen.contains(truth))
        Hole("GeoJSON: point " + survey_.points[truth].number + " of the point list is missing");
    }
    if (features.epsg != 0 && survey_.epsg >= 0 && features.epsg != survey_.epsg) {
      Hole("GeoJSON: names EPSG:" + std::to_string(features.epsg) + ", the coordinates lie in " +
           (survey_.epsg == 0 ? std::string("no known system") : "EPSG:" + std::to_string(survey_.epsg)));
    }
  }

  // A message names the row, its range, or the first row of its line.
  enum class Naming : std::uint8_t { None, Row, Withheld, File };
  [[nodiscard]] Naming NamedBy(std::size_t truth) const {
    const Place& place = places_[truth];
    const TruePoint& point = survey_.points[truth];
    const File* file = FindFile(survey_, place.file);
    std::uint64_t lineStart = 0;
    for (std::size_t at = 0; file != nullptr && at < file->lines.size(); ++at) {
      const int other = file->lines[at].point;
      if (other >= 0 && static_cast<std::size_t>(other) < survey_.points.size() &&
          survey_.points[static_cast<std::size_t>(other)].line == point.line) {
        lineStart = at + 1;
        break;
      }
    }
    bool fileWritten = false;
    for (const std::size_t other : listed_) fileWritten = fileWritten || places_[other].file == place.file;
    bool wholeFile = false;
    bool withheld = false;
    for (const Message& message : messages_) {
      if (message.file == place.file) {
        if (message.line != 0 && message.line <= place.line && place.line <= message.lastLine)
          return Naming::Row;
        if (message.line != 0 && message.line == lineStart) withheld = true;
        // The whole file refused: at no row of its own, before this one.
        const bool atRow = message.line != 0 && file != nullptr && message.line <= file->lines.size() &&
                           file->lines[static_cast<std::size_t>(message.line - 1)].point >= 0;
        if (!fileWritten && message.line < place.line && !atRow) wholeFile = true;
      } else if (point.lookedUp && message.pointList) {
        withheld = true;
      } else if (std::find(message.points.begin(), message.points.end(), point.number) !=
                 message.points.end()) {
        // A control measure beyond its limit withholds both its points,
        // named by their numbers at the control's row.
        withheld = true;
      }
    }
    if (wholeFile) return Naming::File;
    return withheld ? Naming::Withheld : Naming::None;
  }

  void CheckUnwritten() {
    std::size_t missing = 0;
    std::size_t withheld = 0;
    std::size_t counted = 0;  // named by their row or their line: the summary counts each
    std::string unnamed;
    const bool nothingWritten = listed_.empty();
    for (std::size_t truth = 0; truth < survey_.points.size(); ++truth) {
      if (places_[truth].line == 0 || listed_.contains(truth)) continue;
      ++missing;
      const Naming naming = NamedBy(truth);
      if (naming == Naming::Withheld) ++withheld;
      if (naming == Naming::Withheld || naming == Naming::Row) ++counted;
      if (naming == Naming::None && !(nothingWritten && result_.status != 0 && !result_.errors.empty())) {
        unnamed += (unnamed.empty() ? "" : ", ") + Where(truth) + " (" + survey_.points[truth].number + ")";
        continue;
      }
      ++verdict_.accounted;
    }
    if (!unnamed.empty()) Hole("rows neither written nor named in a message: " + unnamed);
    if (missing > 0 && result_.status == 0) {
      Hole(std::to_string(missing) + " point(s) not written, and the status is 0");
    }
    // A point named by its line alone is withheld, or its row rejected with the line (a line that --crs
    // refuses): either way the summary counts it, as it counts each row named by a message of its own.
    const std::uint64_t inSummary = WithheldInSummary(result_.errors) + RejectedInSummary(result_.errors);
    if (withheld > 0 && counted > inSummary) {
      Hole(std::to_string(withheld) + " point(s) not written whose line or point list alone is named, and " +
           std::to_string(counted) + " named in all, but the summary withholds " +
           std::to_string(WithheldInSummary(result_.errors)) + " and rejects " +
           std::to_string(RejectedInSummary(result_.errors)));
    }
  }

  const Survey& survey_;
  const RunResult& result_;
  std::vector<Place> places_;
  std::vector<Message> messages_;
  std::map<std::string, std::size_t> byNumber_;
  std::set<std::size_t> listed_;  // in the point list, right or wrong
  Verdict verdict_;
};

}  // namespace

Verdict CheckRun(const Survey& survey, const RunResult& result) {
  return Checker(survey, result).Check();
}

}  // namespace prosta::mutation
