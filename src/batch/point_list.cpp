#include "batch/point_list.h"

#include <algorithm>
#include <array>

#include "batch/sheet_values.h"
#include "survey/extent.h"
#include "text/ascii_case.h"
#include "text/plain_number.h"
#include "text/utf8.h"

namespace prosta::batch {

namespace {

// Header columns after the 64th are not looked at, so ParsePointLine cuts at most 64 fields into
// its array. A layout filled in by hand must keep its indices below this too, since the cutting
// does not check the array's size.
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

// A field read by the real grammar, a decimal comma taken as the point, and
// refused when a spreadsheet rounded it for display.
bool ReadCoordinate(std::string_view field, text::DecimalMark mark, double& value, bool& outOfRange) {
  return ReadMeasure(field, mark, value, outOfRange);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Three digits, perhaps with a fraction after them: a group of a number
// written in groups of thousands, and whether it ends the number.
bool IsGroup(std::string_view field, bool& fraction) {
  if (field.size() < 3 || !AllDigits(field.substr(0, 3))) return false;
  fraction = field.size() > 3;
  if (!fraction) return true;
  return field.size() > 4 && (field[3] == '.' || field[3] == ',') && AllDigits(field.substr(4));
}

// Fields that read as one coordinate written in groups of thousands
// (5 792 341,12, 792 341,12, 5 792 341): a head of one to three digits, not
// a lone 0, then groups of three, the last perhaps with a fraction; at most
// seven digits before the fraction, as every Polish grid coordinate has.
// One group counts only with a fraction, since `0 100` is X = 0, Y = 100 and
// a coordinate is written to the centimetre, and only where the line read so
// still has the fields of a point: `12 -255 659.80` is a local X and Y. The
// number field is no part of it.
bool ReadsAsDigitGroups(const std::string_view* fields, std::size_t count, std::uint32_t numberField,
                        std::size_t wanted) {
  constexpr std::size_t kGridDigits = 7;
  for (std::size_t head = 0; head + 1 < count; ++head) {
    if (head == numberField) continue;
    std::string_view first = fields[head];
    if (!first.empty() && (first[0] == '-' || first[0] == '+')) first.remove_prefix(1);
    if (first.empty() || first.size() > 3 || first[0] == '0' || !AllDigits(first)) continue;
    std::size_t groups = 0;
    bool fraction = false;
    for (std::size_t at = head + 1; at < count && at != numberField && !fraction; ++at) {
      if (!IsGroup(fields[at], fraction)) break;
      ++groups;
    }
    const std::size_t digits = first.size() + 3 * groups;
    if (groups == 0 || digits > kGridDigits) continue;
    if (groups >= 2 || (fraction && count - groups >= wanted)) return true;
  }
  return false;
}

bool HoldsNoBreakSpace(std::string_view line) {
  return line.find("\xC2\xA0") != std::string_view::npos ||
         line.find("\xE2\x80\xAF") != std::string_view::npos ||
         line.find("\xE2\x80\x87") != std::string_view::npos;
}

// Up to `wanted` fields of a line without a header; returns how many.
std::size_t SplitLoose(std::string_view line, bool commaSeparates, std::string_view* fields,
                       std::size_t wanted) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (count < wanted) {
    while (i < line.size() && IsSeparator(line[i], commaSeparates)) ++i;
    // Whole runs of separators are skipped first, so no field is empty: "1;;5" gives "1" and "5",
    // and a separator at the end adds nothing.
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
  // Numbers by the grammar alone: one rounded for display is refused later, but it reads so; and one
  // with a no-break space, as a copy from a PDF leaves after it, reads so once that is dropped.
  const auto reads = [](std::string_view field) {
    return text::ReadCellNumber(field, text::DecimalMark::Comma).status == text::CellStatus::Number ||
           text::DiagnoseNumber(field, text::DecimalMark::Comma) == text::NumberSlip::NoBreakSpace;
  };
  const bool height = layout.height < count;
  return reads(fields[layout.x]) && reads(fields[layout.y]) && (!height || reads(fields[layout.height]));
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
  // Without this a line of blanks would give empty fields and be reported as too short instead of
  // passed over as empty.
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

namespace {

enum class NameKind : std::uint8_t { Number, X, Y, North, East, Height, Known, Unknown };

// A name of one word, or of two (the second not empty), as the header writes it.
struct Name {
  std::string_view first;
  std::string_view second;
  NameKind kind;
};

// The names of the point's number, and the other columns a list has that
// are surely one name each: the height, the code and the ordinal.
constexpr std::array kNames = {
    Name{"nr", "", NameKind::Number},
    Name{"numer", "", NameKind::Number},
    Name{"punkt", "", NameKind::Number},
    Name{"pkt", "", NameKind::Number},
    Name{"nr", "punktu", NameKind::Number},
    Name{"numer", "punktu", NameKind::Number},
    Name{"nr", "pkt", NameKind::Number},
    Name{"nr", "pkt.", NameKind::Number},
    Name{"numer", "pkt", NameKind::Number},
    Name{"numer", "pkt.", NameKind::Number},
    Name{"nazwa", "punktu", NameKind::Number},
    Name{"punkt", "nr", NameKind::Number},
    Name{"point", "number", NameKind::Number},
    Name{"point", "no", NameKind::Number},
    Name{"point", "no.", NameKind::Number},
    Name{"point", "id", NameKind::Number},
    Name{"name", "", NameKind::Number},
    Name{"x", "", NameKind::X},
    Name{"y", "", NameKind::Y},
    Name{"n", "", NameKind::North},
    Name{"e", "", NameKind::East},
    Name{"northing", "", NameKind::North},
    Name{"easting", "", NameKind::East},
    Name{"h", "", NameKind::Height},
    Name{"z", "", NameKind::Known},
    Name{"kod", "", NameKind::Known},
    Name{"code", "", NameKind::Known},
    Name{"lp", "", NameKind::Known},
    Name{"lp.", "", NameKind::Known},
};

NameKind KindOf(std::string_view first, std::string_view second) {
  for (const Name& name : kNames) {
    if (text::SameIgnoringCase(first, name.first) && text::SameIgnoringCase(second, name.second))
      return name.kind;
  }
  return NameKind::Unknown;
}

// A cell of a separated header: one word or two, blanks between them.
NameKind KindOfCell(std::string_view cell) {
  const std::size_t blank = cell.find_first_of(" \t");
  if (blank == std::string_view::npos) return KindOf(cell, {});
  const std::size_t second = cell.find_first_not_of(" \t", blank);
  const std::string_view rest = cell.substr(second);
  if (rest.find_first_of(" \t") != std::string_view::npos) return NameKind::Unknown;
  return KindOf(cell.substr(0, blank), rest);
}

}  // namespace

bool ReadPointHeader(std::string_view line, PointLayout& layout) {
  char separator = ' ';
  if (layout.named != '\0') {
    separator = layout.named;
  } else {
    for (const char candidate : {'\t', ';', ','}) {
      if (line.find(candidate) != std::string_view::npos) {
        separator = candidate;
        break;
      }
    }
  }
  std::string_view cells[kMaxFields];
  const std::size_t count = SplitByHeader(line, separator, cells, kMaxFields);
  // The names in order, two words of a known name joined where blanks separate them.
  NameKind kinds[kMaxFields];
  std::uint32_t names = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (separator != ' ') {
      kinds[names++] = KindOfCell(cells[i]);
      continue;
    }
    if (i + 1 < count && KindOf(cells[i], cells[i + 1]) != NameKind::Unknown) {
      kinds[names++] = KindOf(cells[i], cells[i + 1]);
      ++i;
      continue;
    }
    kinds[names++] = KindOf(cells[i], {});
  }
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t number = kNone;
  std::uint32_t x = kNone;
  std::uint32_t y = kNone;
  std::uint32_t height = kNone;
  std::uint32_t north = kNone;
  std::uint32_t east = kNone;
  for (std::uint32_t i = 0; i < names; ++i) {
    if (number == kNone && kinds[i] == NameKind::Number) {
      number = i;
    } else if (x == kNone && kinds[i] == NameKind::X) {
      x = i;
    } else if (y == kNone && kinds[i] == NameKind::Y) {
      y = i;
    } else if (north == kNone && kinds[i] == NameKind::North) {
      north = i;
    } else if (east == kNone && kinds[i] == NameKind::East) {
      east = i;
    } else if (height == kNone && kinds[i] == NameKind::Height) {
      height = i;
    }
  }
  // N and E state the axes; beside X or Y they leave the columns unclear.
  const bool byDirection = north != kNone && east != kNone && x == kNone && y == kNone;
  if (byDirection) {
    x = north;
    y = east;
  }
  if (number == kNone || x == kNone || y == kNone) return false;
  const std::uint32_t last = std::max({number, x, y});
  layout.confirm = separator == ' ' &&
                   std::any_of(kinds, kinds + last, [](NameKind kind) { return kind == NameKind::Unknown; });
  layout.byHeader = true;
  layout.byDirection = byDirection;
  layout.separator = separator;
  layout.number = number;
  layout.x = x;
  layout.y = y;
  layout.height = height == kNone ? PointLayout::kNoHeight : height;
  layout.names = names;
  return true;
}

namespace {

bool CutByHeader(std::string_view line, const PointLayout& layout) {
  return layout.byHeader && layout.separator != ' ' && line.find(layout.separator) != std::string_view::npos;
}

// Whether commas cut the fields of a line cut loosely: unless it holds ';' or
// a tab, or the first line named the separator.
bool CommaSeparates(std::string_view line, const PointLayout& layout) {
  if (layout.named != '\0') return layout.named == ',';
  return line.find_first_of(";\t") == std::string_view::npos;
}

}  // namespace

std::string_view ListedNumber(std::string_view line, const PointLayout& layout) {
  std::string_view fields[kMaxFields];
  const std::size_t wanted = std::size_t{layout.number} + 1;
  const std::size_t count = CutByHeader(line, layout)
                                ? SplitByHeader(line, layout.separator, fields, wanted)
                                : SplitLoose(line, CommaSeparates(line, layout), fields, wanted);
  return count == wanted ? fields[layout.number] : std::string_view();
}

std::size_t CountPointFields(std::string_view line, const PointLayout& layout) {
  std::string_view fields[kMaxFields];
  if (CutByHeader(line, layout)) return SplitByHeader(line, layout.separator, fields, kMaxFields);
  return SplitLoose(line, CommaSeparates(line, layout), fields, kMaxFields);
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
  if (text::HoldsReplacement(line)) {
    result.status = PointLine::Status::LostCharacter;
    return result;
  }
  if (CutByHeader(line, layout)) {
    count = SplitByHeader(line, layout.separator, fields, wanted);
    if (layout.separator == ',') mark = text::DecimalMark::Point;
  } else {
    const bool commaSeparates = CommaSeparates(line, layout);
    if (layout.named == ',') mark = text::DecimalMark::Point;
    // Blanks separate the fields here: a number written in groups would be
    // read as several, so it is said before anything else.
    if (line.find(' ') != std::string_view::npos) {
      std::string_view all[kMaxFields];
      for (const bool commas : {false, commaSeparates}) {
        const std::size_t total = SplitLoose(line, commas, all, kMaxFields);
        if (ReadsAsDigitGroups(all, total, layout.number, needed)) {
          result.status = PointLine::Status::GroupedDigits;
          return result;
        }
      }
    }
    count = SplitLoose(line, commaSeparates, fields, wanted);
    if (count > 0 && commaSeparates && layout.named == '\0' && line.find(',') != std::string_view::npos &&
        line.find(' ') != std::string_view::npos &&
        ReadsOtherwiseWithDecimalCommas(line, layout, needed, wanted)) {
      result.status = PointLine::Status::Ambiguous;
      return result;
    }
  }
  if (count == 0) return result;
  if (count < needed || fields[layout.number].empty() || fields[layout.x].empty() ||
      fields[layout.y].empty()) {
    result.status =
        HoldsNoBreakSpace(line) ? PointLine::Status::NoBreakSpaceFields : PointLine::Status::TooFewFields;
    return result;
  }
  const std::string_view number = fields[layout.number];
  const std::string_view coordinates[2] = {fields[layout.x], fields[layout.y]};
  result.number = number;
  result.xText = coordinates[0];
  result.yText = coordinates[1];
  // A point under the name of a failed formula would be looked up by it.
  if (IsSheetValue(number)) {
    result.status = PointLine::Status::BadPointNumber;
    result.badText = number;
    return result;
  }
  double values[2] = {0, 0};
  for (int field = 0; field < 2; ++field) {
    bool outOfRange = false;
    if (!ReadCoordinate(coordinates[field], mark, values[field], outOfRange)) {
      result.status = PointLine::Status::BadNumber;
      result.badText = coordinates[field];
      result.badField = field;
      result.outOfRange = outOfRange;
      result.badMark = mark;
      return result;
    }
  }
  result.point = layout.eastingFirst && !layout.byDirection ? ListedPoint{values[1], values[0]}
                                                            : ListedPoint{values[0], values[1]};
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

namespace {

// "Strona 2 z 3", "Str. 2", "Page 2 of 3", "Strona 2/3", dashes around it allowed.
bool IsPageFooter(std::string_view line) {
  std::string_view words[8];
  std::size_t count = 0;
  std::size_t at = 0;
  while (count < 8) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t begin = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    const std::string_view word = line.substr(begin, at - begin);
    // A dash or a run of them around the page's number.
    if (word.find_first_not_of("-\xE2\x80\x93") == std::string_view::npos) continue;
    words[count++] = word;
  }
  if (at != line.size() && line.find_first_not_of(" \t", at) != std::string_view::npos) return false;
  if (count < 2) return false;
  constexpr std::array<std::string_view, 6> kPageWords = {"strona", "str.", "str", "page", "s.", "p."};
  if (std::none_of(kPageWords.begin(), kPageWords.end(),
                   [&](std::string_view page) { return text::SameIgnoringCase(words[0], page); })) {
    return false;
  }
  const auto pageNumber = [](std::string_view word) {
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return AllDigits(word);
    return AllDigits(word.substr(0, slash)) && AllDigits(word.substr(slash + 1));
  };
  if (count == 2) return pageNumber(words[1]);
  return count == 4 && AllDigits(words[1]) &&
         (text::SameIgnoringCase(words[2], "z") || text::SameIgnoringCase(words[2], "of") ||
          words[2] == "/") &&
         AllDigits(words[3]);
}

}  // namespace

PrintedLine ClassifyPrintedLine(std::string_view line, const PointLayout& layout) {
  PointLayout header;
  header.named = layout.named;
  if (ReadPointHeader(line, header)) return PrintedLine::Header;
  if (std::none_of(line.begin(), line.end(), IsDigit)) {
    // A row of a spreadsheet whose formulas all failed is a point refused, not a rule.
    std::string_view fields[kMaxFields];
    const std::size_t count = SplitLoose(line, true, fields, kMaxFields);
    if (std::none_of(fields, fields + count, [](std::string_view field) { return IsSheetValue(field); })) {
      return PrintedLine::Layout;
    }
  }
  return IsPageFooter(line) ? PrintedLine::Layout : PrintedLine::None;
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

void PointList::AddRefused(std::string_view number, std::uint64_t line) {
  if (number.empty()) return;
  if (lists_.empty()) StartList({});
  refused_.push_back(RefusedEntry{names_.size(), static_cast<std::uint32_t>(number.size()),
                                  ListedPlace{static_cast<std::uint32_t>(lists_.size() - 1), line}});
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
  const auto name = [this](const RefusedEntry& entry) {
    return std::string_view(names_).substr(entry.offset, entry.length);
  };
  std::stable_sort(
      refused_.begin(), refused_.end(),
      [&name](const RefusedEntry& left, const RefusedEntry& right) { return name(left) < name(right); });
}

const PointList::RefusedEntry* PointList::FindRefused(std::string_view number) const {
  const auto found = std::lower_bound(
      refused_.begin(), refused_.end(), number, [this](const RefusedEntry& entry, std::string_view key) {
        return std::string_view(names_).substr(entry.offset, entry.length) < key;
      });
  if (found == refused_.end() || std::string_view(names_).substr(found->offset, found->length) != number) {
    return nullptr;
  }
  return &*found;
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
      result.refused = conflict->refused;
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
    folded += text::LowerAscii(kept);
  }
  return folded;
}

}  // namespace

std::string_view PointList::Similar(std::string_view number) const {
  const std::string wanted = Folded(number);
  for (const Entry& entry : entries_) {
    // The same number would match as well, so this is of use after Find has failed. Of several
    // matches the first in the index is returned.
    if (Folded(NameOf(entry)) == wanted) return NameOf(entry);
  }
  return {};
}

}  // namespace prosta::batch
