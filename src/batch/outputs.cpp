/*
 * Checks a run's outputs for clashes, opens them, hands each record on to their writers and
 * finally puts the written files in place. FindClash works from the options alone, identifying
 * files without creating any. An Outputs object then lives through a fixed order: Open fills
 * opened_, the On... methods pass records through ToEvery, Finish ends the writers, and Commit
 * acts on the sinks beneath them. File names are kept as views into the options, which must
 * therefore outlive the object.
 */
#include "batch/outputs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace prosta::batch {

namespace {

// Missing counts as comparable because an output often does not exist yet, and two options may
// still name the same new file.
bool Comparable(const platform::FileIdentity& identity) {
  return identity.kind == platform::FileKind::Regular || identity.kind == platform::FileKind::Missing;
}

}  // namespace

std::optional<OutputClash> FindClash(std::span<const OutputKind> kinds, const Options& options,
                                     FileSystem& files) {
  // The option stays empty for an input; only an output carries the option that named it.
  struct Named {
    std::string_view name;
    std::string_view option;
    platform::FileIdentity identity;
  };
  std::vector<Named> inputs;
  for (const std::string_view name : options.inputs) {
    inputs.push_back(Named{name, {}, files.IdentifyInput(name)});
  }
  // With no input named, the standard stream takes its place, so outputs are compared with it too.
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
    // Looking only at earlier outputs checks each pair once: if the first and third name one file,
    // the third is reported, with the first as the other side.
    for (const Named& earlier : outputs) {
      // Standard output named twice is matched by name, since as a terminal or pipe it would not
      // pass Comparable.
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
    // The entry is stored before its writer is made, so the maker gets the sink at its final heap
    // address, which stays valid when the vector grows and moves its entries.
    Opened& opened = opened_.emplace_back(Opened{file, std::move(output.sink), nullptr});
    opened.writer = kind.make(*opened.sink, options, ForFiles(language));
  }
  return true;
}

template <class Record>
Flow Outputs::ToEvery(Flow (RunListener::*hear)(const Record&), const Record& record) {
  Flow flow = Flow::GoOn;
  for (const Opened& output : opened_) flow = Graver(flow, (*output.writer.*hear)(record));
  return flow;
}

Flow Outputs::OnTable(const TableRecord& table) {
  return ToEvery(&RunListener::OnTable, table);
}

Flow Outputs::OnLine(const LineRecord& line) {
  return ToEvery(&RunListener::OnLine, line);
}

Flow Outputs::OnPoint(const PointRecord& point) {
  return ToEvery(&RunListener::OnPoint, point);
}

Flow Outputs::OnControl(const ControlResult& control) {
  return ToEvery(&RunListener::OnControl, control);
}

Flow Outputs::OnRejected(const RejectedRecord& row) {
  return ToEvery(&RunListener::OnRejected, row);
}

Flow Outputs::OnSummary(const RunSummary& summary) {
  return ToEvery(&RunListener::OnSummary, summary);
}

bool Outputs::Finish() {
  bool finished = true;
  // Finish stands left of && so that it runs even when finished is already false; the other way
  // round, one failure would skip the remaining writers.
  for (const Opened& output : opened_) finished = output.writer->Finish() && finished;
  return finished;
}

bool Outputs::Commit(Diagnostics& diagnostics) {
  bool committed = true;
  for (const Opened& output : opened_) {
    const std::int32_t code = output.sink->Commit();
    // A failure does not end the loop, so some targets may be replaced while others are not.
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

bool Outputs::UsesFoot() const {
  return std::any_of(opened_.begin(), opened_.end(),
                     [](const Opened& output) { return output.writer->UsesFoot(); });
}

std::int32_t Outputs::ErrorCode() const {
  // The first nonzero code in opening order wins; zero means no writer failed.
  for (const Opened& output : opened_) {
    if (const std::int32_t code = output.writer->ErrorCode(); code != 0) return code;
  }
  return 0;
}

// Reads the writers' codes, whereas Commit reports those of the sinks.
bool Outputs::ReportFailure(Diagnostics& diagnostics) const {
  for (const Opened& output : opened_) {
    const std::int32_t code = output.writer->ErrorCode();
    if (code == 0) continue;
    diagnostics.SystemFailure(output.file, Text::CannotWrite, platform::ClassifyError(code), code);
    return true;
  }
  return false;
}

}  // namespace prosta::batch
