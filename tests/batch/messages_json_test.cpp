// --messages=json: every line of standard error one JSON object with the
// members of its kind, in their order and of their types, and the text of
// each message the line the text form writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/messages.h"
#include "batch_app/program.h"
#include "memory_files.h"

namespace prosta::batch {
namespace {

using testing::MemoryFiles;
using testing::MemorySink;

enum class Type { String, Number, Null, Bool };

struct Member {
  std::string key;
  Type type;
  std::string value;  // a string's text, unescaped; a number's or a literal's own
};

// One flat JSON object, as the program writes it, member by member; false
// where the line is not one.
bool ReadObject(std::string_view json, std::vector<Member>& members) {
  std::size_t at = 0;
  const auto readString = [&json, &at](std::string& text) {
    if (at >= json.size() || json[at] != '"') return false;
    for (++at; at < json.size() && json[at] != '"'; ++at) {
      if (static_cast<unsigned char>(json[at]) < 0x20) return false;
      if (json[at] != '\\') {
        text += json[at];
        continue;
      }
      if (++at == json.size()) return false;
      if (json[at] == 'u') {
        if (at + 4 >= json.size()) return false;
        text += static_cast<char>(std::stoi(std::string(json.substr(at + 1, 4)), nullptr, 16));
        at += 4;
      } else if (json[at] == '"' || json[at] == '\\') {
        text += json[at];
      } else {
        return false;
      }
    }
    return at++ < json.size();
  };
  if (json.empty() || json[at++] != '{') return false;
  while (at < json.size()) {
    Member member;
    if (!readString(member.key) || at >= json.size() || json[at++] != ':') return false;
    if (json[at] == '"') {
      member.type = Type::String;
      if (!readString(member.value)) return false;
    } else {
      const std::size_t end = json.find_first_of(",}", at);
      if (end == std::string_view::npos) return false;
      member.value = json.substr(at, end - at);
      at = end;
      if (member.value == "null") {
        member.type = Type::Null;
      } else if (member.value == "true" || member.value == "false") {
        member.type = Type::Bool;
      } else if (member.value.find_first_not_of("-0123456789.") == std::string::npos) {
        member.type = Type::Number;
      } else {
        return false;
      }
    }
    members.push_back(std::move(member));
    if (at < json.size() && json[at] == '}') return at + 1 == json.size();
    if (at >= json.size() || json[at++] != ',') return false;
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string RunProgramOn(std::vector<const char*> arguments, Language language, MemoryFiles& files) {
  arguments.insert(arguments.begin(), "prosta-batch");
  std::string errors;
  MemorySink sink(errors);
  (void)batch_app::RunProgram(static_cast<int>(arguments.size()), arguments.data(), language, files, sink,
                              nullptr);
  return errors;
}

constexpr std::string_view kKinds[] = {"rejected", "flagged", "note", "failure", "usage", "summary", "line"};

// Each kind's members after kind, file, line, column, point, reason and text.
std::vector<std::pair<std::string, std::vector<Type>>> Extra(std::string_view kind) {
  if (kind == "usage") return {{"option", {Type::String, Type::Null}}};
  if (kind != "line") return {};
  const std::vector<Type> length = {Type::Number, Type::Null};
  return {{"ordinal", {Type::Number}},
          {"A", {Type::String, Type::Null}},
          {"B", {Type::String, Type::Null}},
          {"d_AB", {Type::Number}},
          {"L", length},
          {"L_k", length},
          {"f_d", length},
          {"f_d_max", length},
          {"verdict", {Type::String}},
          {"gross", {Type::Bool}},
          {"flagged", {Type::Bool}}};
}

bool OneOf(Type type, const std::vector<Type>& types) {
  for (const Type allowed : types) {
    if (type == allowed) return true;
  }
  return false;
}

TEST(MessagesAsJson, EveryLineIsAnObjectOfItsKindAndSaysWhatTheTextSays) {
  struct Case {
    const char* name;
    std::vector<const char*> arguments;
    Language language;
    std::vector<std::string_view> kinds;  // each at least once
  };
  // A flagged line with a crs (L on the grid), a row rejected for its cell,
  // an unknown point, a line without L and a point beyond --max-offset; then
  // usage errors, a file that cannot be opened and a line judged by the
  // gross limit, Polish without letters on the terminal.
  const std::vector<Case> cases = {
      {"a run",
       {"-p", "p.txt", "-t", "0.01", "--crs=2000/6", "--max-offset=5", "s.csv"},
       Language::English,
       {"line", "flagged", "rejected", "summary"}},
      {"the gross limit in Polish",
       {"-p", "p.txt", "g.csv", "none.csv"},
       Language::PolishWithoutLetters,
       {"note", "line", "flagged", "failure", "summary"}},
      {"a wrong value", {"--decimals=9", "s.csv"}, Language::English, {"usage"}},
      {"an output on an input", {"-o", "s.csv", "s.csv"}, Language::Polish, {"usage"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MemoryFiles files;
    files.inputs["p.txt"] = "1 5600000.00 6500000.00\n2 5600100.00 6500000.00\n";
    files.inputs["s.csv"] =
        "nr;A;B;L;d;h\n"
        "11;1;2;100,05;10;1\n"
        "12;;;;x;1\n"
        "13;1;9;100;5;1\n"
        "14;1;2;;50;6\n";
    files.inputs["g.csv"] = "nr;A;B;L;d;h\n21;1;2;150;10;1\n";
    std::vector<const char*> json = test.arguments;
    json.insert(json.begin(), "--messages=json");
    const std::vector<std::string> objects = Lines(RunProgramOn(json, test.language, files));
    MemoryFiles again;
    again.inputs = files.inputs;
    std::vector<std::string> texts = Lines(RunProgramOn(test.arguments, test.language, again));
    std::size_t text = 0;
    std::vector<std::string_view> seen;
    for (const std::string& object : objects) {
      SCOPED_TRACE(object);
      std::vector<Member> members;
      ASSERT_TRUE(ReadObject(object, members));
      const std::vector<std::pair<std::string, std::vector<Type>>> head = {
          {"kind", {Type::String}},
          {"file", {Type::String, Type::Null}},
          {"line", {Type::Number, Type::Null}},
          {"column", {Type::String, Type::Null}},
          {"point", {Type::String, Type::Null}},
          {"reason", {Type::String}},
          {"text", {Type::String}},
          {"detail", {Type::String}}};
      ASSERT_GE(members.size(), head.size());
      std::vector<std::pair<std::string, std::vector<Type>>> expected = head;
      for (auto& extra : Extra(members[0].value)) expected.push_back(std::move(extra));
      ASSERT_EQ(members.size(), expected.size());
      for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].key, expected[i].first);
        EXPECT_TRUE(OneOf(members[i].type, expected[i].second)) << members[i].key;
      }
      const std::string& kind = members[0].value;
      EXPECT_NE(std::find(std::begin(kKinds), std::end(kKinds), kind), std::end(kKinds)) << kind;
      seen.push_back(std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)
                         ? std::string_view()
                         : *std::find(std::begin(kKinds), std::end(kKinds), kind));
      // A stable code: lower case words joined by hyphens.
      EXPECT_EQ(members[5].value.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos);
      if (kind == "line") {
        EXPECT_EQ(members[6].value, "");
        EXPECT_EQ(members[7].value, "");
        continue;
      }
      // The detail ends the text, after the place and the column.
      const std::string& said = members[6].value;
      const std::string& detail = members[7].value;
      EXPECT_FALSE(detail.empty());
      ASSERT_LE(detail.size(), said.size());
      EXPECT_EQ(said.substr(said.size() - detail.size()), detail);
      if (members[3].type == Type::String) {
        EXPECT_EQ(said.substr(0, said.size() - detail.size()).ends_with(members[3].value + ": "), true);
      }
      // The text is the text form's line, in the locale's language with its letters.
      ASSERT_LT(text, texts.size());
      const bool plain = test.language == Language::PolishWithoutLetters;
      EXPECT_EQ(plain ? WithoutDiacritics(members[6].value) : members[6].value, texts[text]);
      if (members[1].type == Type::String) {
        EXPECT_EQ(members[6].value.rfind(members[1].value, 0) == 0 ||
                      members[6].value.rfind("prosta-batch: " + members[1].value, 0) == 0,
                  true);
      }
      ++text;
    }
    EXPECT_EQ(text, texts.size()) << "every line of the text has its object";
    for (const std::string_view kind : test.kinds) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), kind), seen.end()) << kind;
    }
  }
}

}  // namespace
}  // namespace prosta::batch
