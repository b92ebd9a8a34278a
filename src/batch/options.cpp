#include "batch/options.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "numeric/double_bits.h"
#include "numeric/extended.h"
#include "survey/projection.h"
#include "text/ascii_case.h"
#include "text/plain_number.h"

namespace prosta::batch {

namespace {

enum class OptionId : std::uint8_t {
  Points,
  PointsEastingFirst,
  PointsAxes,
  Axes,
  MaxOffset,
  MaxExtension,
  Output,
  Report,
  CoordinateList,
  Sketch,
  GeoJson,
  Dxf,
  Csvt,
  Prj,
  Job,
  Crs,
  Scale,
  Tolerance,
  Inverse,
  Decimals,
  Separator,
  DecimalComma,
  DecimalPoint,
  Excel,
  Encoding,
  GrossLimit,
  WriteFlagged,
  Paper,
  SketchScale,
  Controls,
  ControlTolerance,
  Help,
  Version
};

struct OptionDefinition {
  OptionId id;
  std::string_view longName;
  char shortName;  // '\0': none
  bool takesValue;
};

constexpr std::array kOptions = {
    OptionDefinition{OptionId::Points, "points", 'p', true},
    OptionDefinition{OptionId::PointsEastingFirst, "points-en", '\0', false},
    OptionDefinition{OptionId::PointsAxes, "points-axes", '\0', true},
    OptionDefinition{OptionId::Axes, "axes", '\0', true},
    OptionDefinition{OptionId::MaxOffset, "max-offset", '\0', true},
    OptionDefinition{OptionId::MaxExtension, "max-extension", '\0', true},
    OptionDefinition{OptionId::Output, "output", 'o', true},
    OptionDefinition{OptionId::Report, "report", 'r', true},
    OptionDefinition{OptionId::CoordinateList, "coordinate-list", '\0', true},
    // Its Polish name, the one the office knows the document by.
    OptionDefinition{OptionId::CoordinateList, "wykaz", '\0', true},
    OptionDefinition{OptionId::Sketch, "sketch", '\0', true},
    OptionDefinition{OptionId::GeoJson, "geojson", '\0', true},
    OptionDefinition{OptionId::Dxf, "dxf", '\0', true},
    OptionDefinition{OptionId::Csvt, "csvt", '\0', true},
    OptionDefinition{OptionId::Prj, "prj", '\0', true},
    OptionDefinition{OptionId::Job, "job", '\0', true},
    OptionDefinition{OptionId::Crs, "crs", '\0', true},
    OptionDefinition{OptionId::Scale, "scale", '\0', true},
    OptionDefinition{OptionId::Tolerance, "tolerance", 't', true},
    OptionDefinition{OptionId::Inverse, "inverse", 'i', false},
    OptionDefinition{OptionId::Decimals, "decimals", 'n', true},
    OptionDefinition{OptionId::Separator, "separator", 's', true},
    OptionDefinition{OptionId::DecimalComma, "decimal-comma", '\0', false},
    OptionDefinition{OptionId::DecimalPoint, "decimal-point", '\0', false},
    OptionDefinition{OptionId::Excel, "excel", '\0', false},
    OptionDefinition{OptionId::Encoding, "encoding", '\0', true},
    OptionDefinition{OptionId::GrossLimit, "gross-limit", '\0', true},
    OptionDefinition{OptionId::WriteFlagged, "write-flagged", '\0', false},
    OptionDefinition{OptionId::Paper, "paper", '\0', true},
    OptionDefinition{OptionId::SketchScale, "sketch-scale", '\0', true},
    OptionDefinition{OptionId::Controls, "controls", '\0', true},
    OptionDefinition{OptionId::ControlTolerance, "control-tolerance", '\0', true},
    OptionDefinition{OptionId::Help, "help", 'h', false},
    OptionDefinition{OptionId::Version, "version", 'V', false},
};

const OptionDefinition* FindLong(std::string_view name) {
  for (const OptionDefinition& option : kOptions) {
    if (option.longName == name) return &option;
  }
  return nullptr;
}

const OptionDefinition* FindShort(char name) {
  for (const OptionDefinition& option : kOptions) {
    if (option.shortName != '\0' && option.shortName == name) return &option;
  }
  return nullptr;
}

// A length in metres, not negative; a decimal comma is allowed here too.
bool ReadMetres(std::string_view text, double& value) {
  const text::CellNumber result = text::ReadCellNumber(text, text::DecimalMark::Comma);
  if (result.status != text::CellStatus::Number) return false;
  value = result.value;
  return !numeric::IsNegative(result.value);
}

// A or A:B, in metres and a proportion of L.
bool ReadLimit(std::string_view text, survey::Tolerance& limit) {
  const std::size_t colon = text.find(':');
  survey::Tolerance read;
  if (!ReadMetres(text.substr(0, colon), read.constant)) return false;
  if (colon != std::string_view::npos && !ReadMetres(text.substr(colon + 1), read.proportional)) return false;
  limit = read;
  return true;
}

bool ApplyTolerance(std::string_view text, Options& options) {
  if (!ReadLimit(text, options.tolerance)) return false;
  options.hasTolerance = true;
  return true;
}

bool ApplyGrossLimit(std::string_view text, Options& options) {
  if (text == "off") {
    options.grossCheck = false;
    return true;
  }
  if (!ReadLimit(text, options.grossLimit)) return false;
  options.grossCheck = true;
  return true;
}

// The order of the axes: "ne", X the northing (Polish geodesy), or "en",
// X the easting (GIS), case aside.
bool ReadAxes(std::string_view text, bool& eastingFirst) {
  if (!text::SameIgnoringCase(text, "ne") && !text::SameIgnoringCase(text, "en")) return false;
  eastingFirst = text::SameIgnoringCase(text, "en");
  return true;
}

// A limit in metres, or off for none.
bool ReadReachLimit(std::string_view text, bool& check, double& limit) {
  if (text == "off") {
    check = false;
    return true;
  }
  if (!ReadMetres(text, limit)) return false;
  check = true;
  return true;
}

// The grid system by name, case aside: PL-2000 with its zone ("2000/7",
// "PL-2000:7"), PL-1992 ("1992", "PL-1992") or its EPSG code ("EPSG:2177",
// "2177"). 0 when the text names none of them.
std::uint16_t ReadGridSystem(std::string_view text) {
  std::string name(text);
  for (char& byte : name) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  std::string_view rest = name;
  struct Code {
    std::string_view text;
    std::uint16_t epsg;
  };
  constexpr std::array kCodes = {Code{"2176", 2176}, Code{"2177", 2177}, Code{"2178", 2178},
                                 Code{"2179", 2179}, Code{"2180", 2180}};
  const bool epsg = rest.starts_with("EPSG:");
  if (epsg) {
    rest.remove_prefix(5);
  } else if (rest.starts_with("PL-")) {
    rest.remove_prefix(3);
  }
  for (const Code& code : kCodes) {
    if (rest == code.text) return code.epsg;
  }
  if (epsg) return 0;
  if (rest == "1992") return survey::kPl1992;
  if (rest.size() == 6 && rest.starts_with("2000") && (rest[4] == '/' || rest[4] == ':') && rest[5] >= '5' &&
      rest[5] <= '8') {
    return survey::Pl2000Zone(rest[5] - '0');
  }
  return 0;
}

// A scale factor given by hand: a number from 0.99 to 1.01, as any grid's
// factor in Poland is, so that a slip such as 9993 for 0.9993 is caught.
bool ReadScale(std::string_view text, double& value) {
  const text::CellNumber result = text::ReadCellNumber(text, text::DecimalMark::Comma);
  if (result.status != text::CellStatus::Number) return false;
  const numeric::Extended scale = numeric::FromDouble(result.value);
  if (numeric::Compare(scale, numeric::FromDouble(0.99)) == numeric::Ordering::Less ||
      numeric::Compare(scale, numeric::FromDouble(1.01)) == numeric::Ordering::Greater) {
    return false;
  }
  value = result.value;
  return true;
}

// The sketch's scale as its denominator N of 1:N, a whole number from 1 to
// 1000000; "1:500" is read as 500 too.
bool ReadSketchScale(std::string_view text, std::uint32_t& value) {
  if (text.starts_with("1:")) text.remove_prefix(2);
  if (text.empty() || text.size() > 7) return false;
  std::uint32_t read = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return false;
    read = read * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  if (read == 0 || read > 1000000) return false;
  value = read;
  return true;
}

// Applies one option; false with the error set when its value is wrong.
bool Apply(const OptionDefinition& option, std::string_view value, CommandLine& line) {
  Options& options = line.options;
  switch (option.id) {
    case OptionId::Points: options.points.push_back(value); return true;
    case OptionId::PointsEastingFirst:
      options.pointsEastingFirst = true;
      options.pointsOrderGiven = true;
      return true;
    case OptionId::PointsAxes:
      if (ReadAxes(value, options.pointsEastingFirst)) {
        options.pointsOrderGiven = true;
        return true;
      }
      line.error = Text::BadPointsAxes;
      break;
    case OptionId::Axes:
      if (ReadAxes(value, options.tableEastingFirst)) {
        options.tableOrderGiven = true;
        return true;
      }
      line.error = Text::BadAxes;
      break;
    case OptionId::MaxOffset:
      if (ReadReachLimit(value, options.reach.checkOffset, options.reach.offset)) return true;
      line.error = Text::BadMaxOffset;
      break;
    case OptionId::MaxExtension:
      if (ReadReachLimit(value, options.reach.checkExtension, options.reach.extension)) return true;
      line.error = Text::BadMaxExtension;
      break;
    case OptionId::Output: options.output = value; return true;
    case OptionId::Report: options.report = value; return true;
    case OptionId::CoordinateList: options.coordinateList = value; return true;
    case OptionId::Sketch: options.sketch = value; return true;
    case OptionId::GeoJson: options.geojson = value; return true;
    case OptionId::Dxf: options.dxf = value; return true;
    case OptionId::Csvt: options.csvt = value; return true;
    case OptionId::Prj: options.prj = value; return true;
    case OptionId::Job: options.jobFile = value; return true;
    case OptionId::Crs:
      options.crs = ReadGridSystem(value);
      if (options.crs != 0) return true;
      line.error = Text::BadCrs;
      break;
    case OptionId::Scale:
      if (ReadScale(value, options.scale)) return true;
      line.error = Text::BadScale;
      break;
    case OptionId::Inverse: options.inverse = true; return true;
    case OptionId::DecimalComma:
    case OptionId::DecimalPoint:
      options.decimalComma = option.id == OptionId::DecimalComma;
      options.markGiven = true;
      return true;
    case OptionId::Excel: options.excel = true; return true;
    case OptionId::Encoding:
      if (text::SameIgnoringCase(value, "utf-8")) {
        options.encoding = Options::Encoding::Utf8;
        return true;
      }
      if (text::SameIgnoringCase(value, "windows-1250")) {
        options.encoding = Options::Encoding::Windows1250;
        return true;
      }
      line.error = Text::BadEncoding;
      break;
    case OptionId::WriteFlagged: options.writeFlagged = true; return true;
    case OptionId::GrossLimit:
      if (ApplyGrossLimit(value, options)) return true;
      line.error = Text::BadGrossLimit;
      break;
    case OptionId::Paper:
      if (value == "A4" || value == "a4") {
        options.paper = Paper::A4;
        return true;
      }
      if (value == "A3" || value == "a3") {
        options.paper = Paper::A3;
        return true;
      }
      line.error = Text::BadPaper;
      break;
    case OptionId::SketchScale:
      if (ReadSketchScale(value, options.sketchScale)) return true;
      line.error = Text::BadSketchScale;
      break;
    case OptionId::Controls: options.controls.push_back(value); return true;
    case OptionId::ControlTolerance:
      if (ReadLimit(value, options.controlTolerance)) {
        options.hasControlTolerance = true;
        return true;
      }
      line.error = Text::BadControlTolerance;
      break;
    case OptionId::Help: line.action = Action::Help; return true;
    case OptionId::Version: line.action = Action::Version; return true;
    case OptionId::Tolerance:
      if (ApplyTolerance(value, options)) return true;
      line.error = Text::BadTolerance;
      break;
    case OptionId::Decimals:
      if (value.size() == 1 && value[0] >= '0' && value[0] <= '6') {
        options.decimals = value[0] - '0';
        return true;
      }
      line.error = Text::BadDecimals;
      break;
    case OptionId::Separator:
      if (value == ";" || value == ",") {
        options.separator = value[0];
        options.separatorGiven = true;
        return true;
      }
      if (value == "tab" || value == "\t") {
        options.separator = '\t';
        options.separatorGiven = true;
        return true;
      }
      line.error = Text::BadSeparator;
      break;
  }
  line.argument = value;
  return false;
}

CommandLine UsageError(CommandLine line, Text error, std::string_view argument) {
  line.action = Action::UsageError;
  line.error = error;
  line.argument = argument;
  return line;
}

// The option that names standard input after another reader did, or empty.
// The job file is read first, then the point list, then the tables.
std::string_view SecondStandardInputReader(const Options& options) {
  bool taken = false;
  const auto reads = [&taken](bool standard) {
    const bool second = standard && taken;
    taken = taken || standard;
    return second;
  };
  if (reads(options.jobFile == kStandardStream)) return "--job -";
  for (const std::string_view list : options.points) {
    if (reads(list == kStandardStream)) return "-p -";
  }
  if (reads(options.inputs.empty())) return "-";
  for (const std::string_view input : options.inputs) {
    if (reads(input == kStandardStream)) return "-";
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionDefinition* option = nullptr;
    std::string_view value;
    bool hasValue = false;
    if (argument[1] == '-') {
      const std::string_view body = argument.substr(2);
      const std::size_t equals = body.find('=');
      option = FindLong(body.substr(0, equals));
      if (option == nullptr) return UsageError(line, Text::UnknownOption, argument);
      if (equals != std::string_view::npos) {
        if (!option->takesValue) return UsageError(line, Text::UnexpectedArgument, argument);
        value = body.substr(equals + 1);
        hasValue = true;
      }
    } else {
      option = FindShort(argument[1]);
      if (option == nullptr) return UsageError(line, Text::UnknownOption, argument);
      if (argument.size() > 2) {
        if (!option->takesValue) return UsageError(line, Text::UnexpectedArgument, argument);
        value = argument.substr(2);
        hasValue = true;
      }
    }
    if (option->takesValue && !hasValue) {
      if (i + 1 == argc) return UsageError(line, Text::MissingArgument, argument);
      value = argv[++i];
    }
    if (!Apply(*option, value, line)) return UsageError(line, line.error, line.argument);
    // Help and version answer at once, whatever else the line says.
    if (line.action != Action::Run) return line;
  }
  if (line.options.decimalComma && line.options.markGiven && line.options.separator == ',') {
    return UsageError(line, Text::CommaClash, std::string_view());
  }
  // The second reader would find it empty and compute from nothing.
  if (const std::string_view second = SecondStandardInputReader(line.options); !second.empty()) {
    return UsageError(line, Text::StandardInputTwice, second);
  }
  return line;
}

}  // namespace prosta::batch
