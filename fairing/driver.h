// The new bulb grid: both halves built (boundaries, transfinite initial
// grid, control functions, two smoothing stages around the boundary angle
// measurement) and written into the bulb output network, which is created
// after the upper half (the run puts it in place at its end).  A half
// whose sweeps give a value that is not a finite number, or whose grid ends
// folded, stops the run first, naming the half, the sweep and the rows.
#pragma once

#include "state.h"

namespace fair {

void bulb_grid(Run& run);

// Relaxation ramp of a stage of n sweeps on the factor f: nh = n/2 ramp
// steps of ratio r (r^nh = 4; infinite when nh is 0) from omega = f/4/r.
// Each of the first nh sweeps multiplies omega by r before it runs.
struct Ramp {
  int nh;
  float r;
  float omega;
};
Ramp ramp(int n, float f);

}  // namespace fair
