// The list of coordinates as HTML: its title, the heading of the job, the
// accepted points with the height and descriptions the table gives, the
// count of those listed and of those withheld, and the signature lines.
#pragma once

#include "batch/result_style.h"
#include "batch/streams.h"
#include "form/heading.h"
#include "form/listed_points.h"

namespace prosta::form {

void PutListHtml(batch::LineWriter& writer, const ListedPoints& points, const Heading& heading,
                 const batch::ResultStyle& style);

}  // namespace prosta::form
