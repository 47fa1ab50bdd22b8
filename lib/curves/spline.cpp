#include <cmath>

#include "curves.h"

namespace curves {

namespace {

constexpr float kResidual = 1.0e-6f;  // absolute, in the units of y
constexpr int kNewtonSteps = 50;
constexpr int kBisectionSteps = 200;  // more than enough to exhaust a float interval

// The cubic of the interval that ends at a knot, in V = x - x(knot).
struct Cubic {
  float y0, d1, d2, d3;  // value and first three derivatives at the knot
  float value(float v) const { return y0 + v * (d1 + (v / 2.0f) * (d2 + (v / 3.0f) * d3)); }
  float slope(float v) const { return d1 + v * (d2 + (v / 2.0f) * d3); }
  float curvature(float v) const { return d2 + v * d3; }
};

// Fits the spline: second derivatives M into y2k, knot slopes into y1k and
// the third derivatives into y3k.  During the sweep y1k and y2k hold the
// coefficients e, g of M(k) = e(k) + g(k) M(k+1).
void fit(const float* x, const float* y, float* y1k, float* y2k, float* y3k, int ityp1,
         int ityp2, float val1, float val2, int n) {
  const auto h = [x](int k) { return x[k + 1] - x[k]; };  // 0-based interval k
  const auto sl = [x, y](int k) { return (y[k + 1] - y[k]) / (x[k + 1] - x[k]); };
  float* e = y1k;
  float* g = y2k;
  if (ityp1 < 2) {
    e[0] = 3.0f * (sl(0) - val1) / h(0);
    g[0] = -0.5f;
  } else if (ityp1 == 2) {
    e[0] = val1;
    g[0] = 0.0f;
  } else {
    e[0] = -val1 * h(0);
    g[0] = 1.0f;
  }
  for (int k = 1; k <= n - 2; ++k) {
    const float d = 2.0f * (h(k - 1) + h(k)) + h(k - 1) * g[k - 1];
    e[k] = (6.0f * (sl(k) - sl(k - 1)) - h(k - 1) * e[k - 1]) / d;
    g[k] = -h(k) / d;
  }
  const float hl = h(n - 2);
  const float sll = sl(n - 2);
  float r, a;
  if (ityp2 < 2) {
    r = 3.0f * (val2 - sll) / hl;
    a = 0.5f;
  } else if (ityp2 == 2) {
    r = val2;
    a = 0.0f;
  } else {
    r = val2 * hl;
    a = -1.0f;
  }
  float* m = y2k;
  m[n - 1] = (r - a * e[n - 2]) / (a * g[n - 2] + 1.0f);
  for (int k = n - 2; k >= 0; --k) {
    m[k] = e[k] + g[k] * m[k + 1];
    y3k[k + 1] = (m[k + 1] - m[k]) / h(k);
    y1k[k + 1] = sl(k) + h(k) * (2.0f * m[k + 1] + m[k]) / 6.0f;
  }
  y1k[0] = sl(0) - h(0) * (2.0f * m[0] + m[1]) / 6.0f;
  y3k[0] = y3k[1];
}

// Solves cubic.value(V) = target near the start value by Newton's method;
// when that does not reach the residual within its steps, bisection on
// [lo, hi], whose ends must bracket the target.  Returns V.
float invert(const Cubic& cubic, float target, float start, float lo, float hi, bool bracketed) {
  float v = start;
  for (int step = 0;; ++step) {
    const float f = cubic.value(v) - target;
    if (f >= -kResidual && f <= kResidual) return v;
    const float d = cubic.slope(v);
    if (step == kNewtonSteps || d == 0.0f || !std::isfinite(f)) break;
    v = v - f / d;
  }
  if (!bracketed) return start;
  float flo = cubic.value(lo) - target;
  for (int step = 0; step < kBisectionSteps; ++step) {
    const float mid = lo + (hi - lo) / 2.0f;
    const float f = cubic.value(mid) - target;
    if ((f >= -kResidual && f <= kResidual) || mid == lo || mid == hi) return mid;
    if ((f < 0.0f) == (flo < 0.0f)) {
      lo = mid;
      flo = f;
    } else {
      hi = mid;
    }
  }
  return lo + (hi - lo) / 2.0f;
}

// For a target before the first knot's value: looks along the first cubic,
// continued backwards, for a span [lo, hi] (in V from knot 1) over which the
// cubic crosses the target.  Returns false when none is found.
bool bracket_before_first(const Cubic& cubic, float target, float h1, float& lo, float& hi) {
  const float f0 = cubic.value(0.0f) - target;
  float near = 0.0f;
  float width = -h1;
  for (int step = 0; step < 40; ++step) {
    const float far = near + width;
    const float f = cubic.value(far) - target;
    if (!std::isfinite(f)) return false;
    if ((f < 0.0f) != (f0 < 0.0f) || f == 0.0f) {
      lo = far < near ? far : near;
      hi = far < near ? near : far;
      return true;
    }
    near = far;
    width = width * 2.0f;
  }
  return false;
}

}  // namespace

void spline(const float* x, const float* y, float* xo, float* yo, float* y1o, float* y2o,
            float* y1k, float* y2k, float* y3k, std::int32_t ityp1, std::int32_t ityp2, float val1,
            float val2, std::int32_t n, std::int32_t nout, std::int32_t mode) {
  if (n < 2) return;
  fit(x, y, y1k, y2k, y3k, ityp1, ityp2, val1, val2, n);
  const auto cubic_at = [&](int j) { return Cubic{y[j], y1k[j], y2k[j], y3k[j]}; };

  if (mode == 1) {
    const float c = x[n - 1] < x[0] ? -1.0f : 1.0f;
    for (int i = 0; i < nout; ++i) {
      int j = 0;
      while (j < n && !((x[j] - xo[i]) * c >= 0.0f)) ++j;
      if (j == n) {
        yo[i] = y[n - 1];
        y1o[i] = y1k[n - 1];
        y2o[i] = y2k[n - 1];
        continue;
      }
      const Cubic cubic = cubic_at(j);
      const float v = xo[i] - x[j];
      yo[i] = cubic.value(v);
      y1o[i] = cubic.slope(v);
      y2o[i] = cubic.curvature(v);
    }
    return;
  }

  const float c = y[n - 1] < y[0] ? -1.0f : 1.0f;
  for (int i = 0; i < nout; ++i) {
    const float target = yo[i];
    int j = 0;
    while (j < n && !((y[j] - target) * c >= 0.0f)) ++j;
    if (j == n) {
      xo[i] = x[n - 1];
      y1o[i] = y1k[n - 1];
      y2o[i] = y2k[n - 1];
      continue;
    }
    const Cubic cubic = cubic_at(j);
    // The interval ending at knot j brackets the target (the knot before
    // lies on the other side of it); knot 1 has no interval before it.
    float lo = 0.0f, hi = 0.0f;
    bool bracketed = false;
    // Newton starts at (Y - y(j)) / y1k(j).  A zero slope at the knot gives
    // no such start: the knot itself when it already meets the target (a
    // target on a knot value returns that knot), else the middle of the
    // interval.
    const float at_knot = cubic.value(0.0f) - target;
    const bool knot_meets = at_knot >= -kResidual && at_knot <= kResidual;
    float start;
    if (j > 0) {
      const float back = x[j - 1] - x[j];
      lo = back < 0.0f ? back : 0.0f;
      hi = back < 0.0f ? 0.0f : back;
      bracketed = true;
      start = cubic.d1 != 0.0f ? (target - y[j]) / cubic.d1 : knot_meets ? 0.0f : back / 2.0f;
    } else {
      bracketed = bracket_before_first(cubic, target, x[1] - x[0], lo, hi);
      start = cubic.d1 != 0.0f ? (target - y[j]) / cubic.d1
              : knot_meets      ? 0.0f
                                : (x[1] - x[0]) / 2.0f;
    }
    const float v = invert(cubic, target, start, lo, hi, bracketed);
    xo[i] = x[j] + v;
    y1o[i] = cubic.slope(v);
    y2o[i] = cubic.curvature(v);
  }
}

}  // namespace curves
