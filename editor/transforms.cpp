// Point maps of the transformation commands.
#include "transforms.h"

#include <cmath>
#include <utility>

namespace fw {

namespace {

// a and b are flat store indices, as from Store::at. All three coordinates move together, so a
// point is never split.
void swap_points(Store& s, int a, int b) {
  std::swap(s.x[a], s.x[b]);
  std::swap(s.y[a], s.y[b]);
  std::swap(s.z[a], s.z[b]);
}

void copy_point(Store& s, int to, int from) {
  s.x[to] = s.x[from];
  s.y[to] = s.y[from];
  s.z[to] = s.z[from];
}

}  // namespace

void swap_axes(Store& s, const Range& r, int kind) {
  // Each point needs only its own old y and z, so the order of the loops does not matter.
  for (int j = r.ja; j <= r.jb; ++j) {
    for (int i = r.ia; i <= r.ib; ++i) {
      const int k = Store::at(i, j);
      const float y = s.y[k];
      const float z = s.z[k];
      if (kind == 1) {
        // Writing 0.0f - z rather than -z turns a zero z into +0.0 and never -0.0. The round-trip
        // test checks this sign.
        s.y[k] = 0.0f - z;
        s.z[k] = y;
      } else {
        // Any kind other than 1 takes the aircraft-to-yacht map.
        s.y[k] = z;
        s.z[k] = 0.0f - y;
      }
    }
  }
}

void reverse_points(Store& s, const Range& r, char dir) {
  // Any dir other than 'i' reverses along j.
  if (dir == 'i') {
    const int n = r.ib - r.ia + 1;
    for (int j = r.ja; j <= r.jb; ++j) {
      // Swaps the k-th point from each end for n / 2 pairs. For n = 5 it swaps ia with ib and ia+1
      // with ib-1, and leaves ia+2 in place.
      for (int k = 0; k < n / 2; ++k) swap_points(s, Store::at(r.ia + k, j), Store::at(r.ib - k, j));
    }
  } else {
    const int m = r.jb - r.ja + 1;
    for (int i = r.ia; i <= r.ib; ++i) {
      for (int k = 0; k < m / 2; ++k) swap_points(s, Store::at(i, r.ja + k), Store::at(i, r.jb - k));
    }
  }
}

Transpose transpose_points(Store& s) {
  // While no sub-block is active, the whole network is transposed. Its points live in a kDim by
  // kDim array, so (j, i) is addressable only while imax and jmax are both at most kDim.
  if (s.iblock != 1) {
    if (s.imax > kDim || s.jmax > kDim) return Transpose::kTooLarge;
    const int ni = s.imax;
    const int nj = s.jmax;
    // Exchange the square part, then carry the rest of the longer side over.
    const int nsq = nj >= ni ? ni : nj;
    for (int jj = 2; jj <= nsq; ++jj) {
      for (int ii = 1; ii <= jj - 1; ++ii) swap_points(s, Store::at(ii, jj), Store::at(jj, ii));
    }
    // Example with 3 by 5: the 3 by 3 square is swapped, then (1..3, 4..5) is copied to (4..5,
    // 1..3). The old copies stay behind at j > 3, which is outside the new jmax of 3.
    if (nj >= ni) {
      for (int ii = 1; ii <= ni; ++ii) {
        for (int jj = ni + 1; jj <= nj; ++jj) copy_point(s, Store::at(jj, ii), Store::at(ii, jj));
      }
    } else {
      for (int a = 1; a <= nj; ++a) {
        for (int b = nj + 1; b <= ni; ++b) copy_point(s, Store::at(a, b), Store::at(b, a));
      }
    }
    std::swap(s.imax, s.jmax);
    return Transpose::kDone;
  }
  // The sub-block must be square because its transpose is written back into the same i1..i2 by
  // j1..j2 cells. imax and jmax are left unchanged.
  if (s.i2 - s.i1 != s.j2 - s.j1) return Transpose::kNotSquare;
  const int n = s.i2 - s.i1 + 1;
  for (int p = 1; p < n; ++p) {
    for (int q = 0; q < p; ++q) {
      // Swaps only pairs below the block's diagonal (q < p), relative to the corner (i1, j1), so
      // each pair is exchanged once.
      swap_points(s, Store::at(s.i1 + p, s.j1 + q), Store::at(s.i1 + q, s.j1 + p));
    }
  }
  return Transpose::kDone;
}

void scale_points(Store& s, const Range& r, float sx, float sy, float sz) {
  for (int j = r.ja; j <= r.jb; ++j) {
    for (int i = r.ia; i <= r.ib; ++i) {
      const int k = Store::at(i, j);
      s.x[k] = sx * s.x[k];
      s.y[k] = sy * s.y[k];
      s.z[k] = sz * s.z[k];
    }
  }
}

void translate_points(Store& s, const Range& r, float dx, float dy, float dz) {
  for (int j = r.ja; j <= r.jb; ++j) {
    for (int i = r.ia; i <= r.ib; ++i) {
      const int k = Store::at(i, j);
      s.x[k] = s.x[k] + dx;
      s.y[k] = s.y[k] + dy;
      s.z[k] = s.z[k] + dz;
    }
  }
}

void rotate_points(Store& s, const Range& r, char axis, float p, float q, float angle) {
  // pi and the angle are taken in single precision. At 90 degrees, a is close to pi/2, but its
  // cosine is small and not zero.
  const float pi = std::acos(-1.0f);
  const float a = (pi * angle) / 180.0f;
  // (u, v) are the point's coordinates in the plane of rotation, measured
  // from the rotation point, in the order that turns positively.
  float* us = axis == 'x' ? s.y : axis == 'y' ? s.z : s.x;
  float* vs = axis == 'x' ? s.z : axis == 'y' ? s.x : s.y;
  // The rotation point is given as (y0, z0), (x0, z0) or (x0, y0).
  const float u0 = axis == 'y' ? q : p;
  // Example: for the 'y' axis with point (p, q) = (2, 0), meaning x0 = 2 and z0 = 0, this gives u0
  // = 0 and v0 = 2.
  const float v0 = axis == 'y' ? p : q;
  for (int j = r.ja; j <= r.jb; ++j) {
    for (int i = r.ia; i <= r.ib; ++i) {
      const int k = Store::at(i, j);
      float u = us[k] - u0;
      float v = vs[k] - v0;
      const float rad = std::sqrt(u * u + v * v);
      if (rad < 1.0e-6f) continue;  // on the axis: kept exactly
      // The point is turned by adding a to its polar angle. It keeps its radius from the rotation
      // point.
      const float theta = std::atan2(v, u) + a;
      u = rad * std::cos(theta);
      v = rad * std::sin(theta);
      us[k] = u + u0;
      vs[k] = v + v0;
    }
  }
}

}  // namespace fw
