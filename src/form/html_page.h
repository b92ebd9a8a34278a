// What frames every HTML document of a job: the head with its print style
// sheet and what each printed page carries in its margins (the job's object
// and number at the top, the program and "page N of M" at the bottom), the
// heading table and the signature lines.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "batch/job.h"
#include "batch/messages.h"
#include "batch/streams.h"
#include "form/heading.h"

namespace prosta::form {

// From <!DOCTYPE html> to <body>: the title (with the job's number) and the style sheet.
void PutDocumentStart(batch::LineWriter& writer, batch::Language language, std::string_view title,
                      const batch::JobDetails& job);
void PutDocumentEnd(batch::LineWriter& writer);

// The job's details escaped, the composed texts as they are.
void PutHeading(batch::LineWriter& writer, std::span<const HeadingRow> rows, const Heading& heading,
                const HeadingStyle& style, bool noMeasuredLength, std::uint16_t recognised);

// Who computed it and who checked it, side by side, each with a line for the
// place and date and one for the signature, the lines level with each other
// whatever the length of the names.
void PutSignatures(batch::LineWriter& writer, batch::Language language, const batch::JobDetails& job);

// f_d max as the HTML documents write it.
inline constexpr std::string_view kHtmlLimitSymbol = "f<sub>d max</sub>";

}  // namespace prosta::form
