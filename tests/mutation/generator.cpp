/*
 * Builds a whole survey, files and expected results together, from one seed. MakeSurvey draws the
 * kind of survey, has a Planner lay out lines and points as clean texts with decimal points, and
 * then has MakeTable and MakePointList write those texts into cells. MakeTable also works out each
 * row's true point from the planned texts, not from the cells it has formatted. One Random runs
 * through all of it, so adding, removing or moving a draw changes what the later draws of the same
 * seed give.
 */
#include "generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "decimal_text.h"

namespace prosta::mutation {

namespace {

// Planner casts a draw of 0 to 2 straight to one of these, so the three made-up systems must stay
// first and Model after them.
enum class System : std::uint8_t { Local, Pl2000, Pl1992, Model };

struct Control {
  std::string number, X, Y;
};
struct PlannedPoint {
  std::string number, d, h, X, Y;  // clean texts, decimal points
  std::string height, description, code;
};
// L is the text of the measured length and may differ by a few centimetres from the distance
// between A and B. A length of 0 marks a model line, which MadeUpPlan does not take as a pattern
// for the next one.
struct PlannedLine {
  Control A, B;
  std::string L;
  std::vector<PlannedPoint> points;
  double length = 0;  // made-up lines: the distance A-B as planned
};

// A centimetre is 100 of WriteDecimal's units: 12345 becomes 1234500 and is written 123.45.
std::string Centimetres(std::int64_t centimetres) {
  return WriteDecimal(centimetres * 100, 2, false);
}

// Rounds and does not cut: 1.15 * 100 comes out just under 115 in floating point and would
// otherwise lose a centimetre.
std::int64_t ToCentimetres(double metres) {
  return std::llround(metres * 100);
}

// Where a line's A may stand, in centimetres, and the zone's EPSG code.
struct Extent {
  std::int64_t lowX, highX, lowY, highY;
};
Extent ExtentOf(System system, int zone) {
  switch (system) {
    case System::Pl2000:
      // Zone 5's northings always exceed its eastings, as on Polish ground.
      if (zone == 5) return Extent{562'000'000, 600'000'000, 544'000'000, 560'000'000};
      // The zone's number leads the easting: in zone 7, Y runs from 7 350 000 m to 7 650 000 m,
      // above any X drawn here.
      return Extent{545'000'000, 605'000'000, zone * 100'000'000LL + 35'000'000,
                    zone * 100'000'000LL + 65'000'000};
    case System::Pl1992: return Extent{13'000'000, 78'000'000, 17'000'000, 86'000'000};
    case System::Local:
    case System::Model: break;
  }
  // A local grid whose X and Y never come near each other, so that an exchange shows.
  return Extent{100'000, 400'000, 600'000, 900'000};
}

class Planner {
 public:
  // Keeps references to `random` and `model`, so both must outlive the planner. The choices made
  // here hold for all lines of the survey, which gives its tables one numbering style and one set
  // of carried columns.
  Planner(Random& random, const std::vector<ModelLine>& model, bool inverse)
      : random_(random), model_(model), inverse_(inverse) {
    const std::vector<std::string> pointStyles = {"", "P", "sł.", "śr-", "1-"};
    const std::vector<std::string> controlStyles = {"2523-12", "OS", "ź", "Pw.", "10"};
    pointStyle_ = random_.Pick(pointStyles);
    controlStyle_ = random_.Pick(controlStyles);
    // Draws 3 and 4 both mean the model. An inverse survey leaves it out, because ModelPlan hands
    // AddPoints no geometry to compute X and Y from.
    const std::size_t kind = random_.Below(model_.empty() || inverse_ ? 3 : 5);
    system_ = kind >= 3 ? System::Model : static_cast<System>(kind);
    zone_ = static_cast<int>(random_.Between(5, 8));
    carriesHeight_ = random_.OneIn(2);
    carriesDescription_ = random_.OneIn(2);
    carriesCode_ = random_.OneIn(3);
    // Now and then a survey of points on the lines only: its h column is empty.
    onLinesOnly_ = random_.OneIn(6);
  }

  [[nodiscard]] int Epsg() const {
    switch (system_) {
      // Zones 5 to 8 give EPSG 2176 to 2179.
      case System::Pl2000: return 2171 + zone_;
      case System::Pl1992: return 2180;
      case System::Local: return 0;
      case System::Model: break;
    }
    return -1;
  }
  [[nodiscard]] bool CarriesHeight() const { return carriesHeight_; }
  [[nodiscard]] bool CarriesDescription() const { return carriesDescription_; }
  [[nodiscard]] bool CarriesCode() const { return carriesCode_; }

  std::vector<PlannedLine> Lines(std::size_t count) {
    std::vector<PlannedLine> lines;
    while (lines.size() < count) {
      PlannedLine line = system_ == System::Model ? ModelPlan() : MadeUpPlan(lines);
      // A line without points would have no row in which MakeTable could write its A and B, so
      // only lines with points count.
      if (!line.points.empty()) lines.push_back(std::move(line));
    }
    return lines;
  }

 private:
  std::string NextControlNumber() { return controlStyle_ + std::to_string(10 + controlCount_++); }
  // The counter runs on from line to line: after 101, 102 and 103 on the first line, the second
  // starts at 204. With eight points a line at most, the numbers of a survey stay distinct.
  std::string NextPointNumber(std::size_t line) {
    return pointStyle_ + std::to_string(100 * (line + 1) + ++pointCount_);
  }

  void Carried(PlannedPoint& point) {
    const std::vector<std::string> descriptions = {
        "studnia", "słup", "narożnik bud.", "płot", "róg ogrodzenia", "hydrant", "żywopłot", "płot; siatka"};
    const std::vector<std::string> codes = {"ZN", "SL", "BD", "OG", "ST"};
    // Height and description are left blank on some rows even when the survey has the column; the
    // code is filled in on each row.
    if (carriesHeight_ && !random_.OneIn(5)) point.height = Centimetres(random_.Between(8'000, 30'000));
    if (carriesDescription_ && !random_.OneIn(4)) point.description = random_.Pick(descriptions);
    if (carriesCode_) point.code = random_.Pick(codes);
  }

  // Chainages along the line in order, offsets of 25 m at most, a third or all on the line.
  void AddPoints(PlannedLine& line, std::size_t lineIndex, std::int64_t lengthCm, double XA, double YA,
                 double dX, double dY, double length) {
    const std::size_t count = static_cast<std::size_t>(random_.Between(1, 7));
    std::vector<std::int64_t> chainages;
    for (std::size_t i = 0; i < count; ++i) chainages.push_back(random_.Between(0, lengthCm));
    std::sort(chainages.begin(), chainages.end());
    // Equal chainages are merged, so a line can get fewer points than `count`, but at least one.
    chainages.erase(std::unique(chainages.begin(), chainages.end()), chainages.end());
    for (const std::int64_t chainage : chainages) {
      PlannedPoint point;
      point.number = NextPointNumber(lineIndex);
      point.d = Centimetres(chainage);
      const std::int64_t offset = onLinesOnly_ || random_.OneIn(3) ? 0 : random_.Between(-2'500, 2'500);
      // A point on the line has either an empty h or 0.00, so both ways of writing it reach the
      // tables.
      point.h = offset == 0 && random_.OneIn(2) ? "" : Centimetres(offset);
      if (inverse_) {
        const double d = static_cast<double>(chainage) / 100, h = static_cast<double>(offset) / 100;
        // Goes d along the line and h square to it. With A at 0, 0 and B at 100, 0, a point with d
        // 10 and h 2 lands at X 10, Y 2. `length` must be the distance that belongs to dX and dY,
        // not the measured one, or the point would be scaled.
        point.X = Centimetres(ToCentimetres(XA + (dX * d - dY * h) / length));
        point.Y = Centimetres(ToCentimetres(YA + (dY * d + dX * h) / length));
      }
      Carried(point);
      line.points.push_back(point);
    }
  }

  Control MadeUpControl() {
    const Extent extent = ExtentOf(system_, zone_);
    // Clauses in braces are evaluated from left to right, so X is drawn before Y on every
    // compiler; arguments in parentheses would not promise that.
    return Control{NextControlNumber(), Centimetres(random_.Between(extent.lowX, extent.highX)),
                   Centimetres(random_.Between(extent.lowY, extent.highY))};
  }

  PlannedLine MadeUpPlan(const std::vector<PlannedLine>& before) {
    PlannedLine line;
    // A line may start where the one before ended, as a traverse of lines does.
    line.A = !before.empty() && random_.OneIn(3) ? before.back().B : MadeUpControl();
    // Read back from the written text, so B is laid out from the same rounded A that the files
    // show.
    const double XA = std::stod(line.A.X), YA = std::stod(line.A.Y);
    // Now and then as long as the line before, as the fronts of a row of plots are.
    const double length = !before.empty() && before.back().length > 0 && random_.OneIn(3)
                              ? before.back().length
                              : static_cast<double>(random_.Between(3'000, 60'000)) / 100;
    line.length = length;
    // The direction is drawn in tenths of a degree: 900 is 90 degrees, or 900 * pi / 1800 radians.
    const double angle = static_cast<double>(random_.Below(3600)) * 3.14159265358979 / 1800;
    line.B = Control{NextControlNumber(), Centimetres(ToCentimetres(XA + length * std::cos(angle))),
                     Centimetres(ToCentimetres(YA + length * std::sin(angle)))};
    // B has been rounded to centimetres, so the distance is taken again from the texts; the
    // planned `length` may differ slightly from it.
    const double dX = std::stod(line.B.X) - XA, dY = std::stod(line.B.Y) - YA;
    const double computed = std::sqrt(dX * dX + dY * dY);
    // A measured length off by a few centimetres, as a tape's is.
    const std::int64_t lengthCm = ToCentimetres(computed) + random_.Between(-3, 3);
    line.L = Centimetres(lengthCm);
    AddPoints(line, before.size(), lengthCm, XA, YA, dX, dY, computed);
    return line;
  }

  // The model's line with its own point, whose X and Y the model gives, and
  // a few more on it.
  PlannedLine ModelPlan() {
    const ModelLine& model = random_.Pick(model_);
    PlannedLine line;
    // The control numbers are new each time, so a model line picked twice appears under different
    // names.
    line.A = Control{NextControlNumber(), model.line.XA, model.line.YA};
    line.B = Control{NextControlNumber(), model.line.XB, model.line.YB};
    line.L = model.line.L;
    // Compares the texts exactly, and before any point is built: a disagreement stops the
    // generator here and does not pass for an effect of a mutation.
    const std::optional<PointTexts> check = ForwardTruth(model.line, model.d, model.h);
    if (!check || check->first != model.X || check->second != model.Y) {
      throw std::logic_error("the survey library and the model disagree on " + model.line.XA + " " +
                             model.line.YA + " " + model.d + " " + model.h);
    }
    const double lengthM = std::stod(model.line.L);
    // The zeros and the 1 stand in for geometry that AddPoints reads only for inverse surveys.
    // modelCount_ goes up only after the model's own point is numbered, so that point shares the
    // hundred of the others on its line.
    AddPoints(line, modelCount_, ToCentimetres(lengthM), 0, 0, 0, 0, 1);
    PlannedPoint own;
    own.number = NextPointNumber(modelCount_++);
    own.d = model.d;
    own.h = model.h;
    Carried(own);
    // The `+ 1` allows a place after the last point. The own point may thus break the order of
    // numbers and chainages, and if it comes first, its row carries the line's cells.
    line.points.insert(
        line.points.begin() + static_cast<std::ptrdiff_t>(random_.Below(line.points.size() + 1)), own);
    return line;
  }

  Random& random_;
  const std::vector<ModelLine>& model_;
  bool inverse_;
  System system_ = System::Local;
  int zone_ = 7;
  std::string pointStyle_, controlStyle_;
  std::size_t controlCount_ = 0, pointCount_ = 0, modelCount_ = 0;
  bool carriesHeight_ = false, carriesDescription_ = false, carriesCode_ = false, onLinesOnly_ = false;
};

std::string Number(const std::string& text, bool comma) {
  std::string written = text;
  if (comma) std::replace(written.begin(), written.end(), '.', ',');
  return written;
}

// A cell that holds the separator or a quote is quoted, as a spreadsheet saves it.
std::string TextCell(const std::string& text, const std::string& separator) {
  // In a file separated by ';' the description "płot; siatka" gets quotes; in one separated by
  // tabs it stays bare.
  if (text.find(separator) == std::string::npos && text.find('"') == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// One shape serves both tables of a survey, so they share columns and their order, while MakeTable
// draws separator and decimal mark for each file. `lookup` means the rows name A and B and leave
// their coordinates to the point list.
struct TableShape {
  std::vector<std::string> columns;
  bool lookup = false;
  bool everyCell = false;  // the line's cells on every row, not filled down
};

// Writes the lines from firstLine up to, but not including, endLine, and appends a true point to
// survey.points for each row. survey.inverse must be set before the call, as it decides which pair
// is given and which is computed.
File MakeTable(const std::string& name, const TableShape& shape, const std::vector<PlannedLine>& lines,
               std::size_t firstLine, std::size_t endLine, Random& random, Survey& survey) {
  File file;
  file.name = name;
  const std::size_t separator = random.Below(5);
  file.separator = separator < 3 ? ";" : separator == 3 ? "\t" : ",";
  // A file separated by ',' keeps decimal points, as a decimal comma would split its numbers into
  // two cells.
  file.decimalComma = file.separator != "," && random.OneIn(2);
  if (random.OneIn(4)) file.lines.push_back(TextLine{Role::Other, {}, "# pomiar", -1, false});
  file.lines.push_back(TextLine{Role::Header, shape.columns, "", -1, false});
  for (std::size_t index = firstLine; index < endLine; ++index) {
    const PlannedLine& line = lines[index];
    for (std::size_t at = 0; at < line.points.size(); ++at) {
      const PlannedPoint& point = line.points[at];
      const bool lineCells = at == 0 || shape.everyCell;
      // The row holds the index its true point is about to get, so the push to survey.points below
      // must happen exactly once per row.
      TextLine row{Role::Row, {}, "", static_cast<int>(survey.points.size()), false};
      for (const std::string& column : shape.columns) {
        std::string cell;
        // Before `::` only namespaces, types and templates are looked up, so `column::kNumber`
        // finds the namespace although the loop variable has the same name. The names are compared
        // with case: h is the offset, H the height.
        if (column == column::kNumber) cell = point.number;
        if (lineCells && column == column::kA) cell = line.A.number;
        if (lineCells && column == column::kB) cell = line.B.number;
        if (lineCells && column == column::kXA) cell = Number(line.A.X, file.decimalComma);
        if (lineCells && column == column::kYA) cell = Number(line.A.Y, file.decimalComma);
        if (lineCells && column == column::kXB) cell = Number(line.B.X, file.decimalComma);
        if (lineCells && column == column::kYB) cell = Number(line.B.Y, file.decimalComma);
        if (lineCells && column == column::kL) cell = Number(line.L, file.decimalComma);
        if (column == column::kD) cell = Number(point.d, file.decimalComma);
        if (column == column::kH) cell = Number(point.h, file.decimalComma);
        if (column == column::kX) cell = Number(point.X, file.decimalComma);
        if (column == column::kY) cell = Number(point.Y, file.decimalComma);
        if (column == column::kHeight) cell = Number(point.height, file.decimalComma);
        if (column == column::kDescription) cell = TextCell(point.description, file.separator);
        if (column == column::kCode) cell = point.code;
        row.cells.push_back(cell);
      }
      file.lines.push_back(row);
      // Planned texts with decimal points, whatever the file uses; L goes in even when an inverse
      // table has no L column.
      const LineTexts texts{line.A.X, line.A.Y, line.B.X, line.B.Y, line.L};
      TruePoint truth;
      truth.number = point.number;
      truth.line = static_cast<int>(index);
      truth.lookedUp = shape.lookup;
      if (survey.inverse) {
        const std::optional<PointTexts> offsets = InverseTruth(texts, point.X, point.Y);
        if (!offsets) throw std::logic_error("a clean inverse point without a result");
        // X and Y are what the table gives, so they are only rewritten; d and h are the results to
        // expect. The forward branch does the reverse.
        truth.X = Millimetres(point.X);
        truth.Y = Millimetres(point.Y);
        truth.d = offsets->first;
        truth.h = offsets->second;
      } else {
        const std::optional<PointTexts> position = ForwardTruth(texts, point.d, point.h);
        if (!position) throw std::logic_error("a clean point without a result");
        truth.X = position->first;
        truth.Y = position->second;
        truth.d = Millimetres(point.d);
        truth.h = Millimetres(point.h);
      }
      survey.points.push_back(truth);
    }
  }
  return file;
}

// Lists the A and B of all lines, whichever table they are in, mixed with some points that no line
// uses.
File MakePointList(const std::vector<PlannedLine>& lines, Random& random) {
  File file;
  file.name = "punkty.txt";
  file.pointList = true;
  const std::size_t separator = random.Below(4);
  file.separator = separator < 2 ? " " : separator == 2 ? "\t" : ";";
  // Blank-separated lists keep decimal points; tab and ';' lists may have either mark.
  file.decimalComma = file.separator != " " && random.OneIn(2);
  const bool header = random.OneIn(2);
  // The code column depends on a header, so a list without one has just number, X and Y.
  const bool code = header && random.OneIn(2);
  if (header && random.OneIn(3))
    file.lines.push_back(TextLine{Role::Other, {}, "Wykaz współrzędnych", -1, false});
  if (header) {
    std::vector<std::string> names = {"nr", "X", "Y"};
    if (code) names.emplace_back("kod");
    file.lines.push_back(TextLine{Role::Header, names, "", -1, false});
  }
  std::vector<Control> controls;
  // Lines that share a control bring it here twice; the first is kept, so each number is listed
  // once.
  const auto add = [&controls](const Control& control) {
    for (const Control& known : controls) {
      if (known.number == control.number) return;
    }
    controls.push_back(control);
  };
  for (const PlannedLine& line : lines) {
    add(line.A);
    add(line.B);
  }
  // Points of the list that no line uses, between the others.
  const std::size_t used = controls.size();
  for (std::size_t extra = static_cast<std::size_t>(random.Between(1, 4)); extra > 0; --extra) {
    // Refers into the vector that `add` may reallocate. It is read before the push and taken anew
    // in each round, so it must not be kept beyond that.
    const Control& near = controls[random.Below(used)];
    const auto moved = [&random](const std::string& text) {
      // Moves by up to 50 m either way. The text must be one ReadDecimal accepts, with four
      // decimals at most, as the result is used directly.
      return WriteDecimal(ReadDecimal(text)->units + random.Between(-5'000, 5'000) * 100, 2, false);
    };
    add(Control{"S" + std::to_string(extra) + "-" + near.number, moved(near.X), moved(near.Y)});
  }
  // Shuffled with the survey's own Random, so a seed gives the same order everywhere; std::shuffle
  // may differ between standard libraries.
  for (std::size_t at = controls.size(); at > 1; --at)
    std::swap(controls[at - 1], controls[random.Below(at)]);
  for (const Control& control : controls) {
    std::vector<std::string> cells = {control.number, Number(control.X, file.decimalComma),
                                      Number(control.Y, file.decimalComma)};
    if (code) cells.emplace_back("OSN");
    file.lines.push_back(TextLine{Role::Row, cells, "", -1, false});
  }
  return file;
}

}  // namespace

// The planner needs survey.inverse, and the tables need the planned lines and the finished
// columns, so the steps keep this order.
Survey MakeSurvey(std::uint64_t seed, const std::vector<ModelLine>& model) {
  Random random(seed);
  Survey survey;
  survey.inverse = random.OneIn(5);
  Planner planner(random, model, survey.inverse);
  const std::size_t lineCount = static_cast<std::size_t>(random.Between(1, 3));
  const std::vector<PlannedLine> lines = planner.Lines(lineCount);
  survey.epsg = planner.Epsg();

  TableShape shape;
  shape.lookup = !random.OneIn(3);
  shape.everyCell = random.OneIn(4);
  std::vector<std::string>& columns = shape.columns;
  columns.emplace_back(column::kNumber);
  if (shape.lookup) {
    columns.insert(columns.end(), {column::kA, column::kB});
  } else {
    columns.insert(columns.end(), {column::kXA, column::kYA, column::kXB, column::kYB});
  }
  // A forward table always has L; an inverse one has it about half the time.
  if (!survey.inverse || random.OneIn(2)) columns.emplace_back(column::kL);
  if (survey.inverse) {
    columns.insert(columns.end(), {column::kX, column::kY});
  } else {
    columns.insert(columns.end(), {column::kD, column::kH});
  }
  if (planner.CarriesHeight()) columns.emplace_back(column::kHeight);
  if (planner.CarriesDescription()) columns.emplace_back(column::kDescription);
  if (planner.CarriesCode()) columns.emplace_back(column::kCode);
  if (random.OneIn(4)) {
    // The columns can change places freely because MakeTable fills each cell by its column's name.
    for (std::size_t at = columns.size(); at > 1; --at) std::swap(columns[at - 1], columns[random.Below(at)]);
  }

  // Two tables now and then, a line or more in each.
  const std::size_t split =
      lineCount > 1 && random.OneIn(3)
          ? static_cast<std::size_t>(random.Between(1, static_cast<std::int64_t>(lineCount) - 1))
          : lineCount;
  survey.files.push_back(MakeTable("pomiar.csv", shape, lines, 0, split, random, survey));
  survey.tables.emplace_back("pomiar.csv");
  if (split < lineCount) {
    survey.files.push_back(MakeTable("pomiar-2.csv", shape, lines, split, lineCount, random, survey));
    survey.tables.emplace_back("pomiar-2.csv");
  }
  if (shape.lookup) {
    survey.files.push_back(MakePointList(lines, random));
    survey.pointLists.emplace_back("punkty.txt");
  }
  return survey;
}

}  // namespace prosta::mutation
