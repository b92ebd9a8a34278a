// A whole prosta-batch run over files in memory: it ends with status 0 or 1,
// every row after an accepted header is either written or reported, never
// both and never twice, and every message names a file.
// Input: a byte of options (bit 0: --inverse, bit 1: a point list, bits 2-4:
// decimals, bit 5: decimal comma, bit 6: tab separator, bit 7: a tolerance),
// a byte for the size of each read, then the point list up to byte 0x1E when
// there is one, then the table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/decoding.h"
#include "batch/run.h"
#include "batch/table.h"
#include "batch_app/program_outputs.h"
#include "line_model.h"
#include "memory_files.h"

namespace {

using prosta::fuzzing::LinesOf;

using prosta::batch::testing::MemoryFiles;
using prosta::batch::testing::MemorySink;
using prosta::batch::testing::MemorySource;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// The line number of a message "table.csv:N: ...", or 0.
std::uint64_t TableLine(std::string_view message) {
  constexpr std::string_view kPrefix = "table.csv:";
  if (!message.starts_with(kPrefix)) return 0;
  std::uint64_t line = 0;
  for (std::size_t at = kPrefix.size(); at < message.size() && message[at] >= '0' && message[at] <= '9';
       ++at) {
    line = line * 10 + static_cast<std::uint64_t>(message[at] - '0');
  }
  return line;
}

// The table as the run sees it: decoded to UTF-8 in reads of the same pieces.
std::string Decode(std::string_view bytes, std::size_t piece) {
  if (bytes.empty()) return {};
  MemorySource source(MemorySource::Borrowed{}, bytes, piece);
  prosta::batch::DecodingSource decoder(source, nullptr);
  std::string text;
  std::vector<char> buffer(prosta::batch::kBlockSize);
  for (;;) {
    const prosta::platform::IoResult read = decoder.Read(buffer.data(), buffer.size());
    if (read.errorCode != 0 || read.count == 0) return text;
    text.append(buffer.data(), read.count);
  }
}

// A note or a warning, which is about no row and changes no status: the
// encoding of either file, the title, the lines of a printed list, the whole
// metres and the exchanged axes of the point list. A file that mixes two
// encodings is about no row either, though it changes the status.
bool IsNote(std::string_view message) {
  constexpr std::string_view kSwitched =
      ": not UTF-8 from here on; the rest of the file is read as Windows-1250";
  constexpr std::string_view kMixed = ": UTF-8 from here on, read as Windows-1250 above: ";
  bool points = false;
  if (message.starts_with("table.csv")) {
    message.remove_prefix(std::string_view("table.csv").size());
  } else if (message.starts_with("points.txt")) {
    message.remove_prefix(std::string_view("points.txt").size());
    points = true;
  } else {
    return false;
  }
  if (message == ": not UTF-8; read as Windows-1250") return true;
  if (message.ends_with(kSwitched)) {
    message.remove_suffix(kSwitched.size());
    return message.size() > 1 && message[0] == ':' &&
           message.find_first_not_of("0123456789", 1) == std::string_view::npos;
  }
  if (const std::size_t mixed = message.find(kMixed); mixed != std::string_view::npos) {
    return message.size() > 1 && message[0] == ':' && message.find_first_not_of("0123456789", 1) == mixed;
  }
  // A lone H read as the offset, said at the header.
  constexpr std::string_view kLoneH = ": note: column H is read as the offset h, the header having no h; ";
  if (!points && message.size() > 1 && message[0] == ':') {
    const std::size_t end = message.find_first_not_of("0123456789", 1);
    if (end != std::string_view::npos && end > 1 && message.substr(end).starts_with(kLoneH)) return true;
  }
  if (!points) return false;
  if (message.starts_with(": note: every coordinate of the list is in whole metres; ")) return true;
  constexpr std::string_view kPrinted = ": skipped, not points (ruled lines, page headers and footers): ";
  if (message.starts_with(kPrinted)) {
    return message.find_first_not_of("0123456789, .linesx:", kPrinted.size()) == std::string_view::npos;
  }
  constexpr std::string_view kTitle = ": skipped as a title, not points: lines ";
  if (message.starts_with(kTitle)) {
    return message.find_first_not_of("0123456789, .", kTitle.size()) == std::string_view::npos;
  }
  return message.starts_with(
      ": X and Y look exchanged (PL-2000: X reads as an easting, Y as a northing) in ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 65536) return 0;
  const std::uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);

  MemoryFiles files;
  files.piece = 1 + data[1] % 97U;
  prosta::batch::Options options;
  options.inputs = {"table.csv"};
  options.inverse = (flags & 1U) != 0;
  options.decimals = (flags >> 2U) % 7;
  options.decimalComma = (flags & 0x20U) != 0;
  options.markGiven = options.decimalComma;
  options.separator = (flags & 0x40U) != 0 ? '\t' : ';';
  options.separatorGiven = (flags & 0x40U) != 0;
  if ((flags & 0x80U) != 0) {
    options.hasTolerance = true;
    options.tolerance = {0.05, 0.0001};
  }
  if ((flags & 2U) != 0) {
    const std::size_t end = rest.find('\x1e');
    files.inputs["points.txt"] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    options.points = {"points.txt"};
  }
  files.inputs["table.csv"] = std::string(rest);

  std::string errors;
  MemorySink errorSink(errors);
  const int status = prosta::batch::RunBatch(options, prosta::batch::Language::English, files, errorSink,
                                             prosta::batch_app::ProgramOutputs());
  if (status != prosta::batch::kStatusClean && status != prosta::batch::kStatusRejected)
    Fail("status", errors);
  std::string messages;
  for (std::size_t at = 0; at < errors.size();) {
    const std::size_t end = errors.find('\n', at);
    const std::string_view message = std::string_view(errors).substr(at, end - at);
    at = end + 1;
    if (!IsNote(message)) messages.append(message).append("\n");
  }
  if (status == prosta::batch::kStatusClean && !messages.empty() && !options.hasTolerance) {
    Fail("messages in a clean run", errors);
  }
  if (!errors.empty() && !errors.ends_with('\n')) Fail("a message without its end", errors);

  // A point list refused as a whole (a header that cannot be matched, a
  // header again in another order, a separator not read) ends the run before
  // any table is read.
  for (const std::string_view refusal : {"the header's names cannot be matched one to one",
                                         "a header again, with its columns in another order",
                                         "the first line names a separator this program does not read"}) {
    if (errors.starts_with("points.txt:") && errors.find(refusal) != std::string::npos) {
      if (!files.outputs["-"].empty()) Fail("a point list refused, and points written", errors);
      return 0;
    }
  }

  // The model of the table: its header and the lines that are rows.
  std::uint64_t header = 0;
  std::set<std::uint64_t> rowLines;
  std::uint64_t number = 0;
  std::uint64_t cutSeparators = 0;  // a last line of separators alone
  prosta::batch::Dialect dialect;
  char named = '\0';  // the separator of a first line sep=;
  // Lines as the run reads them: decoded, and ended by LF, CR LF or a lone CR.
  const std::string table = Decode(rest, files.piece);
  for (const std::string_view line : LinesOf(table)) {
    ++number;
    if (header == 0) {
      bool known = false;
      if (number == 1 && prosta::batch::ReadSeparatorLine(line, named, known)) {
        if (known) continue;
        header = number;  // the file is refused there
        continue;
      }
      const std::string_view stripped = prosta::batch::StripComment(
          line, named != '\0' ? std::string_view(&named, 1) : std::string_view("\t;,"));
      if (stripped.empty()) continue;
      header = number;
      dialect = named != '\0' ? prosta::batch::Dialect{named} : prosta::batch::DetectDialect(stripped);
      continue;
    }
    // Rows of nothing but separators and blanks are blank lines; the last, without its line end, may be
    // a row cut short, which counts where it is reported.
    const std::string_view stripped =
        prosta::batch::StripComment(line, std::string_view(&dialect.separator, 1));
    if (!stripped.empty() && prosta::batch::OnlySeparators(stripped, dialect)) cutSeparators = number;
    if (stripped.empty() || prosta::batch::OnlySeparators(stripped, dialect)) continue;
    rowLines.insert(number);
  }
  const bool ended = !table.empty() && (table.back() == '\n' || table.back() == '\r');
  if (ended || cutSeparators != number) cutSeparators = 0;

  // The rows reported, each once; a missing control point once for its rows.
  std::set<std::uint64_t> reported;
  bool fileRejected = false;
  for (std::size_t at = 0; at < messages.size();) {
    const std::size_t end = messages.find('\n', at);
    const std::string_view message = std::string_view(messages).substr(at, end - at);
    at = end + 1;
    const std::uint64_t line = TableLine(message);
    if (line == 0) {
      if (message.starts_with("table.csv: ") || message.starts_with("prosta-batch: table.csv: "))
        fileRejected = true;
      continue;
    }
    // A line beyond its limit is reported at its first row, which the row's own message may name too.
    // ("line 12-13: f_d ..." with names, "line: f_d ..." without).
    const std::string_view what = message.substr(std::min(message.find(": ") + 2, message.size()));
    if (what.starts_with("line:") || what.starts_with("line ")) continue;
    // A point beyond a limit of its line is withheld: the summary counts it.
    if (what.starts_with("point \"")) continue;
    // A note at the header (a lone H read as the offset) refuses nothing.
    if (what.starts_with("note: ")) continue;
    std::uint64_t last = line;
    // Only the message's own ending " (rows A-B)", never words in a quoted cell.
    if (const std::size_t rows = message.rfind(" (rows ");
        rows != std::string_view::npos && message.ends_with(')')) {
      const std::string_view range = message.substr(rows + 7, message.size() - rows - 8);
      const std::size_t dash = range.find('-');
      if (dash != std::string_view::npos &&
          range.find_first_not_of("0123456789-") == std::string_view::npos) {
        last = TableLine(std::string("table.csv:") + std::string(range.substr(dash + 1)) + ":");
      }
    }
    for (const std::uint64_t row : rowLines) {
      if (row > line && row <= last && !reported.insert(row).second) Fail("a row reported twice", message);
    }
    if (!reported.insert(line).second) Fail("a row reported twice", message);
  }
  // The points of flagged lines, neither written nor reported row by row.
  std::size_t withheld = 0;
  constexpr std::string_view kWithheld = ", points withheld: ";
  // Read from the summary, the last line: a cell quoted in a message may hold the same words.
  const std::size_t summary = errors.rfind("\nprosta-batch: rows rejected: ");
  if (const std::size_t at = errors.find(kWithheld, summary == std::string::npos ? 0 : summary);
      summary != std::string::npos && at != std::string::npos) {
    for (std::size_t digit = at + kWithheld.size();
         digit < errors.size() && errors[digit] >= '0' && errors[digit] <= '9'; ++digit) {
      withheld = withheld * 10 + static_cast<std::size_t>(errors[digit] - '0');
    }
  }
  const std::string& output = files.outputs["-"];
  const std::size_t written = output.empty() ? 0 : CountLines(output) - 1;
  const std::size_t rows = rowLines.size() + (cutSeparators != 0 && reported.contains(cutSeparators) ? 1 : 0);
  const bool headerRejected = fileRejected || reported.count(header) != 0;
  if (headerRejected || header == 0) {
    if (written != 0) Fail("rows written from a rejected table", errors);
    return 0;
  }
  std::size_t rowsReported = 0;
  for (const std::uint64_t line : reported) rowsReported += line > header ? 1 : 0;
  if (written + withheld + rowsReported != rows) {
    std::fprintf(stderr, "%zu rows, %zu written, %zu reported\n", rows, written, rowsReported);
    Fail("rows lost or doubled", errors);
  }
  return 0;
}
