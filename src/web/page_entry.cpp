// The page's entry: prosta-batch's command line and run over the page's files
// in memory. The page puts the files in, runs an argument list it built (so
// every option of the program works in the page, read by the same code), and
// takes the outputs, standard output and standard error back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/json_text.h"
#include "batch/messages.h"
#include "batch/option_table.h"
#include "batch/streams.h"
#include "batch_app/program.h"
#include "web/page_files.h"

namespace {

namespace batch = prosta::batch;

// The page's state between calls; a page runs one computation at a time.
struct Page {
  prosta::web::PageFiles files;
  std::string errors;
  std::vector<const std::string*> outputNames;
  std::vector<const std::string*> outputBytes;
};

Page& ThePage() {
  static Page page;
  return page;
}

// The page's script, given by the link's --js-library (src/web/page_library.js).
extern "C" void ProstaReadProgress(std::size_t done, std::size_t total);

class ScriptProgress final : public prosta::web::ReadProgress {
 public:
  void BytesRead(std::size_t done, std::size_t total) override { ProstaReadProgress(done, total); }
};

class TextSink final : public batch::ByteSink {
 public:
  explicit TextSink(std::string& text) : text_(text) {}
  prosta::platform::IoResult Write(const char* bytes, std::size_t count) override {
    text_.append(bytes, count);
    return prosta::platform::IoResult{count, 0};
  }

 private:
  std::string& text_;
};

// The options the program declares, as JSON for the page's list:
// [{"long":"points","short":"p","alias":"","argument":true}, ...].
std::string OptionsAsJson() {
  std::string json;
  TextSink sink(json);
  batch::LineWriter writer(sink);
  char before = '[';
  for (const batch::OptionDeclaration& option : batch::DeclaredOptions()) {
    writer.Put(before);
    before = ',';
    writer.Put(R"({"long":)");
    batch::PutJsonString(writer, option.longName);
    writer.Put(R"(,"short":)");
    batch::PutJsonString(
        writer, option.shortName == '\0' ? std::string_view() : std::string_view(&option.shortName, 1));
    writer.Put(R"(,"alias":)");
    batch::PutJsonString(writer, option.alias);
    writer.Put(option.TakesArgument() ? R"(,"argument":true})" : R"(,"argument":false})");
  }
  writer.Put(before == '[' ? "[]" : "]");
  (void)writer.Flush();
  return json;
}

}  // namespace

// The C interface for the page's script, exported by the link's
// -sEXPORTED_FUNCTIONS (src/web/CMakeLists.txt), so that no system header is
// needed here. Texts cross as pointers into the module's memory with their
// sizes; the bytes are the files' own.
extern "C" {

void* ProstaAllocate(std::size_t size) {
  return std::malloc(size == 0 ? 1 : size);  // NOLINT(cppcoreguidelines-no-malloc): freed by the script
}

void ProstaRelease(void* block) {
  std::free(block);  // NOLINT(cppcoreguidelines-no-malloc)
}

// Forgets every file, those given and those written.
void ProstaClear() {
  Page& page = ThePage();
  page.files.Clear();
  page.errors.clear();
  page.outputNames.clear();
  page.outputBytes.clear();
}

void ProstaAddInput(const char* name, std::size_t nameSize, const char* bytes, std::size_t size) {
  ThePage().files.AddInput(std::string(name, nameSize), std::string(bytes, size));
}

// The arguments after the program's name, each ended by a NUL byte; the
// language: 0 English, 1 Polish. Returns the exit status prosta-batch gives.
int ProstaRun(const char* arguments, std::size_t size, int language) {
  Page& page = ThePage();
  page.files.ClearOutputs();
  page.errors.clear();
  page.outputNames.clear();
  page.outputBytes.clear();
  std::vector<const char*> argv{"prosta-batch"};
  for (std::size_t start = 0; start < size;) {
    argv.push_back(arguments + start);
    start += std::string_view(arguments + start).size() + 1;
  }
  TextSink errors(page.errors);
  ScriptProgress progress;
  page.files.WatchReading(&progress);
  const int status = prosta::batch_app::RunProgram(
      static_cast<int>(argv.size()), argv.data(),
      language == 1 ? batch::Language::Polish : batch::Language::English, page.files, errors, nullptr);
  page.files.WatchReading(nullptr);
  for (const auto& [name, bytes] : page.files.Outputs()) {
    page.outputNames.push_back(&name);
    page.outputBytes.push_back(&bytes);
  }
  return status;
}

const char* ProstaErrors() {
  return ThePage().errors.data();
}
std::size_t ProstaErrorsSize() {
  return ThePage().errors.size();
}

// The options' list, as OptionsAsJson writes it, ended by a NUL byte.
const char* ProstaOptions() {
  static const std::string kJson = OptionsAsJson();
  return kJson.c_str();
}

// The files the last run wrote, in the order of their names; standard output is "-".
std::size_t ProstaOutputCount() {
  return ThePage().outputNames.size();
}
const char* ProstaOutputName(std::size_t index) {
  return ThePage().outputNames.at(index)->c_str();
}
const char* ProstaOutputBytes(std::size_t index) {
  return ThePage().outputBytes.at(index)->data();
}
std::size_t ProstaOutputSize(std::size_t index) {
  return ThePage().outputBytes.at(index)->size();
}

}  // extern "C"
