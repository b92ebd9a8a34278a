#include "batch/outputs.h"

#include <utility>

namespace prosta::batch {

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
    opened.writer = kind.make(*opened.sink, options, language);
  }
  return true;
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

void Outputs::OnSummary(const RunSummary& summary) {
  for (const Opened& output : opened_) output.writer->OnSummary(summary);
}

bool Outputs::Finish() {
  bool finished = true;
  for (const Opened& output : opened_) finished = output.writer->Finish() && finished;
  return finished;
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
