// Respacing grid lines along their arc length.
#include "respline_lines.h"

#include <cmath>

#include "curves.h"
#include "linemethod.h"

namespace fw {

namespace {

// A point closer to an end of its line than this fraction of the line's
// chord length is dropped before the line is measured again.
constexpr float kCrowd = 1.0e-6f;

// Removes point k (0-based) of the n points in x, y, z and s.
void remove_point(float* x, float* y, float* z, float* s, std::int32_t& n, std::int32_t k) {
  for (std::int32_t m = k; m + 1 < n; ++m) {
    x[m] = x[m + 1];
    y[m] = y[m + 1];
    z[m] = z[m + 1];
    s[m] = s[m + 1];
  }
  --n;
}

// Drops the points that crowd the two ends of the line: at each end, from
// the point next to the end point inwards, a point goes while its distance
// along the line (the chord lengths s of the whole line) from that end point
// is below kCrowd times the line's length; the end points stay and at most
// n - 2 points go at each end.
void drop_crowded(float* x, float* y, float* z, float* s, std::int32_t& n) {
  if (n < 1) return;
  const float total = s[n - 1];
  if (!(total > curves::kShortLine)) return;
  const float near = kCrowd * total;
  const std::int32_t n0 = n;
  for (std::int32_t gone = 0; gone < n0 - 2 && s[1] - s[0] < near; ++gone) {
    remove_point(x, y, z, s, n, 1);
  }
  const std::int32_t n1 = n;
  for (std::int32_t gone = 0; gone < n1 - 2 && s[n - 1] - s[n - 2] < near; ++gone) {
    remove_point(x, y, z, s, n, n - 2);
  }
}

// Drops points whose arc length does not pass the one before (coincident
// neighbours), keeping the two end points; the spline needs strictly
// increasing knots.  Returns true when a point went.
bool drop_repeats(float* x, float* y, float* z, float* s, std::int32_t& n) {
  const std::int32_t before = n;
  for (std::int32_t k = 1; k < n;) {
    if (s[k] > s[k - 1]) {
      ++k;
    } else if (k + 1 < n) {
      remove_point(x, y, z, s, n, k);
    } else if (k - 1 > 0) {
      remove_point(x, y, z, s, n, k - 1);
      --k;
    } else {
      break;  // a line of no length: left to the length test
    }
  }
  return n != before;
}

bool strictly_increasing(const float* s, std::int32_t n) {
  for (std::int32_t k = 1; k < n; ++k) {
    if (!(s[k] > s[k - 1])) return false;
  }
  return true;
}

// Respaces the line of n points at `first` with `stride` between points.
void respace_at(float* px, float* py, float* pz, std::int32_t stride, std::int32_t n,
                std::int32_t npts, const ClusterParams& c, WorkVectors& w) {
  for (std::int32_t k = 0; k < n; ++k) {
    w[0][k] = px[k * stride];
    w[1][k] = py[k * stride];
    w[2][k] = pz[k * stride];
  }
  if (respace_line(n, npts, c, w)) {
    for (std::int32_t k = 0; k < npts; ++k) {
      px[k * stride] = w[4][k];
      py[k * stride] = w[5][k];
      pz[k * stride] = w[6][k];
    }
  } else if (n >= 1) {
    // A line too short to respace keeps its points; positions it would
    // have gained take its last point.
    const float lx = px[(n - 1) * stride];
    const float ly = py[(n - 1) * stride];
    const float lz = pz[(n - 1) * stride];
    for (std::int32_t k = n; k < npts; ++k) {
      px[k * stride] = lx;
      py[k * stride] = ly;
      pz[k * stride] = lz;
    }
  }
}

}  // namespace

ClusterParams cluster_params(std::int32_t ideg, float f1, float f2, std::int32_t npts) {
  const float n = static_cast<float>(npts > 1 ? npts - 1 : 1);
  const float even = 1.0f / n;
  ClusterParams c;
  c.ideg = ideg;
  switch (ideg) {
    case 2:
      c.ds1 = f1 / n;
      c.ds2 = 0.0f - even;
      break;
    case -2:
      c.ds1 = 0.0f - even;
      c.ds2 = f2 / n;
      break;
    case 3:
    case 5:
      c.ds1 = f1 / n;
      c.ds2 = f2 / n;
      break;
    case 4:
      c.ds1 = f1 / n;
      c.ds2 = f2 / n;
      c.c2 = -1.0f;
      break;
    case -4:
      c.ds1 = f1 / n;
      c.ds2 = f2 / n;
      c.c1 = -1.0f;
      break;
    default:  // 1: even spacing
      c.ds1 = even;
      c.ds2 = even;
      break;
  }
  return c;
}

bool respace_line(std::int32_t n, std::int32_t npts, const ClusterParams& c, WorkVectors& w) {
  float* x = w[0];
  float* y = w[1];
  float* z = w[2];
  float* s = w[3];
  curves::arc3(x, y, z, s, n);
  drop_crowded(x, y, z, s, n);
  curves::Line line = curves::measure_line(x, y, z, n, s);
  while (line.method == curves::LineMethod::spline && !line.too_short() &&
         !strictly_increasing(s, n) && drop_repeats(x, y, z, s, n)) {
    line = curves::measure_line(x, y, z, n, s);
  }
  if (line.too_short()) return false;
  float* t = w[7];
  const std::int32_t deg = c.ideg < 0 ? -c.ideg : c.ideg;
  curves::poly(t, npts, deg, c.ds1, c.ds2, c.c1, c.c2);
  const float length = line.length();
  for (std::int32_t k = 0; k < npts; ++k) t[k] = t[k] * length;
  const curves::SplineWork work{w[8], w[9], w[10], w[11], w[12]};
  curves::evaluate(line, t, npts, w[4], w[5], w[6], work);
  // Cluster factors far beyond any sensible spacing can send the stations
  // or the extrapolated points past the range of a float; such a line
  // keeps its points rather than take infinite or undefined ones.
  for (std::int32_t k = 0; k < npts; ++k) {
    if (!std::isfinite(w[4][k]) || !std::isfinite(w[5][k]) || !std::isfinite(w[6][k])) {
      return false;
    }
  }
  return true;
}

void resplni(float* x, float* y, float* z, std::int32_t idim, std::int32_t /*jdim*/,
             std::int32_t ni, std::int32_t nj, WorkVectors& w, std::int32_t npts,
             const ClusterParams& c) {
  for (std::int32_t j = 0; j < nj; ++j) {
    const std::int32_t at = idim * j;
    respace_at(x + at, y + at, z + at, 1, ni, npts, c, w);
  }
}

void resplnj(float* x, float* y, float* z, std::int32_t idim, std::int32_t /*jdim*/,
             std::int32_t ni, std::int32_t nj, WorkVectors& w, std::int32_t npts,
             const ClusterParams& c) {
  for (std::int32_t i = 0; i < ni; ++i) {
    respace_at(x + i, y + i, z + i, idim, nj, npts, c, w);
  }
}

}  // namespace fw
