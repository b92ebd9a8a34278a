// The words and figures of a control measure as both forms show it: its
// kind, its second point (a prop's is its line and chainage) and its verdict.
#pragma once

#include <string>
#include <string_view>

#include "batch/controls_check.h"
#include "batch/messages.h"
#include "text/plain_number.h"

namespace prosta::form {

[[nodiscard]] std::string_view ControlKindWord(batch::Language language, batch::ControlKind kind);
// The point number, or for a prop its line and chainage, "100-101 d=12.00".
[[nodiscard]] std::string ControlSecondPoint(const batch::ControlResult& result, text::DecimalMark mark,
                                             std::int32_t decimals);
[[nodiscard]] std::string_view ControlVerdict(batch::Language language, const batch::ControlResult& result);
// Whether the figures of the check are shown: it was computed.
[[nodiscard]] inline bool ControlHasFigures(const batch::ControlResult& result) {
  return result.state == batch::ControlResult::State::Judged;
}

}  // namespace prosta::form
