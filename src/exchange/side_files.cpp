/*
 * Collects facts during the run and writes each side file only in Finish. The CSVT writer keeps
 * the column count, the height's place and the line ending from OnTable; the PRJ writer compares
 * the systems of the lines in OnLine and passes a single agreed one to PutWkt.
 */
#include "exchange/side_files.h"

#include "survey/projection.h"

namespace prosta::exchange {

CsvtWriter::CsvtWriter(batch::ByteSink& sink, const batch::Options& options)
    : writer_(sink), operation_(batch::ChosenOperation(options)), crlf_(options.excel) {}

batch::Flow CsvtWriter::OnTable(const batch::TableRecord& table) {
  carried_ = table.carried.size();
  height_ = table.height;
  // The table's own line ending replaces the one the constructor took from the options, which
  // holds only if no table arrives. A later table replaces all three values.
  crlf_ = table.dialect.crlf;
  return batch::Flow::GoOn;
}

bool CsvtWriter::Finish() {
  writer_.Put(R"("String",)");
  writer_.Put(operation_.writtenTypes);
  // Three carried columns with height_ at 1 add "String","Real","String" after the operation's
  // types.
  for (std::size_t i = 0; i < carried_; ++i) writer_.Put(i == height_ ? R"(,"Real")" : R"(,"String")");
  if (crlf_) writer_.Put('\r');
  writer_.EndLine();
  return writer_.Flush();
}

// The EPSG codes in it are what QGIS needs to name the system by its code:
// from the ESRI form, which has none, it makes a custom system.
void PutWkt(batch::LineWriter& writer, std::uint16_t epsg) {
  const bool pl1992 = epsg == survey::kPl1992;
  // Kept as a digit because it serves twice: as an index into kMeridians, counted from '5', and as
  // the leading digit of the false easting. It has to lie in '5' to '8' unless the system is
  // PL-1992, where it is not used, so callers check the code first.
  const auto zone = static_cast<char>('0' + survey::ZoneOfPl2000(epsg));
  // Zone z: central meridian 3z degrees, false easting z * 10^6 + 500000.
  static constexpr const char* kMeridians[] = {"15", "18", "21", "24"};
  writer.Put(R"(PROJCS["ETRF2000-PL / )");
  if (pl1992) {
    writer.Put("CS92");
  } else {
    writer.Put("CS2000/");
    writer.Put(kMeridians[zone - '5']);
  }
  writer.Put(
      R"(",GEOGCS["ETRF2000-PL",DATUM["ETRF2000_Poland",SPHEROID["GRS 1980",6378137,298.257222101,)"
      R"(AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","1305"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],)"
      R"(UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","9702"]],)"
      R"(PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",)");
  if (pl1992) {
    writer.Put(R"(19],PARAMETER["scale_factor",0.9993],PARAMETER["false_easting",500000],)"
               R"(PARAMETER["false_northing",-5300000])");
  } else {
    // For zone 7 the index is 2, which gives meridian 21, and the digit before 500000 gives the
    // false easting 7500000.
    writer.Put(kMeridians[zone - '5']);
    writer.Put(R"(],PARAMETER["scale_factor",0.999923],PARAMETER["false_easting",)");
    writer.Put(zone);
    writer.Put(R"(500000],PARAMETER["false_northing",0])");
  }
  writer.Put(R"(,UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Northing",NORTH],AXIS["Easting",EAST],)"
             R"(AUTHORITY["EPSG",")");
  writer.PutUnsigned(epsg);
  writer.Put(R"("]])");
}

batch::Flow PrjWriter::OnLine(const batch::LineRecord& line) {
  if (!anyLine_) epsg_ = line.epsg;
  anyLine_ = true;
  mixed_ = mixed_ || line.epsg != epsg_;
  return batch::Flow::GoOn;
}

bool PrjWriter::Finish() {
  // This check keeps PutWkt within the codes it can describe; the initial 0 of a run without lines
  // is turned away here as well.
  if (survey::IsGridSystem(epsg_) && !mixed_) {
    PutWkt(writer_, epsg_);
    writer_.EndLine();
  }
  return writer_.Flush();
}

std::unique_ptr<batch::RunListener> MakeCsvt(batch::ByteSink& sink, const batch::Options& options,
                                             batch::Language /*language*/) {
  return std::make_unique<CsvtWriter>(sink, options);
}

std::unique_ptr<batch::RunListener> MakePrj(batch::ByteSink& sink, const batch::Options& /*options*/,
                                            batch::Language /*language*/) {
  return std::make_unique<PrjWriter>(sink);
}

}  // namespace prosta::exchange
