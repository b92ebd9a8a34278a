#include "batch/result_table.h"

#include "text/plain_number.h"

namespace prosta::batch {

ResultTableWriter::ResultTableWriter(ByteSink& sink, const Options& options)
    : writer_(sink),
      separator_(options.separator),
      decimals_(options.decimals),
      inverse_(options.inverse),
      mark_(options.decimalComma ? text::DecimalMark::Comma : text::DecimalMark::Point) {
  writer_.Put("nr");
  writer_.Put(separator_);
  writer_.Put(inverse_ ? "d" : "X");
  writer_.Put(separator_);
  writer_.Put(inverse_ ? "h" : "Y");
  writer_.EndRow();
}

// A point number is quoted when reading it back would split or cut it: at
// the separator, a quote or the comment sign, or blanks at its ends.
void ResultTableWriter::PutField(std::string_view text) {
  // One pass over the few bytes of a point number.
  bool quote = !text.empty() &&
               (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t');
  for (const char byte : text) quote = quote || byte == '"' || byte == '#' || byte == separator_;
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
  text::NumberBuffer buffer;
  PutField(point.number);
  writer_.Put(separator_);
  writer_.Put(text::FormatNumber(inverse_ ? point.d : point.X, decimals_, mark_, buffer));
  writer_.Put(separator_);
  writer_.Put(text::FormatNumber(inverse_ ? point.h : point.Y, decimals_, mark_, buffer));
  writer_.EndRow();
}

std::unique_ptr<RunListener> MakeResultTable(ByteSink& sink, const Options& options, Language /*language*/) {
  return std::make_unique<ResultTableWriter>(sink, options);
}

}  // namespace prosta::batch
