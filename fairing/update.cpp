#include <algorithm>
#include <cmath>

#include "grid.h"
#include "vec3.h"

namespace fair {

namespace {

constexpr float kTiny = 1e-6f;
constexpr int kMaxLine = 64;  // longest boundary line of a grid (30 or 10 points)

// One boundary line seen from inside: its points, the inside neighbours
// and the values it updates.
struct Line {
  int n;          // points along the line
  float dir;      // +1 from the first row/column inwards, -1 from the last
  int ipwa, ipwb;
  View pval, qval, ang, del;  // one column of prow/qrow (or pcol/qcol) and targets
  int col;
  // On a column the along-line tangent is the j direction: the value that
  // solves for the along-line tangent is psi's, the other phi's.
  bool column;
};

// Relaxed step from v towards the target w: at most |w - v| c1 and at most
// max(|v|, 1) c2 in size.  A target that is not finite leaves v.
float relax(float v, float w, float c1, float c2) {
  float delta = w - v;
  if (!std::isfinite(delta)) return v;
  float step = std::min(std::fabs(delta) * c1, std::max(std::fabs(v), 1.0f) * c2);
  return v + (delta >= 0.0f ? step : -step);
}

// Boundary values of one line: r(k) is the point k of the line, r(k, m) the
// point m steps inwards.
template <class R>
void line_update(const Line& ln, R r, float c1, float c2) {
  const int n = ln.n;
  V3 t[kMaxLine], e[kMaxLine];
  for (int k = 1; k <= n; ++k) {
    t[k - 1] = k == 1 ? r(2, 0) - r(1, 0)
                      : (k == n ? r(n, 0) - r(n - 1, 0) : 0.5f * (r(k + 1, 0) - r(k - 1, 0)));
    V3 ek = ln.dir * (r(k, 1) - r(k, 0));
    float lt = norm(t[k - 1]);
    V3 nv = cross(t[k - 1], ek);
    float ln_n = norm(nv);
    if (lt > kTiny && std::sqrt(ln_n) > kTiny) {
      float theta = ln.ang(k, ln.col), delta = ln.del(k, ln.col);
      float le = norm(ek);
      int p = le > delta ? ln.ipwa : ln.ipwb;
      float len = delta * powi(delta / le, p) / lt;
      V3 nh = {nv.x / ln_n, nv.y / ln_n, nv.z / ln_n};
      V3 w = cross(nh, t[k - 1]);
      float ct = std::cos(theta), st = std::sin(theta);
      ek = len * (ct * t[k - 1] + st * w);
    }
    e[k - 1] = ek;
  }
  for (int k = 1; k <= n; ++k) {
    const V3 tk = t[k - 1], ek = e[k - 1];
    V3 rtt, rte;
    if (k == 1) {
      rtt = 0.5f * (8.0f * r(2, 0) - 7.0f * r(1, 0) - r(3, 0)) - 3.0f * tk;
      rte = e[1] - e[0];
    } else if (k == n) {
      rtt = 0.5f * (8.0f * r(n - 1, 0) - 7.0f * r(n, 0) - r(n - 2, 0)) + 3.0f * tk;
      rte = e[n - 1] - e[n - 2];
    } else {
      rtt = r(k + 1, 0) - 2.0f * r(k, 0) + r(k - 1, 0);
      rte = 0.5f * (e[k] - e[k - 2]);
    }
    V3 ree = 0.5f * (8.0f * r(k, 1) - 7.0f * r(k, 0) - r(k, 2)) - (3.0f * ln.dir) * ek;
    float g11 = dot(tk, tk), g22 = dot(ek, ek), g12 = dot(tk, ek);
    float g = g11 * g22 - g12 * g12;
    V3 rr = g11 * ree + g22 * rtt - 2.0f * g12 * rte;
    float er = dot(ek, rr), tr = dot(tk, rr);
    float pw = (g12 * er - g22 * tr) / (g22 * g);
    float qw = (g12 * tr - g11 * er) / (g11 * g);
    ln.pval(k, ln.col) = relax(ln.pval(k, ln.col), ln.column ? qw : pw, c1, c2);
    ln.qval(k, ln.col) = relax(ln.qval(k, ln.col), ln.column ? pw : qw, c1, c2);
  }
}

}  // namespace

void phipsi(View x, View y, View z, int im, int jm, View phi, View psi, View phi0, View psi0,
            const ControlDeck& deck, const ControlState& st, float& omega, float& relx,
            float& rlim) {
  if (omega < 0.0f) omega = 0.5f;
  if (relx < 0.0f) relx = 0.1f;
  if (rlim < 0.0f) rlim = 0.1f;
  const float c1 = std::min(omega, relx);
  const float c2 = std::min(omega, rlim);
  const float dxi = 1.0f / static_cast<float>(im - 1);
  const float deta = 1.0f / static_cast<float>(jm - 1);
  bool on[4];
  float ex[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int l = 0; l < 4; ++l) {
    on[l] = deck.mode[l] > 0;
    if (on[l]) ex[l] = -2.3f / std::max(deck.dcy[l], kTiny);
  }
  // Boundary values: rows j = 1, j = jm, then columns i = 1, i = im.
  for (int side = 1; side <= 2; ++side) {
    const int jb = side == 1 ? 1 : jm;
    if (!on[side - 1]) {
      for (int i = 1; i <= im; ++i) {
        st.prow(i, side) = phi0(i, jb);
        st.qrow(i, side) = psi0(i, jb);
      }
      continue;
    }
    const int d = side == 1 ? 1 : -1;
    Line ln{im, static_cast<float>(d), deck.ipwa[side - 1], deck.ipwb[side - 1],
            st.prow, st.qrow, st.angi, st.deli, side, false};
    line_update(ln, [&](int k, int m) { return pt(x, y, z, k, jb + d * m); }, c1, c2);
  }
  for (int side = 1; side <= 2; ++side) {
    const int ib = side == 1 ? 1 : im;
    if (!on[side + 1]) {
      for (int j = 1; j <= jm; ++j) {
        st.pcol(j, side) = phi0(ib, j);
        st.qcol(j, side) = psi0(ib, j);
      }
      continue;
    }
    const int d = side == 1 ? 1 : -1;
    Line ln{jm, static_cast<float>(d), deck.ipwa[side + 1], deck.ipwb[side + 1],
            st.pcol, st.qcol, st.angj, st.delj, side, true};
    line_update(ln, [&](int k, int m) { return pt(x, y, z, ib + d * m, k); }, c1, c2);
  }
  // Blend the boundary values into the grid over the background values.
  float brow[2][kMaxLine], bcol[2][kMaxLine];
  for (int j = 1; j <= jm; ++j) {
    brow[0][j - 1] = on[0] ? std::exp(std::max(ex[0] * static_cast<float>(j - 1) * deta, -75.0f)) : 0.0f;
    brow[1][j - 1] = on[1] ? std::exp(std::max(ex[1] * static_cast<float>(jm - j) * deta, -75.0f)) : 0.0f;
  }
  for (int i = 1; i <= im; ++i) {
    bcol[1][i - 1] = on[2] ? std::exp(std::max(ex[2] * static_cast<float>(i - 1) * dxi, -75.0f)) : 0.0f;
    bcol[0][i - 1] = on[3] ? std::exp(std::max(ex[3] * static_cast<float>(im - i) * dxi, -75.0f)) : 0.0f;
  }
  for (int q = 0; q < 2; ++q) {
    const View rowv = q == 0 ? st.prow : st.qrow;
    const View colv = q == 0 ? st.pcol : st.qcol;
    const View out = q == 0 ? phi : psi;
    const View back = q == 0 ? phi0 : psi0;
    const float c11 = 0.5f * (rowv(1, 1) + colv(1, 1));
    const float cm1 = 0.5f * (rowv(im, 1) + colv(1, 2));
    const float c1m = 0.5f * (rowv(1, 2) + colv(jm, 1));
    const float cmm = 0.5f * (rowv(im, 2) + colv(jm, 2));
    for (int j = 1; j <= jm; ++j) {
      const float b1 = brow[0][j - 1], b2 = brow[1][j - 1];
      const float pl = j == 1 ? c11 : (j == jm ? c1m : colv(j, 1));
      const float pr = j == 1 ? cm1 : (j == jm ? cmm : colv(j, 2));
      for (int i = 1; i <= im; ++i) {
        const float cc1 = bcol[0][i - 1], cc2 = bcol[1][i - 1];
        const float pb = i == 1 ? c11 : (i == im ? cm1 : rowv(i, 1));
        const float pt_ = i == 1 ? c1m : (i == im ? cmm : rowv(i, 2));
        const float sum = b1 * pb + b2 * pt_ + cc1 * pr + cc2 * pl - b1 * (cc1 * cm1 + cc2 * c11) -
                          b2 * (cc1 * cmm + cc2 * c1m);
        const float w = (b1 + b2 + cc1 + cc2) - (b1 + b2) * (cc1 + cc2);
        out(i, j) = w * sum + (1.0f - w) * back(i, j);
      }
    }
  }
}

}  // namespace fair
