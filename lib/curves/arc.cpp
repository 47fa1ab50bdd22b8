#include <cmath>

#include "curves.h"

namespace curves {

namespace {

// Straight distance from point j to point k, summed in this order so that
// every caller gets the same last digit.
float chord(const float* x, const float* y, const float* z, int j, int k) {
  const float dx = x[k] - x[j];
  const float dy = y[k] - y[j];
  const float dz = z[k] - z[j];
  return std::sqrt(dz * dz + (dy * dy + dx * dx));
}

// Length of the shorter arc over a chord of length `ch` on a circle of
// radius r.  The sine can exceed 1 by rounding when the chord is a diameter.
float arc_over_chord(float ch, float r) {
  float sine = 0.5f * ch / r;
  if (sine > 1.0f) sine = 1.0f;
  return 2.0f * r * std::asin(sine);
}

}  // namespace

void arc3(const float* x, const float* y, const float* z, float* s, std::int32_t n) {
  if (n < 1) return;
  s[0] = 0.0f;
  for (int k = 0; k + 1 < n; ++k) s[k + 1] = s[k] + chord(x, y, z, k, k + 1);
}

void arcn(float* s, std::int32_t n) {
  if (n < 1) return;
  const float total = s[n - 1];
  if (total == 0.0f) return;
  for (int k = 0; k < n; ++k) s[k] = s[k] / total;
}

void arcxyz(std::int32_t n, const float* x, const float* y, const float* z, float* s) {
  if (n < 1) return;
  for (int k = 0; k < n; ++k) s[k] = 0.0f;
  if (n < 2) return;
  float a = chord(x, y, z, 0, 1);
  if (n < 3) {
    s[1] = a;
    return;
  }
  // s[j] collects the estimates for the segment that ends at point j.
  for (int k = 0; k + 2 < n; ++k) {
    const float b = chord(x, y, z, k + 1, k + 2);
    const float c = chord(x, y, z, k, k + 2);
    const double p = (static_cast<double>(a) + b + c) / 2.0;
    const double product = std::fabs(p - a) * p * std::fabs(p - b) * std::fabs(p - c);
    const float area = std::sqrt(static_cast<float>(product));
    float arc_a = a;
    float arc_b = b;
    if (area != 0.0f) {
      const float r = c * (a * b) / (4.0f * area);
      arc_a = arc_over_chord(a, r);
      arc_b = arc_over_chord(b, r);
    }
    s[k + 1] = s[k + 1] + arc_a;
    s[k + 2] = s[k + 2] + arc_b;
    a = b;
  }
  if (n == 3) {
    s[2] = s[1] + s[2];
    return;
  }
  // Interior segments have two estimates: take their mean.
  for (int k = 2; k <= n - 2; ++k) s[k] = s[k] / 2.0f;
  double sum = s[1];
  for (int k = 2; k < n; ++k) {
    sum = sum + s[k];
    s[k] = static_cast<float>(sum);
  }
}

}  // namespace curves
