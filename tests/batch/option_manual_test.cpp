// Both manual pages describe, in their OPTIONS sections, exactly the options
// the program declares, each with an argument where it takes one.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "batch/option_table.h"

namespace prosta::batch {
namespace {

// "--name" or "-n", with "=" when it takes an argument.
using Spelling = std::string;

std::set<Spelling> Declared() {
  std::set<Spelling> spellings;
  for (const OptionDeclaration& option : DeclaredOptions()) {
    const std::string argument = option.TakesArgument() ? "=" : "";
    spellings.insert("--" + std::string(option.longName) + argument);
    if (!option.alias.empty()) spellings.insert("--" + std::string(option.alias) + argument);
    if (option.shortName != '\0') spellings.insert(std::string("-") + option.shortName + argument);
  }
  return spellings;
}

// The tags of the OPTIONS section: the line after each .TP, with the names
// in roff (\-\-decimal\-comma) and an argument after " =" (.BR \-\-job =\fIfile\fP);
// a short name has the argument its long name beside it shows.
std::set<Spelling> Described(const std::string& page, std::string_view section) {
  std::ifstream file(std::string(PROSTA_MANUAL_DIR) + "/" + page);
  EXPECT_TRUE(file.good()) << page;
  std::set<Spelling> spellings;
  std::string line;
  bool inside = false;
  bool tag = false;
  while (std::getline(file, line)) {
    if (line.starts_with(".SH")) inside = line == ".SH " + std::string(section);
    if (!inside) continue;
    if (line == ".TP") {
      tag = true;
      continue;
    }
    if (!tag) continue;
    tag = false;
    // A short name is written beside its long one, which shows the argument.
    std::set<Spelling> shorts;
    bool takesArgument = false;
    for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-", at)) {
      std::string spelling = "-";
      at += 2;
      if (line.compare(at, 2, "\\-") == 0) {
        spelling += '-';
        at += 2;
      }
      while (at < line.size()) {
        if (line.compare(at, 2, "\\-") == 0) {
          spelling += '-';
          at += 2;
        } else if ((line[at] >= 'a' && line[at] <= 'z') || (line[at] >= 'A' && line[at] <= 'Z')) {
          spelling += line[at++];
        } else {
          break;
        }
      }
      if (line.compare(at, 2, " =") == 0) {
        spelling += '=';
        takesArgument = true;
      }
      (spelling.size() == 2 ? shorts : spellings).insert(spelling);
    }
    for (const Spelling& name : shorts) spellings.insert(takesArgument ? name + "=" : name);
  }
  return spellings;
}

TEST(OptionManual, BothPagesDescribeTheDeclaredOptions) {
  struct Page {
    std::string file;
    std::string_view section;
  };
  const std::set<Spelling> declared = Declared();
  for (const Page& page : {Page{"prosta-batch.1", "OPTIONS"}, Page{"pl/prosta-batch.1", "OPCJE"}}) {
    SCOPED_TRACE(page.file);
    const std::set<Spelling> described = Described(page.file, page.section);
    for (const Spelling& spelling : declared) {
      EXPECT_TRUE(described.contains(spelling)) << "the manual lacks " << spelling;
    }
    for (const Spelling& spelling : described) {
      EXPECT_TRUE(declared.contains(spelling)) << "the manual names " << spelling << ", no such option";
    }
  }
}

}  // namespace
}  // namespace prosta::batch
