/*
 * Turns a survey held as lines of cells into what a run needs: the bytes of each file, the
 * argument list, and shell commands that repeat the run. A file's text is put together in UTF-8
 * line by line and encoded as a whole afterwards. The printed commands are built from the same
 * byte and argument functions, so the two cannot drift apart. Nothing is kept between calls; each
 * result depends only on the survey passed in.
 */
#include "survey.h"

#include <stdexcept>

#include "text_bytes.h"

namespace prosta::mutation {

// Names are compared exactly, and the first of two equal names wins. The pointer leads into
// survey.files, so adding or removing files there can leave it dangling.
File* FindFile(Survey& survey, std::string_view name) {
  for (File& file : survey.files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

const File* FindFile(const Survey& survey, std::string_view name) {
  for (const File& file : survey.files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

std::vector<Place> PlacesOf(const Survey& survey) {
  std::vector<Place> places(survey.points.size());
  // Walks the tables in argument order, so that order decides which copy of a row counts as the
  // first. Lines of files not named here are not looked at.
  for (const std::string& name : survey.tables) {
    const File* file = FindFile(survey, name);
    if (file == nullptr) continue;
    for (std::size_t at = 0; at < file->lines.size(); ++at) {
      const int point = file->lines[at].point;
      // The sign is tested before the cast, since -1 would turn into a huge index.
      if (point < 0 || static_cast<std::size_t>(point) >= places.size()) continue;
      Place& place = places[static_cast<std::size_t>(point)];
      if (place.line == 0) place = Place{file->name, at + 1};
    }
  }
  return places;
}

std::string LineText(const File& file, const TextLine& line) {
  if (line.role == Role::Other) return line.text;
  std::string text;
  for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
    const std::string& value = line.cells[cell];
    text += value;
    // Leaves before any padding or separator, so nothing follows the last cell.
    if (cell + 1 == line.cells.size()) break;
    if (!file.widths.empty()) {
      const std::size_t width = cell < file.widths.size() ? file.widths[cell] : 0;
      // Widths count characters, not bytes: "ł" in a column of 3 takes two blanks, then the one
      // between columns. A cell wider than its column is kept whole and gets just that one blank.
      for (std::size_t length = CountCharacters(value); length < width; ++length) text += ' ';
      text += ' ';
    } else {
      text += file.separator;
    }
  }
  return text;
}

std::string Bytes(const File& file) {
  std::string text;
  for (std::size_t at = 0; at < file.lines.size(); ++at) {
    text += LineText(file, file.lines[at]);
    // Every line but the last always gets a line end; the last gets one only if the file asks for
    // it.
    if (at + 1 < file.lines.size() || file.endsWithLineEnd) text += file.lineEnd;
  }
  std::string bytes;
  switch (file.encoding) {
    case Encoding::Utf8: bytes = text; break;
    case Encoding::Utf8Bom: bytes = "\xEF\xBB\xBF" + text; break;
    case Encoding::Windows1250: bytes = ToWindows1250Text(text); break;
    case Encoding::Utf16LeBom: bytes = "\xFF\xFE" + ToUtf16Le(text); break;
  }
  // Tested first because the subtraction below is unsigned and would wrap. The cut counts encoded
  // bytes, mark included, so it can split a character.
  if (file.cutBytes >= bytes.size()) return {};
  bytes.resize(bytes.size() - file.cutBytes);
  return bytes;
}

std::vector<std::string> Arguments(const Survey& survey) {
  std::vector<std::string> arguments = {
      "-n", "3", "-s", ";", "--decimal-point", "--geojson", std::string(kGeoJsonName)};
  if (survey.inverse) arguments.emplace_back("-i");
  for (const std::string& option : survey.options) arguments.push_back(option);
  for (const std::string& list : survey.pointLists) {
    arguments.emplace_back("-p");
    arguments.push_back(list);
  }
  for (const std::string& controls : survey.controls) {
    arguments.emplace_back("--controls");
    arguments.push_back(controls);
  }
  // Tables go last, after every option with its value, in the order PlacesOf follows.
  for (const std::string& table : survey.tables) arguments.push_back(table);
  return arguments;
}

namespace {

// A word for the shell, quoted when it must be.
std::string ShellWord(const std::string& word) {
  if (!word.empty() &&
      word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:") ==
          std::string::npos) {
    return word;
  }
  // An empty word also comes here and becomes '', which the shell still passes as an argument.
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The bytes as a printf format: UTF-8 letters as they are, other bytes beyond
// ASCII and control bytes in octal.
std::string PrintfFormat(const std::string& bytes) {
  std::string format;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 1;
    if (byte >= 0x80) {
      length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      // Length 0 marks a byte that starts no valid sequence, which sends it to the octal branch.
      // The bounds test comes first, so a sequence cut short at the end is caught too.
      if (at + length > bytes.size() || !IsValidUtf8(std::string_view(bytes).substr(at, length))) length = 0;
    }
    if (byte == '\\') {
      format += "\\\\";
    } else if (byte == '%') {
      format += "%%";
    } else if (byte == '\'') {
      format += "'\\''";
    } else if (byte == '\n') {
      format += "\\n";
    } else if ((byte >= 0x20 && byte < 0x7F) || length > 1) {
      format.append(bytes, at, length == 0 ? 1 : length);
      at += length == 0 ? 1 : length;
      continue;
    } else {
      // Always three digits, so that a digit after the byte is not read as part of the escape:
      // 0xFF becomes \377 and a tab \011.
      const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6U)),
                            static_cast<char>('0' + ((byte >> 3U) & 7U)),
                            static_cast<char>('0' + (byte & 7U)), 0};
      format += octal;
    }
    ++at;
  }
  return format;
}

}  // namespace

std::string Describe(const Survey& survey) {
  std::string text;
  // The files are written before the command line, which reads them.
  for (const File& file : survey.files) {
    text += "printf '" + PrintfFormat(Bytes(file)) + "' > " + ShellWord(file.name) + "\n";
  }
  text += "prosta-batch";
  for (const std::string& argument : Arguments(survey)) text += " " + ShellWord(argument);
  return text + "\n";
}

}  // namespace prosta::mutation
