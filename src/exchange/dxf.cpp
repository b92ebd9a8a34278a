#include "exchange/dxf.h"

#include <array>
#include <cstddef>

#include "exchange/shapes.h"
#include "text/plain_number.h"

namespace prosta::exchange {

namespace {

constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Windows-1250, the ANSI code page of Central Europe, from byte 0x80 on;
// 0: no character.
constexpr std::array<std::uint16_t, 128> kWindows1250 = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The byte of the character in Windows-1250; 0 when it has none.
char Windows1250Byte(std::uint32_t value) {
  for (std::size_t i = 0; i < kWindows1250.size(); ++i) {
    if (kWindows1250[i] == value) return static_cast<char>(0x80U + i);
  }
  return 0;
}

// A number's height in the drawing, metres.
constexpr std::string_view kTextHeight = "0.5";

struct LayerStyle {
  std::string_view name;
  std::string_view colour;  // the AutoCAD colour index
};
constexpr std::array kLayers = {
    LayerStyle{"0", "7"},          LayerStyle{kControlLayer, "1"}, LayerStyle{kPointLayer, "5"},
    LayerStyle{kNumberLayer, "7"}, LayerStyle{kLineLayer, "3"},    LayerStyle{kOffsetLayer, "8"},
};

}  // namespace

void PutDxfString(batch::RowWriter& writer, std::string_view text) {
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
    } else if (const char byte = Windows1250Byte(code.value); byte != 0) {
      writer.Put(byte);
    } else {
      const std::uint32_t value = code.value > 0xFFFFU ? kReplacement : code.value;
      writer.Put("\\U+");
      for (const unsigned shift : {12U, 8U, 4U, 0U}) writer.Put(kHex[(value >> shift) & 0xFU]);
    }
  }
}

// Every line ends in CR LF, as AutoCAD writes it; every reader takes it.
void DxfWriter::Group(int code, std::string_view value) {
  if (code < 100) writer_.Put(' ');
  if (code < 10) writer_.Put(' ');
  writer_.PutUnsigned(static_cast<std::uint64_t>(code));
  writer_.Put('\r');
  writer_.EndRow();
  writer_.Put(value);
  writer_.Put('\r');
  writer_.EndRow();
}

void DxfWriter::Coordinate(int code, double value) {
  text::NumberBuffer buffer;
  Group(code, text::FormatNumber(value, decimals_, text::DecimalMark::Point, buffer));
}

// Group 10 (or 11) is the drawing's x, east: Polish Y; 20 is north, X. No
// height is known, so 30 is 0.
void DxfWriter::At(int firstCode, double X, double Y) {
  Coordinate(firstCode, Y);
  Coordinate(firstCode + 10, X);
  Group(firstCode + 20, "0.0");
}

void DxfWriter::Point(std::string_view layer, double X, double Y) {
  Group(0, "POINT");
  Group(8, layer);
  At(10, X, Y);
}

void DxfWriter::Label(std::string_view text, double X, double Y) {
  Group(0, "TEXT");
  Group(8, kNumberLayer);
  At(10, X, Y);
  Group(40, kTextHeight);
  writer_.Put("  1\r");
  writer_.EndRow();
  PutDxfString(writer_, text);
  writer_.Put('\r');
  writer_.EndRow();
}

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
  Group(70, "6");
  for (const LayerStyle& layer : kLayers) {
    Group(0, "LAYER");
    Group(2, layer.name);
    Group(70, "0");
    Group(62, layer.colour);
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
    : writer_(sink), decimals_(options.decimals), inverse_(options.inverse) {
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

void DxfWriter::OnLine(const batch::LineRecord& line) {
  line_ = line;
  const survey::Line& ends = line.line;
  Segment(kLineLayer, GridPoint{ends.XA, ends.YA}, GridPoint{ends.XB, ends.YB});
  Point(kControlLayer, ends.XA, ends.YA);
  if (!line.nameA.empty()) Label(line.nameA, ends.XA, ends.YA);
  Point(kControlLayer, ends.XB, ends.YB);
  if (!line.nameB.empty()) Label(line.nameB, ends.XB, ends.YB);
}

void DxfWriter::OnPoint(const batch::PointRecord& point) {
  if (point.withheld) return;
  GridPoint foot;
  if (OffsetFoot(line_, point, inverse_, foot)) Segment(kOffsetLayer, foot, GridPoint{point.X, point.Y});
  Point(kPointLayer, point.X, point.Y);
  Label(point.number, point.X, point.Y);
}

bool DxfWriter::Finish() {
  Group(0, "ENDSEC");
  Group(0, "EOF");
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeDxf(batch::ByteSink& sink, const batch::Options& options,
                                            batch::Language /*language*/) {
  return std::make_unique<DxfWriter>(sink, options);
}

}  // namespace prosta::exchange
