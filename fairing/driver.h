// The new bulb grid: both halves built (boundaries, transfinite initial
// grid, control functions, two smoothing stages around the boundary angle
// measurement) and written as the bulb output network.
#pragma once

#include "state.h"

namespace fair {

void bulb_grid(Run& run);

}  // namespace fair
