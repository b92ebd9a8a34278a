// The catalogue of mutations: what really happens to survey files on their
// way to prosta-batch, each with its status against the one property and a
// line that says why. The table itself is catalogue.cpp.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

#include "survey.h"

namespace prosta::mutation {

enum class Kind : std::uint8_t {
  Spreadsheet,  // what a spreadsheet puts in the cells it saves
  Layout,       // printed and exported lists
  Units,        // a length, chainage or offset in other units
  Order,        // two things exchanged
  Truncation,   // a file cut short
  Encoding,     // saved in another encoding, or one stray byte
  Lists,        // lists and rows given twice, options that contradict the files
  FillDown,     // rows that repeat the line above
  Cells,        // a column or a separator lost
};

// What a mutation does to the survey: the same survey in another form, which
// must give the same points, or a slip, which must be caught.
enum class Effect : std::uint8_t { Form, Slip };

enum class Status : std::uint8_t {
  Checked,     // the property holds on every run, or the test fails
  Pending,     // breaks it for a reason of the issue's class list, being mended: counted and skipped
  Found,       // breaks it for a reason outside those classes, reported: counted and skipped
  OutOfScope,  // gives a valid, unambiguous other survey that no file can tell apart: run, not judged
};

struct Mutation {
  std::string_view name;
  Kind kind;
  Effect effect;
  Status status;
  int issueClass;  // Pending: the class of the issue's list (1 to 12); Found: the finding's number
  bool (*apply)(Survey& survey, Random& random);
  std::string_view reason;
};

[[nodiscard]] std::span<const Mutation> Catalogue();
[[nodiscard]] std::string_view KindName(Kind kind);
[[nodiscard]] std::string_view StatusName(Status status);
// For the test log: an entry by its name.
void PrintTo(const Mutation& mutation, std::ostream* stream);

}  // namespace prosta::mutation
