// The point list's dialect: its separator and decimal mark follow the first
// survey table read, so that a file goes back into the spreadsheet it came
// from with numbers in its cells; the options override.
#pragma once

#include <cstdint>
#include <string_view>

#include "batch/options.h"
#include "batch/records.h"
#include "batch/table.h"

namespace prosta::batch {

// The first decimal mark seen in the numbers a table gave the computation.
enum class SeenMark : std::uint8_t { None, Point, Comma };

// What a number's text says about the mark: a comma or a point in it, or
// nothing (an integer, or an exponent without a fraction).
[[nodiscard]] SeenMark MarkOf(std::string_view number);

// The choice, made once before the first byte of the point list. `input` is
// the first table's dialect, null when no table was read; `seen` the first
// mark seen in its numbers up to the first point written. An option given
// wins, then --excel, then the input; a table that shows no mark, or none
// read, keeps the decimal point. A comma never both separates and marks
// decimals: a decimal comma given or observed beside a comma followed from
// the input takes ';', and a comma separator given takes the point.
// The encoding: --encoding given, else --excel's UTF-8, else Windows-1250
// with CR LF for a first table read from Windows-1250 (`windows1250`), what
// a Polish spreadsheet opened by a double click reads right, else UTF-8.
[[nodiscard]] OutputDialect DecideOutputDialect(const Options& options, const Dialect* input, SeenMark seen,
                                                bool windows1250 = false);

}  // namespace prosta::batch
