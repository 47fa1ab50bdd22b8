// The transom cut of an offset-type hull: every i = constant line of a block
// is cut where its x reaches the transom x, and its points are spread over
// the part that remains at their old relative arc-length spacing.
#pragma once

#include <cstdint>

#include "store.h"

namespace fw {

// x, y, z point at the first point of the block, with the leading dimension
// idim: element (i, j) lies at (i - 1) + idim * (j - 1).  Cuts the ni lines
// i = 1..ni of nj points (nj <= kDim) at x = xtran, printing " stran=" and
// the transom's arc length for every line it changes.  linear forces the
// chord-length, linear method on every line; otherwise the method follows
// the point count.  Lines of length at most 1.0e-6 are left as they are.
// Every line is cut at the given xtran.
//
// A line of the spline method with two coincident neighbouring points has
// no spline through its points (two knots at one arc length): the cut is
// then refused before any line changes, with a message naming that line
// (ifirst is the network's i of line 1), and the function returns false.
bool tranatx(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, float (&w)[kWork][kDim], float xtran, bool linear,
             std::int32_t ifirst = 1);

}  // namespace fw
