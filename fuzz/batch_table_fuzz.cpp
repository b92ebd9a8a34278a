// prosta-batch's table reader: lines read through sources that hand out any
// number of bytes at a time, against a model of the line rules, and every
// line split into cells as a header and as a row.
// Input: a byte for the size of each read, then the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch/streams.h"
#include "batch/table.h"
#include "memory_files.h"

namespace {

using prosta::batch::CellCursor;
using prosta::batch::Column;
using prosta::batch::Dialect;
using prosta::batch::LineReader;
using prosta::batch::LineStatus;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: line \"%.*s\" (%zu bytes)\n", what, static_cast<int>(text.size()), text.data(),
               text.size());
  std::abort();
}

bool Within(std::string_view inner, const char* begin, std::size_t length) {
  return inner.empty() || (inner.data() >= begin && inner.data() + inner.size() <= begin + length);
}

// Every cell lies inside its line, holds no separator unless the line had a
// quote, and the known columns of a row are the cells at their places.
void CheckCells(std::string line) {
  const Dialect dialect = prosta::batch::DetectDialect(line);
  const bool quoted = line.find('"') != std::string::npos;
  std::string copy = line;
  CellCursor cursor(copy.data(), copy.size(), dialect);
  std::string_view cell;
  std::size_t cells = 0;
  while (cursor.Next(cell)) {
    if (!Within(cell, copy.data(), copy.size())) Fail("cell outside its line", line);
    if (!quoted && cell.find(dialect.separator) != std::string_view::npos) Fail("separator in a cell", line);
    if (++cells > line.size() + 1) Fail("more cells than bytes", line);
    (void)prosta::text::ReadCellNumber(cell, dialect.Mark());
  }

  std::string header = line;
  const prosta::batch::HeaderResult result = prosta::batch::ReadHeader(header.data(), header.size(), dialect);
  if (result.status != prosta::batch::HeaderStatus::Ok) return;
  std::string row = line;
  prosta::batch::RowCells rowCells;
  prosta::batch::SplitRow(row.data(), row.size(), dialect, result.map, rowCells);
  for (std::size_t column = 0; column < prosta::batch::kColumnCount; ++column) {
    if (!result.map.Has(static_cast<Column>(column))) {
      if (rowCells.present[column]) Fail("an absent column has a cell", line);
      continue;
    }
    if (result.map.index[column] >= cells && rowCells.present[column])
      Fail("a cell past the row's end", line);
    if (!Within(rowCells.text[column], row.data(), row.size())) Fail("row cell outside its line", line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 65536) return 0;
  const std::size_t piece = 1 + data[0] % 200U;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

  prosta::batch::testing::MemorySource source(input, piece);
  LineReader reader(source);
  // The model: a file whose first line end is a lone CR ends its lines at
  // every CR, CR LF and LF; any other at every LF, one CR before it dropped.
  const std::size_t first = input.find_first_of("\r\n");
  const bool crEnds = first != std::string::npos && input[first] == '\r' &&
                      (first + 1 == input.size() || input[first + 1] != '\n');
  std::size_t at = 0;
  std::uint64_t expectedNumber = 0;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    if (status == LineStatus::End) break;
    if (status != LineStatus::Line) Fail("a short input gave no line", input);
    const std::size_t end = input.find_first_of(crEnds ? "\r\n" : "\n", at);
    const std::size_t stop = end == std::string::npos ? input.size() : end;
    std::string_view expected = std::string_view(input).substr(at, stop - at);
    if (!crEnds && expected.ends_with('\r')) expected.remove_suffix(1);
    const std::string_view line(text, length);
    if (line != expected) Fail("line differs from the model", expected);
    if (reader.LineNumber() != ++expectedNumber) Fail("line number", expected);
    at = stop == input.size() ? stop : stop + 1;
    if (crEnds && stop < input.size() && input[stop] == '\r' && at < input.size() && input[at] == '\n') ++at;
    CheckCells(std::string(prosta::batch::StripComment(line)));
  }
  if (at != input.size()) Fail("end before the input's end", input);
  return 0;
}
