/*
 * Reads the job's details from a text file of "key: value" lines. LoadJobFile opens the file, has
 * ReadJobFile fill the fields and turns its result into a message and an exit status. Keys are
 * folded before they are looked up, so case, Polish letters and the number of blanks between words
 * do not matter. Reading stops at the first error, and fields filled before it keep their values.
 */
#include "batch/job_file.h"

#include <array>
#include <cstddef>

#include "batch/decoded_lines.h"
#include "batch/messages.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

namespace prosta::batch {

namespace {

// The fields in the order of the header.
constexpr std::array kFields = {&JobDetails::object,     &JobDetails::location, &JobDetails::jobNumber,
                                &JobDetails::contractor, &JobDetails::surveyor, &JobDetails::licence,
                                &JobDetails::checker,    &JobDetails::date,     &JobDetails::toleranceSource};

// Several names may share a field. The numbers are positions in kFields, so reordering that array
// without renumbering the keys would put values into the wrong fields.
struct Key {
  std::string_view name;  // folded: lower case, Polish letters as their base letters
  std::size_t field;      // in kFields
};

// Folded spellings, so that a file typed without Polish letters reads the same.
constexpr std::array kKeys = {
    Key{"obiekt", 0},
    Key{"object", 0},
    Key{"lokalizacja", 1},
    Key{"obreb", 1},
    Key{"location", 1},
    Key{"nr roboty", 2},
    Key{"job", 2},
    Key{"wykonawca", 3},
    Key{"contractor", 3},
    Key{"sporzadzil", 4},
    Key{"surveyor", 4},
    Key{"uprawnienia", 5},
    Key{"licence", 5},
    Key{"license", 5},
    Key{"sprawdzil", 6},
    Key{"checker", 6},
    Key{"data", 7},
    Key{"date", 7},
    Key{"zrodlo tolerancji", 8},
    Key{"tolerance source", 8},
};

bool IsBlank(char byte) {
  return byte == ' ' || byte == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Lower case, Polish letters as their base letters, runs of blanks as one space.
std::string Fold(std::string_view key) {
  // The Polish letters go first because LowerAscii deals with ASCII letters alone: "OBRĘB" becomes
  // "OBREB", then "obreb".
  const std::string plain = WithoutDiacritics(key);
  std::string folded;
  bool blank = false;
  for (const char byte : plain) {
    if (IsBlank(byte)) {
      blank = true;
      continue;
    }
    // The space is written only when another character follows, so "Nr   roboty" gives "nr roboty"
    // and trailing blanks vanish. A leading blank would leave a space; the caller trims the key
    // beforehand.
    if (blank) folded += ' ';
    blank = false;
    folded += text::LowerAscii(byte);
  }
  return folded;
}

// Which field a key fills, or kFields.size() when it is no key.
std::size_t FieldIndex(std::string_view folded) {
  for (const Key& key : kKeys) {
    if (key.name == folded) return key.field;
  }
  return kFields.size();
}

}  // namespace

JobFileResult ReadJobFile(LineReader& reader, JobDetails& job) {
  // The line on which each field was given, 0 while it has not been. This both detects a repeated
  // key and tells the message where the first one stood.
  std::array<std::uint64_t, kFields.size()> givenOn{};
  JobFileResult result;
  for (;;) {
    char* text = nullptr;
    std::size_t length = 0;
    const LineStatus status = reader.Next(text, length);
    // Taken before the status is looked at, so that a read error or an overlong line also carries
    // its number.
    result.line = reader.LineNumber();
    switch (status) {
      case LineStatus::End: result.line = 0; return result;
      case LineStatus::ReadError:
        result.error = JobFileError::ReadError;
        result.errorCode = reader.ErrorCode();
        return result;
      case LineStatus::TooLong: result.error = JobFileError::LineTooLong; return result;
      case LineStatus::Line: break;
    }
    const std::string_view line = Trim(std::string_view(text, length));
    // Comments are skipped before the checks below, so a lost character in one does no harm. A #
    // further along a line is part of the value.
    if (line.empty() || line.front() == '#') continue;
    if (text::HoldsReplacement(line)) {
      result.error = JobFileError::LostCharacter;
      return result;
    }
    // The first colon divides the line and later ones stay in the value: "date: 10:30" gives the
    // key "date" and the value "10:30".
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      result.error = JobFileError::NoColon;
      result.key = line;
      return result;
    }
    const std::string_view key = Trim(line.substr(0, colon));
    const std::size_t index = FieldIndex(Fold(key));
    if (index == kFields.size()) {
      result.error = JobFileError::UnknownKey;
      result.key = key;
      return result;
    }
    // The check is by field, not by spelling: "object" after "obiekt" is a duplicate, even if the
    // first had an empty value.
    if (givenOn[index] != 0) {
      result.error = JobFileError::DuplicateKey;
      result.key = key;
      result.firstLine = givenOn[index];
      return result;
    }
    givenOn[index] = result.line;
    job.*kFields[index] = Trim(line.substr(colon + 1));
  }
}

// Failing to open or read the file returns kStatusRejected; a fault in what it says returns
// kStatusUsage.
int LoadJobFile(std::string_view name, FileSystem& files, Diagnostics& diagnostics, JobDetails& job) {
  const std::string_view shown =
      name == kStandardStream ? Say(diagnostics.GetLanguage(), Text::StandardInput) : name;
  OpenedInput input = files.OpenInput(name);
  if (!input.source) {
    diagnostics.SystemFailure(shown, Text::CannotOpen, input.error, input.errorCode);
    return kStatusRejected;
  }
  DecodedLines lines(*input.source, shown, diagnostics);
  const JobFileResult result = ReadJobFile(lines.Reader(), job);
  std::string detail;
  Text reason = Text::JobNoColon;
  switch (result.error) {
    case JobFileError::None: return kStatusClean;
    case JobFileError::ReadError:
      // A failed read leaves just the system's code, so the kind of error is derived from it here;
      // a failed open brings both.
      diagnostics.SystemFailure(shown, Text::CannotRead, platform::ClassifyError(result.errorCode),
                                result.errorCode);
      return kStatusRejected;
    case JobFileError::LineTooLong: reason = Text::LineTooLong; break;
    case JobFileError::LostCharacter: reason = Text::LostCharacter; break;
    case JobFileError::NoColon: break;
    case JobFileError::UnknownKey: reason = Text::JobUnknownKey; break;
    case JobFileError::DuplicateKey: reason = Text::JobDuplicateKey; break;
  }
  // These two errors set no key, so there is nothing to quote. For the others the quoted text is
  // cut to 60 bytes, since a line without a colon is quoted whole and may be long.
  if (result.error != JobFileError::LineTooLong && result.error != JobFileError::LostCharacter) {
    detail.append("\"").append(text::CutToBytes(result.key, 60)).append("\"");
  }
  if (result.error == JobFileError::UnknownKey)
    detail.append(Say(diagnostics.GetLanguage(), Text::JobKnownKeys));
  if (result.error == JobFileError::DuplicateKey) {
    detail.append(Say(diagnostics.GetLanguage(), Text::JobFirstOnLine))
        .append(std::to_string(result.firstLine))
        .append(")");
  }
  diagnostics.FileFailure(Place{shown, result.line}, reason, detail);
  return kStatusUsage;
}

}  // namespace prosta::batch
