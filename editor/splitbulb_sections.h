// The section routine of "splitbulb".
#pragma once

#include <cstdint>

#include "respline_lines.h"

namespace fw {

// Splits the bulb block of ni by nj points (i from the nose to the tail, j
// from the top to the bottom centreline, z the half-breadth) at its maximum
// half-breadth: the nose column becomes its mean point; on every section
// i = 2..ni-1 line jmid = (nj + 1) / 2 moves to where the smoothed slope
// dz/ds is zero and the points above and below it are spaced evenly in arc
// length; the tail section folds into a horizontal edge.  A section with
// coincident neighbouring points or whose slope has no zero inside it keeps
// its points, with a message naming it (ifirst is the network's index of
// section 1).  A block of fewer than 3 points in j is refused with a
// message and left unchanged: the function then returns false.
bool splitbulb(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim,
               std::int32_t ni, std::int32_t nj, WorkVectors& w, std::int32_t ifirst = 1);

}  // namespace fw
