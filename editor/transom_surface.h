// The overhung transom: the transom edge of a hull block (the last points of
// its i = constant lines) is raked by the angle at which the first line ends,
// and every line is re-stationed along its changed shape.
#pragma once

#include <cstdint>

#include "store.h"

namespace fw {

// x, y, z point at the first point of the block, with the leading dimension
// idim: element (i, j) lies at (i - 1) + idim * (j - 1).  The block has ni
// lines i = 1..ni of nj points each (ni, nj <= kDim); w1..w8 of w are
// scratch.
//
// Corner A, the end of line 1, stays; corner B, the end of line ni, moves to
// the x found from the rake of line 1 and to the z at which line ni,
// continued straight in the x-z plane, reaches that x.  The other transom
// points follow linearly (x in y, z scaled about zA), and each line keeps
// its points at their old relative chord-length stations.
//
// Returns false, after a message and without changing any point, when the
// block cannot take a transom: fewer than 2 lines or 3 points per line,
// corners that coincide in y or in z, or coincident points among the last
// three of line 1 or line ni (their end slopes would be undefined).  ifirst
// is the network's i of the block's line 1, for the messages.
bool transom(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, float (&w)[kWork][kDim], std::int32_t ifirst = 1);

}  // namespace fw
