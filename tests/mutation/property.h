// The one property every run of a survey, clean or mutated, must keep:
// every point written equals its true point to the millimetre (with its
// carried cells as the row had them), or its row is refused or withheld
// with a message naming its place and the status is not 0; no row
// disappears unreported.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "survey.h"

namespace prosta::mutation {

// What a run of prosta-batch gave back.
struct RunResult {
  int status = -1;
  std::string output;  // the point list, on standard output
  std::string errors;  // standard error
  bool wroteGeoJson = false;
  std::string geoJson;
};

struct Verdict {
  std::vector<std::string> holes;  // what breaks the property, one sentence each
  std::size_t written = 0;         // points written right
  std::size_t accounted = 0;       // rows refused or withheld, each named
};

[[nodiscard]] Verdict CheckRun(const Survey& survey, const RunResult& result);

}  // namespace prosta::mutation
