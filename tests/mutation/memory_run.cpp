#include "memory_run.h"

#include <string>
#include <vector>

#include "batch/messages.h"
#include "batch/streams.h"
#include "batch_app/program.h"
#include "memory_files.h"

namespace prosta::mutation {

RunResult RunInMemory(const Survey& survey) {
  batch::testing::MemoryFiles files;
  // Reads as large as a file's on disk, so that the first block decides the encoding as it does there.
  files.piece = batch::kBlockSize;
  for (const File& file : survey.files) files.inputs[file.name] = Bytes(file);
  const std::vector<std::string> arguments = Arguments(survey);
  std::vector<const char*> argv = {"prosta-batch"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  RunResult result;
  batch::testing::MemorySink errors(result.errors);
  result.status = batch_app::RunProgram(static_cast<int>(argv.size()), argv.data(), batch::Language::English,
                                        files, errors, nullptr);
  result.output = files.outputs["-"];
  if (const auto found = files.outputs.find(kGeoJsonName); found != files.outputs.end()) {
    result.wroteGeoJson = true;
    result.geoJson = found->second;
  }
  return result;
}

}  // namespace prosta::mutation
