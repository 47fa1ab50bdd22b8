/*
 * Builds one mesh on a surface. Parameters are first laid out by the row's point distributions,
 * then the points are evaluated and the chosen edges are put on z = 0. Optional refit passes then
 * move the parameters along i lines and j lines so the points follow the distribution by chord
 * length; every pass is followed by a fresh evaluation and fresh closing. Mesh arrays use the
 * fixed column stride kMaxPts. Any non-finite point makes the result false.
 */
#include "mesh_surface.h"

#include <algorithm>
#include <cmath>

#include "curves.h"

namespace pk {

namespace {

// Lines shorter than these are not refitted: along u, along v.
constexpr float kShortU = 1.0e-6f;
constexpr float kShortV = 1.0e-5f;

// Evaluates every point; false when one is not finite.
bool evaluate(const MeshRow& row, const Surface& s, SurfaceEval& ev, Mesh& m) {
  // Stops at the first non-finite point, so later points keep their old values.
  for (std::int32_t j = 1; j <= row.jnum; ++j) {
    for (std::int32_t i = 1; i <= row.inum; ++i) {
      const std::size_t a = Mesh::at(i, j);
      eval_point(s, ev, m.u[a], m.v[a], m.x[a], m.y[a], m.z[a]);
      if (!std::isfinite(m.x[a]) || !std::isfinite(m.y[a]) || !std::isfinite(m.z[a])) {
        return false;
      }
    }
  }
  return true;
}

// Only z is set; x and y stay on the surface. Corner points are set by both loops. This must
// follow every evaluation, because evaluation rewrites z.
void close_edges(const MeshRow& row, Mesh& m) {
  for (std::int32_t j = 1; j <= row.jnum; ++j) {
    if (row.i1clos != 0) m.z[Mesh::at(1, j)] = 0.0f;
    if (row.i2clos != 0) m.z[Mesh::at(row.inum, j)] = 0.0f;
  }
  for (std::int32_t i = 1; i <= row.inum; ++i) {
    if (row.j1clos != 0) m.z[Mesh::at(i, 1)] = 0.0f;
    if (row.j2clos != 0) m.z[Mesh::at(i, row.jnum)] = 0.0f;
  }
}

// One refit of the line of n points at elements first + k * stride: the
// parameters move so that the points follow the distribution along the
// line's chord length instead of along the parameter.
void refit_line(Mesh& m, std::size_t first, std::size_t stride, std::int32_t n, std::int32_t ndeg,
                float d1a, float d1b, float d2a, float d2b, float shortest) {
  float x[kMaxPts] = {}, y[kMaxPts] = {}, z[kMaxPts] = {}, s[kMaxPts] = {}, t[kMaxPts] = {};
  float u[kMaxPts] = {}, v[kMaxPts] = {}, un[kMaxPts] = {}, vn[kMaxPts] = {};
  for (std::int32_t k = 0; k < n; ++k) {
    const std::size_t a = first + static_cast<std::size_t>(k) * stride;
    x[k] = m.x[a];
    y[k] = m.y[a];
    z[k] = m.z[a];
    u[k] = m.u[a];
    v[k] = m.v[a];
  }
  curves::arc3(x, y, z, s, n);
  // s[n - 1] is taken as the line's length; the negated test also rejects a NaN length and leaves
  // the line unchanged.
  const float len = s[n - 1];
  if (!(len >= shortest)) return;
  curves::poly(t, n, ndeg, d1a, d1b, d2a, d2b);
  // Scaling t by len puts the targets in the units of s, so u and v can be interpolated against s
  // at them.
  for (std::int32_t k = 0; k < n; ++k) t[k] = t[k] * len;
  curves::intrp1(s, u, n, t, un, n);
  curves::intrp1(s, v, n, t, vn, n);
  for (std::int32_t k = 0; k < n; ++k) {
    const std::size_t a = first + static_cast<std::size_t>(k) * stride;
    m.u[a] = un[k];
    m.v[a] = vn[k];
  }
}

}  // namespace

float upper_clamped(float p, float p0, float p1) { return std::min(p, p1 - 1.0e-6f * (p1 - p0)); }

// m.u and m.v keep the unclamped values; clamping affects only the point evaluated.
void eval_point(const Surface& s, SurfaceEval& ev, float u, float v, float& x, float& y, float& z) {
  const float uc = ev.clamp_u(upper_clamped(u, s.u0, s.u1));
  const float vc = ev.clamp_v(upper_clamped(v, s.v0, s.v1));
  ev.point(uc, vc, x, y, z);
}

bool make_mesh(const MeshRow& row, const Surface& s, SurfaceEval& ev, Mesh& m) {
  m.inum = row.inum;
  m.jnum = row.jnum;
  curves::poly(m.tu, row.inum, row.ndegi, row.d1i1, row.d1i2, row.d2i1, row.d2i2);
  curves::poly(m.tv, row.jnum, row.ndegj, row.d1j1, row.d1j2, row.d2j1, row.d2j2);
  for (std::int32_t j = 1; j <= row.jnum; ++j) {
    for (std::int32_t i = 1; i <= row.inum; ++i) {
      // tu and tv are taken as fractions of the parameter range, so each mesh column shares one u
      // and each row one v.
      m.u[Mesh::at(i, j)] = s.u0 + (s.u1 - s.u0) * m.tu[i - 1];
      m.v[Mesh::at(i, j)] = s.v0 + (s.v1 - s.v0) * m.tv[j - 1];
    }
  }
  if (!evaluate(row, s, ev, m)) return false;
  close_edges(row, m);
  std::int32_t ci = 0, cj = 0;
  // Runs max(irefit, jrefit) passes; each direction stops after its own count. With irefit = 1 and
  // jrefit = 3, pass 1 refits both directions and passes 2 and 3 only j. Within a pass the j lines
  // read u and v as the i refit left them, but x, y and z from the last evaluation.
  while (ci < row.irefit || cj < row.jrefit) {
    if (ci < row.irefit) {
      for (std::int32_t j = 1; j <= row.jnum; ++j) {
        refit_line(m, Mesh::at(1, j), 1, row.inum, row.ndegi, row.d1i1, row.d1i2, row.d2i1,
                   row.d2i2, kShortU);
      }
    }
    if (cj < row.jrefit) {
      for (std::int32_t i = 1; i <= row.inum; ++i) {
        // A stride of kMaxPts steps along j.
        refit_line(m, Mesh::at(i, 1), kMaxPts, row.jnum, row.ndegj, row.d1j1, row.d1j2, row.d2j1,
                   row.d2j2, kShortV);
      }
    }
    ++ci;
    ++cj;
    // On failure the mesh is left partly refitted and false is returned.
    if (!evaluate(row, s, ev, m)) return false;
    close_edges(row, m);
  }
  return true;
}

}  // namespace pk
