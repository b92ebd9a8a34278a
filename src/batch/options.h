// The command line: options in the usual GNU forms (-n 3, -n3, --decimals 3,
// --decimals=3, -- to end the options, - for standard input and output).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "batch/job.h"
#include "batch/messages.h"
#include "batch/standard_stream.h"
#include "survey/line.h"
#include "survey/reach.h"

namespace prosta::batch {

// The sketch's sheets, landscape.
enum class Paper : std::uint8_t { A4, A3 };

struct Options {
  std::vector<std::string_view> inputs;  // none: standard input
  std::vector<std::string_view> points;  // the point lists, in the order given; none: no point list
  std::string_view output = kStandardStream;
  std::string_view report;          // empty: no report
  std::string_view coordinateList;  // empty: no list of coordinates of its own
  std::string_view sketch;          // empty: no sketch
  Paper paper = Paper::A4;
  std::uint32_t sketchScale = 0;  // the sketch's 1:N; 0: chosen per line
  std::string_view geojson;       // empty: no GeoJSON
  std::string_view dxf;           // empty: no DXF
  std::string_view csvt;          // empty: no column types beside the point list
  std::string_view prj;           // empty: no system beside the point list
  bool inverse = false;
  bool hasTolerance = false;
  survey::Tolerance tolerance;
  // Without a tolerance, a line whose |f_d| exceeds this cannot be a
  // measuring error (L in centimetres, a wrong control point): 0.1 m + 2 % of L.
  bool grossCheck = true;
  survey::Tolerance grossLimit{0.1, 0.02};
  bool writeFlagged = false;  // the points of a flagged line or point go to the point list too
  // A point whose chainage lies before A or beyond the line's end by more
  // than the extension, or whose offset is longer than the offset limit, is
  // flagged. 70 m is the longest offset the technical standards allow (for
  // details of the third accuracy group, without control measurements); the
  // 50 m of the extension, a tape's length, is the program's own.
  survey::ReachLimits reach{50, 70, true, true};
  std::int32_t decimals = 2;
  // The point list's separator and decimal mark follow the first table read
  // unless given (see output_dialect.h).
  char separator = ';';
  bool separatorGiven = false;
  bool decimalComma = false;
  bool markGiven = false;  // --decimal-comma or --decimal-point
  // For a spreadsheet opened by double-click: a byte-order mark, CR LF, and
  // unless given otherwise ';' and the decimal comma.
  bool excel = false;
  // The order of the axes, stated or not: in the point lists, and in the
  // tables' coordinates (XA..YB, and X, Y of the inverse). Easting first is
  // GIS order: X, the first coordinate or the column named X, is the easting.
  // Coordinates that look exchanged withhold their points unless stated.
  bool pointsEastingFirst = false;
  bool pointsOrderGiven = false;
  bool tableEastingFirst = false;
  bool tableOrderGiven = false;
  // The point list's encoding: the first table's (Windows-1250 for a table
  // read so, else UTF-8) unless given, or --excel's UTF-8.
  enum class Encoding : std::uint8_t { FirstTable, Utf8, Windows1250 };
  Encoding encoding = Encoding::FirstTable;
  // The grid system, EPSG 2176-2180; 0: none given (a PL-2000 zone may be recognised).
  std::uint16_t crs = 0;
  // A scale factor given by hand for every line; 0: none.
  double scale = 0;
  MessageFormat messages = MessageFormat::Text;
  std::string_view jobFile;  // empty: no job details
  JobDetails job;            // read from jobFile before any output opens
};

enum class Action : std::uint8_t { Run, Help, Version, UsageError };

struct CommandLine {
  Action action = Action::Run;
  Options options;
  // For a usage error: what is wrong, the argument it is about and the
  // option's long name (empty when no option is known).
  Text error = Text::UnknownOption;
  std::string_view argument;
  std::string_view option;
};

[[nodiscard]] CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace prosta::batch
