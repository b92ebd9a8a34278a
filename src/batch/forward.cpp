#include "batch/operation.h"

namespace prosta::batch {

// The point from its chainage d along A->B and offset h across it: the
// table gives nr, L and d (h empty or missing is 0), the point list X and Y.
const Operation kForward{"forward",
                         nullptr,
                         {Column::Nr, Column::L, Column::D},
                         {&PointRecord::X, &PointRecord::Y},
                         {"X", "Y"},
                         R"("CoordY","CoordX")",
                         false};

}  // namespace prosta::batch
