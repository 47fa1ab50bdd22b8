// Splitting a bulb at its maximum half-breadth.
#include "splitbulb_sections.h"

#include <cmath>

#include "curves.h"
#include "linemethod.h"
#include "rio.h"
#include "truncate_bulb.h"

namespace fw {

namespace {

bool strictly_increasing(const float* s, std::int32_t n) {
  for (std::int32_t k = 1; k < n; ++k) {
    if (!(s[k] > s[k - 1])) return false;
  }
  return true;
}

// The arc length smax at which the slope d(1..n) over s(1..n) passes
// through zero, by the inverse spline with the end slopes dd1, dd2.
// Returns false when d has no zero strictly inside the section: the spline
// would then answer with the last point or a root outside the section.
bool slope_zero(const float* s, const float* d, std::int32_t n, float dd1, float dd2,
                WorkVectors& w, float& smax) {
  if (d[n - 1] == d[0]) return false;
  const float c = d[n - 1] > d[0] ? 1.0f : -1.0f;
  std::int32_t j = 0;
  while (j < n && !(d[j] * c >= 0.0f)) ++j;
  if (j == 0 || j == n) return false;
  float target = 0.0f;
  float y1 = 0.0f;
  float y2 = 0.0f;
  curves::spline(s, d, &smax, &target, &y1, &y2, w[10], w[11], w[12], 1, 1, dd1, dd2, n, 1, 0);
  return smax > 0.0f && smax < s[n - 1];
}

void report(const char* text, std::int32_t i) {
  rio::Out::std_out().write("(a,i5)", {text, i});
}

// Re-spaces one section of nj points held in w1, w2, w3 into w8, w9, w10.
// Returns false (with a message) when the section is left as it is.
bool split_section(std::int32_t nj, WorkVectors& w, std::int32_t inet) {
  const float* xyz[3] = {w[0], w[1], w[2]};
  float* s = w[3];
  float* d = w[4];
  float* e = w[5];
  float* t = w[6];
  curves::arcxyz(nj, w[0], w[1], w[2], s);
  if (!strictly_increasing(s, nj)) {
    report(" cannot split, coincident points in section i =", inet);
    return false;
  }
  float slope1[3];
  float slope2[3];
  for (int c = 0; c < 3; ++c) {
    slope1[c] = curves::first_end_slope(xyz[c], s, nj);
    slope2[c] = curves::last_end_slope(xyz[c], s, nj);
  }
  // The half-breadth slope at the knots, then smoothed inside with the
  // weights 1/4, 1/2, 1/4.
  curves::spline(s, w[2], s, w[7], d, w[8], w[10], w[11], w[12], 1, 1, slope1[2], slope2[2], nj,
                 nj, 1);
  for (std::int32_t k = 1; k + 1 < nj; ++k) e[k] = 0.5f * (d[k - 1] + d[k + 1]);
  for (std::int32_t k = 1; k + 1 < nj; ++k) d[k] = 0.5f * (d[k] + e[k]);
  const float dd1 = curves::first_end_slope(d, s, nj);
  const float dd2 = curves::last_end_slope(d, s, nj);
  float smax = 0.0f;
  if (!slope_zero(s, d, nj, dd1, dd2, w, smax)) {
    report(" cannot split, no maximum half breadth in section i =", inet);
    return false;
  }
  // Even arc-length spacing above and below the maximum half-breadth.
  const std::int32_t jmid = (nj + 1) / 2;
  const float send = s[nj - 1];
  t[0] = s[0];
  for (std::int32_t k = 2; k <= jmid - 1; ++k) {
    t[k - 1] = smax * static_cast<float>(k - 1) / static_cast<float>(jmid - 1);
  }
  t[jmid - 1] = smax;
  for (std::int32_t k = jmid + 1; k <= nj - 1; ++k) {
    t[k - 1] = smax + (send - smax) * static_cast<float>(k - jmid) / static_cast<float>(nj - jmid);
  }
  t[nj - 1] = send;
  for (int c = 0; c < 3; ++c) {
    curves::spline(s, xyz[c], t, w[7 + c], d, e, w[10], w[11], w[12], 1, 1, slope1[c], slope2[c],
                   nj, nj, 1);
  }
  return true;
}

}  // namespace

bool splitbulb(float* x, float* y, float* z, std::int32_t idim, std::int32_t /*jdim*/,
               std::int32_t ni, std::int32_t nj, WorkVectors& w, std::int32_t ifirst) {
  if (nj < 3) {
    report(" error ... splitbulb needs 3 or more points in j, nj =", nj);
    return false;
  }
  if (ni < 1) return true;
  gather_nose(x, y, z, idim, nj, nose_point(x, y, z, idim, nj));
  for (std::int32_t i = 1; i + 1 < ni; ++i) {
    for (std::int32_t j = 0; j < nj; ++j) {
      w[0][j] = x[i + idim * j];
      w[1][j] = y[i + idim * j];
      w[2][j] = z[i + idim * j];
    }
    if (!split_section(nj, w, ifirst + i)) continue;
    for (std::int32_t j = 0; j < nj; ++j) {
      x[i + idim * j] = w[7][j];
      y[i + idim * j] = w[8][j];
      z[i + idim * j] = w[9][j];
    }
  }
  // The tail section folds: each upper point and its lower counterpart
  // become their mean.
  const std::int32_t tail = ni - 1;
  const std::int32_t jmid = (nj + 1) / 2;
  float* col[3] = {x, y, z};
  for (std::int32_t k = 0; k < jmid; ++k) {
    const std::int32_t a = tail + idim * k;
    const std::int32_t b = tail + idim * (nj - 1 - k);
    for (float* v : col) {
      const float m = 0.5f * (v[a] + v[b]);
      v[a] = m;
      v[b] = m;
    }
  }
  return true;
}

}  // namespace fw
