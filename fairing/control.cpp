/*
 * Builds the control functions of elliptic grid generation. tandm sets Thomas-Middlecoff values
 * phi along the two boundary rows and psi along the two boundary columns, then pptfi spreads them
 * over the other edges and the interior. fixed derives pfix and qfix from the grid's own first and
 * second differences and metric terms.
 */
#include <cmath>
#include <initializer_list>

#include "grid.h"
#include "vec3.h"

namespace fair {

namespace {

constexpr float kTiny = 1e-6f;

// Thomas-Middlecoff value -(r' . r'')/|r'|^2 along one line of n points,
// point k at r(k); written to out(k).  A line whose chord lengths add up to
// less than 1e-6 gets zeros.
template <class R, class Out>
void line_values(R r, int n, Out out) {
  // Sum of the chord lengths, used to spot a line collapsed to a point.
  float total = 0.0f;
  for (int k = 1; k <= n; ++k) {
    V3 d1, d2;
    if (k == 1) {
      d1 = r(2) - r(1);
      d2 = 0.5f * (8.0f * r(2) - 7.0f * r(1) - r(3)) - 3.0f * (r(2) - r(1));
    } else if (k == n) {
      d1 = r(n) - r(n - 1);
      d2 = 3.0f * (r(n) - r(n - 1)) + 0.5f * (8.0f * r(n - 1) - 7.0f * r(n) - r(n - 2));
    } else {
      d1 = 0.5f * (r(k + 1) - r(k - 1));
      d2 = r(k + 1) - 2.0f * r(k) + r(k - 1);
    }
    float d11 = dot(d1, d1);
    // A tangent shorter than 1e-6 would make the quotient blow up, so the value there is 0.
    out(k) = std::sqrt(d11) <= kTiny ? 0.0f : -dot(d1, d2) / d11;
    if (k > 1) total = total + norm(r(k) - r(k - 1));
  }
  if (total < kTiny)
    for (int k = 1; k <= n; ++k) out(k) = 0.0f;
}

}  // namespace

void tandm(View x, View y, View z, int im, int jm, View sx, View sy, View phi, View psi) {
  // Only the boundary rows j = 1 and jm get phi, and only the columns i = 1 and im get psi; their
  // corner values are what pptfi interpolates from, so this must come before it.
  for (int j : {1, jm})
    line_values([&](int i) { return pt(x, y, z, i, j); }, im,
                [&](int i) -> float& { return phi(i, j); });
  for (int i : {1, im})
    line_values([&](int j) { return pt(x, y, z, i, j); }, jm,
                [&](int j) -> float& { return psi(i, j); });
  xyzst(x, y, z, im, jm, sx, sy);
  pptfi(phi, psi, sx, sy, im, jm);
}

void pptfi(View phi, View psi, View sx, View sy, int im, int jm) {
  for (int j = 2; j <= jm - 1; ++j) {
    // Phi on a side column is linear in sy between the corner values: with sy = 0.25, phi(1, j) =
    // 0.25 phi(1, jm) + 0.75 phi(1, 1).
    phi(1, j) = sy(j, 1) * phi(1, jm) + (1.0f - sy(j, 1)) * phi(1, 1);
    phi(im, j) = sy(j, 2) * phi(im, jm) + (1.0f - sy(j, 2)) * phi(im, 1);
  }
  for (int i = 2; i <= im - 1; ++i) {
    psi(i, 1) = sx(i, 1) * psi(im, 1) + (1.0f - sx(i, 1)) * psi(1, 1);
    psi(i, jm) = sx(i, 2) * psi(im, jm) + (1.0f - sx(i, 2)) * psi(1, jm);
  }
  tfi_interior(phi, psi, sx, sy, im, jm);
}

void fixed(View x, View y, View z, int im, int jm, View pfix, View qfix) {
  for (int j = 1; j <= jm; ++j) {
    for (int i = 1; i <= im; ++i) {
      // Neighbours of the first differences and their factors (3 - a - b)/2.
      int ia = i > 1 ? i - 1 : i, ib = i < im ? i + 1 : i;
      int ja = j > 1 ? j - 1 : j, jb = j < jm ? j + 1 : j;
      // fi is 1/2 for the central difference inside and 1 for the one-sided difference at i = 1 or
      // im; fj works the same way.
      float fi = static_cast<float>(3 - (i > 1) - (i < im)) / 2.0f;
      float fj = static_cast<float>(3 - (j > 1) - (j < jm)) / 2.0f;
      V3 rk = fi * (pt(x, y, z, ib, j) - pt(x, y, z, ia, j));
      V3 re = fj * (pt(x, y, z, i, jb) - pt(x, y, z, i, ja));
      // Second differences centred inside, shifted inwards at the edges.
      int ic = i == 1 ? 2 : (i == im ? im - 1 : i);
      int jc = j == 1 ? 2 : (j == jm ? jm - 1 : j);
      V3 rkk = pt(x, y, z, ic + 1, j) - 2.0f * pt(x, y, z, ic, j) + pt(x, y, z, ic - 1, j);
      V3 ree = pt(x, y, z, i, jc + 1) - 2.0f * pt(x, y, z, i, jc) + pt(x, y, z, i, jc - 1);
      V3 rke = (fi * fj) * (pt(x, y, z, ib, jb) - pt(x, y, z, ia, jb) - pt(x, y, z, ib, ja) +
                            pt(x, y, z, ia, ja));
      float g11 = dot(rk, rk), g22 = dot(re, re), g12 = dot(rk, re);
      float g = g11 * g22 - g12 * g12;
      V3 r = g22 * rkk - 2.0f * g12 * rke + g11 * ree;
      pfix(i, j) = (g12 * dot(re, r) - g22 * dot(rk, r)) / (g22 * g);
      qfix(i, j) = (g12 * dot(rk, r) - g11 * dot(re, r)) / (g11 * g);
    }
  }
}

}  // namespace fair
