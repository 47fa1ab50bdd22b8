// OpenCASCADE's Geom_BSplineSurface built from patchkit's surface record
// (knots, weights and control points as the meshing left them), so that an
// independent kernel evaluates the same surface.  Tests and benchmark only.
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Pnt.hxx>
#include <vector>

#include "surface.h"

namespace pk::occt {

// The distinct values of a knot sequence and their multiplicities.
inline void distinct_knots(const std::vector<float>& t, int n, std::vector<double>& knots,
                           std::vector<int>& mults) {
  knots.clear();
  mults.clear();
  for (int m = 0; m < n; ++m) {
    if (!knots.empty() && static_cast<double>(t[m]) == knots.back()) {
      ++mults.back();
    } else {
      knots.push_back(t[m]);
      mults.push_back(1);
    }
  }
}

inline Handle(Geom_BSplineSurface) make_surface(const Surface& s) {
  const int n1 = s.k1 + 1, n2 = s.k2 + 1;
  TColgp_Array2OfPnt poles(1, n1, 1, n2);
  TColStd_Array2OfReal weights(1, n1, 1, n2);
  for (int i = 1; i <= n1; ++i) {
    for (int j = 1; j <= n2; ++j) {
      const std::size_t a = Surface::at(i, j);
      poles.SetValue(i, j, gp_Pnt(s.x[a], s.y[a], s.z[a]));
      weights.SetValue(i, j, s.w[a]);
    }
  }
  std::vector<double> uk, vk;
  std::vector<int> um, vm;
  distinct_knots(s.s, s.ns(), uk, um);
  distinct_knots(s.t, s.nt(), vk, vm);
  TColStd_Array1OfReal uknots(1, static_cast<int>(uk.size())),
      vknots(1, static_cast<int>(vk.size()));
  TColStd_Array1OfInteger umults(1, static_cast<int>(um.size())),
      vmults(1, static_cast<int>(vm.size()));
  for (std::size_t k = 0; k < uk.size(); ++k) {
    uknots.SetValue(static_cast<int>(k) + 1, uk[k]);
    umults.SetValue(static_cast<int>(k) + 1, um[k]);
  }
  for (std::size_t k = 0; k < vk.size(); ++k) {
    vknots.SetValue(static_cast<int>(k) + 1, vk[k]);
    vmults.SetValue(static_cast<int>(k) + 1, vm[k]);
  }
  return new Geom_BSplineSurface(poles, weights, uknots, vknots, umults, vmults, s.m1, s.m2);
}

// Length of the diagonal of the box around the control points: the size of
// the surface against which distances are measured.
inline double net_size(const Surface& s) {
  double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
  for (int j = 1; j <= s.k2 + 1; ++j) {
    for (int i = 1; i <= s.k1 + 1; ++i) {
      const std::size_t a = Surface::at(i, j);
      const double q[3] = {s.x[a], s.y[a], s.z[a]};
      for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], q[c]);
        hi[c] = std::max(hi[c], q[c]);
      }
    }
  }
  return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                   (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

}  // namespace pk::occt
