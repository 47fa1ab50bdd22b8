/*
 * For each of the four grid edges, fills the angle between the edge's tangent and the grid line
 * leaving it, and that line's first spacing, then reshapes them by the side's modes. Sides 1 and 2
 * are the rows j = 1 and jm (angi, deli); sides 3 and 4 are the columns i = 1 and im (angj, delj).
 */
#include <algorithm>
#include <cmath>

#include "grid.h"
#include "vec3.h"

namespace fair {

namespace {

// Lengths below this count as zero: a degenerate tangent, or a decay length that would otherwise
// divide by zero.
constexpr float kTiny = 1e-6f;

// Exponent of a decay over a length a of the normalised line: ln 10 ~ 2.3,
// so the deviation falls to a tenth at a distance a.
float decay_exponent(float a) { return -2.3f / std::max(a, kTiny); }

}  // namespace

void angdel(const AngleModes& m, View x, View y, View z, int im, int jm, View sx, View sy,
            View angi, View angj, View deli, View delj) {
  xyzst(x, y, z, im, jm, sx, sy);
  const float right = 0.5f * std::acos(-1.0f);
  for (int side = 1; side <= 4; ++side) {
    const int iang = m.iang[side - 1], ispc = m.ispc[side - 1];
    // A side with neither mode set leaves its arrays untouched.
    if (iang == 0 && ispc == 0) continue;
    const bool row = side <= 2;
    const int n = row ? im : jm;
    const int col = row ? side : side - 2;  // column of the result arrays
    View ang = row ? angi : angj;
    View del = row ? deli : delj;
    View s = row ? sx : sy;
    // Point k of the line and its inside neighbour.
    auto r = [&](int k) {
      if (row) return pt(x, y, z, k, side == 1 ? 1 : jm);
      return pt(x, y, z, side == 3 ? 1 : im, k);
    };
    auto across = [&](int k) {
      if (side == 1) return pt(x, y, z, k, 2) - pt(x, y, z, k, 1);
      if (side == 2) return pt(x, y, z, k, jm) - pt(x, y, z, k, jm - 1);
      if (side == 3) return pt(x, y, z, 2, k) - pt(x, y, z, 1, k);
      return pt(x, y, z, im, k) - pt(x, y, z, im - 1, k);
    };
    for (int k = 1; k <= n; ++k) {
      // One-sided differences at the two ends, central ones inside.
      V3 along = k == 1 ? r(2) - r(1) : (k == n ? r(n) - r(n - 1) : 0.5f * (r(k + 1) - r(k - 1)));
      V3 cross_t = across(k);
      V3 ti = row ? along : cross_t;
      V3 tj = row ? cross_t : along;
      if (iang > 0) {
        float li = norm(ti), lj = norm(tj);
        // A zero-length tangent gives a right angle instead of a division by zero.
        if (li < kTiny || lj < kTiny) {
          ang(k, col) = right;
        } else {
          float c = dot(ti, tj) / (lj * li);
          // Rounding can push the cosine just past ±1, where acos is undefined.
          c = std::max(std::min(c, 1.0f), -1.0f);
          ang(k, col) = std::acos(c);
        }
      }
      if (ispc > 0) del(k, col) = row ? norm(tj) : norm(ti);
    }
    auto blend = [&](View a) {
      for (int k = 2; k <= n - 1; ++k)
        a(k, col) = a(n, col) * s(k, col) + (1.0f - s(k, col)) * a(1, col);
    };
    // Modes 2 and 4 replace the interior with a linear blend of the two end values in s; the end
    // values themselves stay.
    if (iang == 2 || iang == 4) blend(ang);
    if (ispc == 2) blend(del);
    const float ea = decay_exponent(m.deca[side - 1]);
    const float eb = decay_exponent(m.decb[side - 1]);
    if (iang == 3 || iang == 4) {
      for (int k = 1; k <= n; ++k) {
        float sk = s(k, col);
        // The deviation from a right angle is scaled by the slower of the two end decays: with
        // deca = 0.1, ea = -23, so at s = 0.1 the factor is e^-2.3, about a tenth.
        float f = std::exp(std::max(std::max(ea * sk, -75.0f), eb * (1.0f - sk)));
        ang(k, col) = f * (ang(k, col) - right) + right;
      }
    } else if (iang == 5) {
      const float a1 = ang(1, col) - right, an = ang(n, col) - right;
      for (int k = 1; k <= n; ++k) {
        float sk = s(k, col);
        ang(k, col) = a1 * std::exp(std::max(ea * sk, -75.0f)) +
                      an * std::exp(std::max(eb * (1.0f - sk), -75.0f)) + right;
      }
    }
  }
}

}  // namespace fair
