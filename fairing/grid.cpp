/*
 * Fills the interior of a new bulb grid from its four boundary lines. Each boundary line gets a
 * normalised running length, measured in (u, v) or in space. Those fractions then weight a
 * transfinite blend of the boundary values. partfi needs the boundary (u, v) set before it is
 * called, and it maps every point onto the surface last.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "grid.h"
#include "vec3.h"

namespace fair {

namespace {

constexpr float kTiny = 1e-6f;

// Normalises a running length s(1..n) of total L, or sets the even
// distribution when the line is at most 1e-6 long.
template <class At>
void normalise(At s, int n) {
  // s(1) is set to 0 beforehand, and s(n) is the whole length, so after the division the values
  // run from 0 to 1.
  float total = s(n);
  if (total > kTiny) {
    float r = 1.0f / total;
    for (int k = 2; k <= n; ++k) s(k) = s(k) * r;
  } else {
    // With s(1) = 0, n = 5 gives 0.25, 0.5, 0.75 and 1 for k = 2 to 5.
    for (int k = 2; k <= n; ++k) s(k) = static_cast<float>(k - 1) / static_cast<float>(n - 1);
  }
}

}  // namespace

void uvst(const Grid& g, View su, View sv) {
  const int im = g.im, jm = g.jm;
  for (int side = 1; side <= 2; ++side) {
    int j = side == 1 ? 1 : jm;
    su(1, side) = 0.0f;
    for (int i = 2; i <= im; ++i) {
      float du = g.u(i, j) - g.u(i - 1, j);
      float dv = g.v(i, j) - g.v(i - 1, j);
      su(i, side) = su(i - 1, side) + std::sqrt(du * du + dv * dv);
    }
    normalise([&](int k) -> float& { return su(k, side); }, im);
  }
  for (int side = 1; side <= 2; ++side) {
    int i = side == 1 ? 1 : im;
    sv(1, side) = 0.0f;
    for (int j = 2; j <= jm; ++j) {
      float du = g.u(i, j) - g.u(i, j - 1);
      float dv = g.v(i, j) - g.v(i, j - 1);
      sv(j, side) = sv(j - 1, side) + std::sqrt(du * du + dv * dv);
    }
    normalise([&](int k) -> float& { return sv(k, side); }, jm);
  }
}

void xyzst(View x, View y, View z, int im, int jm, View sx, View sy) {
  for (int side = 1; side <= 2; ++side) {
    int j = side == 1 ? 1 : jm;
    sx(1, side) = 0.0f;
    for (int i = 2; i <= im; ++i)
      sx(i, side) = sx(i - 1, side) + norm(pt(x, y, z, i, j) - pt(x, y, z, i - 1, j));
    normalise([&](int k) -> float& { return sx(k, side); }, im);
  }
  for (int side = 1; side <= 2; ++side) {
    int i = side == 1 ? 1 : im;
    sy(1, side) = 0.0f;
    for (int j = 2; j <= jm; ++j)
      sy(j, side) = sy(j - 1, side) + norm(pt(x, y, z, i, j) - pt(x, y, z, i, j - 1));
    normalise([&](int k) -> float& { return sy(k, side); }, jm);
  }
}

void tfi_interior(View w1, View w2, View sa, View sb, int im, int jm) {
  for (int j = 2; j <= jm - 1; ++j) {
    for (int i = 2; i <= im - 1; ++i) {
      float a1 = sa(i, 1), a2 = sa(i, 2), b1 = sb(j, 1), b2 = sb(j, 2);
      // s and t solve s = a1 + (a2 - a1) t and t = b1 + (b2 - b1) s, the crossing of the two lines
      // joining matching boundary fractions. Even distributions give a1 = a2, so d = 1, s = a1 and
      // t = b1.
      float d = 1.0f - (a2 - a1) * (b2 - b1);
      float s = (a1 + (a2 - a1) * b1) / d;
      float t = (b1 + (b2 - b1) * a1) / d;
      for (View w : {w1, w2}) {
        // Sum of the two linear blends minus the bilinear blend of the four corners; boundary
        // points are only read, so they keep their values.
        w(i, j) = (1.0f - t) * w(i, 1) + t * w(i, jm) + (1.0f - s) * w(1, j) + s * w(im, j) -
                  ((1.0f - s) * (1.0f - t) * w(1, 1) + s * (1.0f - t) * w(im, 1) +
                   (1.0f - s) * t * w(1, jm) + s * t * w(im, jm));
      }
    }
  }
}

void uvtfi(const Grid& g, View su, View sv) { tfi_interior(g.u, g.v, su, sv, g.im, g.jm); }

void xyzuv(const Surface& s, const Grid& g) {
  for (int j = 1; j <= g.jm; ++j)
    for (int i = 1; i <= g.im; ++i)
      map_point(s, g.u(i, j), g.v(i, j), g.x(i, j), g.y(i, j), g.z(i, j));
}

void partfi(const Surface& s, const Grid& g, View su, View sv) {
  uvst(g, su, sv);
  uvtfi(g, su, sv);
  xyzuv(s, g);
}

float powi(float x, int n) {
  // The magnitude is taken in unsigned arithmetic, so INT_MIN does not overflow.
  unsigned m = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  float y = (m % 2u) ? x : 1.0f;
  // x holds x^(2^k) after k shifts. For n = 5, y starts as x, x^2 is skipped and x^4 is multiplied
  // in, giving x^5.
  while (m >>= 1) {
    x = x * x;
    if (m % 2u) y = y * x;
  }
  return n < 0 ? 1.0f / y : y;
}

}  // namespace fair
