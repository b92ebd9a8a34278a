// The file of the job's details (--job): `key: value` lines, blank lines and
// `#` comments. Keys are Polish or English, letter case and Polish letters
// aside (obiekt/object, lokalizacja or obręb/location, nr roboty/job,
// wykonawca/contractor, sporządził/surveyor, uprawnienia/licence,
// sprawdził/checker, data/date, źródło tolerancji/tolerance source). A key
// the program does not know, or one given twice, stops the run: a misspelt
// key would otherwise leave a blank on a filed document unseen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "batch/diagnostics.h"
#include "batch/file_system.h"
#include "batch/job.h"
#include "batch/streams.h"

namespace prosta::batch {

// LostCharacter: a line that holds U+FFFD, a character its encoding lost
// (read as every input is, see decoding.h), which would go onto the form.
enum class JobFileError : std::uint8_t {
  None,
  NoColon,
  UnknownKey,
  DuplicateKey,
  LineTooLong,
  ReadError,
  LostCharacter
};

struct JobFileResult {
  JobFileError error = JobFileError::None;
  std::uint64_t line = 0;       // where it is
  std::string key;              // the key as written (NoColon: the line)
  std::uint64_t firstLine = 0;  // DuplicateKey: where the key was first given
  std::int32_t errorCode = 0;   // ReadError: the system's code
};

// The details from decoded (UTF-8) lines; `job` gets every key given.
[[nodiscard]] JobFileResult ReadJobFile(LineReader& reader, JobDetails& job);

// Opens and decodes the file named and reads it into `job`; on failure says
// why on standard error and returns the exit status, else kStatusClean.
[[nodiscard]] int LoadJobFile(std::string_view name, FileSystem& files, Diagnostics& diagnostics,
                              JobDetails& job);

}  // namespace prosta::batch
