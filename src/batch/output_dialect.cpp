#include "batch/output_dialect.h"

namespace prosta::batch {

SeenMark MarkOf(std::string_view number) {
  for (const char byte : number) {
    if (byte == ',') return SeenMark::Comma;
    if (byte == '.') return SeenMark::Point;
  }
  return SeenMark::None;
}

OutputDialect DecideOutputDialect(const Options& options, const Dialect* input, SeenMark seen,
                                  bool windows1250) {
  OutputDialect dialect;
  switch (options.encoding) {
    case Options::Encoding::Utf8: break;
    case Options::Encoding::Windows1250: dialect.windows1250 = true; break;
    case Options::Encoding::FirstTable:
      dialect.windows1250 = !options.excel && input != nullptr && windows1250;
      break;
  }
  // The mark tells a spreadsheet the file is UTF-8; Windows-1250 is what it takes without one.
  dialect.byteOrderMark = options.excel && !dialect.windows1250;
  dialect.crlf = options.excel || dialect.windows1250;
  if (options.separatorGiven) {
    dialect.separator = options.separator;
  } else if (options.excel) {
    dialect.separator = ';';
  } else if (input != nullptr) {
    dialect.separator = input->separator;
  }
  bool comma = false;
  if (options.markGiven) {
    comma = options.decimalComma;
  } else if (options.excel) {
    comma = true;
  } else if (input != nullptr) {
    // A comma-separated table has no decimal comma of its own (a quoted
    // "1,5" is read, but a file is not written so).
    comma = input->separator != ',' && seen == SeenMark::Comma;
  }
  if (comma && dialect.separator == ',') {
    // The command line refuses --decimal-comma with --separator ',', so the
    // comma separator here is given only when the mark is not.
    if (options.separatorGiven) {
      comma = false;
    } else {
      dialect.separator = ';';
    }
  }
  dialect.mark = comma ? text::DecimalMark::Comma : text::DecimalMark::Point;
  return dialect;
}

}  // namespace prosta::batch
