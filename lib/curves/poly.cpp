/*
 * Fills t with n stations from 0 to 1, sampling at u = k/(n - 1) a polynomial p of degree up to
 * five with p(0) = 0 and p(1) = 1. Intervals ds1, ds2 become end slopes ds/h, and c1, c2 become
 * second derivatives c/h^2. Degree one or less spaces the stations evenly, and degrees above five
 * act as five.
 */
#include "curves.h"

namespace curves {

namespace {

// Solves the 3 x 3 system a v = r by elimination without pivoting (its
// pivots are 1, 1 and 2 for every system the cluster function builds) and
// back substitution, last variable first.
void solve3(float a[3][3], float r[3], float v[3]) {
  for (int k = 0; k < 2; ++k) {
    for (int i = k + 1; i < 3; ++i) {
      const float f = a[i][k] / a[k][k];
      for (int j = k; j < 3; ++j) a[i][j] = a[i][j] - f * a[k][j];
      r[i] = r[i] - f * r[k];
    }
  }
  v[2] = r[2] / a[2][2];
  v[1] = (r[1] - a[1][2] * v[2]) / a[1][1];
  v[0] = (r[0] - a[0][1] * v[1] - a[0][2] * v[2]) / a[0][0];
}

}  // namespace

void poly(float* t, std::int32_t n, std::int32_t ideg, float ds1, float ds2, float c1, float c2) {
  if (n <= 0) return;
  if (n == 1) {
    t[0] = 0.0f;
    return;
  }
  const float h = 1.0f / static_cast<float>(n - 1);
  const float hh = h * h;
  float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f, a5 = 0.0f;
  if (ideg <= 1) {
    a1 = 1.0f;
  } else if (ideg == 2) {
    // Here p = a1 u + (1 - a1) u^2, so p'(1) = 2 - a1, and a negative ds1 imposes the last
    // interval instead. Example: h = 0.25 and ds1 = 0.125 give a1 = 0.5 and t(1) = 5/32.
    a1 = ds1 >= 0.0f ? ds1 / h : 2.0f - ds2 / h;
    a2 = 1.0f - a1;
  } else if (ideg == 3) {
    if (ds1 >= 0.0f && ds2 >= 0.0f) {
      a1 = ds1 / h;
      a2 = 3.0f - 2.0f * a1 - ds2 / h;
    } else if (ds1 >= 0.0f) {
      a1 = ds1 / h;
      a2 = 0.5f * c1 / hh;
    } else {
      // This solves p'(1) = 3 - 2a1 - a2 together with p''(1) = 6 - 6a1 - 4a2.
      a1 = 0.5f * c2 / hh - 2.0f * ds2 / h + 3.0f;
      a2 = 3.0f * ds2 / h - c2 / hh - 3.0f;
    }
    a3 = 1.0f - a1 - a2;
  } else if (ideg == 4) {
    a1 = ds1 / h;
    float m[3][3] = {{1.0f, 1.0f, 1.0f}, {2.0f, 3.0f, 4.0f}, {2.0f, 0.0f, 0.0f}};
    float r[3] = {1.0f - a1, ds2 / h - a1, c1 / hh};
    // A negative c1 replaces the p''(0) row with p''(1) = 2a2 + 6a3 + 12a4.
    if (c1 < 0.0f) {
      m[2][1] = 6.0f;
      m[2][2] = 12.0f;
      r[2] = c2 / hh;
    }
    float v[3];
    solve3(m, r, v);
    a2 = v[0];
    a3 = v[1];
    a4 = v[2];
  } else {
    a1 = ds1 / h;
    a2 = 0.5f * c1 / hh;
    float m[3][3] = {{1.0f, 1.0f, 1.0f}, {3.0f, 4.0f, 5.0f}, {6.0f, 12.0f, 20.0f}};
    float r[3] = {1.0f - a1 - a2, ds2 / h - a1 - 2.0f * a2, c2 / hh - 2.0f * a2};
    float v[3];
    solve3(m, r, v);
    a3 = v[0];
    a4 = v[1];
    a5 = v[2];
  }
  const float last = static_cast<float>(n - 1);
  for (int k = 0; k < n; ++k) {
    const float u = static_cast<float>(k) / last;
    t[k] = u * (a1 + u * (a2 + u * (a3 + u * (a4 + u * a5))));
  }
}

}  // namespace curves
