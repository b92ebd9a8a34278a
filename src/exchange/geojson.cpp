/*
 * Streams one GeoJSON FeatureCollection while the run goes on: the constructor opens the features
 * array, the callbacks append features as records arrive, and Finish closes it. OnTable has to
 * come before the points, since it fixes the property keys that OnPoint pairs with the cells by
 * index, and OnLine before the points of that line, since LineProperties reads the stored line_. A
 * feature is built in a fixed order: BeginFeature leaves the properties object open, keys and
 * values follow in pairs, and the geometry text first closes the properties.
 */
#include "exchange/geojson.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "batch/controls_check.h"
#include "batch/json_text.h"
#include "batch/result_style.h"
#include "exchange/shapes.h"
#include "survey/line.h"
#include "text/ascii_case.h"
#include "text/plain_number.h"

namespace prosta::exchange {

GeoJsonWriter::GeoJsonWriter(batch::ByteSink& sink, const batch::Options& options)
    : writer_(sink), decimals_(options.decimals) {
  writer_.Put(R"({"type":"FeatureCollection","features":[)");
  writer_.EndLine();
}

batch::Flow GeoJsonWriter::OnTable(const batch::TableRecord& table) {
  // The keys a point feature writes itself.
  constexpr std::array<std::string_view, 10> kOwn = {"kind", "nr", "d",       "h",    "line",
                                                     "A",    "B",  "flagged", "file", "row"};
  // Rebuilt for each table in column order, so that carried_[i] stays the key of cell i and
  // height_ can be compared with the same index.
  carried_.clear();
  height_ = table.height;
  // GIS programs compare field names without regard to case (the height H
  // would meet the offset h). A key made longer avoids the table's own names
  // too, so that a column named "row_" keeps its name beside one named "row".
  const auto among = [&](const auto& names, std::string_view key) {
    return std::any_of(names.begin(), names.end(),
                       [&](const auto& name) { return text::SameIgnoringCase(name, key); });
  };
  for (const std::string& name : table.carried) {
    std::string key = name;
    // The table's own names are not consulted here, because the name itself is among them and
    // would always match. With columns "row" and "row_", the first meets the feature's own key,
    // finds "row_" taken by the table and becomes "row__"; the second then passes unchanged. A
    // repeated column is lengthened too, through carried_.
    if (among(kOwn, key) || among(carried_, key)) {
      do {
        key.push_back('_');
      } while (among(kOwn, key) || among(carried_, key) || among(table.carried, key));
    }
    carried_.push_back(std::move(key));
  }
  return batch::Flow::GoOn;
}

void GeoJsonWriter::BeginFeature(std::string_view kind) {
  // The separator is written by the feature that follows, since a feature cannot know whether it
  // is the last; JSON allows no trailing comma.
  if (anyFeature_) {
    writer_.Put(',');
    writer_.EndLine();
  }
  anyFeature_ = true;
  writer_.Put(R"({"type":"Feature","properties":{"kind":)");
  String(kind);
}

void GeoJsonWriter::Key(std::string_view key) {
  // The comma can come first without a check because BeginFeature has already written "kind".
  writer_.Put(',');
  String(key);
  writer_.Put(':');
}

void GeoJsonWriter::String(std::string_view text) {
  batch::PutJsonString(writer_, text);
}

// JSON numbers always take a decimal point, whatever the table's mark.
void GeoJsonWriter::Number(double value, std::int32_t decimals) {
  text::NumberBuffer buffer;
  writer_.Put(text::FormatNumber(value, decimals, text::DecimalMark::Point, buffer));
}

// Coordinates take decimals_, as d and h do, while measured lengths and heights take
// kLengthDecimals.
void GeoJsonWriter::Position(double X, double Y) {
  writer_.Put('[');
  Number(Y, decimals_);
  writer_.Put(',');
  Number(X, decimals_);
  writer_.Put(']');
}

// The line a feature belongs to: its ordinal, and A and B by name where the
// rows named them.
void GeoJsonWriter::LineProperties() {
  Key("line");
  writer_.PutUnsigned(line_.ordinal);
  for (const auto& [key, name] : {std::pair{"A", line_.nameA}, std::pair{"B", line_.nameB}}) {
    Key(key);
    if (name.empty()) {
      writer_.Put("null");
    } else {
      String(name);
    }
  }
  Key("flagged");
  writer_.Put(line_.judgement.verdict == survey::Verdict::Beyond || !line_.flag.empty() ? "true" : "false");
}

// Closes the coordinates array, the geometry and the feature, so it fits a LineString only; a
// Point's coordinates are the position itself, which brings its own bracket.
void GeoJsonWriter::EndFeature() {
  writer_.Put("]}}");
}

batch::Flow GeoJsonWriter::OnLine(const batch::LineRecord& line) {
  line_ = line;
  if (!anyLine_) epsg_ = line.epsg;
  anyLine_ = true;
  // Once set it stays set: systems 2178, 2179, 2178 remain mixed. A line with code 0 among coded
  // ones counts as a difference too.
  mixed_ = mixed_ || line.epsg != epsg_;
  BeginFeature("line");
  LineProperties();
  Key("file");
  String(line.first.file);
  Key("row");
  writer_.PutUnsigned(line.first.line);
  if (line.hasMeasuredLength) {
    Key("L");
    Number(line.line.MeasuredLength, batch::kLengthDecimals);
    if (line.reduced) {
      Key("L_grid");
      Number(line.reducedLength, batch::kLengthDecimals);
    }
  }
  Key("d_AB");
  Number(line.check.ComputedLength, batch::kLengthDecimals);
  if (line.hasMeasuredLength) {
    Key("f_d");
    Number(line.check.Misclosure, batch::kLengthDecimals);
  }
  writer_.Put(R"(},"geometry":{"type":"LineString","coordinates":[)");
  Position(line.line.XA, line.line.YA);
  writer_.Put(',');
  Position(line.line.XB, line.line.YB);
  EndFeature();
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow GeoJsonWriter::OnPoint(const batch::PointRecord& point) {
  if (point.withheld) return batch::Flow::GoOn;
  BeginFeature("point");
  Key("nr");
  String(point.number);
  Key("d");
  Number(point.d, decimals_);
  Key("h");
  Number(point.h, decimals_);
  LineProperties();
  Key("file");
  String(point.place.file);
  Key("row");
  writer_.PutUnsigned(point.place.line);
  // The loop runs over the keys, not the cells, so each point has the same properties; a row with
  // too few cells gets empty strings.
  for (std::size_t i = 0; i < carried_.size(); ++i) {
    Key(carried_[i]);
    // The height comes from the parsed value, not the cell's text, and is null where the point has
    // none, so the property never turns into a string.
    if (i == height_) {
      if (point.hasHeight) {
        Number(point.height, batch::kLengthDecimals);
      } else {
        writer_.Put("null");
      }
    } else {
      String(i < point.carried.size() ? point.carried[i] : std::string_view());
    }
  }
  writer_.Put(R"(},"geometry":{"type":"Point","coordinates":)");
  Position(point.X, point.Y);
  writer_.Put("}}");

  // The offset is a feature of its own, drawn from the foot on the line to the point.
  if (!point.hasFoot) return batch::FlowAfter(writer_.Failed());
  const GridPoint foot{point.footX, point.footY};
  BeginFeature("offset");
  Key("nr");
  String(point.number);
  Key("h");
  Number(point.h, decimals_);
  LineProperties();
  writer_.Put(R"(},"geometry":{"type":"LineString","coordinates":[)");
  Position(foot.X, foot.Y);
  writer_.Put(',');
  Position(point.X, point.Y);
  EndFeature();
  return batch::FlowAfter(writer_.Failed());
}

batch::Flow GeoJsonWriter::OnControl(const batch::ControlResult& control) {
  if (control.state != batch::ControlResult::State::Judged) return batch::FlowAfter(writer_.Failed());
  static constexpr std::string_view kKinds[] = {"front", "prop", "diagonal"};
  const batch::ControlRecord& record = control.control;
  BeginFeature("control");
  Key("from");
  String(record.from);
  Key("to");
  // A measure that ends on a line has no second point to name: "to" is null, and A, B and the
  // distance d along the line say where it ends.
  if (record.onLine) {
    writer_.Put("null");
    Key("A");
    String(record.lineA);
    Key("B");
    String(record.lineB);
    Key("d");
    Number(record.chainage, decimals_);
  } else {
    String(record.to);
  }
  Key("control_kind");
  // The enum's value is the index, so the order of kKinds has to follow the order of the kinds.
  String(kKinds[static_cast<std::size_t>(record.kind)]);
  Key("measured");
  Number(record.measured, batch::kLengthDecimals);
  Key("computed");
  Number(control.check.distance, batch::kLengthDecimals);
  Key("difference");
  Number(control.check.difference, batch::kLengthDecimals);
  Key("limit");
  if (control.judgement.hasLimit) {
    Number(control.judgement.limit, batch::kLengthDecimals);
  } else {
    writer_.Put("null");
  }
  Key("verdict");
  switch (control.judgement.verdict) {
    case survey::Verdict::Within: String("within"); break;
    case survey::Verdict::Beyond: String("beyond"); break;
    case survey::Verdict::NotJudged: String("not judged"); break;
  }
  Key("file");
  String(record.place.file);
  Key("row");
  writer_.PutUnsigned(record.place.line);
  writer_.Put(R"(},"geometry":{"type":"LineString","coordinates":[)");
  Position(control.fromPoint.X, control.fromPoint.Y);
  writer_.Put(',');
  Position(control.toPoint.X, control.toPoint.Y);
  EndFeature();
  return batch::FlowAfter(writer_.Failed());
}

// The system is named only when every line lay in the same one. GDAL reads
// the member wherever it stands in the collection.
bool GeoJsonWriter::Finish() {
  // Ends the last feature's line; in an empty collection the constructor has already ended the
  // line.
  if (anyFeature_) writer_.EndLine();
  writer_.Put(']');
  if (epsg_ != 0 && !mixed_) {
    writer_.Put(R"(,"crs":{"type":"name","properties":{"name":"urn:ogc:def:crs:EPSG::)");
    writer_.PutUnsigned(epsg_);
    writer_.Put(R"("}})");
  }
  writer_.Put('}');
  writer_.EndLine();
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeGeoJson(batch::ByteSink& sink, const batch::Options& options,
                                                batch::Language /*language*/) {
  return std::make_unique<GeoJsonWriter>(sink, options);
}

}  // namespace prosta::exchange
