#include "surfx.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace intersect {

namespace {

constexpr float kLo = -1e-6f;           // lower window bound
constexpr float kHi = 1.0f + 1e-6f;     // upper window bound, 1.00000095 in 32 bits
constexpr float kCoef = 1e-6f;          // threshold of the quadratics' coefficients
constexpr std::size_t kLanes = 8;       // panels screened per step of the scan

// Accepted roots of one quadratic, in the order tried.
struct Roots {
  float r[2];
  int flag[2];
  int n = 0;
  void add(float v, int f) {
    r[n] = v;
    flag[n] = f;
    ++n;
  }
};

// Roots of al r^2 + be r + ga = 0 inside the window (flag +1), or beyond
// it on the side whose extrapolation is allowed (flag -1).
Roots solve(float al, float be, float ga, bool ext_lo, bool ext_hi) {
  Roots out;
  auto take = [&](float r) {
    if (r > kLo && r < kHi) {
      out.add(r, 1);
    } else if (r <= kLo && ext_lo) {
      out.add(r, -1);
    } else if (r >= kHi && ext_hi) {
      out.add(r, -1);
    }
  };
  if (std::fabs(al) <= kCoef) {
    if (std::fabs(be) > kCoef) take(-ga / be);
    return out;
  }
  float d = be * be - 4.0f * al * ga;
  if (d < 0.0f) d = 0.0f;
  const float sq = std::sqrt(d);
  take((sq - be) / (2.0f * al));
  take((-be - sq) / (2.0f * al));
  return out;
}

// One segment of a source line.
struct Segment {
  std::int32_t i;  // segment index along the line
  float ax, ay, az, bx, by, bz;
  bool free_lo, free_hi;  // tau window bounds waived
};

// The state of one source line's search.
struct LineBest {
  bool found = false;
  float best = 0.0f;
};

// Everything one line's search reads and writes.
struct Ctx {
  const Panels& pan;
  std::int32_t mt, nt;
  TargetFlags tf;
  Hits& hits;
  std::int64_t k;  // source line
  LineBest line;
};

// The full test of a segment against panel p (column it, row jt) once dA
// and dB are known; takes the panel's pairs that beat the line's best so
// far.  True when the panel gave at least one candidate.
bool test_panel(Ctx& cx, const Segment& sg, float da, float db, std::int32_t it, std::int32_t jt) {
  if (da == db) return false;
  const float tau = da / (da - db);
  if (!(std::isfinite(tau))) return false;
  if (!(tau >= kLo || sg.free_lo)) return false;
  if (!(tau <= kHi || sg.free_hi)) return false;

  const Panels& pn = cx.pan;
  const std::int64_t npt = pn.npt;
  const std::int64_t p = it + static_cast<std::int64_t>(jt - 1) * (cx.mt - 1) - 1;
  const float xc = pn.xc[p], yc = pn.yc[p], zc = pn.zc[p];
  const float axc = sg.ax - xc, ayc = sg.ay - yc, azc = sg.az - zc;
  const float bxc = sg.bx - xc, byc = sg.by - yc, bzc = sg.bz - zc;
  const float e1x = pn.e1x()[p], e1y = pn.e1y()[p], e1z = pn.e1z()[p];
  const float e2x = pn.e2x()[p], e2y = pn.e2y()[p], e2z = pn.e2z()[p];
  const float xia = e1x * axc + e1y * ayc + e1z * azc;
  const float xib = e1x * bxc + e1y * byc + e1z * bzc;
  const float eta_a = e2x * axc + e2y * ayc + e2z * azc;
  const float eta_b = e2x * bxc + e2y * byc + e2z * bzc;
  const float xip = xia + tau * (xib - xia);
  const float etap = eta_a + tau * (eta_b - eta_a);

  const float xi1 = pn.cxsi[p], xi2 = pn.cxsi[p + npt], xi3 = pn.cxsi[p + 2 * npt],
              xi4 = pn.cxsi[p + 3 * npt];
  const float et1 = pn.ceta[p], et2 = pn.ceta[p + npt], et3 = pn.ceta[p + 2 * npt],
              et4 = pn.ceta[p + 3 * npt];
  const float a = xi2 - xi1, b = xi4 - xi1, c = xi1 + xi3 - xi2 - xi4;
  const float d = et2 - et1, e = et4 - et1, f = et1 + et3 - et2 - et4;
  const float dxi = xip - xi1, deta = etap - et1;

  const Roots rs = solve(c * d - f * a, d * b + f * dxi - a * e - c * deta, dxi * e - deta * b,
                         it == 1 && cx.tf.i1t, it == cx.mt - 1 && cx.tf.i2t);
  if (rs.n == 0) return false;
  const Roots rt = solve(c * e - f * b, e * a + f * dxi - b * d - c * deta, dxi * d - deta * a,
                         jt == 1 && cx.tf.i3t, jt == cx.nt - 1 && cx.tf.i4t);
  if (rt.n == 0) return false;

  bool any = false;
  for (int u = 0; u < rs.n; ++u) {
    for (int v = 0; v < rt.n; ++v) {
      const float s = rs.r[u], t = rt.r[v];
      const float xi_st = xi1 + a * s + b * t + c * s * t;
      const float eta_st = et1 + d * s + e * t + f * s * t;
      const float dn = eta_st - etap, dx = xi_st - xip;
      const float res = std::sqrt(dn * dn + dx * dx);
      const float px = sg.ax + (sg.bx - sg.ax) * tau;
      const float py = sg.ay + (sg.by - sg.ay) * tau;
      const float pz = sg.az + (sg.bz - sg.az) * tau;
      const float sx = static_cast<float>(sg.i) + tau;
      const float tx = static_cast<float>(it) + s;
      const float te = static_cast<float>(jt) + t;
      if (!(std::isfinite(res) && std::isfinite(px) && std::isfinite(py) && std::isfinite(pz) &&
            std::isfinite(sx) && std::isfinite(tx) && std::isfinite(te))) {
        continue;
      }
      any = true;
      if (cx.line.found && !(res < cx.line.best)) continue;
      cx.line.found = true;
      cx.line.best = res;
      const std::int64_t k = cx.k - 1;
      cx.hits.iint.set(cx.k, rs.flag[u] == 1 && rt.flag[v] == 1 ? 1 : -1);
      cx.hits.sxsi[k] = sx;
      cx.hits.txsi[k] = tx;
      cx.hits.teta[k] = te;
      cx.hits.xint[k] = px;
      cx.hits.yint[k] = py;
      cx.hits.zint[k] = pz;
    }
  }
  return any;
}

// The panels' planes in loop order (column it outer, row jt inner), padded
// to whole steps of kLanes with planes that no segment crosses.
class Screen {
 public:
  Screen(const Panels& pan, std::int32_t mt, std::int32_t nt)
      : nq_(panel_count(mt, nt)), padded_((nq_ + kLanes - 1) / kLanes * kLanes) {
    for (auto* v : {&nx_, &ny_, &nz_, &xc_, &yc_, &zc_, &da_, &db_}) v->assign(padded_, 0.0f);
    pass_.assign(padded_, 0);
    std::size_t q = 0;
    for (std::int64_t it = 1; it <= mt - 1; ++it) {
      for (std::int64_t jt = 1; jt <= nt - 1; ++jt, ++q) {
        const std::int64_t p = it + (jt - 1) * (mt - 1) - 1;
        nx_[q] = pan.nx()[p];
        ny_[q] = pan.ny()[p];
        nz_[q] = pan.nz()[p];
        xc_[q] = pan.xc[p];
        yc_[q] = pan.yc[p];
        zc_[q] = pan.zc[p];
      }
    }
  }

  std::size_t count() const { return static_cast<std::size_t>(nq_); }

  // Signed distances of point (x, y, z) from every panel plane into the
  // "next" buffer, in the operation order of the one-by-one test.
  void distances_next(float x, float y, float z) { distances(x, y, z, db_.data()); }
  void distances_first(float x, float y, float z) { distances(x, y, z, da_.data()); }
  void advance() { std::swap(da_, db_); }
  float da(std::size_t q) const { return da_[q]; }
  float db(std::size_t q) const { return db_[q]; }

  // Marks the panels whose tau lies in the window [lo, hi], with the same
  // division as the full test; bounds of +-FLT_MAX stand for a waived bound
  // (they still refuse a tau that is not finite).
  void window(float lo, float hi) {
    const float* a = da_.data();
    const float* b = db_.data();
    unsigned char* m = pass_.data();
    for (std::size_t q = 0; q < padded_; ++q) {
      const float den = a[q] - b[q];
      const float tau = a[q] / den;
      m[q] = static_cast<unsigned char>((a[q] != b[q]) & (tau >= lo) & (tau <= hi));
    }
  }

  // Calls fn(q) for every marked panel in loop order until fn returns true;
  // true when it did.
  template <class Fn>
  bool scan(Fn&& fn) const {
    for (std::size_t q0 = 0; q0 < padded_; q0 += kLanes) {
      std::uint64_t word;
      std::memcpy(&word, pass_.data() + q0, sizeof word);
      if (word == 0) continue;
      for (std::size_t q = q0; q < q0 + kLanes; ++q) {
        if (pass_[q] && fn(q)) return true;
      }
    }
    return false;
  }

 private:
  void distances(float x, float y, float z, float* d) const {
    const float* nx = nx_.data();
    const float* ny = ny_.data();
    const float* nz = nz_.data();
    const float* xc = xc_.data();
    const float* yc = yc_.data();
    const float* zc = zc_.data();
    for (std::size_t q = 0; q < padded_; ++q) {
      d[q] = nx[q] * (x - xc[q]) + ny[q] * (y - yc[q]) + nz[q] * (z - zc[q]);
    }
  }

  std::int64_t nq_;
  std::size_t padded_;
  std::vector<float> nx_, ny_, nz_, xc_, yc_, zc_, da_, db_;
  std::vector<unsigned char> pass_;
};

static_assert(kLanes == sizeof(std::uint64_t), "the scan reads one word per step");

}  // namespace

void surfx(const Net& source, SourceFlags sf, std::int32_t mt, std::int32_t nt, TargetFlags tf,
           const Panels& pan, Hits& hits, Pick pick) {
  const std::int32_t ms = source.m, ns = source.n;
  for (std::int64_t k = 1; k <= ns; ++k) hits.iint.set(k, 0);
  Screen screen(pan, mt, nt);
  if (screen.count() == 0 || ms < 2) return;
  const std::int64_t rows = nt - 1;

  for (std::int64_t k = 1; k <= ns; ++k) {
    Ctx cx{pan, mt, nt, tf, hits, k, LineBest{}};
    const float* x = source.x + (k - 1) * ms;
    const float* y = source.y + (k - 1) * ms;
    const float* z = source.z + (k - 1) * ms;
    screen.distances_first(x[0], y[0], z[0]);
    for (std::int32_t i = 1; i <= ms - 1; ++i) {
      screen.distances_next(x[i], y[i], z[i]);
      const Segment sg{i, x[i - 1], y[i - 1], z[i - 1], x[i], y[i], z[i],
                       i == 1 && sf.i1s, i == ms - 1 && sf.i2s};
      screen.window(sg.free_lo ? -FLT_MAX : kLo, sg.free_hi ? FLT_MAX : kHi);
      const bool done = screen.scan([&](std::size_t q) {
        const auto it = static_cast<std::int32_t>(static_cast<std::int64_t>(q) / rows + 1);
        const auto jt = static_cast<std::int32_t>(static_cast<std::int64_t>(q) % rows + 1);
        const bool hit = test_panel(cx, sg, screen.da(q), screen.db(q), it, jt);
        return hit && pick == Pick::first_panel;
      });
      if (done) break;
      screen.advance();
    }
  }
}

}  // namespace intersect
