// A run of prosta-batch over the survey's files in memory: the program from
// its command line to its status, as its executable's main runs it.
#pragma once

#include "property.h"
#include "survey.h"

namespace prosta::mutation {

[[nodiscard]] RunResult RunInMemory(const Survey& survey);

}  // namespace prosta::mutation
