// The file of the job's details: the keys in both languages, and every line
// that could be read two ways refused with its place.
#include "batch/job_file.h"

#include <gtest/gtest.h>

#include <string>

#include "batch/run.h"
#include "batch_app/program_outputs.h"
#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemoryFiles;
using testing::MemorySink;
using testing::MemorySource;

// Pieces of five bytes split keys, values and CR LF pairs between reads, so the line reader has to
// join them again.
JobFileResult Read(const std::string& text, JobDetails& job) {
  MemorySource source(text, 5);
  LineReader reader(source);
  return ReadJobFile(reader, job);
}

// The expected details are filled by position, so the order of the values in the table has to
// follow the order of the fields in JobDetails.
struct GoodCase {
  const char* name;
  std::string text;
  JobDetails expected;
};

TEST(JobFile, ReadsEveryKeyInBothLanguages) {
  // Besides the two languages, the rows fix what is forgiven: letter case, blanks around keys and
  // values, a doubled blank inside a key, missing Polish letters, both spellings of licence, and a
  // last line with no line end. A value is split off at the first colon, so "15.12.2026 10:30"
  // stays whole.
  const GoodCase cases[] = {
      {"Polish",
       "# dane roboty\n"
       "Obiekt: Działka 12/3\n"
       "Lokalizacja: Zielonka, obręb 0005\n"
       "Nr roboty: GK.6640.1.2026\n"
       "Wykonawca: Geo s.c.\n"
       "Sporządził: Łukasz Wąs\n"
       "Uprawnienia: 12345\n"
       "Sprawdził: Ewa Kęs\n"
       "Data: 2026-12-15\n"
       "Źródło tolerancji: standard, par. 5\n",
       {"Działka 12/3", "Zielonka, obręb 0005", "GK.6640.1.2026", "Geo s.c.", "Łukasz Wąs", "12345",
        "Ewa Kęs", "2026-12-15", "standard, par. 5"}},
      {"English, blanks and comments, CR LF",
       "\r\n  object :  Fence \t\r\n\r\n# a comment: with a colon\r\nLOCATION: Zielonka\r\njob: 7\r\n"
       "contractor: Geo\r\nsurveyor: J. Smith\r\nlicence: 1\r\nchecker: A. Brown\r\ndate: 15.12.2026\r\n"
       "Tolerance  Source: office",
       {"Fence", "Zielonka", "7", "Geo", "J. Smith", "1", "A. Brown", "15.12.2026", "office"}},
      {"Polish keys without their letters, obręb for the location, a colon in a value",
       "SPORZADZIL: Jan\nobreb: 0005\nzrodlo tolerancji: x\ndata: 15.12.2026 10:30\nlicense: 9\n",
       {"", "0005", "", "", "Jan", "9", "", "15.12.2026 10:30", "x"}},
      {"an empty value leaves a blank to fill in by hand", "obiekt:\nsprawdził:   \n", {}},
      {"an empty file", "", {}},
  };
  for (const GoodCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Fresh for each row, so that a field left over from the row before cannot pass for one just
    // read.
    JobDetails job;
    const JobFileResult result = Read(test.text, job);
    EXPECT_EQ(result.error, JobFileError::None) << result.line << " " << result.key;
    // Compared field by field to name the one that differs; a field added to JobDetails needs its
    // own line here.
    EXPECT_EQ(job.object, test.expected.object);
    EXPECT_EQ(job.location, test.expected.location);
    EXPECT_EQ(job.jobNumber, test.expected.jobNumber);
    EXPECT_EQ(job.contractor, test.expected.contractor);
    EXPECT_EQ(job.surveyor, test.expected.surveyor);
    EXPECT_EQ(job.licence, test.expected.licence);
    EXPECT_EQ(job.checker, test.expected.checker);
    EXPECT_EQ(job.date, test.expected.date);
    EXPECT_EQ(job.toleranceSource, test.expected.toleranceSource);
  }
}

// The line is counted from 1 with blank lines included, and the key is given as the file spells
// it. firstLine is 0 unless the key was given before.
struct BadCase {
  const char* name;
  std::string text;
  JobFileError error;
  std::uint64_t line;
  std::string key;
  std::uint64_t firstLine;
};

TEST(JobFile, RefusesWhatCouldBeReadTwoWays) {
  const BadCase cases[] = {
      {"an unknown key", "obiekt: a\n\nwykonawcy: b\n", JobFileError::UnknownKey, 3, "wykonawcy", 0},
      {"a key misspelt by a letter", "sporzadził: x\nsprawdzi: y\n", JobFileError::UnknownKey, 2, "sprawdzi",
       0},
      {"a key given twice", "data: 1\nobiekt: a\nDate: 2\n", JobFileError::DuplicateKey, 3, "Date", 1},
      {"location under both its Polish names", "lokalizacja: a\nobręb: b\n", JobFileError::DuplicateKey, 2,
       "obręb", 1},
      {"a line with no colon", "obiekt: a\nJan Kowalski\n", JobFileError::NoColon, 2, "Jan Kowalski", 0},
      {"an empty key", ": value\n", JobFileError::UnknownKey, 1, "", 0},
  };
  for (const BadCase& test : cases) {
    SCOPED_TRACE(test.name);
    JobDetails job;
    const JobFileResult result = Read(test.text, job);
    EXPECT_EQ(result.error, test.error);
    EXPECT_EQ(result.line, test.line);
    EXPECT_EQ(result.key, test.key);
    EXPECT_EQ(result.firstLine, test.firstLine);
  }
}

struct RunOutcome {
  int status;
  std::string errors;
};

// Supplies the table but not job.txt, which the caller puts in place or leaves out to test a
// missing file.
RunOutcome RunWithJob(MemoryFiles& files, Language language = Language::English) {
  // A to B is 100 m and the measured length is 100 too, so the table itself gives no cause for a
  // status other than clean.
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d\n1;0;0;0;100;100;50\n";
  Options options;
  options.inputs = {"a.csv"};
  options.report = "form.html";
  options.jobFile = "job.txt";
  std::string errors;
  MemorySink sink(errors);
  const int status = RunBatch(options, language, files, sink, batch_app::ProgramOutputs());
  return RunOutcome{status, errors};
}

// The job file goes through the same decoding as a table: B9, B3 and A3 must become ą, ł and Ł
// before the key can match and the name can be printed. The literal is split after B9 because the
// "d" that follows would be read as part of the hex escape.
TEST(JobFile, IsDecodedAndReachesTheForm) {
  MemoryFiles files;
  // Windows-1250: Sporządził: Łukasz
  files.inputs["job.txt"] =
      "Sporz\xB9"
      "dzi\xB3: \xA3ukasz\r\n";
  const RunOutcome outcome = RunWithJob(files);
  EXPECT_EQ(outcome.status, kStatusClean) << outcome.errors;
  EXPECT_NE(files.outputs["form.html"].find("<td>Łukasz</td>"), std::string::npos);
}

TEST(JobFile, ABadLineIsAUsageErrorThatCostsNoFile) {
  MemoryFiles files;
  files.inputs["job.txt"] = "obiekt: a\nobject: b\n";
  // Creating an output empties it, so this text survives only if the job file is read and refused
  // before the report is opened.
  files.outputs["form.html"] = "kept";
  RunOutcome outcome = RunWithJob(files);
  EXPECT_EQ(outcome.status, kStatusUsage);
  EXPECT_EQ(outcome.errors, "job.txt:2: key given again: \"object\" (first on line 1)\n");
  EXPECT_EQ(files.outputs["form.html"], "kept");
  // The point list, which goes to "-" by default, must not be started either. count is used
  // because operator[] would add the entry it looks for.
  EXPECT_EQ(files.outputs.count("-"), 0U);

  files.inputs["job.txt"] = "\nobjekt: a\n";
  outcome = RunWithJob(files, Language::Polish);
  EXPECT_EQ(outcome.status, kStatusUsage);
  EXPECT_EQ(
      outcome.errors,
      "job.txt:2: nieznany klucz \"objekt\"; klucze to obiekt, lokalizacja (albo obręb), nr roboty, "
      "wykonawca, sporządził, uprawnienia, sprawdził, data, źródło tolerancji albo ich angielskie nazwy\n");
}

TEST(JobFile, AMissingFileIsSaidAndCostsNoFile) {
  MemoryFiles files;
  const RunOutcome outcome = RunWithJob(files);
  // A file that cannot be opened is told apart from one with a bad line: the status is
  // kStatusRejected here, not kStatusUsage.
  EXPECT_EQ(outcome.status, kStatusRejected);
  EXPECT_NE(outcome.errors.find("job.txt: cannot open: "), std::string::npos) << outcome.errors;
  EXPECT_EQ(files.outputs.count("form.html"), 0U);
}

TEST(JobFile, MayNotBeAnOutput) {
  MemoryFiles files;
  files.inputs["job.txt"] = "obiekt: a\n";
  files.inputs["a.csv"] = "nr;XA;YA;XB;YB;L;d\n1;0;0;0;100;100;50\n";
  // The options are built here because RunWithJob fixes the report's name, and this case needs the
  // report and the job file to share one. Opening such a report would empty the job file, so the
  // run has to refuse it as a usage error.
  Options options;
  options.inputs = {"a.csv"};
  options.report = "job.txt";
  options.jobFile = "job.txt";
  std::string errors;
  MemorySink sink(errors);
  EXPECT_EQ(RunBatch(options, Language::English, files, sink, batch_app::ProgramOutputs()), kStatusUsage);
  EXPECT_EQ(files.inputs["job.txt"], "obiekt: a\n");
}

}  // namespace
}  // namespace prosta::batch
