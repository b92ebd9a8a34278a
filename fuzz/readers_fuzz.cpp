// The number readers: the two text conversions on their own, and the input
// stream over in-memory standard input against a model of its byte rules.
// Input: a byte for the size of each read of the handle, a byte for the
// number of stream operations, the read that fails (255: none) and its code,
// the operations' bytes, then standard input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fake_platform.h"
#include "numeric/extended.h"
#include "text/number_text.h"

namespace {

using prosta::numeric::Extended;
using prosta::text::kIntegerTextLimit;
using prosta::text::kRealTextLimit;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: text \"%.*s\" (%zu bytes)\n", what, static_cast<int>(text.size()), text.data(),
               text.size());
  std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// [+-] then at least one byte: digits* ('.' digits*)? ([Ee] [+-]? digits+)?
bool MatchesRealGrammar(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at == text.size()) return false;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at;
  }
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == digits) return false;
  }
  return at == text.size();
}

// The integer's value by the grammar, or nothing when the text does not match.
std::optional<std::int32_t> ExpectedInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::string_view hex;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    hex = text.substr(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    hex = text.substr(2);
  } else {
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
      if (!IsDigit(c)) return std::nullopt;
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > 2147483648LL) return std::nullopt;
    }
    if (!negative && magnitude > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  }
  if (hex.empty()) return std::nullopt;
  std::uint32_t bits = 0;
  for (const char c : hex) {
    const int digit = HexDigit(c);
    if (digit < 0 || bits > 0x0FFFFFFFU) return std::nullopt;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  if (negative) bits = 0U - bits;
  return static_cast<std::int32_t>(bits);
}

bool WithinDoubleRange(Extended value) {
  return value.IsFinite() && prosta::numeric::ToDouble(value).fault == prosta::numeric::Fault::None;
}

void CheckRealConversion(std::string_view text) {
  const prosta::text::RealConversion conversion = prosta::text::ConvertRealText(text);
  if (conversion.matches != MatchesRealGrammar(text)) Fail("real grammar", text);
  if (!conversion.matches) {
    if (!WithinDoubleRange(conversion.value)) {
      Fail("a text that is no number gave a value beyond doubles", text);
    }
    return;
  }
  if (conversion.overflow) return;
  if (conversion.value.IsNaN()) Fail("NaN from a number text", text);
  if (conversion.value.SignBit() != text.starts_with('-')) Fail("sign of the value", text);
  // Up to 19 digits and nothing else: every step is exact.
  std::string_view digits = text;
  if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
  if (digits.size() <= 19 && !digits.empty() &&
      digits.find_first_not_of("0123456789") == std::string_view::npos) {
    std::uint64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
    if (prosta::numeric::Abs(conversion.value) != prosta::numeric::FromUnsigned(whole)) {
      Fail("integral value", text);
    }
  }
}

void CheckIntegerConversion(std::string_view text) {
  const prosta::text::IntegerConversion conversion = prosta::text::ConvertIntegerText(text);
  const std::optional<std::int32_t> expected = ExpectedInteger(text);
  if (conversion.matches != expected.has_value()) Fail("integer grammar", text);
  if (expected && conversion.value != *expected) Fail("integer value", text);
}

// Standard input as the stream's rules see it: the handle is read in blocks
// only when every byte read before has been taken; a failed read leaves its
// code and yields end of input for that take alone; an empty read and byte 26
// stop every take for good; only the byte last taken is given back.
class InputModel {
 public:
  InputModel(std::string_view input, std::size_t readBlock, int failingRead, std::int32_t code)
      : input_(input), readBlock_(readBlock), failingRead_(failingRead), code_(code) {}

  int Take() {
    if (atEnd_) return -1;
    if (position_ == available_) {
      if (reads_++ == failingRead_) {
        pendingCode = code_;
        return -1;
      }
      const std::size_t count = std::min({std::size_t{128}, readBlock_, input_.size() - available_});
      if (count == 0) {
        atEnd_ = true;
        return -1;
      }
      available_ += count;
    }
    if (input_[position_] == 26) return -1;
    return static_cast<unsigned char>(input_[position_++]);
  }
  void GiveBack() { --position_; }

  std::int32_t pendingCode = 0;

  static bool IsBlank(int byte) { return byte >= 0 && byte <= ' ' && byte != 26; }

  // The number text after the blanks, or nothing at end of input.
  std::optional<std::string> NumberText(std::size_t limit) {
    int byte = Take();
    while (IsBlank(byte)) byte = Take();
    if (byte < 0) return std::nullopt;
    GiveBack();
    std::string text;
    while (text.size() < limit) {
      byte = Take();
      if (byte < 0) break;
      if (IsBlank(byte)) {
        GiveBack();
        break;
      }
      text.push_back(static_cast<char>(byte));
    }
    return text;
  }

  void SkipLine() {
    for (;;) {
      const int byte = Take();
      if (byte < 0 || byte == '\n') return;
      if (byte == '\r') {
        const int next = Take();
        if (next < 0 || next == '\n') return;
        GiveBack();
      }
    }
  }

 private:
  std::string_view input_;
  std::size_t readBlock_;
  int failingRead_;
  std::int32_t code_;
  std::size_t position_ = 0;
  std::size_t available_ = 0;
  int reads_ = 0;
  bool atEnd_ = false;
};

// Each stream operation is checked against the model and its code taken, so
// that the next begins from a clear code, as every statement of the dialogue does.
void ExpectCode(std::int32_t expected, std::string_view text) {
  if (prosta::console::TakeIOError() != expected) Fail("pending code", text);
}

void CheckReadReal(InputModel& model, std::string_view input) {
  const prosta::console::RealAnswer answer = prosta::console::ReadReal();
  const std::optional<std::string> text = model.NumberText(kRealTextLimit);
  if (!text) {
    if (answer.value != prosta::numeric::kPositiveZero || answer.overflow) Fail("ReadReal at end", input);
    ExpectCode(model.pendingCode, input);
    return;
  }
  const prosta::text::RealConversion expected = prosta::text::ConvertRealText(*text);
  if (answer.value != expected.value || answer.overflow != expected.overflow) {
    Fail("ReadReal differs from the conversion of its text", *text);
  }
  ExpectCode(expected.matches ? model.pendingCode : prosta::console::kInvalidNumber, *text);
}

// False when the input is used up without a fault.
bool CheckReadInteger(InputModel& model, std::string_view input) {
  const std::int32_t value = prosta::console::ReadInteger();
  const std::optional<std::string> text = model.NumberText(kIntegerTextLimit);
  if (!text) {
    if (value != 0) Fail("ReadInteger at end", input);
    const bool fault = model.pendingCode != 0;
    ExpectCode(model.pendingCode, input);
    return fault;
  }
  const std::optional<std::int32_t> expected = ExpectedInteger(*text);
  if (expected && value != *expected) Fail("ReadInteger differs from the grammar", *text);
  ExpectCode(expected ? model.pendingCode : prosta::console::kInvalidNumber, *text);
  return true;
}

void CheckSkipLine(InputModel& model, std::string_view input) {
  prosta::console::SkipLine();
  model.SkipLine();
  ExpectCode(model.pendingCode, input);
}

void CheckStream(std::size_t readBlock, int failingRead, std::int32_t code, std::string_view operations,
                 std::string_view input) {
  auto& fake = prosta::testing::FreshProcess();
  fake.input = std::string(input);
  fake.readBlock = readBlock;
  if (failingRead >= 0) fake.readFailures[failingRead] = code;
  InputModel model(input, readBlock, failingRead, code);
  for (const char operation : operations) {
    model.pendingCode = 0;
    switch (static_cast<unsigned char>(operation) % 3U) {
      case 0: CheckReadReal(model, input); break;
      case 1: (void)CheckReadInteger(model, input); break;
      default: CheckSkipLine(model, input); break;
    }
  }
  // The rest of the input is read as integers up to its end, so that the
  // stream must have left what the model has.
  do {
    model.pendingCode = 0;
  } while (CheckReadInteger(model, input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || size > 4096) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t readBlock = 1 + data[0] % 140U;
  const std::size_t operationCount = data[1] % 16U;
  const int failingRead = data[2] == 255 ? -1 : data[2] % 48;
  const std::int32_t code = 1 + data[3] % 120;
  const std::string_view rest = bytes.substr(4);
  const std::string_view operations = rest.substr(0, operationCount);
  const std::string_view input = rest.substr(operations.size());

  if (!input.empty()) {
    CheckRealConversion(input.substr(0, kRealTextLimit));
    CheckIntegerConversion(input.substr(0, kIntegerTextLimit));
  }
  CheckStream(readBlock, failingRead, code, operations, input);
  return 0;
}
