#include "batch/point_list.h"

#include <algorithm>

#include "text/plain_number.h"

namespace prosta::batch {

namespace {

bool IsSeparator(char byte, bool commaSeparates) {
  return byte == ' ' || byte == '\t' || byte == ';' || (commaSeparates && byte == ',');
}

// A field read by the real grammar, a decimal comma taken as the point.
bool ReadCoordinate(std::string_view field, double& value, bool& outOfRange) {
  const text::CellNumber result = text::ReadCellNumber(field, text::DecimalMark::Comma);
  value = result.value;
  outOfRange = result.status == text::CellStatus::OutOfRange;
  return result.status == text::CellStatus::Number;
}

}  // namespace

PointLine ParsePointLine(std::string_view line) {
  PointLine result;
  const bool commaSeparates = line.find_first_of(";\t") == std::string_view::npos;
  std::string_view fields[3];
  std::size_t count = 0;
  std::size_t i = 0;
  while (count < 3) {
    while (i < line.size() && IsSeparator(line[i], commaSeparates)) ++i;
    if (i == line.size()) break;
    const std::size_t begin = i;
    while (i < line.size() && !IsSeparator(line[i], commaSeparates)) ++i;
    fields[count++] = line.substr(begin, i - begin);
  }
  if (count == 0) return result;
  if (count < 3) {
    result.status = PointLine::Status::TooFewFields;
    return result;
  }
  result.number = fields[0];
  for (int field = 0; field < 2; ++field) {
    double& value = field == 0 ? result.point.X : result.point.Y;
    bool outOfRange = false;
    if (!ReadCoordinate(fields[field + 1], value, outOfRange)) {
      result.status = PointLine::Status::BadNumber;
      result.badText = fields[field + 1];
      result.badField = field;
      result.outOfRange = outOfRange;
      return result;
    }
  }
  result.status = PointLine::Status::Point;
  return result;
}

void PointList::Add(std::string_view number, ListedPoint point, std::uint64_t line) {
  entries_.push_back(Entry{names_.size(), number.size(), line, point});
  names_.append(number);
}

void PointList::SortEntries() {
  std::stable_sort(entries_.begin(), entries_.end(),
                   [this](const Entry& left, const Entry& right) { return NameOf(left) < NameOf(right); });
}

const ListedPoint* PointList::Find(std::string_view number) const {
  const auto found =
      std::lower_bound(entries_.begin(), entries_.end(), number,
                       [this](const Entry& entry, std::string_view key) { return NameOf(entry) < key; });
  if (found == entries_.end() || NameOf(*found) != number) return nullptr;
  return &found->point;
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
