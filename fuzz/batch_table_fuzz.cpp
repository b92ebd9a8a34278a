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
#include <vector>

#include "batch/streams.h"
#include "batch/table.h"
#include "line_model.h"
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
  const std::vector<std::string_view> expected = prosta::fuzzing::LinesOf(input);
  std::size_t count = 0;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    if (status == LineStatus::End) break;
    if (status != LineStatus::Line) Fail("a short input gave no line", input);
    if (count == expected.size()) Fail("more lines than the model", input);
    const std::string_view line(text, length);
    if (line != expected[count]) Fail("line differs from the model", expected[count]);
    if (reader.LineNumber() != ++count) Fail("line number", line);
    CheckCells(std::string(prosta::batch::StripComment(line)));
  }
  if (count != expected.size()) Fail("end before the input's end", input);
  return 0;
}
