/*
 * Interpolates a value at each xout from the tabulated points by local Neville steps of up to
 * cubic order. It finds the interval l..l+1 holding each abscissa, then combines the linear value
 * there with the parabolas through one more point on each side, as chosen by order. Two points, or
 * a triangle area below tol on either side, fall back to linear. A negative nout restarts the
 * interval search for each output; a positive one carries it on from the previous output.
 */
#include <cmath>

#include "curves.h"

namespace curves {

namespace {

// One Neville step: the value at v of the line through (xlo, ylo) and
// (xhi, yhi); the mean of the two values when the abscissae are equal.
float neville(float v, float xlo, float ylo, float xhi, float yhi) {
  // Equal abscissae would divide by zero.
  if (xhi == xlo) return (ylo + yhi) / 2.0f;
  return (yhi * (v - xlo) + ylo * (xhi - v)) / (xhi - xlo);
}

}  // namespace

void runatk(std::int32_t n, const float* x, const float* y, std::int32_t nout, const float* xout,
            float* yout, float order, float tol) {
  if (nout == 0) return;
  const int count = nout < 0 ? -nout : nout;
  // One point fills the output before order is checked, so even order 0 writes.
  if (n == 1) {
    for (int k = 0; k < count; ++k) yout[k] = y[0];
    return;
  }
  if (n < 2 || order <= 0.0f) return;
  // Orders above 4 act as 4; 0.5 truncates to 0 and is raised to 1.
  int k0 = static_cast<int>(std::fmin(std::fabs(order), 4.0f));
  if (k0 < 1) k0 = 1;

  // 1-based views: X(i) is point i.
  const auto X = [x](int i) { return x[i - 1]; };
  const auto Y = [y](int i) { return y[i - 1]; };

  int j = 2;
  for (int k = 0; k < count; ++k) {
    const float v = xout[k];
    if (nout < 0) j = 2;
    while (j < n && X(j) <= v) ++j;
    const int l = j - 1;  // interval l..l+1

    // Zero for collinear points l-1, l, l+1; a missing side counts as 1, which forces linear only
    // when tol exceeds 1.
    const float area_left =
        l > 1 ? 0.5f * ((Y(l) - Y(l - 1)) * (X(l) - X(l + 1)) + (Y(l + 1) - Y(l)) * (X(l) - X(l - 1)))
              : 1.0f;
    const float area_right =
        l < n - 1
            ? 0.5f * ((Y(l + 1) - Y(l)) * (X(l + 1) - X(l + 2)) + (Y(l + 2) - Y(l + 1)) * (X(l + 1) - X(l)))
            : 1.0f;
    int kk = k0;
    if (n == 2 || tol > std::fabs(area_left) || tol > std::fabs(area_right)) kk = 1;

    const float lin = neville(v, X(l), Y(l), X(l + 1), Y(l + 1));
    if (kk == 1) {
      yout[k] = lin;
      continue;
    }
    const bool has_left = l > 1;
    const bool has_right = l < n - 1;
    float q_left = 0.0f;
    float q_right = 0.0f;
    if (has_left) {
      const float p = neville(v, X(l - 1), Y(l - 1), X(l), Y(l));
      // Neville on the two lines gives the parabola through points l-1, l, l+1.
      q_left = neville(v, X(l - 1), p, X(l + 1), lin);
    }
    if (has_right) {
      const float p = neville(v, X(l + 1), Y(l + 1), X(l + 2), Y(l + 2));
      q_right = neville(v, X(l), lin, X(l + 2), p);
    }
    if (!(has_left && has_right)) {
      const float q = has_left ? q_left : q_right;
      // An end interval has one parabola: order 2 averages it with the linear value, orders 3 and
      // 4 return it.
      yout[k] = kk == 2 ? (q + lin) / 2.0f : q;
      continue;
    }
    const float mean = (q_left + 2.0f * lin + q_right) / 4.0f;
    float blend = mean;
    if (X(l + 1) != X(l)) {
      // Weights move linearly from q_left at X(l) to q_right at X(l+1).
      blend = (q_left * (X(l + 1) - v) + q_right * (v - X(l))) / (X(l + 1) - X(l));
    }
    if (kk == 2) {
      yout[k] = mean;
    } else if (kk == 3) {
      yout[k] = blend;
    } else if (X(l + 2) != X(l - 1)) {
      // Combining the two parabolas over X(l-1)..X(l+2) gives the cubic through all four points.
      yout[k] = (q_left * (X(l + 2) - v) + q_right * (v - X(l - 1))) / (X(l + 2) - X(l - 1));
    } else {
      yout[k] = blend;
    }
  }
}

}  // namespace curves
