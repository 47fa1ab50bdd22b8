#include <algorithm>
#include <cmath>
#include <string>

#include "fin.h"
#include "rio.h"

namespace visc {

namespace {

struct P3 {
  float x, y, z;
};

P3 point(const Net& n, int i, int j) { return {n.x(i, j), n.y(i, j), n.z(i, j)}; }

int lead_index(const Net& n, Shape shape) { return shape == Shape::wing ? (n.imax + 1) / 2 : 1; }

P3 lead(const Net& n, Shape shape, int j) { return point(n, lead_index(n, shape), j); }

// A wing's trailing edge is the mean of the two ends of its section.
P3 trail(const Net& n, Shape shape, int j) {
  if (shape == Shape::fin) return point(n, n.imax, j);
  const P3 a = point(n, 1, j), b = point(n, n.imax, j);
  return {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)};
}

// Turns the whole network about an axis parallel to x so that the (y, z)
// part of the normal of the corner diagonals points along +z.
void remove_cant(Net& n, Shape shape, Comp c) {
  const P3 le1 = lead(n, shape, 1), lej = lead(n, shape, n.jmax);
  const P3 te1 = trail(n, shape, 1), tej = trail(n, shape, n.jmax);
  const P3 p{le1.x - tej.x, le1.y - tej.y, le1.z - tej.z};
  const P3 q{lej.x - te1.x, lej.y - te1.y, lej.z - te1.z};
  P3 nv{q.y * p.z - q.z * p.y, q.z * p.x - q.x * p.z, q.x * p.y - q.y * p.x};
  const float len = std::sqrt(nv.x * nv.x + nv.y * nv.y + nv.z * nv.z);
  if (!(len > 0.0f)) {
    rio::stop(" error ... " + std::string(info(c).word) + " corner diagonals are parallel");
  }
  nv = {nv.x / len, nv.y / len, nv.z / len};
  const float theta = std::atan2(-nv.y, nv.z);
  const float yp = 0.75f * le1.y + 0.25f * te1.y;
  const float zp = 0.75f * le1.z + 0.25f * te1.z;
  for (int j = 1; j <= n.jmax; ++j) {
    for (int i = 1; i <= n.imax; ++i) {
      const float dy = n.y(i, j) - yp, dz = n.z(i, j) - zp;
      const float r = std::sqrt(dz * dz + dy * dy);
      const float phi = r > 0.0f ? std::atan2(dz, dy) - theta : 0.0f;
      n.y(i, j) = r * std::cos(phi);
      n.z(i, j) = r * std::sin(phi);
    }
  }
}

// Turns each section about an axis parallel to y through its quarter chord
// so that its chord line runs along +x, then moves it so that the chord line
// lies on z = 0.  Keeps the edge abscissae of the turned sections.
void remove_twist(Net& n, Shape shape, std::vector<float>& xle, std::vector<float>& xte) {
  for (int j = 1; j <= n.jmax; ++j) {
    const P3 le = lead(n, shape, j), te = trail(n, shape, j);
    const float xp = 0.75f * le.x + 0.25f * te.x;
    const float zp = 0.75f * le.z + 0.25f * te.z;
    const float tau = std::atan2(te.z - le.z, te.x - le.x);
    for (int i = 1; i <= n.imax; ++i) {
      const float dx = n.x(i, j) - xp, dz = n.z(i, j) - zp;
      const float r = std::sqrt(dz * dz + dx * dx);
      const float psi = r > 0.0f ? std::atan2(dz, dx) - tau : 0.0f;
      n.x(i, j) = xp + r * std::cos(psi);
      n.z(i, j) = zp + r * std::sin(psi);
    }
    const P3 le2 = lead(n, shape, j), te2 = trail(n, shape, j);
    xle[static_cast<size_t>(j - 1)] = le2.x;
    xte[static_cast<size_t>(j - 1)] = te2.x;
    const float zc = 0.75f * le2.z + 0.25f * te2.z;
    for (int i = 1; i <= n.imax; ++i) n.z(i, j) = n.z(i, j) - zc;
  }
}

}  // namespace

Strips cut_strips(Net& n, Shape shape, Comp c) {
  const std::string word = info(c).word;
  if (n.imax < 2 || n.jmax < 1) rio::stop(" error ... " + word + " network too small for strips");
  // A single section has no strips: the drag area is 0 (see strip_drag).
  if (n.jmax == 1) return Strips{};
  remove_cant(n, shape, c);
  std::vector<float> xle(static_cast<size_t>(n.jmax)), xte(xle);
  remove_twist(n, shape, xle, xte);

  const int npan = n.imax - 1;
  const int ile = lead_index(n, shape);
  std::vector<float> zbar(static_cast<size_t>(npan)), xbar(zbar);
  Strips st;
  for (int j = 1; j < n.jmax; ++j) {
    const size_t a = static_cast<size_t>(j - 1), b = static_cast<size_t>(j);
    const float chord = 0.5f * ((xte[a] - xle[a]) + (xte[b] - xle[b]));
    float area = 0.0f;
    for (int i = 1; i <= npan; ++i) {
      const P3 p00 = point(n, i, j), p10 = point(n, i + 1, j);
      const P3 p01 = point(n, i, j + 1), p11 = point(n, i + 1, j + 1);
      const P3 ei{0.5f * ((p10.x + p11.x) - (p00.x + p01.x)),
                  0.5f * ((p10.y + p11.y) - (p00.y + p01.y)),
                  0.5f * ((p10.z + p11.z) - (p00.z + p01.z))};
      const P3 ej{0.5f * ((p01.x + p11.x) - (p00.x + p10.x)),
                  0.5f * ((p01.y + p11.y) - (p00.y + p10.y)),
                  0.5f * ((p01.z + p11.z) - (p00.z + p10.z))};
      const float cx = ei.y * ej.z - ei.z * ej.y;
      const float cy = ei.z * ej.x - ei.x * ej.z;
      const float cz = ei.x * ej.y - ei.y * ej.x;
      area = area + std::sqrt(cx * cx + cy * cy + cz * cz);
      zbar[static_cast<size_t>(i - 1)] = 0.25f * (p00.z + p10.z + p01.z + p11.z);
      xbar[static_cast<size_t>(i - 1)] = 0.25f * (p00.x + p10.x + p01.x + p11.x);
    }
    // Thickness ratio: twice a fin panel's offset from the chord line, or
    // the distance between the two wing panels facing each other across the
    // chord line.  A strip without chord gets none (it fails later on its
    // Reynolds number unless its area is 0 too).
    float tc = 0.0f;
    if (chord > 0.0f) {
      if (shape == Shape::fin) {
        for (int i = 1; i <= npan; ++i) {
          tc = std::max(tc, 2.0f * std::fabs(zbar[static_cast<size_t>(i - 1)]) / chord);
        }
      } else {
        for (int m = 0; m <= ile - 2; ++m) {
          const size_t pa = static_cast<size_t>(ile + m - 1), pb = static_cast<size_t>(ile - 2 - m);
          const float dz = zbar[pa] - zbar[pb], dx = xbar[pa] - xbar[pb];
          tc = std::max(tc, std::sqrt(dz * dz + dx * dx) / chord);
        }
      }
    }
    st.chord.push_back(chord);
    st.area.push_back(area);
    st.tc.push_back(tc);
    st.total = st.total + area;
  }
  if (!(st.total > 0.0f)) rio::stop(" error ... " + word + " network has zero area");
  return st;
}

}  // namespace visc
