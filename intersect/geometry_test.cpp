// Panel frames and the line-panel search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "panels.h"
#include "rio.h"
#include "surfx.h"
#include "testkit.h"

namespace intersect {
namespace {

// An oriented network held in plain vectors.
struct Grid {
  std::int32_t m = 0, n = 0;
  std::vector<float> x, y, z;
  // m counts points along the first index and n along the second; x, y and z hold m*n coordinates
  // each, with the first index running fastest. The callback receives 1-based (i, j) and fills p
  // with x, y, z. y and z are sized from x, which works because x is declared before them.
  Grid(std::int32_t mm, std::int32_t nn, const std::function<void(int, int, float*)>& pt)
      : m(mm), n(nn), x(static_cast<std::size_t>(mm * nn)), y(x.size()), z(x.size()) {
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= m; ++i) {
        float p[3];
        pt(i, j, p);
        // Column-major slot of a 1-based point; for m = 3, the point (2, 3) lands at 1 + 2*3 = 7.
        const std::size_t k = static_cast<std::size_t>((i - 1) + (j - 1) * m);
        x[k] = p[0];
        y[k] = p[1];
        z[k] = p[2];
      }
    }
  }
  // The Net gets pointers into this Grid's vectors, so it must not outlive the Grid or see its
  // vectors resized.
  Net net() const { return Net{x.data(), y.data(), z.data(), m, n}; }
};

// Panel blocks of a target.
struct PanelStore {
  std::int64_t npt;
  std::vector<float> cells;
  Panels pan{};
  // One float block of npt values per array, 20 blocks in all, and at least 20 floats so the
  // pointers are valid even when npt is 0.
  explicit PanelStore(const Grid& g)
      : npt(panel_count(g.m, g.n)), cells(static_cast<std::size_t>(20 * (npt > 0 ? npt : 1))) {
    float* b = cells.data();
    // Blocks 0 to 2 are the centroids. Blocks 3 to 6 hold the four corners' xsi and 7 to 10 their
    // eta, corner c of panel q at q + c*npt, as plain_search reads them.
    pan = Panels{b, b + npt, b + 2 * npt, b + 3 * npt, b + 7 * npt, {}, npt};
    // The nine blocks of e take blocks 11 to 19, filling the 20 allocated.
    for (int e = 0; e < 9; ++e) pan.e[e] = b + (11 + e) * npt;
  }
};

// Standard output written while a routine runs.
constexpr auto& captured = testkit::captured_stdout;

// The flat rectangle 2a by 2b in the plane z = 1, corners from (0, 0).
Grid rectangle(float a, float b) {
  // One panel with corners (0, 0), (2a, 0), (0, 2b) and (2a, 2b).
  return Grid(2, 2, [=](int i, int j, float* p) {
    p[0] = i == 1 ? 0.0f : 2 * a;
    p[1] = j == 1 ? 0.0f : 2 * b;
    p[2] = 1.0f;
  });
}

TEST(Panels, FlatRectangleFrameAndCorners) {
  const Grid g = rectangle(1.5f, 0.5f);
  PanelStore s(g);
  // A flat, well-sized panel prints nothing.
  EXPECT_EQ(captured([&] { panels(g.x.data(), g.y.data(), g.z.data(), 2, 2, s.pan); }), "");
  const Panels& p = s.pan;
  EXPECT_EQ(p.xc[0], 1.5f);
  EXPECT_EQ(p.yc[0], 0.5f);
  EXPECT_EQ(p.zc[0], 1.0f);
  EXPECT_EQ(p.nz()[0], 1.0f);
  EXPECT_EQ(p.e2y()[0], 1.0f);
  EXPECT_EQ(p.e1x()[0], 1.0f);
  // Local corner coordinates around the centroid (1.5, 0.5) in the order (1,1), (2,1), (2,2),
  // (1,2), that is, ±a along e1 = x and ±b along e2 = y.
  const float xi[4] = {-1.5f, 1.5f, 1.5f, -1.5f}, eta[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(p.cxsi[c], xi[c]);
    EXPECT_EQ(p.ceta[c], eta[c]);
  }
}

TEST(Panels, WarningsInPanelOrder) {
  // 4 by 3 points: panel 4 has the corners (1, 2) .. (2, 3).  Panel 4 is
  // tiny (1e-7 across); panel 3's corners lie alternately 1 above and 1
  // below its centroid plane, twice half of |T1| + |T2|.
  Grid g(4, 3, [](int i, int j, float* p) {
    p[0] = static_cast<float>(i);
    p[1] = static_cast<float>(j);
    p[2] = 0.0f;
    if (i == 2 && j == 3) p[0] = 1.0f + 1e-7f, p[1] = 2.0f + 1e-7f;
    if (i == 1 && j == 3) p[1] = 2.0f + 1e-7f;
    if (i == 2 && j == 2) p[0] = 1.0f + 1e-7f;
    // Only panel 3's corners (3,1), (4,1), (4,2), (3,2) get z = 1, -1, 1, -1.
    if (i >= 3 && j <= 2) p[2] = (i + j) % 2 == 0 ? 1.0f : -1.0f;
  });
  PanelStore s(g);
  const std::string out = captured([&] { panels(g.x.data(), g.y.data(), g.z.data(), 4, 3, s.pan); });
  EXPECT_NE(out.find(" warning from panels: panel    4 sqrt(area) < eps\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" warning from panels: panel    3 skewz > skewmx\n"), std::string::npos) << out;
  // Warnings come out in panel order, so panel 3's comes before panel 4's.
  EXPECT_LT(out.find("panel    3"), out.find("panel    4"));
  // The small panel's normal is no longer of unit length.
  const float n4 = std::sqrt(s.pan.nx()[3] * s.pan.nx()[3] + s.pan.ny()[3] * s.pan.ny()[3] +
                             s.pan.nz()[3] * s.pan.nz()[3]);
  EXPECT_LT(n4, 0.5f);
}

TEST(Panels, NoPanelsForASingleRowOrColumn) {
  // Both a single column (1 by 4) and a single row (4 by 1) give no panel and so no warning.
  for (auto mn : {std::pair{1, 4}, std::pair{4, 1}}) {
    Grid g(mn.first, mn.second, [](int i, int j, float* p) { p[0] = p[1] = p[2] = 0.0f * i * j; });
    PanelStore s(g);
    EXPECT_EQ(captured([&] { panels(g.x.data(), g.y.data(), g.z.data(), g.m, g.n, s.pan); }), "");
  }
}

// One search over a source and a target; the outputs start at zero.
struct Search {
  std::vector<float> xint, yint, zint, sxsi, txsi, teta, iint;
  // Every output vector starts as src.n zeros, one slot per source row k at k - 1.
  Search(const Grid& src, SourceFlags sf, const Grid& tgt, TargetFlags tf, Pick pick)
      : xint(static_cast<std::size_t>(src.n)), yint(xint), zint(xint), sxsi(xint), txsi(xint),
        teta(xint), iint(xint) {
    PanelStore s(tgt);
    // The panel warnings are swallowed; the panels exist only for the duration of this
    // constructor.
    captured([&] { panels(tgt.x.data(), tgt.y.data(), tgt.z.data(), tgt.m, tgt.n, s.pan); });
    // Hits points at the vectors, so surfx writes straight into them; the row flags are stored as
    // integers in the float cells of iint.
    Hits h{xint.data(), yint.data(), zint.data(), sxsi.data(), txsi.data(), teta.data(),
           IntCells(iint.data())};
    surfx(src.net(), sf, tgt.m, tgt.n, tf, s.pan, h, pick);
  }
  // k is 1-based, so flag(k) reads the slot k - 1. The const_cast only lets IntCells read the
  // cells.
  std::int32_t flag(int k) const { return IntCells(const_cast<float*>(iint.data())).get(k); }
};

// A straight source line of two points through (x, y) from z0 to z1.
Grid line(float x, float y, float z0, float z1) {
  // Two points make one segment along z, from z0 at i = 1 to z1 at i = 2.
  return Grid(2, 1, [=](int i, int, float* p) {
    p[0] = x;
    p[1] = y;
    p[2] = i == 1 ? z0 : z1;
  });
}

// Unit squares on z = 0, 3 by 3 points: x = i - 1, y = j - 1.
const Grid kSheet(3, 3, [](int i, int j, float* p) {
  // Four unit panels; panel (it, jt) covers x in [it - 1, it] and y in [jt - 1, jt].
  p[0] = static_cast<float>(i - 1);
  p[1] = static_cast<float>(j - 1);
  p[2] = 0.0f;
});

TEST(Surfx, LineThroughAPanelCentre) {
  // The line meets z = 0 at tau = 1/4, so sxsi = 1 + 0.25. It lies in panel (2, 1) at s = t = 0.5,
  // giving txsi 2.5 and teta 1.5.
  const Search s(line(1.5f, 0.5f, -1.0f, 3.0f), {}, kSheet, {}, Pick::smallest_residual);
  EXPECT_EQ(s.flag(1), 1);
  EXPECT_EQ(s.sxsi[0], 1.25f);
  EXPECT_EQ(s.txsi[0], 2.5f);
  EXPECT_EQ(s.teta[0], 1.5f);
  EXPECT_EQ(s.xint[0], 1.5f);
  EXPECT_EQ(s.zint[0], 0.0f);
}

TEST(Surfx, WindowOfTheSegmentParameter) {
  struct Case {
    float z0, z1;
    SourceFlags sf;
    std::int32_t iint;
    float sxsi;
  };
  const Case cases[] = {
      {0.0f, 1.0f, {}, 1, 1.0f},           // crossing at the segment's start
      {-1.0f, 0.0f, {}, 1, 2.0f},          // at its end
      {1.0f, 3.0f, {}, 0, 0.0f},           // tau -0.5: needs i1s
      {1.0f, 3.0f, {true, false}, 1, 0.5f},
      {-3.0f, -1.0f, {}, 0, 0.0f},         // tau 1.5: needs i2s
      {-3.0f, -1.0f, {false, true}, 1, 2.5f},
      {1.0f, 1.0f, {true, true}, 0, 0.0f},  // parallel to the plane
      {0.0f, 0.0f, {true, true}, 0, 0.0f},  // in the plane
  };
  // The line at (0.5, 0.5) meets panel (1, 1). Its tau is z0 / (z0 - z1), and sxsi = 1 + tau when
  // a hit is admitted; a missed row keeps its zeros.
  for (const Case& c : cases) {
    const Search s(line(0.5f, 0.5f, c.z0, c.z1), c.sf, kSheet, {}, Pick::first_panel);
    EXPECT_EQ(s.flag(1), c.iint) << c.z0 << " " << c.z1;
    EXPECT_EQ(s.sxsi[0], c.sxsi) << c.z0 << " " << c.z1;
  }
}

TEST(Surfx, TargetEdgesNeedTheirFlags) {
  struct Case {
    float x, y;
    TargetFlags tf;
    std::int32_t iint;
    float txsi, teta;
  };
  // Each edge flag admits crossings beyond one side of the sheet and marks them -1. For (-0.25,
  // 0.5), s = -0.25 on panel 1 gives txsi 1 - 0.25 = 0.75. For (0.5, 2.25), t = 1.25 on panel row
  // 2 gives teta 3.25, which only the fourth flag admits.
  const Case cases[] = {
      {-0.25f, 0.5f, {}, 0, 0.0f, 0.0f},
      {-0.25f, 0.5f, {true, false, false, false}, -1, 0.75f, 1.5f},
      {2.5f, 0.5f, {false, true, false, false}, -1, 3.5f, 1.5f},
      {0.5f, -0.5f, {false, false, true, false}, -1, 1.5f, 0.5f},
      {0.5f, 2.25f, {false, false, false, true}, -1, 1.5f, 3.25f},
      {0.5f, 2.25f, {true, true, true, false}, 0, 0.0f, 0.0f},
      {0.0f, 0.5f, {}, 1, 1.0f, 1.5f},  // a root of exactly 0 is inside
      {2.0f, 2.0f, {}, 1, 3.0f, 3.0f},  // and one of exactly 1
  };
  for (const Case& c : cases) {
    const Search s(line(c.x, c.y, -1.0f, 1.0f), {}, kSheet, c.tf, Pick::first_panel);
    EXPECT_EQ(s.flag(1), c.iint) << c.x << " " << c.y;
    EXPECT_EQ(s.txsi[0], c.txsi) << c.x << " " << c.y;
    EXPECT_EQ(s.teta[0], c.teta) << c.x << " " << c.y;
  }
}

TEST(Surfx, RootAtTheLowerBoundNeedsTheFlag) {
  // x = -1e-6: the local s is exactly the lower bound, outside the window.
  const Search off(line(-1e-6f, 0.5f, -1.0f, 1.0f), {}, kSheet, {}, Pick::first_panel);
  EXPECT_EQ(off.flag(1), 0);
  const Search on(line(-1e-6f, 0.5f, -1.0f, 1.0f), {}, kSheet, {true, false, false, false},
                  Pick::first_panel);
  EXPECT_EQ(on.flag(1), -1);
}

TEST(Surfx, NoSegmentsOrNoPanelsLeaveZeros) {
  // A single column (m = 1) has no segment, so neither row is searched.
  const Grid point(1, 2, [](int, int j, float* p) { p[0] = p[1] = 0.5f, p[2] = j - 1.5f; });
  const Search a(point, {true, true}, kSheet, {}, Pick::first_panel);
  EXPECT_EQ(a.flag(1), 0);
  EXPECT_EQ(a.flag(2), 0);
  // A 3 by 1 target has no panel, so even all four edge flags admit nothing.
  const Grid strip(3, 1, [](int i, int, float* p) { p[0] = i, p[1] = 0, p[2] = 0; });
  const Search b(line(0.5f, 0.0f, -1.0f, 1.0f), {}, strip, {true, true, true, true},
                 Pick::smallest_residual);
  EXPECT_EQ(b.flag(1), 0);
  EXPECT_EQ(b.sxsi[0], 0.0f);
}

TEST(Surfx, ZeroAreaPanelGivesNoCandidate) {
  // All corners coincide, so the panel has zero area and yields no root pair.
  const Grid dot(2, 2, [](int, int, float* p) { p[0] = p[1] = p[2] = 0.0f; });
  const Search s(line(0.0f, 0.0f, -1.0f, 1.0f), {true, true}, dot, {true, true, true, true},
                 Pick::smallest_residual);
  EXPECT_EQ(s.flag(1), 0);
}

// The plain search, one segment and one panel at a time in loop order, as
// a reference for the screened search.
struct Plain {
  // One flag and six outputs per source row k, at k - 1.
  std::vector<std::int32_t> iint;
  std::vector<float> out[6];  // x, y, z, sxsi, txsi, teta
};
Plain plain_search(const Grid& src, const Grid& tgt, const Panels& p, Pick pick) {
  Plain r;
  r.iint.assign(static_cast<std::size_t>(src.n), 0);
  for (auto& o : r.out) o.assign(static_cast<std::size_t>(src.n), 0.0f);
  // The tau test below uses this window closed, but roots keeps only values strictly inside it.
  const float lo = -1e-6f, hi = 1.0f + 1e-6f;
  // Solves al*v^2 + be*v + ga = 0. When |al| <= 1e-6 it solves the linear case, and a vanishing be
  // gives no root. A negative discriminant is clamped to 0, so the double root -be/(2al) is pushed
  // twice.
  auto roots = [&](float al, float be, float ga, std::vector<float>& got) {
    auto take = [&](float v) { if (v > lo && v < hi) got.push_back(v); };
    if (std::fabs(al) <= 1e-6f) {
      if (std::fabs(be) > 1e-6f) take(-ga / be);
      return;
    }
    float d = be * be - 4.0f * al * ga;
    if (d < 0.0f) d = 0.0f;
    take((std::sqrt(d) - be) / (2.0f * al));
    take((-be - std::sqrt(d)) / (2.0f * al));
  };
  const std::int64_t np = p.npt;
  // Loop order per row k: segments i, then target panels by it, then jt. Under first_panel, stop
  // ends all three loops after the first panel that gives a candidate.
  for (int k = 1; k <= src.n; ++k) {
    bool found = false, stop = false;
    float best = 0.0f;
    for (int i = 1; i <= src.m - 1 && !stop; ++i) {
      const std::size_t a = static_cast<std::size_t>((i - 1) + (k - 1) * src.m), b = a + 1;
      for (int it = 1; it <= tgt.m - 1 && !stop; ++it) {
        for (int jt = 1; jt <= tgt.n - 1 && !stop; ++jt) {
          // Panels are numbered first index fastest, tgt.m - 1 per row; on the 37 by 21 pipe, (it,
          // jt) = (2, 3) is 1 + 2*36 = 73.
          const std::int64_t q = it - 1 + (jt - 1) * (tgt.m - 1);
          const float ax = src.x[a] - p.xc[q], ay = src.y[a] - p.yc[q], az = src.z[a] - p.zc[q];
          const float bx = src.x[b] - p.xc[q], by = src.y[b] - p.yc[q], bz = src.z[b] - p.zc[q];
          // Signed distances of the segment's endpoints from the panel plane along its normal.
          const float da = p.nx()[q] * ax + p.ny()[q] * ay + p.nz()[q] * az;
          const float db = p.nx()[q] * bx + p.ny()[q] * by + p.nz()[q] * bz;
          // Equal distances mean the segment is parallel to the plane or lies in it; skipping this
          // case also avoids dividing by zero.
          if (da == db) continue;
          // Where the distance reaches zero; for da = 1 and db = -3 this is 1/4.
          const float tau = da / (da - db);
          // Written as a negation so that a NaN tau is also rejected.
          if (!(tau >= lo && tau <= hi)) continue;
          const float xa = p.e1x()[q] * ax + p.e1y()[q] * ay + p.e1z()[q] * az;
          const float xb = p.e1x()[q] * bx + p.e1y()[q] * by + p.e1z()[q] * bz;
          const float ea = p.e2x()[q] * ax + p.e2y()[q] * ay + p.e2z()[q] * az;
          const float eb = p.e2x()[q] * bx + p.e2y()[q] * by + p.e2z()[q] * bz;
          // The endpoints' projections on e1 and e2, interpolated at tau, give the crossing's
          // local (xsi, eta).
          const float xp = xa + tau * (xb - xa), ep = ea + tau * (eb - ea);
          const float x1 = p.cxsi[q], x2 = p.cxsi[q + np], x3 = p.cxsi[q + 2 * np], x4 = p.cxsi[q + 3 * np];
          const float h1 = p.ceta[q], h2 = p.ceta[q + np], h3 = p.ceta[q + 2 * np], h4 = p.ceta[q + 3 * np];
          // The panel's bilinear map is xsi(s, t) = x1 + ca*s + cb*t + cc*s*t, and likewise for
          // eta with cd, ce, cf.
          const float ca = x2 - x1, cb = x4 - x1, cc = x1 + x3 - x2 - x4;
          const float cd = h2 - h1, ce = h4 - h1, cf = h1 + h3 - h2 - h4;
          const float dx = xp - x1, de = ep - h1;
          std::vector<float> ss, ts;
          // Eliminating t gives a quadratic in s, and eliminating s gives one in t. Every s root
          // is then paired with every t root.
          roots(cc * cd - cf * ca, cd * cb + cf * dx - ca * ce - cc * de, dx * ce - de * cb, ss);
          if (ss.empty()) continue;
          roots(cc * ce - cf * cb, ce * ca + cf * dx - cb * cd - cc * de, dx * cd - de * ca, ts);
          if (ts.empty()) continue;
          for (float s : ss) {
            for (float t : ts) {
              const float r1 = h1 + cd * s + ce * t + cf * s * t - ep;
              const float r2 = x1 + ca * s + cb * t + cc * s * t - xp;
              const float res = std::sqrt(r1 * r1 + r2 * r2);
              // Only a strictly smaller residual replaces the kept pair, so ties keep the earliest
              // in loop order.
              if (found && !(res < best)) continue;
              found = true;
              best = res;
              const std::size_t o = static_cast<std::size_t>(k - 1);
              r.iint[o] = 1;
              r.out[0][o] = src.x[a] + (src.x[b] - src.x[a]) * tau;
              r.out[1][o] = src.y[a] + (src.y[b] - src.y[a]) * tau;
              r.out[2][o] = src.z[a] + (src.z[b] - src.z[a]) * tau;
              // The segment number plus its fraction, e.g. 3 + 0.25.
              r.out[3][o] = static_cast<float>(i) + tau;
              r.out[4][o] = static_cast<float>(it) + s;
              r.out[5][o] = static_cast<float>(jt) + t;
            }
          }
          // Reached only after a candidate was stored, because empty root lists skip with
          // continue.
          stop = pick == Pick::first_panel;
        }
      }
    }
  }
  return r;
}

// A wavy half-pipe target and source lines of several segments that cross
// it once or twice, some through panel edges and corners (ties between
// neighbouring panels): the screened search takes exactly what the plain
// search takes, value for value.
TEST(Surfx, ScreenedSearchEqualsThePlainSearch) {
  const Grid pipe(37, 21, [](int i, int j, float* p) {
    // The angle runs from 0 to pi along j, and x steps 0.125 along i, with the radius rippled by 5
    // percent.
    const float a = 3.14159265f * static_cast<float>(j - 1) / 20.0f;
    const float r = 1.0f + 0.05f * std::sin(0.7f * static_cast<float>(i * j));
    p[0] = 0.125f * static_cast<float>(i - 1);
    p[1] = r * std::cos(a);
    p[2] = -r * std::sin(a);
  });
  const Grid src(9, 70, [](int i, int k, float* p) {
    // Rows whose k is a multiple of 5 sit at x = 0.125*(k/5), on a grid line of the pipe, so their
    // crossings land on edges shared by neighbouring panels.
    p[0] = k % 5 == 0 ? 0.125f * static_cast<float>(k / 5) : 0.0637f * static_cast<float>(k);
    p[1] = -0.9f + 0.3f * static_cast<float>(k % 7);
    // Each row descends from z = 0.5 to -1.5 in eight segments.
    p[2] = 0.5f - 0.25f * static_cast<float>(i - 1);
  });
  PanelStore s(pipe);
  captured([&] { panels(pipe.x.data(), pipe.y.data(), pipe.z.data(), pipe.m, pipe.n, s.pan); });
  for (Pick pick : {Pick::first_panel, Pick::smallest_residual}) {
    const Search got(src, {}, pipe, {}, pick);
    const Plain want = plain_search(src, pipe, s.pan, pick);
    int hits = 0;
    for (int k = 1; k <= src.n; ++k) {
      const std::size_t o = static_cast<std::size_t>(k - 1);
      EXPECT_EQ(got.flag(k), want.iint[o]) << k;
      hits += want.iint[o] != 0;
      const std::vector<float>* g[6] = {&got.xint, &got.yint, &got.zint, &got.sxsi, &got.txsi, &got.teta};
      // The comparison is exact float equality in all six outputs.
      for (int c = 0; c < 6; ++c) EXPECT_EQ((*g[c])[o], want.out[c][o]) << k << " " << c;
    }
    // Keeps the comparison from passing on rows that mostly miss.
    EXPECT_GT(hits, 40);
  }
}

}  // namespace
}  // namespace intersect
