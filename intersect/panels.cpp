/*
 * Turns the m-by-n target network into (m-1)(n-1) quadrilateral panels and stores each one's
 * centroid, frame and corner coordinates in the Panels blocks. The half-midline t1 runs from the
 * 1-4 side to the 2-3 side, and t2 from the 1-2 side to the 3-4 side. Their cross product gives
 * the normal, e2 follows t2, and e1 is the part of t1 square to t2. Small or twisted panels are
 * reported on standard output and still stored. out.npt must be at least (m-1)(n-1).
 */
#include "panels.h"

#include <cmath>

#include "rio.h"

namespace intersect {

namespace {

struct V3 {
  float x, y, z;
};

float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 minus(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float norm(V3 a) { return std::sqrt(dot(a, a)); }

void warn(std::int64_t p, const char* what) {
  rio::Out::std_out().write("(a,i5,a)", {" warning from panels: panel", p, what});
}

}  // namespace

void panels(const float* x, const float* y, const float* z, std::int32_t m, std::int32_t n,
            const Panels& out) {
  if (n < 2 || m < 2) return;
  const std::int64_t npt = out.npt;
  auto pt = [&](std::int64_t i, std::int64_t j) {
    // Column-major and 1-based: for m = 3, point (2, 2) is element 1 + 3 = 4.
    const std::int64_t k = (i - 1) + (j - 1) * m;
    return V3{x[k], y[k], z[k]};
  };
  for (std::int64_t j = 1; j <= n - 1; ++j) {
    for (std::int64_t i = 1; i <= m - 1; ++i) {
      const std::int64_t p = i + (j - 1) * (m - 1);
      const V3 c[4] = {pt(i, j), pt(i + 1, j), pt(i + 1, j + 1), pt(i, j + 1)};
      const V3 cen{0.25f * (c[0].x + c[1].x + c[2].x + c[3].x),
                   0.25f * (c[0].y + c[1].y + c[2].y + c[3].y),
                   0.25f * (c[0].z + c[1].z + c[2].z + c[3].z)};
      const V3 t1{0.25f * (c[1].x + c[2].x - c[0].x - c[3].x),
                  0.25f * (c[1].y + c[2].y - c[0].y - c[3].y),
                  0.25f * (c[1].z + c[2].z - c[0].z - c[3].z)};
      const V3 t2{0.25f * (c[2].x + c[3].x - c[0].x - c[1].x),
                  0.25f * (c[2].y + c[3].y - c[0].y - c[1].y),
                  0.25f * (c[2].z + c[3].z - c[0].z - c[1].z)};
      // For a flat parallelogram panel, |t1 x t2| is a quarter of its area, so sqrt(4 an) is the
      // square root of the area.
      const V3 nn = cross(t1, t2);
      float an = norm(nn);
      // Below the floor, an is raised rather than nn, so nu points along nn but is shorter than
      // unit, and it is zero when nn is.
      if (kPanelEps > std::sqrt(4.0f * an)) {
        warn(p, " sqrt(area) < eps");
        an = kPanelEps * kPanelEps / 4.0f;
      }
      const V3 nu{nn.x / an, nn.y / an, nn.z / an};
      const float at2 = norm(t2);
      V3 e1{0.0f, 0.0f, 0.0f}, e2{0.0f, 0.0f, 0.0f};
      // A zero t2 leaves e1 and e2 zero; otherwise t2 x nn over |t2||nn| lies in the panel plane,
      // because t2 is square to nn.
      if (at2 != 0.0f) {
        e2 = V3{t2.x / at2, t2.y / at2, t2.z / at2};
        const V3 tn = cross(t2, nn);
        const float den = at2 * an;
        e1 = V3{tn.x / den, tn.y / den, tn.z / den};
      }
      const std::int64_t k = p - 1;
      out.xc[k] = cen.x;
      out.yc[k] = cen.y;
      out.zc[k] = cen.z;
      out.e1x()[k] = e1.x;
      out.e1y()[k] = e1.y;
      out.e1z()[k] = e1.z;
      out.e2x()[k] = e2.x;
      out.e2y()[k] = e2.y;
      out.e2z()[k] = e2.z;
      out.nx()[k] = nu.x;
      out.ny()[k] = nu.y;
      out.nz()[k] = nu.z;
      for (int q = 0; q < 4; ++q) {
        const V3 d = minus(c[q], cen);
        out.cxsi[k + q * npt] = dot(e1, d);
        out.ceta[k + q * npt] = dot(e2, d);
      }
      const float skewz = std::fabs(dot(minus(c[3], cen), nu)) / (norm(t1) + norm(t2));
      if (skewz > kSkewMax) warn(p, " skewz > skewmx");
    }
  }
}

}  // namespace intersect
