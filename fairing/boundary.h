// The boundary lines of the new bulb grid as grid-index coordinates (u, v)
// on the input bulb: the top centreline, the maximum-half-breadth row and
// the bottom centreline along the matching input rows (split at an
// appendage's edges, the stretch between them following its footprint), and
// the fore and aft columns along input columns.
#pragma once

#include "state.h"

namespace fair {

// Upper half: top centreline, maximum-half-breadth row, fore and aft.
void upper_boundaries(Run& run);
// Lower half: the wing stretch of the maximum-half-breadth row again (wing
// given), the bottom centreline, fore and aft.
void lower_boundaries(Run& run);

}  // namespace fair
