#include "batch/outputs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace prosta::batch {

namespace {

bool Comparable(const platform::FileIdentity& identity) {
  return identity.kind == platform::FileKind::Regular || identity.kind == platform::FileKind::Missing;
}

}  // namespace

std::optional<OutputClash> FindClash(std::span<const OutputKind> kinds, const Options& options,
                                     FileSystem& files) {
  struct Named {
    std::string_view name;
    std::string_view option;
    platform::FileIdentity identity;
  };
  std::vector<Named> inputs;
  for (const std::string_view name : options.inputs) {
    inputs.push_back(Named{name, {}, files.IdentifyInput(name)});
  }
  if (options.inputs.empty()) {
    inputs.push_back(Named{kStandardStream, {}, files.IdentifyInput(kStandardStream)});
  }
  for (const std::string_view list : options.points) {
    inputs.push_back(Named{list, {}, files.IdentifyInput(list)});
  }
  if (!options.jobFile.empty()) {
    inputs.push_back(Named{options.jobFile, {}, files.IdentifyInput(options.jobFile)});
  }
  std::vector<Named> outputs;
  for (const OutputKind& kind : kinds) {
    const std::string_view file = options.*kind.file;
    if (file.empty()) continue;
    const Named output{file, kind.option, files.IdentifyOutput(file)};
    if (Comparable(output.identity)) {
      for (const Named& input : inputs) {
        if (input.identity == output.identity) return OutputClash{file, kind.option, true, input.name, {}};
      }
    }
    for (const Named& earlier : outputs) {
      const bool bothStandard = file == kStandardStream && earlier.name == kStandardStream;
      if (bothStandard || (Comparable(output.identity) && earlier.identity == output.identity)) {
        return OutputClash{file, kind.option, false, earlier.name, earlier.option};
      }
    }
    outputs.push_back(output);
  }
  return std::nullopt;
}

bool Outputs::Open(std::span<const OutputKind> kinds, const Options& options, Language language,
                   FileSystem& files, Diagnostics& diagnostics) {
  for (const OutputKind& kind : kinds) {
    const std::string_view file = options.*kind.file;
    if (file.empty()) continue;
    OpenedOutput output = files.CreateOutput(file);
    if (!output.sink) {
      diagnostics.SystemFailure(file, Text::CannotOpen, output.error, output.errorCode);
      return false;
    }
    Opened& opened = opened_.emplace_back(Opened{file, std::move(output.sink), nullptr});
    opened.writer = kind.make(*opened.sink, options, ForFiles(language));
  }
  return true;
}

void Outputs::OnTable(const TableRecord& table) {
  for (const Opened& output : opened_) output.writer->OnTable(table);
}

void Outputs::OnLine(const LineRecord& line) {
  for (const Opened& output : opened_) output.writer->OnLine(line);
}

void Outputs::OnPoint(const PointRecord& point) {
  for (const Opened& output : opened_) output.writer->OnPoint(point);
}

void Outputs::OnRejected(const RejectedRecord& row) {
  for (const Opened& output : opened_) output.writer->OnRejected(row);
}

void Outputs::OnControl(const ControlResult& control) {
  for (const Opened& output : opened_) output.writer->OnControl(control);
}

void Outputs::OnSummary(const RunSummary& summary) {
  for (const Opened& output : opened_) output.writer->OnSummary(summary);
}

bool Outputs::Finish() {
  bool finished = true;
  for (const Opened& output : opened_) finished = output.writer->Finish() && finished;
  return finished;
}

bool Outputs::Commit(Diagnostics& diagnostics) {
  bool committed = true;
  for (const Opened& output : opened_) {
    const std::int32_t code = output.sink->Commit();
    if (code == 0) continue;
    diagnostics.SystemFailure(output.file, Text::CannotWrite, platform::ClassifyError(code), code);
    committed = false;
  }
  return committed;
}

bool Outputs::NamesAFile() const {
  return std::any_of(opened_.begin(), opened_.end(),
                     [](const Opened& output) { return output.file != kStandardStream; });
}

bool Outputs::UsesHeight() const {
  return std::any_of(opened_.begin(), opened_.end(),
                     [](const Opened& output) { return output.writer->UsesHeight(); });
}

bool Outputs::Failed() const {
  for (const Opened& output : opened_) {
    if (output.writer->Failed()) return true;
  }
  return false;
}

std::int32_t Outputs::ErrorCode() const {
  for (const Opened& output : opened_) {
    if (output.writer->Failed()) return output.writer->ErrorCode();
  }
  return 0;
}

bool Outputs::ReportFailure(Diagnostics& diagnostics) const {
  for (const Opened& output : opened_) {
    if (!output.writer->Failed()) continue;
    const std::int32_t code = output.writer->ErrorCode();
    diagnostics.SystemFailure(output.file, Text::CannotWrite, platform::ClassifyError(code), code);
    return true;
  }
  return false;
}

}  // namespace prosta::batch
