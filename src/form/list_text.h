// The list of coordinates as text, for the users of the text form: the same
// parts as the HTML list, in lines of at most 100 characters.
#pragma once

#include "batch/result_style.h"
#include "batch/streams.h"
#include "form/heading.h"
#include "form/listed_points.h"

namespace prosta::form {

void PutListText(batch::LineWriter& writer, const ListedPoints& points, const Heading& heading,
                 const batch::ResultStyle& style);

}  // namespace prosta::form
