/*
 * Relaxes the interior of a grid in place, one sweep per call. For each interior point it
 * differences neighbouring surface points, forms the metric and its derivatives, and moves (u, v)
 * by omega times a correction weighted by phi and psi. It then maps the point onto the surface.
 * Later points read neighbours already moved, which is why the direction alternates with iter.
 */
#include <algorithm>
#include <cmath>

#include "grid.h"
#include "vec3.h"

namespace fair {

namespace {

// Added diffusion from a control value: phi^2/4 while |phi| < 2, |phi|/2 on.
float diffusion(float c) {
  float a = std::fabs(c);
  return 0.5f * a * std::min(a / 2.0f, 1.0f);
}

}  // namespace

int uvsolv(const Surface& s, const Grid& g, View phi, View psi, float omega, int iter,
           float& resrms, float& resmax) {
  const int im = g.im, jm = g.jm;
  const View x = g.x, y = g.y, z = g.z, u = g.u, v = g.v;
  // iter 1, 2, 3 and 4 give k = 1, 2, 3 and 0: both ascending, i descending, j descending, then
  // both descending.
  const int k = iter - 4 * (iter / 4);
  const bool i_down = !(k == 1 || k == 3);
  const bool j_down = !(k == 1 || k == 2);
  resrms = 0.0f;
  resmax = 0.0f;
  float sum = 0.0f;
  int bad = 0;
  for (int jj = 2; jj <= jm - 1; ++jj) {
    const int j = j_down ? jm + 1 - jj : jj;
    for (int ii = 2; ii <= im - 1; ++ii) {
      const int i = i_down ? im + 1 - ii : ii;
      const V3 r = pt(x, y, z, i, j);
      const V3 ra = pt(x, y, z, i - 1, j), rb = pt(x, y, z, i + 1, j);
      const V3 rc = pt(x, y, z, i, j - 1), rd = pt(x, y, z, i, j + 1);
      const V3 rk = 0.5f * (rb - ra);
      const V3 re = 0.5f * (rd - rc);
      const V3 rkk = rb - 2.0f * r + ra;
      const V3 ree = rd - 2.0f * r + rc;
      const V3 rke = 0.25f * (pt(x, y, z, i + 1, j + 1) - pt(x, y, z, i - 1, j + 1) -
                              pt(x, y, z, i + 1, j - 1) + pt(x, y, z, i - 1, j - 1));
      const float g11 = dot(rk, rk), g22 = dot(re, re), g12 = dot(rk, re);
      // gg is the metric determinant, and gk, ge are its index derivatives; tk and te divide by
      // gg, so a degenerate cell makes them non-finite.
      const float gg = g11 * g22 - g12 * g12;
      const float g11k = 2.0f * dot(rk, rkk), g11e = 2.0f * dot(rk, rke);
      const float g22k = 2.0f * dot(re, rke), g22e = 2.0f * dot(re, ree);
      const float g12k = dot(rk, rke) + dot(re, rkk);
      const float g12e = dot(rk, ree) + dot(re, rke);
      const float gk = g22 * g11k + g11 * g22k - 2.0f * g12 * g12k;
      const float ge = g22 * g11e + g11 * g22e - 2.0f * g12 * g12e;
      const float tk = (g22 * gk - g12 * ge) / (2.0f * gg) - (g22k - g12e);
      const float te = (g11 * ge - g12 * gk) / (2.0f * gg) - (g11e - g12k);
      const float p = phi(i, j), q = psi(i, j);
      const float ak = diffusion(p), ae = diffusion(q);
      // The diffusion terms are never negative, so d is 0 only when g11 and g22 both are.
      const float d = (1.0f + ae) * g11 + (1.0f + ak) * g22;
      float dw[2];
      int m = 0;
      for (View w : {u, v}) {
        const float wk = 0.5f * (w(i + 1, j) - w(i - 1, j));
        const float we = 0.5f * (w(i, j + 1) - w(i, j - 1));
        const float wkk = w(i + 1, j) - 2.0f * w(i, j) + w(i - 1, j);
        const float wee = w(i, j + 1) - 2.0f * w(i, j) + w(i, j - 1);
        dw[m++] = 0.5f * (g11 * (ae * wee + q * we) + g22 * (ak * wkk + p * wk) + te * we + tk * wk) / d;
      }
      u(i, j) = u(i, j) + omega * dw[0];
      v(i, j) = v(i, j) + omega * dw[1];
      // r still holds the point before the move, so the residual measures this step alone.
      map_point(s, u(i, j), v(i, j), x(i, j), y(i, j), z(i, j));
      const V3 rn = pt(x, y, z, i, j);
      const V3 d1 = pt(x, y, z, i + 1, j) - r, d2 = pt(x, y, z, i - 1, j) - r;
      const V3 d3 = pt(x, y, z, i, j - 1) - r, d4 = pt(x, y, z, i, j + 1) - r;
      const float dd = std::min(std::min(std::min(dot(d1, d1), dot(d2, d2)), dot(d3, d3)), dot(d4, d4));
      const V3 mv = rn - r;
      // Squared move over the squared nearest-neighbour distance. A move of 0.1 with the nearest
      // neighbour 1 away gives 0.01, reported as 0.1 after the final square root.
      const float qv = dot(mv, mv) / dd;
      resmax = std::max(resmax, qv);
      sum = sum + qv;
      // The sum too: the square root of a finite sum, and of a finite
      // largest q, is finite.
      if (bad == 0 && !(std::isfinite(u(i, j)) && std::isfinite(v(i, j)) && std::isfinite(sum)))
        bad = j;
    }
  }
  const int n = (im - 2) * (jm - 2);
  // The root of the summed ratios is divided by the interior count, e.g. 35 for 9 by 7; a grid
  // with no interior reports 0.
  resrms = n > 0 ? std::sqrt(sum) / static_cast<float>(n) : 0.0f;
  resmax = std::sqrt(resmax);
  return bad;
}

}  // namespace fair
