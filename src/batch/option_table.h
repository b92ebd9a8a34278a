// Every option of prosta-batch, declared once: its names, its argument, its
// help in both languages and the field it sets. The parser, --help, the
// page's list of options and the check of the manual pages all read this
// table, so a new option is one entry here (and its field in Options).
#pragma once

#include <span>
#include <string_view>

#include "batch/messages.h"
#include "batch/options.h"

namespace prosta::batch {

struct OptionDeclaration {
  std::string_view longName = {};
  char shortName = '\0';        // '\0': none
  std::string_view alias = {};  // another long name for it; empty: none
  // The argument's name in the help, English and Polish; empty: it takes none.
  std::string_view argumentEnglish = {};
  std::string_view argumentPolish = {};
  // What it does, its lines broken where the help breaks them.
  std::string_view english = {};
  std::string_view polish = {};
  // Sets its field from the argument (empty when it takes none); false when
  // the argument is wrong, which `wrong` then says.
  bool (*apply)(std::string_view argument, CommandLine& line) = nullptr;
  Text wrong = Text::UnknownOption;

  [[nodiscard]] constexpr bool TakesArgument() const { return !argumentEnglish.empty(); }
};

// In the order --help lists them.
[[nodiscard]] std::span<const OptionDeclaration> DeclaredOptions();

}  // namespace prosta::batch
