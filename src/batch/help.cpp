/*
 * Builds the --help text as one string: the usage, an entry for each declared option, then the
 * exit statuses. PutOption lays out an entry by measuring what it has just appended and padding up
 * to the description column.
 */
#include "batch/help.h"

#include <cstddef>
#include <string_view>

#include "batch/option_table.h"

namespace prosta::batch {

namespace {

// Where an option's description begins; a longer name is followed by two
// spaces, and a name with an alias has its description on the lines below.
constexpr std::size_t kDescriptionColumn = 25;

// Characters, not bytes: the Polish arguments have letters of two bytes.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  for (const char byte : text) {
    // A UTF-8 continuation byte has 10 as its top two bits and is not counted, so the two bytes C3
    // B3 of "ó" make a width of 1.
    if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) ++width;
  }
  return width;
}

void PutName(std::string& help, std::string_view name, std::string_view argument) {
  help += "--";
  help += name;
  if (argument.empty()) return;
  help += '=';
  help += argument;
}

void PutOption(std::string& help, const OptionDeclaration& option, bool polish) {
  const std::size_t start = help.size();
  if (option.shortName != '\0') {
    help += "  -";
    help += option.shortName;
    help += ", ";
  } else {
    help += "      ";
  }
  const std::string_view argument = polish ? option.argumentPolish : option.argumentEnglish;
  PutName(help, option.longName, argument);
  if (!option.alias.empty()) {
    help += ", ";
    PutName(help, option.alias, argument);
    help += '\n';
    help.append(kDescriptionColumn, ' ');
  } else {
    const std::size_t width = Width(std::string_view(help).substr(start));
    // A name 10 wide gets 15 spaces and one 23 wide gets 2. From 24 on the gap stays 2 and the
    // description starts further right, which also keeps the unsigned subtraction from wrapping.
    help.append(width + 2 > kDescriptionColumn ? 2 : kDescriptionColumn - width, ' ');
  }
  std::string_view text = polish ? option.polish : option.english;
  // Each further line of a description is indented to the same column; the last one has no line
  // feed of its own and gets it below.
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    help += text.substr(0, end + 1);
    help.append(kDescriptionColumn, ' ');
    text.remove_prefix(end + 1);
  }
  help += text;
  help += '\n';
}

}  // namespace

std::string HelpText(Language language) {
  const bool polish = language != Language::English;
  std::string help(Say(ForFiles(language), Text::HelpUsage));
  for (const OptionDeclaration& option : DeclaredOptions()) PutOption(help, option, polish);
  help += '\n';
  help += Say(ForFiles(language), Text::HelpExitStatus);
  return language == Language::PolishWithoutLetters ? WithoutDiacritics(help) : help;
}

}  // namespace prosta::batch
