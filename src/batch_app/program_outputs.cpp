/*
 * Ties each output option to the function that makes its content and to its command-line flag, in
 * one constant table that RunProgram passes on to RunBatch.
 */
#include "batch_app/program_outputs.h"

#include <array>

#include "batch/options.h"
#include "batch/result_table.h"
#include "exchange/dxf.h"
#include "exchange/geojson.h"
#include "exchange/side_files.h"
#include "form/coordinate_list.h"
#include "form/form_html.h"
#include "sketch/sketch.h"

namespace prosta::batch_app {

namespace {

using batch::Options;
using batch::OutputKind;

// The pointer to member lets one row serve whichever Options object it is applied to. The array's
// size is deduced, so a new row needs no count changed.
constexpr std::array kOutputs = {
    OutputKind{&Options::output, &batch::MakeResultTable, "-o"},
    OutputKind{&Options::report, &form::MakeForm, "-r"},
    OutputKind{&Options::coordinateList, &form::MakeCoordinateList, "--coordinate-list"},
    OutputKind{&Options::sketch, &sketch::MakeSketch, "--sketch"},
    OutputKind{&Options::geojson, &exchange::MakeGeoJson, "--geojson"},
    OutputKind{&Options::dxf, &exchange::MakeDxf, "--dxf"},
    OutputKind{&Options::csvt, &exchange::MakeCsvt, "--csvt"},
    OutputKind{&Options::prj, &exchange::MakePrj, "--prj"},
};

}  // namespace

// The span views static storage, so it stays valid after the return.
std::span<const OutputKind> ProgramOutputs() {
  return kOutputs;
}

}  // namespace prosta::batch_app
