#include "batch/operation.h"

namespace prosta::batch {

// The chainage and offset of a point given by X and Y: the table gives nr,
// X and Y, the point list d and h.
const Operation kInverse{"inverse",
                         &Options::inverse,
                         {Column::Nr, Column::X, Column::Y},
                         {&PointRecord::d, &PointRecord::h},
                         {"d", "h"},
                         R"("Real","Real")",
                         true};

}  // namespace prosta::batch
