#include "batch_app/program_outputs.h"

#include <array>

#include "batch/options.h"
#include "batch/report.h"
#include "batch/result_table.h"
#include "exchange/dxf.h"
#include "exchange/geojson.h"
#include "exchange/side_files.h"
#include "sketch/sketch.h"

namespace prosta::batch_app {

namespace {

using batch::Options;
using batch::OutputKind;

constexpr std::array kOutputs = {
    OutputKind{&Options::output, &batch::MakeResultTable},
    OutputKind{&Options::report, &batch::MakeReport},
    OutputKind{&Options::sketch, &sketch::MakeSketch},
    OutputKind{&Options::geojson, &exchange::MakeGeoJson},
    OutputKind{&Options::dxf, &exchange::MakeDxf},
    OutputKind{&Options::csvt, &exchange::MakeCsvt},
    OutputKind{&Options::prj, &exchange::MakePrj},
};

}  // namespace

std::span<const OutputKind> ProgramOutputs() {
  return kOutputs;
}

}  // namespace prosta::batch_app
