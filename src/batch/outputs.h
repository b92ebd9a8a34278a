// The files a run writes its results to. Each output is a listener of the
// run, made by its own maker once its file is open. A new format is its
// writer's file, a line in the program's table of outputs
// (batch_app/program_outputs.cpp) and the option that names its file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "batch/records.h"
#include "batch/streams.h"

namespace prosta::batch {

// Makes the listener that writes one output into its opened file.
using OutputMaker = std::unique_ptr<RunListener> (*)(ByteSink& sink, const Options& options,
                                                     Language language);

// An output the program can write: the option that names its file (an empty
// name: not written), what writes it, and how the user names the option.
struct OutputKind {
  std::string_view Options::*file;
  OutputMaker make;
  std::string_view option;
};

// The first clash, comparing files by what they are, not by their names; a
// device, a pipe or a terminal (other than standard output named twice) is
// not compared, since writing it destroys nothing.
[[nodiscard]] std::optional<OutputClash> FindClash(std::span<const OutputKind> kinds, const Options& options,
                                                   FileSystem& files);

// The chosen outputs, in the order of the table; every result goes to each
// in that order.
class Outputs final : public RunListener {
 public:
  // Opens each named output and makes its writer. When one cannot be
  // opened, that is reported and nothing after it is opened.
  [[nodiscard]] bool Open(std::span<const OutputKind> kinds, const Options& options, Language language,
                          FileSystem& files, Diagnostics& diagnostics);

  // Each record goes to every output whatever another one answered; the
  // answer is the gravest.
  [[nodiscard]] Flow OnTable(const TableRecord& table) override;
  [[nodiscard]] Flow OnLine(const LineRecord& line) override;
  [[nodiscard]] Flow OnPoint(const PointRecord& point) override;
  [[nodiscard]] Flow OnRejected(const RejectedRecord& row) override;
  [[nodiscard]] Flow OnControl(const ControlResult& control) override;
  [[nodiscard]] Flow OnSummary(const RunSummary& summary) override;
  // Every output finishes, whatever another one did; false when any failed.
  [[nodiscard]] bool Finish() override;
  // After a run whose writes all succeeded, puts each written file in place
  // of its target, reporting any that could not be; false when one failed.
  // Without this, nothing named is replaced.
  [[nodiscard]] bool Commit(Diagnostics& diagnostics);
  // Whether an output is a named file, not standard output.
  [[nodiscard]] bool NamesAFile() const;
  [[nodiscard]] bool UsesHeight() const override;
  [[nodiscard]] bool UsesFoot() const override;
  [[nodiscard]] std::int32_t ErrorCode() const override;
  // Reports the first output in the table whose writing failed; false when none did.
  bool ReportFailure(Diagnostics& diagnostics) const;

 private:
  struct Opened {
    std::string_view file;
    std::unique_ptr<OutputSink> sink;
    std::unique_ptr<RunListener> writer;  // declared after its sink, so it goes first
  };
  template <class Record>
  Flow ToEvery(Flow (RunListener::*hear)(const Record&), const Record& record);

  std::vector<Opened> opened_;
};

}  // namespace prosta::batch
