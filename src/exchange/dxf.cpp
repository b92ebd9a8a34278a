#include "exchange/dxf.h"

#include <array>
#include <cstddef>

#include "batch/controls_check.h"
#include "batch/result_style.h"
#include "exchange/shapes.h"
#include "numeric/extended.h"
#include "text/escapes.h"
#include "text/plain_number.h"
#include "text/windows1250.h"

namespace prosta::exchange {

namespace {

// A number's height in the drawing, metres.
constexpr std::string_view kTextHeight = "0.5";

struct LayerStyle {
  std::string_view name;
  std::string_view colour;  // the AutoCAD colour index
};
constexpr std::array kLayers = {
    LayerStyle{"0", "7"},         LayerStyle{kControlLayer, "1"}, LayerStyle{kControl2dLayer, "1"},
    LayerStyle{kPointLayer, "5"}, LayerStyle{kPoint2dLayer, "5"}, LayerStyle{kNumberLayer, "7"},
    LayerStyle{kLineLayer, "3"},  LayerStyle{kOffsetLayer, "8"},
};
constexpr std::string_view kLayerCount = "8";
constexpr std::string_view kLayerCountWithChecks = "9";
static_assert(kLayers.size() == 8, "the LAYER table says how many layers it holds");

// Halfway between two coordinates, in the software arithmetic as every number
// the program writes; a sum beyond the range falls back on the first.
double Middle(double first, double second) {
  const numeric::Rounded sum = numeric::Add(numeric::FromDouble(first), numeric::FromDouble(second));
  const numeric::Rounded half = numeric::Divide(sum.value, numeric::FromInteger(2));
  const numeric::NarrowedDouble stored = numeric::ToDouble(half.value);
  if (sum.fault != numeric::Fault::None || stored.fault != numeric::Fault::None) return first;
  return numeric::ToDoubleValue(stored);
}

}  // namespace

void PutDxfString(batch::LineWriter& writer, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const CodePoint code = NextCodePoint(text, at);
    at += code.length;
    if (code.value < 0x20U) {
      writer.Put('^');
      writer.Put(static_cast<char>(code.value + 0x40U));
    } else if (code.value == '^') {
      writer.Put("^ ");
    } else if (code.value < 0x7FU) {
      writer.Put(static_cast<char>(code.value));
    } else if (const char byte = text::ToWindows1250(code.value); byte != 0) {
      writer.Put(byte);
    } else {
      const std::uint32_t value = code.value > 0xFFFFU ? kReplacement : code.value;
      writer.Put("\\U+");
      for (const unsigned shift : {12U, 8U, 4U, 0U}) writer.Put(text::HexDigit(value >> shift));
    }
  }
}

// Every line ends in CR LF, as AutoCAD writes it; every reader takes it.
void DxfWriter::Group(int code, std::string_view value) {
  if (code < 100) writer_.Put(' ');
  if (code < 10) writer_.Put(' ');
  writer_.PutUnsigned(static_cast<std::uint64_t>(code));
  writer_.Put('\r');
  writer_.EndLine();
  writer_.Put(value);
  writer_.Put('\r');
  writer_.EndLine();
}

void DxfWriter::Coordinate(int code, double value) {
  text::NumberBuffer buffer;
  Group(code, text::FormatNumber(value, decimals_, text::DecimalMark::Point, buffer));
}

// Group 10 (or 11) is the drawing's x, east: Polish Y; 20 is north, X; 30
// the height, to the millimetre, where the point has one. Without one the
// place is 2D: readers take a missing 30 as the default elevation, and GDAL
// reads a 2D geometry, so no height is invented.
void DxfWriter::At(int firstCode, double X, double Y, const double* height) {
  Coordinate(firstCode, Y);
  Coordinate(firstCode + 10, X);
  if (height == nullptr) return;
  text::NumberBuffer buffer;
  Group(firstCode + 20,
        text::FormatNumber(*height, batch::kLengthDecimals, text::DecimalMark::Point, buffer));
}

void DxfWriter::Point(bool control, double X, double Y, const double* height) {
  Group(0, "POINT");
  if (control) {
    Group(8, height != nullptr ? kControlLayer : kControl2dLayer);
  } else {
    Group(8, height != nullptr ? kPointLayer : kPoint2dLayer);
  }
  At(10, X, Y, height);
}

void DxfWriter::Label(std::string_view text, double X, double Y, const double* height) {
  Group(0, "TEXT");
  Group(8, kNumberLayer);
  At(10, X, Y, height);
  Group(40, kTextHeight);
  writer_.Put("  1\r");
  writer_.EndLine();
  PutDxfString(writer_, text);
  writer_.Put('\r');
  writer_.EndLine();
}

// The second end takes codes 11, 21 and 31, which keeps it apart from the first within the same
// entity.
void DxfWriter::Segment(std::string_view layer, GridPoint from, GridPoint to) {
  Group(0, "LINE");
  Group(8, layer);
  At(10, from.X, from.Y);
  At(11, to.X, to.Y);
}

// The tables a reader looks for before the entities: the line type and the
// text style they use, and the layers with their colours.
void DxfWriter::Tables() {
  Group(0, "SECTION");
  Group(2, "TABLES");
  Group(0, "TABLE");
  Group(2, "LTYPE");
  Group(70, "1");
  Group(0, "LTYPE");
  Group(2, "CONTINUOUS");
  Group(70, "0");
  Group(3, "Solid line");
  Group(72, "65");
  Group(73, "0");
  Group(40, "0.0");
  Group(0, "ENDTAB");
  Group(0, "TABLE");
  Group(2, "LAYER");
  Group(70, controls_ ? kLayerCountWithChecks : kLayerCount);
  for (const LayerStyle& layer : kLayers) {
    Group(0, "LAYER");
    Group(2, layer.name);
    Group(70, "0");
    Group(62, layer.colour);
    Group(6, "CONTINUOUS");
  }
  if (controls_) {
    Group(0, "LAYER");
    Group(2, kCheckLayer);
    Group(70, "0");
    Group(62, "6");
    Group(6, "CONTINUOUS");
  }
  Group(0, "ENDTAB");
  Group(0, "TABLE");
  Group(2, "STYLE");
  Group(70, "1");
  Group(0, "STYLE");
  Group(2, "STANDARD");
  Group(70, "0");
  Group(40, "0.0");
  Group(41, "1.0");
  Group(50, "0.0");
  Group(71, "0");
  Group(42, kTextHeight);
  Group(3, "txt");
  Group(4, "");
  Group(0, "ENDTAB");
  Group(0, "ENDSEC");
}

DxfWriter::DxfWriter(batch::ByteSink& sink, const batch::Options& options)
    : writer_(sink), decimals_(options.decimals), controls_(!options.controls.empty()) {
  Group(0, "SECTION");
  Group(2, "HEADER");
  Group(9, "$ACADVER");
  Group(1, "AC1009");
  // R12 texts are in an ANSI code page; the Polish letters are in this one.
  Group(9, "$DWGCODEPAGE");
  Group(3, "ANSI_1250");
  Group(0, "ENDSEC");
  Tables();
  Group(0, "SECTION");
  Group(2, "BLOCKS");
  Group(0, "ENDSEC");
  Group(0, "SECTION");
  Group(2, "ENTITIES");
}

batch::Flow DxfWriter::OnLine(const batch::LineRecord& line) {
  line_ = line;
  const survey::Line& ends = line.line;
  Segment(kLineLayer, GridPoint{ends.XA, ends.YA}, GridPoint{ends.XB, ends.YB});
  const double* heightA = line.hasHeightA ? &line.heightA : nullptr;
  const double* heightB = line.hasHeightB ? &line.heightB : nullptr;
  Point(true, ends.XA, ends.YA, heightA);
  if (!line.nameA.empty()) Label(line.nameA, ends.XA, ends.YA, heightA);
  Point(true, ends.XB, ends.YB, heightB);
  if (!line.nameB.empty()) Label(line.nameB, ends.XB, ends.YB, heightB);
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow DxfWriter::OnPoint(const batch::PointRecord& point) {
  if (point.withheld) return batch::FlowAfter(writer_.Failed());
  if (point.hasFoot) Segment(kOffsetLayer, GridPoint{point.footX, point.footY}, GridPoint{point.X, point.Y});
  const double* height = point.hasHeight ? &point.height : nullptr;
  Point(false, point.X, point.Y, height);
  Label(point.number, point.X, point.Y, height);
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow DxfWriter::OnControl(const batch::ControlResult& control) {
  if (control.state != batch::ControlResult::State::Judged) return batch::FlowAfter(writer_.Failed());
  const survey::PlanePoint from = control.fromPoint;
  const survey::PlanePoint to = control.toPoint;
  const bool beyond = control.Beyond();
  Group(0, "LINE");
  Group(8, kCheckLayer);
  if (beyond) Group(62, "1");
  At(10, from.X, from.Y);
  At(11, to.X, to.Y);
  // The measured value at the middle, to the centimetre as a field sketch writes it.
  text::NumberBuffer buffer;
  Group(0, "TEXT");
  Group(8, kCheckLayer);
  if (beyond) Group(62, "1");
  At(10, Middle(from.X, to.X), Middle(from.Y, to.Y));
  Group(40, kTextHeight);
  Group(1, text::FormatNumber(control.control.measured, 2, text::DecimalMark::Point, buffer));
  return batch::FlowAfter(writer_.Failed());
}

bool DxfWriter::Finish() {
  Group(0, "ENDSEC");
  Group(0, "EOF");
  // The flush comes after the end marker, and its result is what the caller learns about the
  // writing.
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeDxf(batch::ByteSink& sink, const batch::Options& options,
                                            batch::Language /*language*/) {
  return std::make_unique<DxfWriter>(sink, options);
}

}  // namespace prosta::exchange
