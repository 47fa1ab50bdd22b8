#include "surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bspline.h"
#include "mesh_surface.h"

namespace {

using pk::Surface;

// A surface of n1 by n2 control points of orders k1, k2 with the given knots
// and pseudo-random positive weights and points.
std::unique_ptr<Surface> make(int n1, int n2, int k1, int k2, const std::vector<float>& s,
                              const std::vector<float>& t, unsigned seed) {
  auto sf = std::make_unique<Surface>();
  sf->k1 = n1 - 1;
  sf->k2 = n2 - 1;
  sf->m1 = k1 - 1;
  sf->m2 = k2 - 1;
  std::copy(s.begin(), s.end(), sf->s.begin());
  std::copy(t.begin(), t.end(), sf->t.begin());
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> w(0.3f, 3.0f), c(-5.0f, 5.0f);
  for (int j = 1; j <= n2; ++j) {
    for (int i = 1; i <= n1; ++i) {
      const std::size_t a = Surface::at(i, j);
      sf->w[a] = w(rng);
      sf->x[a] = c(rng);
      sf->y[a] = c(rng);
      sf->z[a] = c(rng);
    }
  }
  sf->u0 = s[static_cast<std::size_t>(k1 - 1)];
  sf->u1 = s[static_cast<std::size_t>(n1)];
  sf->v0 = t[static_cast<std::size_t>(k2 - 1)];
  sf->v1 = t[static_cast<std::size_t>(n2)];
  return sf;
}

// The surface point worked literally: every column along v with bvalue,
// the denominator first, then x, y and z, each divided by it.
void literal(const Surface& s, float u, float v, float out[3]) {
  pk::SplineWork w;
  const int n1 = s.k1 + 1, n2 = s.k2 + 1;
  std::vector<float> d(static_cast<std::size_t>(n1)), col(static_cast<std::size_t>(n2));
  for (int i = 1; i <= n1; ++i) {
    for (int j = 1; j <= n2; ++j) col[j - 1] = s.w[Surface::at(i, j)];
    d[i - 1] = pk::bvalue(s.t.data(), col.data(), n2, s.m2 + 1, v, 0, w);
  }
  const float den = pk::bvalue(s.s.data(), d.data(), n1, s.m1 + 1, u, 0, w);
  const std::vector<float>* c[3] = {&s.x, &s.y, &s.z};
  for (int k = 0; k < 3; ++k) {
    for (int i = 1; i <= n1; ++i) {
      for (int j = 1; j <= n2; ++j) {
        const std::size_t a = Surface::at(i, j);
        col[j - 1] = s.w[a] * (*c[k])[a];
      }
      d[i - 1] = pk::bvalue(s.t.data(), col.data(), n2, s.m2 + 1, v, 0, w);
    }
    out[k] = pk::bvalue(s.s.data(), d.data(), n1, s.m1 + 1, u, 0, w) / den;
  }
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SurfaceEval, SameDigitsAsTheColumnByColumnSplineCalls) {
  struct Case {
    int n1, n2, k1, k2;
    std::vector<float> s, t;
  };
  const std::vector<Case> cases{
      {2, 2, 2, 2, {0, 0, 1, 1}, {0, 0, 1, 1}},
      {4, 3, 4, 3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1}},
      {7, 5, 3, 2, {0, 0, 0, 0.2f, 0.2f, 0.5f, 0.8f, 1, 1, 1}, {0, 0, 0.1f, 0.5f, 0.9f, 1, 1}},
      // Unclamped uniform knots: missing coefficients and knots at the ends.
      {6, 6, 3, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      // Order 1 one way, order 9 the other.
      {3, 12, 1, 9, {0, 1, 2, 3}, {0,    0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0.6f,
                                   0.7f, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    auto s = make(c.n1, c.n2, c.k1, c.k2, c.s, c.t, seed++);
    pk::SurfaceEval ev;
    ev.prepare(*s);
    const int steps = 23;
    for (int a = 0; a <= steps; ++a) {
      for (int b = 0; b <= steps; ++b) {
        const float u = ev.clamp_u(pk::upper_clamped(
            s->u0 + (s->u1 - s->u0) * static_cast<float>(a) / steps, s->u0, s->u1));
        const float v = ev.clamp_v(pk::upper_clamped(
            s->v0 + (s->v1 - s->v0) * static_cast<float>(b) / steps, s->v0, s->v1));
        float want[3], got[3];
        literal(*s, u, v, want);
        ev.point(u, v, got[0], got[1], got[2]);
        for (int k = 0; k < 3; ++k) {
          ASSERT_TRUE(same_bits(want[k], got[k]))
              << "case " << seed - 1 << " u=" << u << " v=" << v << " coord " << k << ": "
              << want[k] << " against " << got[k];
        }
      }
    }
  }
}

TEST(SurfaceEval, OutsideTheKnotsThePointIsNotFinite) {
  auto s = make(2, 2, 2, 2, {0, 0, 1, 1}, {0, 0, 1, 1}, 9);
  pk::SurfaceEval ev;
  ev.prepare(*s);
  float x, y, z;
  ev.point(1.0f, 0.5f, x, y, z);  // the right end of a clamped sequence
  EXPECT_FALSE(std::isfinite(x));
  ev.point(0.5f, -0.1f, x, y, z);
  EXPECT_FALSE(std::isfinite(z));
}

struct ClampCase {
  std::vector<float> t;
  int n, k;
  float p, want;
};

TEST(ClampToKnots, Table) {
  const float below1 = 1.0f - 1.0e-6f;
  const std::vector<ClampCase> cases{
      {{0, 0, 1, 1}, 2, 2, 0.5f, 0.5f},        // inside: unchanged
      {{0, 0, 1, 1}, 2, 2, -0.5f, 0.0f},       // below: raised
      {{0, 0, 1, 1}, 2, 2, 1.0f, below1},      // at the clamped end: just inside
      {{0, 0, 1, 1}, 2, 2, 7.0f, below1},      // beyond
      {{0, 0, 1, 1}, 2, 2, below1, below1},    // as the meshing keeps it: unchanged
      {{0, 1, 2, 3, 4, 5}, 3, 3, 0.5f, 2.0f},  // unclamped: where the basis sums to 1
      {{0, 1, 2, 3, 4, 5}, 3, 3, 3.5f, 3.0f}, {{0, 1, 2, 3, 4, 5}, 3, 3, 2.5f, 2.5f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pk::clamp_to_knots(c.p, c.t.data(), c.n, c.k), c.want) << c.p;
  }
  const std::vector<float> t{0, 0, 1, 1};
  EXPECT_TRUE(std::isnan(pk::clamp_to_knots(std::nanf(""), t.data(), 2, 2)));
  // A range too narrow for 1e-6 of it to show below the end.
  const std::vector<float> far{1000, 1000, 1000.001f, 1000.001f};
  const float q = pk::clamp_to_knots(2000.0f, far.data(), 2, 2);
  EXPECT_LT(q, far[3]);
  EXPECT_GE(q, far[0]);
}

TEST(ReverseExchange, KnotsMirroredAndPointsReversed) {
  auto s = make(4, 3, 3, 2, {0, 0, 0, 0.3f, 1, 1, 1}, {0, 0, 0.5f, 1, 1}, 4);
  auto f = std::make_unique<Surface>(*s);
  pk::reverse_exchange(*f, 1, 0, 0);
  const std::vector<float> want{0, 0, 0, 0.7f, 1, 1, 1};
  for (int m = 0; m < 7; ++m) EXPECT_FLOAT_EQ(f->s[m], want[m]);
  pk::SurfaceEval e1, e2;
  e1.prepare(*s);
  e2.prepare(*f);
  // Point (u, v) of the reversed surface is point (1 - u, v) of the
  // original, to rounding.
  for (float u : {0.1f, 0.25f, 0.5f, 0.9f}) {
    float a[3], b[3];
    e1.point(1.0f - u, 0.4f, a[0], a[1], a[2]);
    e2.point(u, 0.4f, b[0], b[1], b[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-4f) << u;
  }
  // Exchange: the mesh's i direction follows the former v.
  auto x = std::make_unique<Surface>(*s);
  pk::reverse_exchange(*x, 0, 0, 1);
  EXPECT_EQ(x->k1, s->k2);
  EXPECT_EQ(x->m1, s->m2);
  EXPECT_EQ(x->x[Surface::at(3, 2)], s->x[Surface::at(2, 3)]);
  pk::SurfaceEval e3;
  e3.prepare(*x);
  float a[3], b[3];
  e1.point(0.3f, 0.6f, a[0], a[1], a[2]);
  e3.point(0.6f, 0.3f, b[0], b[1], b[2]);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-5f);  // summed in the other order
  // jflip = 2 and ijflip = 2 change nothing.
  auto n = std::make_unique<Surface>(*s);
  pk::reverse_exchange(*n, 0, 2, 2);
  EXPECT_EQ(n->s, s->s);
  EXPECT_EQ(n->t, s->t);
  EXPECT_EQ(n->x, s->x);
}

TEST(Soundness, WeightsAndKnots) {
  auto s = make(2, 2, 2, 2, {0, 0, 1, 1}, {0, 0, 1, 1}, 5);
  EXPECT_TRUE(pk::is_sound(*s));
  s->w[Surface::at(2, 2)] = 0.0f;
  EXPECT_FALSE(pk::is_sound(*s));
  s->w[Surface::at(2, 2)] = 1.0f;
  s->t[2] = -1.0f;  // decreasing knots
  EXPECT_FALSE(pk::is_sound(*s));
  EXPECT_TRUE(pk::fits(481, 481, 8, 8));
  EXPECT_FALSE(pk::fits(482, 1, 1, 1));
  EXPECT_FALSE(pk::fits(1, 1, 9, 1));
  EXPECT_FALSE(pk::fits(-1, 1, 1, 1));
}

// Chord lengths along the u lines of a mesh, relative to their even share.
double unevenness(const pk::Mesh& m) {
  double worst = 0;
  for (int j = 1; j <= m.jnum; ++j) {
    std::vector<double> d;
    double total = 0;
    for (int i = 2; i <= m.inum; ++i) {
      const std::size_t a = pk::Mesh::at(i - 1, j), b = pk::Mesh::at(i, j);
      d.push_back(std::hypot(m.x[b] - m.x[a], m.y[b] - m.y[a], m.z[b] - m.z[a]));
      total += d.back();
    }
    for (double v : d) worst = std::max(worst, std::fabs(v / (total / d.size()) - 1.0));
  }
  return worst;
}

// A Bezier surface of unit weights, n1 by n2 control points of degrees
// n1 - 1 and n2 - 1 over the unit square, points from `point`(i, j).
template <class Point>
std::unique_ptr<Surface> bezier(int n1, int n2, Point point) {
  auto s = std::make_unique<Surface>();
  s->k1 = n1 - 1;
  s->k2 = n2 - 1;
  s->m1 = n1 - 1;
  s->m2 = n2 - 1;
  for (int m = 0; m < 2 * n1; ++m) s->s[m] = m < n1 ? 0.0f : 1.0f;
  for (int m = 0; m < 2 * n2; ++m) s->t[m] = m < n2 ? 0.0f : 1.0f;
  for (int j = 1; j <= n2; ++j) {
    for (int i = 1; i <= n1; ++i) {
      const std::size_t a = Surface::at(i, j);
      s->w[a] = 1.0f;
      point(i, j, s->x[a], s->y[a], s->z[a]);
    }
  }
  s->u1 = s->v1 = 1.0f;
  return s;
}

TEST(Refit, EachPassBringsTheChordsCloserToTheDistribution) {
  // A curve in u whose parameter is far from arc length: x = u^3.
  auto s = bezier(4, 2, [](int i, int j, float& x, float& y, float& z) {
    x = i == 4 ? 1.0f : 0.0f;
    y = static_cast<float>(j - 1);
    z = 0.0f;
  });
  pk::SurfaceEval ev;
  ev.prepare(*s);
  pk::MeshRow row;
  row.inum = 9;
  row.jnum = 3;
  row.d1i1 = row.d1i2 = 1.0f / 8;
  row.d1j1 = row.d1j2 = 1.0f / 2;
  double last = 1e30;
  for (int passes = 0; passes <= 3; ++passes) {
    row.irefit = passes;
    auto m = std::make_unique<pk::Mesh>();
    ASSERT_TRUE(pk::make_mesh(row, *s, ev, *m));
    const double u = unevenness(*m);
    EXPECT_LT(u, last) << passes;
    last = u;
  }
  EXPECT_LT(last, 0.2);
}

TEST(Refit, ACollapsedLineIsLeftAlone) {
  // Every control point the same: all lines have length 0.
  auto s = bezier(2, 2, [](int, int, float& x, float& y, float& z) { x = y = z = 2.0f; });
  pk::SurfaceEval ev;
  ev.prepare(*s);
  pk::MeshRow row;
  row.inum = row.jnum = 4;
  row.irefit = row.jrefit = 2;
  auto m = std::make_unique<pk::Mesh>();
  ASSERT_TRUE(pk::make_mesh(row, *s, ev, *m));
  EXPECT_FLOAT_EQ(m->u[pk::Mesh::at(2, 1)], 1.0f / 3);
  EXPECT_FLOAT_EQ(m->v[pk::Mesh::at(1, 3)], 2.0f / 3);
  EXPECT_EQ(m->x[pk::Mesh::at(4, 4)], 2.0f);
}

}  // namespace
