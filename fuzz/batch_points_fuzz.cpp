// prosta-batch's point list: each line parsed on its own, then every point
// added to the list, which must find each number again with the coordinates
// of its first entry, and say so of each number listed again with others
// or on a line it refused.
// Input: the text of a point list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "batch/point_list.h"
#include "batch/table.h"
#include "numeric/double_bits.h"

namespace {

using prosta::batch::ListedPoint;
using prosta::batch::PointLine;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  // The view need not end in a NUL, so its size is passed as the precision; printing still stops
  // at a NUL inside the text, and the byte count then shows the full length.
  std::fprintf(stderr, "%s: \"%.*s\" (%zu bytes)\n", what, static_cast<int>(text.size()), text.data(),
               text.size());
  std::abort();
}

bool Within(std::string_view inner, std::string_view outer) {
  // An empty view passes wherever it points, since a field that was not set may hold a null
  // pointer.
  return inner.empty() ||
         (inner.data() >= outer.data() && inner.data() + inner.size() <= outer.data() + outer.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  prosta::batch::PointList list;
  std::map<std::string, ListedPoint, std::less<>> first;
  std::map<std::string, std::uint64_t, std::less<>> refusedAt;  // the first line of a number refused
  std::uint64_t lineNumber = 0;
  std::size_t at = 0;
  while (at < input.size()) {
    std::size_t stop = input.find('\n', at);
    if (stop == std::string_view::npos) stop = input.size();
    const std::string_view line = prosta::batch::StripComment(input.substr(at, stop - at));
    at = stop + 1;
    ++lineNumber;
    const PointLine parsed = prosta::batch::ParsePointLine(line);
    if (!Within(parsed.number, line) || !Within(parsed.badText, line)) Fail("a field outside its line", line);
    if (parsed.status == PointLine::Status::Empty &&
        line.find_first_not_of(" \t;,\r") != std::string_view::npos) {
      Fail("a line with text read as empty", line);
    }
    if (parsed.status != PointLine::Status::Point) {
      const std::string_view number = prosta::batch::ListedNumber(line, prosta::batch::PointLayout{});
      if (!Within(number, line)) Fail("a refused line's number outside it", line);
      list.AddRefused(number, lineNumber);
      if (!number.empty()) refusedAt.try_emplace(std::string(number), lineNumber);
      continue;
    }
    if (parsed.number.empty()) Fail("a point without a number", line);
    if (!std::isfinite(parsed.point.X) || !std::isfinite(parsed.point.Y))
      Fail("coordinates beyond doubles", line);
    list.Add(parsed.number, parsed.point, lineNumber);
    first.try_emplace(std::string(parsed.number), parsed.point);
  }

  std::map<std::string, std::uint64_t, std::less<>> conflicting;  // the first later line of other coordinates
  list.Finish([&](std::string_view number, prosta::batch::ListedPlace place, prosta::batch::ListedPlace other,
                  bool refused) {
    if (refused) {
      const auto at = refusedAt.find(number);
      if (at == refusedAt.end() || at->second != other.line)
        Fail("a refused line reported that was not", number);
      return;
    }
    if (place.line <= other.line) Fail("a conflict reported against a later line", input);
    conflicting.try_emplace(std::string(number), place.line);
  });
  if (list.Size() != first.size()) Fail("the list holds another count of numbers", input);
  for (const auto& [number, point] : first) {
    const prosta::batch::PointList::Found found = list.Find(number);
    if (found.point == nullptr) Fail("a listed number not found", number);
    if (prosta::numeric::BitsOf(found.point->X) != prosta::numeric::BitsOf(point.X) ||
        prosta::numeric::BitsOf(found.point->Y) != prosta::numeric::BitsOf(point.Y)) {
      Fail("a number found with coordinates other than its first entry's", number);
    }
    // A number listed again with other coordinates, or on a line refused, names no one point: the
    // lookup says so, the other coordinates first.
    const auto conflict = conflicting.find(number);
    const auto refused = refusedAt.find(number);
    if (found.conflict != (conflict != conflicting.end() || refused != refusedAt.end()))
      Fail("a conflict the lookup does not tell", number);
    if (found.refused != (conflict == conflicting.end() && refused != refusedAt.end()))
      Fail("a refused line the lookup does not tell", number);
    const std::uint64_t other = conflict != conflicting.end() ? conflict->second
                                : refused != refusedAt.end()  ? refused->second
                                                              : 0;
    if (found.conflict && found.other.line != other) Fail("a conflict at another line", number);
  }
  if (list.Find("\x01no such number\x02").point != nullptr && first.count("\x01no such number\x02") == 0) {
    Fail("an unlisted number found", input);
  }
  return 0;
}
