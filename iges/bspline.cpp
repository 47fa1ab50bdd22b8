// de Boor's BVALUE and INTERV, in single precision, in the published order
// of operations.
#include "bspline.h"

#include <cmath>

namespace pk {

void interv(const float* xt, std::int32_t lxt, float x, std::int32_t& left, std::int32_t& mflag,
            std::int32_t& ilo) {
  // xt(m) is xt[m - 1].
  auto at = [xt](std::int32_t m) { return xt[m - 1]; };
  std::int32_t ihi = 0;
  std::int32_t istep = 0;
  if (ilo < 1) ilo = 1;
  ihi = ilo + 1;
  if (ihi >= lxt) {
    if (lxt >= 1 && x >= at(lxt)) goto right;
    if (lxt <= 1) goto below;
    ilo = lxt - 1;
    ihi = lxt;
  }
  if (x >= at(ihi)) goto up;
  if (x >= at(ilo)) goto found;
  // x < xt(ilo): step down, doubling, until the interval brackets x.
  istep = 1;
  for (;;) {
    ihi = ilo;
    ilo = ihi - istep;
    if (ilo <= 1) break;
    if (x >= at(ilo)) goto narrow;
    istep *= 2;
  }
  ilo = 1;
  if (x < at(1)) goto below;
  goto narrow;
up:
  // x >= xt(ihi): step up, doubling.
  istep = 1;
  for (;;) {
    ilo = ihi;
    ihi = ilo + istep;
    if (ihi >= lxt) break;
    if (x < at(ihi)) goto narrow;
    istep *= 2;
  }
  if (x >= at(lxt)) goto right;
  ihi = lxt;
narrow:
  // xt(ilo) <= x < xt(ihi): halve until the ends are neighbours.
  for (;;) {
    const std::int32_t middle = (ilo + ihi) / 2;
    if (middle == ilo) break;
    if (x < at(middle)) {
      ihi = middle;
    } else {
      ilo = middle;
    }
  }
found:
  mflag = 0;
  left = ilo;
  return;
below:
  mflag = -1;
  left = 1;
  return;
right:
  mflag = 1;
  left = lxt;
}

float bvalue(const float* t, const float* bcoef, std::int32_t n, std::int32_t k, float x,
             std::int32_t jderiv, SplineWork& w) {
  if (jderiv >= k || k < 1 || k > kmax || n < 1) return 0.0f;
  std::int32_t i = 0;
  std::int32_t mflag = 0;
  interv(t, n + k, x, i, mflag, w.ilo);
  if (mflag != 0) return 0.0f;
  // 1-based views of the tables and work arrays.
  auto tk = [t](std::int32_t m) { return t[m - 1]; };
  float* aj = w.aj - 1;
  float* dm = w.dm - 1;
  float* dp = w.dp - 1;
  const std::int32_t km1 = k - 1;
  if (km1 <= 0) return bcoef[i - 1];

  // The k coefficients that act on (t(i), t(i+1)) and the distances to the
  // knots around x; coefficients that do not exist are 0, knots that do
  // not exist repeat the last one that does.
  std::int32_t jcmin = 1;
  const std::int32_t imk = i - k;
  if (imk < 0) {
    jcmin = 1 - imk;
    for (std::int32_t j = 1; j <= i; ++j) dm[j] = x - tk(i + 1 - j);
    for (std::int32_t j = i; j <= km1; ++j) {
      aj[k - j] = 0.0f;
      dm[j] = dm[i];
    }
  } else {
    for (std::int32_t j = 1; j <= km1; ++j) dm[j] = x - tk(i + 1 - j);
  }
  std::int32_t jcmax = k;
  const std::int32_t nmi = n - i;
  if (nmi < 0) {
    jcmax = k + nmi;
    for (std::int32_t j = 1; j <= jcmax; ++j) dp[j] = tk(i + j) - x;
    for (std::int32_t j = jcmax; j <= km1; ++j) {
      aj[j + 1] = 0.0f;
      dp[j] = dp[jcmax];
    }
  } else {
    for (std::int32_t j = 1; j <= km1; ++j) dp[j] = tk(i + j) - x;
  }
  for (std::int32_t jc = jcmin; jc <= jcmax; ++jc) aj[jc] = bcoef[imk + jc - 1];

  // Difference the coefficients jderiv times.
  for (std::int32_t j = 1; j <= jderiv; ++j) {
    const std::int32_t kmj = k - j;
    const float fkmj = static_cast<float>(kmj);
    std::int32_t ilo = kmj;
    for (std::int32_t jj = 1; jj <= kmj; ++jj) {
      aj[jj] = ((aj[jj + 1] - aj[jj]) / (dm[ilo] + dp[jj])) * fkmj;
      --ilo;
    }
  }
  // The de Boor-Cox recurrence down to the value.
  for (std::int32_t j = jderiv + 1; j <= km1; ++j) {
    const std::int32_t kmj = k - j;
    std::int32_t ilo = kmj;
    for (std::int32_t jj = 1; jj <= kmj; ++jj) {
      aj[jj] = (aj[jj + 1] * dm[ilo] + aj[jj] * dp[jj]) / (dm[ilo] + dp[jj]);
      --ilo;
    }
  }
  return aj[1];
}

float clamp_to_knots(float p, const float* t, std::int32_t n, std::int32_t k) {
  if (n < 1 || k < 1) return p;
  const float lo = t[k - 1];  // t(k)
  const float hi = t[n];      // t(n+1)
  const float last = t[n + k - 1];
  if (p < lo) return lo;
  if (p >= last || p > hi) {
    float q = hi;
    if (!(q < last)) q = hi - 1.0e-6f * (hi - lo);
    if (!(q < last)) q = std::nextafter(last, lo);
    if (q < lo) q = lo;
    return q;
  }
  return p;
}

}  // namespace pk
