// What both forms show of a line and its points beyond the record: the
// differences and direction coefficients a checker recomputes, and the
// remark of a point beyond A or B.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "batch/messages.h"
#include "batch/operation.h"
#include "batch/records.h"
#include "survey/line.h"

namespace prosta::form {

// The direction coefficients are written to this many decimals: enough that
// a coefficient times a chainage of a kilometre is still right to the
// hundredth of a millimetre, and the digits fit the column.
inline constexpr std::int32_t kCoefficientDecimals = 8;

struct LineFigures {
  survey::PreparedLine prepared;  // ΔX_AB and ΔY_AB, and the steps of its points' increments
  // ΔX and ΔY over the length the chainages are measured on (ΔX/L, or
  // ΔX/d_AB where they are on d_AB), where there is a divisor.
  bool hasCoefficients = false;
  survey::Increments coefficients;
  double chainageEnd = 0;  // beyond it a point is beyond B
};

[[nodiscard]] LineFigures FiguresOf(const batch::LineRecord& line, const batch::Operation& operation);

enum class Remark : std::uint8_t { None, BeforeA, BeyondB };

// Before A or beyond B as the sketch draws them: chainages given end at L,
// those computed from coordinates (and those of a line without L) at d_AB.
[[nodiscard]] Remark RemarkOf(const batch::PointRecord& point, const LineFigures& figures);

// The notes of a point: withheld, before A or beyond B, joined by "; ".
// `buffer` holds what is returned.
[[nodiscard]] std::string_view PointNotes(batch::Language language, const batch::PointRecord& point,
                                          const LineFigures& figures, std::string& buffer);

}  // namespace prosta::form
