#include "batch/result_table.h"

#include "text/plain_number.h"
#include "text/windows1250.h"

namespace prosta::batch {

ResultTableWriter::ResultTableWriter(ByteSink& sink, const Options& options)
    : writer_(sink), operation_(ChosenOperation(options)), decimals_(options.decimals) {
  SetDialect(DecideOutputDialect(options, nullptr, SeenMark::None));
}

Flow ResultTableWriter::OnTable(const TableRecord& table) {
  if (started_) return FlowAfter(writer_.Failed());
  SetDialect(table.dialect);
  carried_.assign(table.carried.begin(), table.carried.end());
  return FlowAfter(writer_.Failed());
}

void ResultTableWriter::SetDialect(const OutputDialect& dialect) {
  dialect_ = dialect;
  special_.fill(0);
  // A lone CR may stand inside a cell of a file whose lines end in LF.
  for (const char byte : {'"', '#', '\r', dialect.separator}) special_[static_cast<std::uint8_t>(byte)] = 1;
}

void ResultTableWriter::EndRow() {
  if (dialect_.crlf) writer_.Put('\r');
  writer_.EndLine();
}

void ResultTableWriter::PutHeader() {
  started_ = true;
  // A spreadsheet takes a file without the mark for its own code page.
  if (dialect_.byteOrderMark) writer_.Put("\xEF\xBB\xBF");
  writer_.Put("nr");
  writer_.Put(dialect_.separator);
  writer_.Put(operation_.writtenNames[0]);
  writer_.Put(dialect_.separator);
  writer_.Put(operation_.writtenNames[1]);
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
  // One pass over the bytes of a cell, without a branch a byte.
  const bool blankEnd = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                          text.back() == '\t');
  std::uint8_t special = blankEnd ? 1 : 0;
  for (const char byte : text) special |= special_[static_cast<std::uint8_t>(byte)];
  if (special == 0) {
    PutText(text);
    return;
  }
  writer_.Put('"');
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t quote = text.find('"', at);
    const std::size_t end = quote == std::string_view::npos ? text.size() : quote + 1;
    PutText(text.substr(at, end - at));
    if (quote != std::string_view::npos) writer_.Put('"');
    at = end;
  }
  writer_.Put('"');
}

void ResultTableWriter::PutWindows1250(std::string_view text) {
  text::WriteWindows1250(text, [this](char byte) { writer_.Put(byte); });
}

Flow ResultTableWriter::OnPoint(const PointRecord& point) {
  if (point.withheld) return FlowAfter(writer_.Failed());
  if (!started_) PutHeader();
  text::NumberBuffer buffer;
  PutField(point.number);
  writer_.Put(dialect_.separator);
  writer_.Put(text::FormatNumber(point.*operation_.written[0], decimals_, dialect_.mark, buffer));
  writer_.Put(dialect_.separator);
  writer_.Put(text::FormatNumber(point.*operation_.written[1], decimals_, dialect_.mark, buffer));
  if (!carried_.empty()) PutCarried(point.carried);
  EndRow();
  return FlowAfter(writer_.Failed());
}

void ResultTableWriter::PutCarried(std::span<const std::string_view> cells) {
  for (std::size_t i = 0; i < carried_.size(); ++i) {
    writer_.Put(dialect_.separator);
    if (i < cells.size()) PutField(cells[i]);
  }
}

bool ResultTableWriter::Finish() {
  if (!started_) PutHeader();
  return writer_.Flush();
}

std::unique_ptr<RunListener> MakeResultTable(ByteSink& sink, const Options& options, Language /*language*/) {
  return std::make_unique<ResultTableWriter>(sink, options);
}

}  // namespace prosta::batch
