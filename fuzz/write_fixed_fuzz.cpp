// FormatFixed and WriteFixed over any value, width and count of decimals.
// Input: a flags byte (bit 0: an 80-bit pattern instead of a double), the
// width and the decimals as little-endian 16-bit numbers, then the value's
// bytes (8 of a double, or 10 of an extended: significand, then the word).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fake_platform.h"
#include "numeric/extended.h"
#include "text/number_text.h"
#include "x87_host.h"

namespace {

using prosta::numeric::Extended;
using prosta::text::kFixedTextCapacity;
using prosta::text::kMaxDecimals;

std::string_view currentText;

// One call of FormatFixed.
struct Case {
  Extended value;
  int width = 0;
  int decimals = 0;
};

[[noreturn]] void Fail(const char* what, const Case& c) {
  std::fprintf(stderr, "%s: value %04X%016llX width %d decimals %d text \"%.*s\"\n", what,
               static_cast<unsigned>(c.value.signAndExponent),
               static_cast<unsigned long long>(c.value.significand), c.width, c.decimals,
               static_cast<int>(currentText.size()), currentText.data());
  std::abort();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

// The encodings that the hardware treats as numbers: zeros and subnormals
// without the integer bit, normals with it, infinities and NaNs.
bool IsCanonical(Extended value) {
  const bool integerBit = (value.significand & Extended::kIntegerBit) != 0;
  if (value.BiasedExponent() == 0) return !integerBit;
  return integerBit;
}

// An unnormal: the hardware treats it as no number at all.
bool IsUnnormal(Extended value) {
  return value.IsFinite() && value.BiasedExponent() != 0 && (value.significand & Extended::kIntegerBit) == 0;
}

using prosta::testing::ToHost;

// "[-]digits[.decimals]" with no superfluous leading zero; returns false otherwise.
bool IsFixedForm(std::string_view body, int decimals) {
  std::size_t at = body.starts_with('-') ? 1 : 0;
  const std::size_t integerDigits = CountDigits(body, at);
  if (integerDigits == 0 || integerDigits > 37) return false;
  if (integerDigits > 1 && body[at] == '0') return false;
  at += integerDigits;
  if (decimals == 0) return at == body.size();
  if (at == body.size() || body[at] != '.') return false;
  ++at;
  return CountDigits(body, at) == static_cast<std::size_t>(decimals) &&
         at + static_cast<std::size_t>(decimals) == body.size();
}

// "<sign or blank>d.<n-1 digits>E+dddd".
bool IsExponentForm(std::string_view body, std::size_t significant) {
  if (body.size() != significant + 8) return false;
  if (body[0] != '-' && body[0] != ' ') return false;
  if (!IsDigit(body[1]) || body[1] == '0' || body[2] != '.') return false;
  if (CountDigits(body, 3) != significant - 1) return false;
  const std::size_t tail = 3 + significant - 1;
  return body.substr(tail, 2) == "E+" && CountDigits(body, tail + 2) == 4;
}

// The text without the blanks that fill its field, and which form it is in.
struct Body {
  std::string_view text;
  bool exponentForm = false;
};

// Blanks fill the field up to the width (at most 255); the exponent form keeps
// one blank of its own for the sign of a positive value.
Body SplitOffTheFill(const Case& c, std::string_view text) {
  const auto filled = static_cast<std::size_t>(c.width < 255 ? c.width : 255);
  std::size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == ' ') ++blanks;
  const bool exponentForm = text.find('E') != std::string_view::npos;
  if (exponentForm && blanks > 0 && !c.value.SignBit()) --blanks;
  const Body body{text.substr(blanks), exponentForm};
  if (body.text.empty()) Fail("no text", c);
  if (text.size() != (body.text.size() > filled ? body.text.size() : filled)) Fail("wrong fill", c);
  return body;
}

// Nan, +Inf and -Inf for what is no finite number; true when the value is one of those.
bool CheckNoNumber(const Case& c, std::string_view body) {
  if (IsUnnormal(c.value) && body == "Nan") return true;
  if (c.value.IsNaN()) {
    if (body != "Nan") Fail("NaN", c);
    return true;
  }
  if (c.value.IsInfinite()) {
    if (body != (c.value.SignBit() ? "-Inf" : "+Inf")) Fail("infinity", c);
    return true;
  }
  return false;
}

std::size_t SignificantDigits(int width) {
  return static_cast<std::size_t>(width - 8 < 2 ? 2 : (width - 8 > 18 ? 18 : width - 8));
}

int EffectiveDecimals(int decimals) {
  return decimals < kMaxDecimals ? decimals : kMaxDecimals;
}

// The exponent form from 2^120 up, the fixed form below, each well formed.
void CheckForm(const Case& c, const Body& body) {
  const bool large =
      c.value.IsFinite() && IsCanonical(c.value) && c.value.BiasedExponent() >= Extended::kExponentBias + 120;
  if (body.exponentForm) {
    if (!IsExponentForm(body.text, SignificantDigits(c.width))) Fail("malformed exponent form", c);
    if (IsCanonical(c.value) && !large) Fail("exponent form below 2^120", c);
  } else {
    if (!IsFixedForm(body.text, EffectiveDecimals(c.decimals))) Fail("malformed fixed form", c);
    if (large) Fail("fixed form from 2^120 up", c);
  }
  if ((body.text[0] == '-') != c.value.SignBit()) Fail("sign", c);
}

// d.ddd against the value over 10^X, which a written value beyond the range cannot spoil.
void CheckExponentDigits(const Case& c, std::string_view body, long double exact) {
  const std::size_t significant = SignificantDigits(c.width);
  const std::string mantissaText(body.substr(1, significant + 1));
  const long double mantissa = std::strtold(mantissaText.c_str(), nullptr);
  const int power = std::atoi(std::string(body.substr(significant + 3)).c_str());
  const long double scaled = exact / 10.0L / std::pow(10.0L, static_cast<long double>(power - 1));
  const long double allowed = 0.5L * std::pow(10.0L, -static_cast<long double>(significant - 1)) + 1e-15L;
  if (!(std::fabs(mantissa - scaled) <= allowed)) Fail("digits far from the value", c);
}

void CheckFixedDigits(const Case& c, std::string_view body, long double exact) {
  const std::string copy(body.substr(body.starts_with('-') ? 1 : 0));
  const long double written = std::strtold(copy.c_str(), nullptr);
  // Below 16 the digit string ends 17 places after the point, rounded there
  // first: the rounding to the decimals can add that half unit to its own.
  const int effectiveDecimals = EffectiveDecimals(c.decimals);
  const int places = effectiveDecimals < 17 ? effectiveDecimals : 17;
  const long double allowed =
      exact * 1e-16L + 0.5L * std::pow(10.0L, -static_cast<long double>(places)) + 0.6e-17L;
  if (!(std::fabs(written - exact) <= allowed)) Fail("digits far from the value", c);
}

void Check(const Case& c) {
  char out[kFixedTextCapacity];
  const std::size_t length = prosta::text::FormatFixed(c.value, c.width, c.decimals, out);
  currentText = std::string_view(out, length);
  const Body body = SplitOffTheFill(c, currentText);
  if (CheckNoNumber(c, body.text)) return;
  CheckForm(c, body);
  if (!IsCanonical(c.value)) return;
  // The digits against the value, by the host's own decimal conversion.
  const long double exact = std::fabs(ToHost(c.value));
  if (body.exponentForm) {
    CheckExponentDigits(c, body.text, exact);
  } else {
    CheckFixedDigits(c, body.text, exact);
  }
}

// The stream adds the blanks beyond the work area's 255 characters.
void CheckStream(const Case& c) {
  char out[kFixedTextCapacity];
  const std::size_t length = prosta::text::FormatFixed(c.value, c.width, c.decimals, out);

  auto& fake = prosta::testing::FreshProcess();
  prosta::console::WriteFixed(c.value, c.width, c.decimals);
  prosta::console::DrainOutput();
  const auto field = static_cast<std::size_t>(c.width);
  std::string expected(field > length ? field - length : 0, ' ');
  expected.append(out, length);
  currentText = fake.delivered;
  if (prosta::console::PeekIOError() != 0 || fake.delivered != expected) {
    Fail("stream output differs from the text", c);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const bool extended = (data[0] & 1U) != 0;
  const int width = (data[1] | data[2] << 8) % 301;
  const int decimals = (data[3] | data[4] << 8) % 301;
  Extended value;
  if (extended) {
    if (size < 15) return 0;
    std::memcpy(&value.significand, data + 5, 8);
    std::memcpy(&value.signAndExponent, data + 13, 2);
  } else {
    if (size < 13) return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data + 5, 8);
    value = prosta::numeric::FromDoubleBits(bits);
  }
  Check({value, width, decimals});
  // Widths beyond the work area go through the stream, up to twice as wide.
  if ((data[0] & 2U) != 0) CheckStream({value, width * 2, decimals});
  return 0;
}
