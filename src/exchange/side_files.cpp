/*
 * Writes the column types and the coordinate system that accompany a point list. Both listeners
 * only gather facts while the run goes on, one from the table and the other from the lines, and
 * write their single row in Finish.
 */
#include "exchange/side_files.h"

#include "survey/projection.h"

namespace prosta::exchange {

CsvtWriter::CsvtWriter(batch::ByteSink& sink, const batch::Options& options)
    : writer_(sink), inverse_(options.inverse), crlf_(options.excel) {}

void CsvtWriter::OnTable(const batch::TableRecord& table) {
  carried_ = table.carried.size();
  height_ = table.height;
  // The table's own line ending replaces the one the constructor took from the options.
  crlf_ = table.dialect.crlf;
}

bool CsvtWriter::Finish() {
  writer_.Put(inverse_ ? R"("String","Real","Real")" : R"("String","CoordY","CoordX")");
  // With two carried columns and the height at index 1, this adds "String" and then "Real".
  for (std::size_t i = 0; i < carried_; ++i) writer_.Put(i == height_ ? R"(,"Real")" : R"(,"String")");
  if (crlf_) writer_.Put('\r');
  writer_.EndRow();
  return writer_.Flush();
}

void PutEsriWkt(batch::RowWriter& writer, std::uint16_t epsg) {
  const bool pl1992 = epsg == survey::kPl1992;
  // The zone digit follows from the code: 2176 gives '5' and 2179 gives '8'. It is not used for
  // PL-1992. Other codes must not come here, because the digit also indexes the four meridians
  // below; PrjWriter checks IsGridSystem first.
  const auto zone = static_cast<char>('0' + (epsg - 2171));
  writer.Put(R"(PROJCS["ETRS_1989_Poland_)");
  if (pl1992) {
    writer.Put("CS92");
  } else {
    writer.Put("CS2000_Zone_");
    writer.Put(zone);
  }
  writer.Put(
      R"(",GEOGCS["ETRF2000-PL",DATUM["D_ETRF2000_Poland",SPHEROID["GRS_1980",6378137.0,298.257222101]],)"
      R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
      R"(PARAMETER["False_Easting",)");
  if (pl1992) {
    writer.Put(R"(500000.0],PARAMETER["False_Northing",-5300000.0],PARAMETER["Central_Meridian",19.0],)"
               R"(PARAMETER["Scale_Factor",0.9993])");
  } else {
    // Zone z: false easting z * 10^6 + 500000, central meridian 3z degrees.
    static constexpr const char* kMeridians[] = {"15", "18", "21", "24"};
    // The digit is put directly before "500000.0", so 2178 gives 7500000.0, and '7' - '5' = 2
    // picks meridian 21.
    writer.Put(zone);
    writer.Put(R"(500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",)");
    writer.Put(kMeridians[zone - '5']);
    writer.Put(R"(.0],PARAMETER["Scale_Factor",0.999923])");
  }
  writer.Put(R"(,PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])");
}

void PrjWriter::OnLine(const batch::LineRecord& line) {
  if (!anyLine_) epsg_ = line.epsg;
  anyLine_ = true;
  // One differing line is enough, and later lines cannot undo it.
  mixed_ = mixed_ || line.epsg != epsg_;
}

bool PrjWriter::Finish() {
  if (survey::IsGridSystem(epsg_) && !mixed_) {
    PutEsriWkt(writer_, epsg_);
    writer_.EndRow();
  }
  // Flushed even when no system was written, so the result still reports on the sink.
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
