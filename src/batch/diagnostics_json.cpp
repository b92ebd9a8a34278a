// The messages as JSON, one object a line, for --messages=json: the head
// every message has, and the line checks that only this form carries.
#include <array>
#include <cstddef>

#include "batch/diagnostics.h"
#include "batch/json_text.h"
#include "batch/result_style.h"
#include "text/plain_number.h"

namespace prosta::batch {

void Diagnostics::PutJsonText(std::string_view text) {
  if (text.empty()) {
    json_.Put("null");
  } else {
    PutJsonString(json_, text);
  }
}

// {"kind":...,"file":...,"line":...,"column":...,"point":...,"reason":...,"text":...,"detail":...
// and, of a usage error, "option"; the caller closes the object.
void Diagnostics::PutJsonHead(const MessageHead& head, std::string_view text, std::size_t detailStart) {
  static constexpr std::array<std::string_view, 7> kKinds = {"rejected", "flagged", "note", "failure",
                                                             "usage",    "summary", "line"};
  json_.Put(R"({"kind":")");
  json_.Put(kKinds[static_cast<std::size_t>(head.kind)]);
  json_.Put(R"(","file":)");
  PutJsonText(head.file);
  json_.Put(R"(,"line":)");
  if (head.line == 0) {
    json_.Put("null");
  } else {
    json_.PutUnsigned(head.line);
  }
  json_.Put(R"(,"column":)");
  PutJsonText(head.column);
  json_.Put(R"(,"point":)");
  PutJsonText(head.point);
  json_.Put(R"(,"reason":")");
  json_.Put(ReasonCode(head.reason));
  json_.Put(R"(","text":)");
  PutJsonString(json_, text);
  json_.Put(R"(,"detail":)");
  PutJsonString(json_, text.substr(detailStart));
  if (head.kind == MessageKind::Usage) {
    json_.Put(R"(,"option":)");
    PutJsonText(head.option);
  }
}

// A length as a JSON number with the decimals every output gives lengths,
// or null.
void Diagnostics::PutJsonLength(std::string_view key, bool given, double value) {
  json_.Put(",\"");
  json_.Put(key);
  json_.Put("\":");
  if (!given) {
    json_.Put("null");
    return;
  }
  text::NumberBuffer buffer;
  json_.Put(text::FormatNumber(value, kLengthDecimals, text::DecimalMark::Point, buffer));
}

// {"kind":"line",..., "A", "B", the line's ordinal, its figures, its verdict,
// whether the gross limit judged it and whether its points are flagged}.
void Diagnostics::PutLineCheck(const LineRecord& line) {
  const bool judged = line.judgement.verdict != survey::Verdict::NotJudged;
  const bool beyond = line.judgement.verdict == survey::Verdict::Beyond;
  // The reason is the verdict, or which limit the line is beyond.
  Text reason = Describe(line.judgement.verdict);
  if (beyond) reason = line.gross ? Text::BeyondGrossLimit : Text::BeyondLimit;
  const MessageHead head{
      .kind = MessageKind::Line, .reason = reason, .file = line.first.file, .line = line.first.line};
  PutJsonHead(head, {}, 0);
  json_.Put(R"(,"ordinal":)");
  json_.PutUnsigned(line.ordinal);
  json_.Put(R"(,"A":)");
  PutJsonText(line.nameA);
  json_.Put(R"(,"B":)");
  PutJsonText(line.nameB);
  PutJsonLength("d_AB", true, line.check.ComputedLength);
  PutJsonLength("L", line.hasMeasuredLength, line.line.MeasuredLength);
  PutJsonLength("L_k", line.hasMeasuredLength && line.reduced, line.reducedLength);
  PutJsonLength("f_d", line.hasMeasuredLength, line.check.Misclosure);
  PutJsonLength("f_d_max", judged, line.judgement.limit);
  json_.Put(R"(,"verdict":")");
  json_.Put(ReasonCode(Describe(line.judgement.verdict)));
  json_.Put(line.gross ? R"(","gross":true)" : R"(","gross":false)");
  json_.Put(beyond || !line.flag.empty() ? R"(,"flagged":true})" : R"(,"flagged":false})");
  json_.EndLine();
  (void)json_.Flush();
}

}  // namespace prosta::batch
