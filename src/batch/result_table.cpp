#include "batch/result_table.h"

#include "text/plain_number.h"

namespace prosta::batch {

ResultTableWriter::ResultTableWriter(ByteSink& sink, const Options& options)
    : writer_(sink),
      dialect_(DecideOutputDialect(options, nullptr, SeenMark::None)),
      decimals_(options.decimals),
      inverse_(options.inverse) {}

void ResultTableWriter::OnTable(const TableRecord& table) {
  if (started_) return;
  dialect_ = table.dialect;
  carried_.assign(table.carried.begin(), table.carried.end());
}

void ResultTableWriter::EndRow() {
  if (dialect_.crlf) writer_.Put('\r');
  writer_.EndRow();
}

void ResultTableWriter::PutHeader() {
  started_ = true;
  // A spreadsheet takes a file without the mark for its own code page.
  if (dialect_.byteOrderMark) writer_.Put("\xEF\xBB\xBF");
  writer_.Put("nr");
  writer_.Put(dialect_.separator);
  writer_.Put(inverse_ ? "d" : "X");
  writer_.Put(dialect_.separator);
  writer_.Put(inverse_ ? "h" : "Y");
  for (const std::string& name : carried_) {
    writer_.Put(dialect_.separator);
    PutField(name);
  }
  EndRow();
}

// A point number or a carried cell is quoted when reading it back would
// split or cut it: at the separator, a quote or the comment sign, or blanks
// at its ends.
void ResultTableWriter::PutField(std::string_view text) {
  // One pass over the few bytes of a cell.
  bool quote = !text.empty() &&
               (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t');
  for (const char byte : text) quote = quote || byte == '"' || byte == '#' || byte == dialect_.separator;
  if (!quote) {
    writer_.Put(text);
    return;
  }
  writer_.Put('"');
  for (const char byte : text) {
    if (byte == '"') writer_.Put('"');
    writer_.Put(byte);
  }
  writer_.Put('"');
}

void ResultTableWriter::OnPoint(const PointRecord& point) {
  if (point.withheld) return;
  if (!started_) PutHeader();
  text::NumberBuffer buffer;
  PutField(point.number);
  writer_.Put(dialect_.separator);
  writer_.Put(text::FormatNumber(inverse_ ? point.d : point.X, decimals_, dialect_.mark, buffer));
  writer_.Put(dialect_.separator);
  writer_.Put(text::FormatNumber(inverse_ ? point.h : point.Y, decimals_, dialect_.mark, buffer));
  // A row without carried cells (a test's, or a table that had none) still fills the columns.
  const std::size_t given = point.carried.size();
  for (std::size_t i = 0; i < carried_.size(); ++i) {
    writer_.Put(dialect_.separator);
    if (i < given) PutField(point.carried[i]);
  }
  EndRow();
}

bool ResultTableWriter::Finish() {
  if (!started_) PutHeader();
  return writer_.Flush();
}

std::unique_ptr<RunListener> MakeResultTable(ByteSink& sink, const Options& options, Language /*language*/) {
  return std::make_unique<ResultTableWriter>(sink, options);
}

}  // namespace prosta::batch
