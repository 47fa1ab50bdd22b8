// Target panel geometry: the oriented target network as quadrilateral
// panels, each with its centroid, a right-handed frame (e1, e2, n) and the
// in-plane coordinates of its four corners.
//
// Panel p = i + (j - 1)(m - 1), i = 1 .. m - 1, j = 1 .. n - 1, has the
// corners P1 = (i, j), P2 = (i + 1, j), P3 = (i + 1, j + 1), P4 = (i, j + 1);
// corner 1 to 2 runs along xsi, 1 to 4 along eta.
#pragma once

#include <cstdint>

namespace intersect {

constexpr float kPanelEps = 1e-6f;  // smallest accepted sqrt(area)
constexpr float kSkewMax = 0.5f;    // largest accepted twist ratio

// The panel blocks: one value per panel, cxsi and ceta npt by 4 (panel
// fastest).  e[0..8] are e1x, e1y, e1z, e2x, e2y, e2z, nx, ny, nz.
struct Panels {
  float* xc;
  float* yc;
  float* zc;
  float* cxsi;
  float* ceta;
  float* e[9];
  std::int64_t npt;

  float* e1x() const { return e[0]; }
  float* e1y() const { return e[1]; }
  float* e1z() const { return e[2]; }
  float* e2x() const { return e[3]; }
  float* e2y() const { return e[4]; }
  float* e2z() const { return e[5]; }
  float* nx() const { return e[6]; }
  float* ny() const { return e[7]; }
  float* nz() const { return e[8]; }
};

// Fills the panel blocks of the m-by-n network x, y, z (first index
// fastest), writing on standard output, "(a,i5,a)", " warning from panels:
// panel" p " sqrt(area) < eps" for a panel with sqrt(4|N|) below kPanelEps
// (its |N| is then taken as kPanelEps^2 / 4) and " skewz > skewmx" for one
// whose corner 4 lies off the centroid plane by more than kSkewMax of
// |T1| + |T2|.  Nothing for n < 2 or m < 2.  A panel whose eta half-midline
// is zero has a zero normal and zero in-plane vectors.
void panels(const float* x, const float* y, const float* z, std::int32_t m, std::int32_t n,
            const Panels& out);

}  // namespace intersect
