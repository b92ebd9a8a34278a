// What frames the text documents of a job: the heading, its labels in a
// column and the values beside them, and the signature lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "batch/job.h"
#include "batch/messages.h"
#include "form/heading.h"
#include "form/text_lines.h"

namespace prosta::form {

void PutTextHeading(TextLines& lines, std::span<const HeadingRow> rows, const Heading& heading,
                    const HeadingStyle& style, bool noMeasuredLength, std::uint16_t recognised);

// Who computed it and who checked it, each with a line for the place and date and one for the signature.
void PutTextSignatures(TextLines& lines, batch::Language language, const batch::JobDetails& job);

// The text documents' columns of figures: a point number as wide or wider
// goes on a line of its own, the figures under their heads below it.
inline constexpr std::size_t kFieldWidth = 14;
void PutTextPointNumber(TextLines& lines, std::string_view number);

// f_d max as the text documents write it.
inline constexpr std::string_view kTextLimitSymbol = "f_d max";

}  // namespace prosta::form
