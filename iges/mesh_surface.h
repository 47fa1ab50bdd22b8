// One mesh of a surface: point distributions, evaluation at the mesh
// parameters, closing of edges onto z = 0 and the arc-length refit passes.
#pragma once

#include <cstdint>

#include "mesh_settings.h"
#include "surface.h"

namespace pk {

// Mesh data, (i, j) at element (j - 1) * kMaxPts + (i - 1).
struct Mesh {
  static constexpr std::size_t kSize = static_cast<std::size_t>(kMaxPts) * kMaxPts;
  std::int32_t inum = 0, jnum = 0;
  float x[kSize], y[kSize], z[kSize];
  float u[kSize], v[kSize];  // the surface parameters of each point
  float tu[kMaxPts], tv[kMaxPts];
  static std::size_t at(std::int32_t i, std::int32_t j) {
    return static_cast<std::size_t>(j - 1) * kMaxPts + static_cast<std::size_t>(i - 1);
  }
};

// The parameter at which a mesh point is evaluated: p kept 1e-6 of the
// range below the range's upper end p1 (where the spline routines give 0),
// then moved into the surface's knot range where it lies outside.
float upper_clamped(float p, float p0, float p1);

// Makes the mesh of `row` on the surface `s` (as orient and reverse_exchange
// left it), evaluated through `ev` (prepared from s).  False when a point
// has no finite value: the mesh must then not be written.
bool make_mesh(const MeshRow& row, const Surface& s, SurfaceEval& ev, Mesh& m);

// Evaluates the surface at (u, v) as a mesh point is evaluated: each
// parameter kept below its range's upper end, then clamped into the knots.
void eval_point(const Surface& s, SurfaceEval& ev, float u, float v, float& x, float& y, float& z);

}  // namespace pk
