// The line routines of "respline": every grid line of a block, in the i or
// in the j direction, gets npts points spaced along its arc length by the
// cluster function and interpolated from its old points by the line method
// that suits its point count.
#pragma once

#include <cstdint>

#include "store.h"

namespace fw {

// The cluster function's parameters for poly: the degree and the end
// spacings and curvatures.
struct ClusterParams {
  std::int32_t ideg = 1;
  float ds1 = 0.0f;
  float ds2 = 0.0f;
  float c1 = 0.0f;
  float c2 = 0.0f;
};

// The cluster parameters of the menu degree `ideg` (1, 2, -2, 3, 4, -4 or
// 5) for npts points, from the cluster factors f1 (first end) and f2 (last
// end): a factor is the wanted end interval as a multiple of the even
// interval 1/(npts - 1).  The end a degree leaves free is marked negative.
ClusterParams cluster_params(std::int32_t ideg, float f1, float f2, std::int32_t npts);

// Work vectors of the store: w[0] is w1.
using WorkVectors = float[kWork][kDim];

// x, y, z point at the first point of the block, with the leading dimension
// idim: element (i, j) of the block lies at (i - 1) + idim * (j - 1).
// resplni respaces the nj lines j = 1..nj of ni points in the i direction,
// resplnj the ni lines i = 1..ni of nj points in the j direction; each line
// that is processed gets npts points written from its first point on
// (npts <= kDim, and the caller has made room for them).  A line of length
// at most 1.0e-6 keeps its points; when npts exceeds its point count, its
// positions beyond the old count get its last old point.
void resplni(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, WorkVectors& w, std::int32_t npts, const ClusterParams& c);
void resplnj(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, WorkVectors& w, std::int32_t npts, const ClusterParams& c);

// One line of n points, copied into w1, w2, w3, respaced to npts points in
// w5, w6, w7.  Returns false when the line is too short to be respaced, or
// when its new points would not all be finite numbers.
bool respace_line(std::int32_t n, std::int32_t npts, const ClusterParams& c, WorkVectors& w);

}  // namespace fw
