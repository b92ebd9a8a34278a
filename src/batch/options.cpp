/*
 * Walks the arguments once, left to right, looks each option up in the declared table and lets
 * that entry's apply store the value. Checks that involve several options wait until the loop has
 * ended, because options may come in any order. The result holds views into argv, whose strings
 * must outlive it.
 */
#include "batch/options.h"

#include <cstddef>

#include "batch/option_table.h"

namespace prosta::batch {

namespace {

const OptionDeclaration* FindLong(std::string_view name) {
  for (const OptionDeclaration& option : DeclaredOptions()) {
    // Names must match in full. Without the test for an empty alias, "--=x", whose name is empty,
    // would match an option that has no alias.
    if (option.longName == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

const OptionDeclaration* FindShort(char name) {
  for (const OptionDeclaration& option : DeclaredOptions()) {
    if (option.shortName != '\0' && option.shortName == name) return &option;
  }
  return nullptr;
}

CommandLine UsageError(CommandLine line, Text error, std::string_view argument,
                       const OptionDeclaration* option = nullptr) {
  line.action = Action::UsageError;
  line.error = error;
  line.argument = argument;
  if (option != nullptr) line.option = option->longName;
  return line;
}

// The option that names standard input after another reader did, or empty.
// The job file is read first, then the point list, then the tables.
std::string_view SecondStandardInputReader(const Options& options) {
  bool taken = false;
  // Marks the stream as taken and returns true only when an earlier reader had it. With "--job -
  // -p -" the first call returns false and the second true, so "-p -" is named.
  const auto reads = [&taken](bool standard) {
    const bool second = standard && taken;
    taken = taken || standard;
    return second;
  };
  if (reads(options.jobFile == kStandardStream)) return "--job -";
  for (const std::string_view list : options.points) {
    if (reads(list == kStandardStream)) return "-p -";
  }
  // No input at all means standard input, so it counts as a reader too.
  if (reads(options.inputs.empty())) return "-";
  for (const std::string_view input : options.inputs) {
    if (reads(input == kStandardStream)) return "-";
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A lone "-" and an empty argument are inputs, as is everything after the first "--", even a
    // second "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionDeclaration* option = nullptr;
    std::string_view value;
    bool hasValue = false;
    if (argument[1] == '-') {
      const std::string_view body = argument.substr(2);
      // The first '=' ends the name, and later ones stay in the value. "--decimals=3" splits into
      // "decimals" and "3"; "--decimals=" gives an empty value and does not take the next
      // argument.
      const std::size_t equals = body.find('=');
      option = FindLong(body.substr(0, equals));
      if (option == nullptr) return UsageError(line, Text::UnknownOption, argument);
      if (equals != std::string_view::npos) {
        if (!option->TakesArgument()) return UsageError(line, Text::UnexpectedArgument, argument, option);
        value = body.substr(equals + 1);
        hasValue = true;
      }
    } else {
      option = FindShort(argument[1]);
      if (option == nullptr) return UsageError(line, Text::UnknownOption, argument);
      // The rest is the value, "3" in "-n3", so short options cannot be bundled behind one dash.
      if (argument.size() > 2) {
        if (!option->TakesArgument()) return UsageError(line, Text::UnexpectedArgument, argument, option);
        value = argument.substr(2);
        hasValue = true;
      }
    }
    if (option->TakesArgument() && !hasValue) {
      if (i + 1 == argc) return UsageError(line, Text::MissingArgument, argument, option);
      // The next argument is taken even if it starts with '-', which lets "-p -" work; advancing i
      // keeps it from being parsed again.
      value = argv[++i];
    }
    // Options take effect in order, so a wrong one before --help still ends in a usage error.
    if (!option->apply(value, line)) return UsageError(line, option->wrong, value, option);
    // Help and version answer at once, whatever else the line says.
    if (line.action != Action::Run) return line;
  }
  if (line.options.decimalComma && line.options.markGiven && line.options.separator == ',') {
    return UsageError(line, Text::CommaClash, std::string_view());
  }
  // The second reader would find it empty and compute from nothing.
  if (const std::string_view second = SecondStandardInputReader(line.options); !second.empty()) {
    return UsageError(line, Text::StandardInputTwice, second);
  }
  return line;
}

}  // namespace prosta::batch
