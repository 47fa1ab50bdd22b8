// The boundary lines of the new bulb grid as grid-index coordinates (u, v)
// on the input bulb: the top centreline, the maximum-half-breadth row and
// the bottom centreline along the matching input rows (split at an
// appendage's edges, the stretch between them following its footprint), and
// the fore and aft columns along input columns.
#pragma once

#include <span>

#include "state.h"

namespace fair {

// Stops with " error ... bulb grid gives values that are not finite
// numbers" unless every value is a finite number.  A bulb whose points are
// finite but far out of range (1e21, say), or a deck that drives the sweeps
// beyond the float range, overflows the curve lengths or the grid
// arithmetic; the run stops before such a value is printed or written.
void require_finite_bulb(std::span<const float> values);

// Upper half: top centreline, maximum-half-breadth row, fore and aft.
void upper_boundaries(Run& run);
// Lower half: the wing stretch of the maximum-half-breadth row again (wing
// given), the bottom centreline, fore and aft.
void lower_boundaries(Run& run);

}  // namespace fair
