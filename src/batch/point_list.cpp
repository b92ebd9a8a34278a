#include "batch/point_list.h"

#include <algorithm>
#include <array>

#include "survey/extent.h"
#include "text/ascii_case.h"
#include "text/plain_number.h"

namespace prosta::batch {

namespace {

constexpr std::size_t kMaxFields = 64;

bool IsSeparator(char byte, bool commaSeparates) {
  return byte == ' ' || byte == '\t' || byte == ';' || (commaSeparates && byte == ',');
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

bool IsBlank(char byte) {
  return byte == ' ' || byte == '\t';
}

// A field read by the real grammar, a decimal comma taken as the point.
bool ReadCoordinate(std::string_view field, text::DecimalMark mark, double& value, bool& outOfRange) {
  const text::CellNumber result = text::ReadCellNumber(field, mark);
  value = result.value;
  outOfRange = result.status == text::CellStatus::OutOfRange;
  return result.status == text::CellStatus::Number;
}

// Up to `wanted` fields of a line without a header; returns how many.
std::size_t SplitLoose(std::string_view line, bool commaSeparates, std::string_view* fields,
                       std::size_t wanted) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (count < wanted) {
    while (i < line.size() && IsSeparator(line[i], commaSeparates)) ++i;
    if (i == line.size()) break;
    const std::size_t begin = i;
    while (i < line.size() && !IsSeparator(line[i], commaSeparates)) ++i;
    fields[count++] = line.substr(begin, i - begin);
  }
  return count;
}

// The fields as blanks alone would cut them, with a comma between digits kept
// as a decimal comma: true when one of the fields used holds such a comma and
// the coordinates (and the height, where one is read and the line has it)
// read so, which the reading with commas cutting contradicts.
bool ReadsOtherwiseWithDecimalCommas(std::string_view line, const PointLayout& layout, std::size_t needed,
                                     std::size_t wanted) {
  std::string_view fields[kMaxFields];
  std::size_t count = 0;
  std::size_t i = 0;
  bool decimalComma = false;
  const auto separates = [&](std::size_t at) {
    if (IsBlank(line[at])) return true;
    if (line[at] != ',') return false;
    return at == 0 || at + 1 == line.size() || !IsDigit(line[at - 1]) || !IsDigit(line[at + 1]);
  };
  while (count < wanted) {
    while (i < line.size() && separates(i)) ++i;
    if (i == line.size()) break;
    const std::size_t begin = i;
    while (i < line.size() && !separates(i)) {
      if (line[i] == ',') decimalComma = true;
      ++i;
    }
    fields[count++] = line.substr(begin, i - begin);
  }
  if (count < needed || !decimalComma) return false;
  double value = 0;
  bool outOfRange = false;
  const bool height = layout.height < count;
  return ReadCoordinate(fields[layout.x], text::DecimalMark::Comma, value, outOfRange) &&
         ReadCoordinate(fields[layout.y], text::DecimalMark::Comma, value, outOfRange) &&
         (!height || ReadCoordinate(fields[layout.height], text::DecimalMark::Comma, value, outOfRange));
}

// The fields of a line under a header: each separator cuts, blanks around a
// field are dropped; a blank separator is a run of blanks and tabs.
std::size_t SplitByHeader(std::string_view line, char separator, std::string_view* fields,
                          std::size_t wanted) {
  std::size_t count = 0;
  std::size_t i = 0;
  if (separator == ' ') {
    while (count < wanted) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      if (i == line.size()) break;
      const std::size_t begin = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      fields[count++] = line.substr(begin, i - begin);
    }
    return count;
  }
  if (line.find_first_not_of(" \t") == std::string_view::npos) return 0;
  while (count < wanted) {
    std::size_t stop = line.find(separator, i);
    if (stop == std::string_view::npos) stop = line.size();
    std::size_t begin = i;
    std::size_t end = stop;
    while (begin < end && IsBlank(line[begin])) ++begin;
    while (end > begin && IsBlank(line[end - 1])) --end;
    fields[count++] = line.substr(begin, end - begin);
    if (stop == line.size()) break;
    i = stop + 1;
  }
  return count;
}

}  // namespace

bool ReadPointHeader(std::string_view line, PointLayout& layout) {
  char separator = ' ';
  for (const char candidate : {'\t', ';', ','}) {
    if (line.find(candidate) != std::string_view::npos) {
      separator = candidate;
      break;
    }
  }
  std::string_view names[kMaxFields];
  const std::size_t count = SplitByHeader(line, separator, names, kMaxFields);
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t number = kNone;
  std::uint32_t x = kNone;
  std::uint32_t y = kNone;
  std::uint32_t height = kNone;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string_view name = names[i];
    if (number == kNone && (text::SameIgnoringCase(name, "nr") || text::SameIgnoringCase(name, "numer") ||
                            text::SameIgnoringCase(name, "punkt") || text::SameIgnoringCase(name, "pkt"))) {
      number = i;
    } else if (x == kNone && text::SameIgnoringCase(name, "x")) {
      x = i;
    } else if (y == kNone && text::SameIgnoringCase(name, "y")) {
      y = i;
    } else if (height == kNone && text::SameIgnoringCase(name, "h")) {
      height = i;
    }
  }
  if (number == kNone || x == kNone || y == kNone) return false;
  layout.byHeader = true;
  layout.separator = separator;
  layout.number = number;
  layout.x = x;
  layout.y = y;
  layout.height = height == kNone ? PointLayout::kNoHeight : height;
  return true;
}

PointLine ParsePointLine(std::string_view line, const PointLayout& layout) {
  PointLine result;
  std::string_view fields[kMaxFields];
  std::uint32_t last = layout.number > layout.x ? layout.number : layout.x;
  if (layout.y > last) last = layout.y;
  // The number, X and Y are needed; the height is read where the line has it.
  const std::size_t needed = last + 1;
  const bool readsHeight = layout.height != PointLayout::kNoHeight;
  const std::size_t wanted = readsHeight && layout.height >= needed ? layout.height + 1 : needed;
  text::DecimalMark mark = text::DecimalMark::Comma;
  std::size_t count = 0;
  if (layout.byHeader && layout.separator != ' ' && line.find(layout.separator) != std::string_view::npos) {
    count = SplitByHeader(line, layout.separator, fields, wanted);
    if (layout.separator == ',') mark = text::DecimalMark::Point;
  } else {
    const bool commaSeparates = line.find_first_of(";\t") == std::string_view::npos;
    count = SplitLoose(line, commaSeparates, fields, wanted);
    if (count > 0 && commaSeparates && line.find(',') != std::string_view::npos &&
        line.find(' ') != std::string_view::npos &&
        ReadsOtherwiseWithDecimalCommas(line, layout, needed, wanted)) {
      result.status = PointLine::Status::Ambiguous;
      return result;
    }
  }
  if (count == 0) return result;
  if (count < needed || fields[layout.number].empty() || fields[layout.x].empty() ||
      fields[layout.y].empty()) {
    result.status = PointLine::Status::TooFewFields;
    return result;
  }
  const std::string_view number = fields[layout.number];
  const std::string_view coordinates[2] = {fields[layout.x], fields[layout.y]};
  result.number = number;
  double values[2] = {0, 0};
  for (int field = 0; field < 2; ++field) {
    bool outOfRange = false;
    if (!ReadCoordinate(coordinates[field], mark, values[field], outOfRange)) {
      result.status = PointLine::Status::BadNumber;
      result.badText = coordinates[field];
      result.badField = field;
      result.outOfRange = outOfRange;
      return result;
    }
  }
  result.point = layout.eastingFirst ? ListedPoint{values[1], values[0]} : ListedPoint{values[0], values[1]};
  result.status = PointLine::Status::Point;
  if (readsHeight && layout.height < count && !fields[layout.height].empty()) {
    bool outOfRange = false;
    if (ReadCoordinate(fields[layout.height], mark, result.point.height, outOfRange)) {
      result.point.hasHeight = true;
    } else {
      result.point.height = 0;
      result.badHeight = fields[layout.height];
    }
  }
  return result;
}

bool LooksExchanged(ListedPoint point) {
  return survey::LooksExchanged(point.X, point.Y);
}

void PointList::StartList(std::string_view name) {
  lists_.push_back(List{name, {}, {}});
}

void PointList::Add(std::string_view number, ListedPoint point, std::uint64_t line) {
  if (lists_.empty()) StartList({});
  entries_.push_back(Entry{names_.size(), static_cast<std::uint32_t>(number.size()),
                           static_cast<std::uint32_t>(lists_.size() - 1), line, point});
  names_.append(number);
}

void PointList::CountForList(const Entry& entry) {
  List& list = lists_[entry.list];
  ++list.axes.points;
  if (!LooksExchanged(entry.point)) return;
  // The first ones in the file's order: the kShown lowest lines, kept sorted.
  std::size_t at = list.axes.exchanged < kShown ? static_cast<std::size_t>(list.axes.exchanged) : kShown;
  ++list.axes.exchanged;
  while (at > 0 && list.shownLines[at - 1] > entry.line) {
    if (at < kShown) {
      list.shownLines[at] = list.shownLines[at - 1];
      list.axes.shown[at] = list.axes.shown[at - 1];
    }
    --at;
  }
  if (at == kShown) return;
  list.shownLines[at] = entry.line;
  list.axes.shown[at] = NameOf(entry);
}

void PointList::SortEntries() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [this](const Entry& left, const Entry& right) { return NameOf(left) < NameOf(right); });
}

PointList::Found PointList::Find(std::string_view number) const {
  const auto found =
      std::lower_bound(entries_.begin(), entries_.end(), number,
                       [this](const Entry& entry, std::string_view key) { return NameOf(entry) < key; });
  if (found == entries_.end() || NameOf(*found) != number) return {};
  Found result{&found->point, ListedPlace{found->list, found->line}, false, {}};
  if (!conflicts_.empty()) {
    const auto index = static_cast<std::size_t>(found - entries_.begin());
    const auto conflict =
        std::lower_bound(conflicts_.begin(), conflicts_.end(), index,
                         [](const Conflict& entry, std::size_t key) { return entry.entry < key; });
    if (conflict != conflicts_.end() && conflict->entry == index) {
      result.conflict = true;
      result.other = conflict->other;
    }
  }
  return result;
}

namespace {

// Letters in lower case and each run of digits without its leading zeros.
std::string Folded(std::string_view number) {
  std::string folded;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char byte = number[i];
    const bool runStart = i == 0 || number[i - 1] < '0' || number[i - 1] > '9';
    const bool moreDigits = i + 1 < number.size() && number[i + 1] >= '0' && number[i + 1] <= '9';
    if (byte == '0' && runStart && moreDigits) {
      // Skip zeros up to the run's last digit.
      while (i + 1 < number.size() && number[i] == '0' && number[i + 1] >= '0' && number[i + 1] <= '9') ++i;
    }
    const char kept = number[i];
    folded += kept >= 'A' && kept <= 'Z' ? static_cast<char>(kept - 'A' + 'a') : kept;
  }
  return folded;
}

}  // namespace

std::string_view PointList::Similar(std::string_view number) const {
  const std::string wanted = Folded(number);
  for (const Entry& entry : entries_) {
    if (Folded(NameOf(entry)) == wanted) return NameOf(entry);
  }
  return {};
}

}  // namespace prosta::batch
