#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "extend_grid.h"
#include "store.h"

namespace fw {
namespace {

// A network of one cross line per j along i (or per i along j when
// `along_j`), point k at (fx(k), fy(k), fz(k)) on every cross line c with
// c added to z so that the lines differ.
template <class F>
std::unique_ptr<Store> network(int n, int ncross, bool along_j, F point) {
  auto s = make_store();
  s->imax = along_j ? ncross : n;
  s->jmax = along_j ? n : ncross;
  for (int c = 1; c <= ncross; ++c) {
    for (int k = 1; k <= n; ++k) {
      const int i = along_j ? c : k;
      const int j = along_j ? k : c;
      const std::vector<float> p = point(k);
      s->X(i, j) = p[0];
      s->Y(i, j) = p[1];
      s->Z(i, j) = p[2] + static_cast<float>(c);
    }
  }
  return s;
}

// The line x = k - 1, y = (k - 1)^2, z = 0 (+ cross line number).
std::vector<float> parabola(int k) {
  const float u = static_cast<float>(k - 1);
  return {u, u * u, 0.0f};
}

// The line x = step (k - 1), y = z = 0 (+ cross line number).
auto on_x(float step) {
  return [step](int k) {
    return std::vector<float>{step * static_cast<float>(k - 1), 0.0f, 0.0f};
  };
}

ExtendRequest request(Edge e, Param p, float value, int npts, float fair) {
  ExtendRequest r;
  r.edge = e;
  r.param = p;
  r.value = value;
  r.npts = npts;
  r.fair = fair;
  return r;
}

struct FairCase {
  float fair;
  float y[3];  // y of the three new points
};

// Edge x = 4, y = 16 with dy/dx = 8 and a quadratic coefficient of 1, new
// points at x = 5, 6, 7: prismatic 16, linear 16 + 8h, quadratic + h^2.
TEST(Extend, FairingBlendsPrismaticLinearAndQuadratic) {
  const FairCase cases[] = {
      {0.0f, {16.0f, 16.0f, 16.0f}},   {1.0f, {24.0f, 32.0f, 40.0f}},
      {2.0f, {25.0f, 36.0f, 49.0f}},   {1.5f, {24.5f, 34.0f, 44.5f}},
      {0.5f, {20.0f, 24.0f, 28.0f}},   {-1.0f, {16.0f, 16.0f, 16.0f}},
      {3.0f, {25.0f, 36.0f, 49.0f}},
  };
  for (const FairCase& fc : cases) {
    auto s = network(5, 2, false, parabola);
    ASSERT_TRUE(extend(*s, request(Edge::imax, Param::x, 7.0f, 3, fc.fair)));
    EXPECT_EQ(s->imax, 8);
    for (int j = 1; j <= 2; ++j) {
      for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(s->X(5 + m, j), 4.0f + static_cast<float>(m)) << "fair " << fc.fair;
        EXPECT_EQ(s->Y(5 + m, j), fc.y[m - 1]) << "fair " << fc.fair << " m " << m;
        EXPECT_EQ(s->Z(5 + m, j), static_cast<float>(j)) << "fair " << fc.fair;
      }
    }
  }
}

// At the low edges the old points move up by npts and the new ones, the
// outermost first, continue the parabola backwards to the target.
TEST(Extend, LowEdgeShiftsTheOldPointsAndReachesTheTarget) {
  for (bool along_j : {false, true}) {
    auto s = network(5, 3, along_j, parabola);
    const Edge edge = along_j ? Edge::jmin : Edge::imin;
    ASSERT_TRUE(extend(*s, request(edge, Param::x, -2.0f, 2, 2.0f)));
    EXPECT_EQ(along_j ? s->jmax : s->imax, 7);
    EXPECT_EQ(along_j ? s->imax : s->jmax, 3);
    for (int c = 1; c <= 3; ++c) {
      for (int k = 1; k <= 7; ++k) {
        const int i = along_j ? c : k;
        const int j = along_j ? k : c;
        const float u = static_cast<float>(k - 3);
        EXPECT_EQ(s->X(i, j), u) << "k " << k;
        EXPECT_EQ(s->Y(i, j), u * u) << "k " << k;
        EXPECT_EQ(s->Z(i, j), static_cast<float>(c));
      }
    }
  }
}

// Along the arc length: prismatic repeats the edge point; linear continues a
// straight, evenly spaced line with the spacing target / npts, outward at
// both kinds of edge for a positive target.
TEST(Extend, ArcLengthContinuesAStraightLine) {
  auto straight = [](int k) {
    const float u = static_cast<float>(k - 1);
    return std::vector<float>{3.0f * u, 4.0f * u, 0.0f};  // 5 per step
  };
  auto s = network(4, 1, false, straight);
  ASSERT_TRUE(extend(*s, request(Edge::imax, Param::s, 10.0f, 2, 0.0f)));
  for (int i = 5; i <= 6; ++i) {
    EXPECT_EQ(s->X(i, 1), 9.0f);
    EXPECT_EQ(s->Y(i, 1), 12.0f);
  }
  s = network(4, 1, false, straight);
  ASSERT_TRUE(extend(*s, request(Edge::imax, Param::s, 10.0f, 2, 1.0f)));
  EXPECT_FLOAT_EQ(s->X(5, 1), 12.0f);
  EXPECT_FLOAT_EQ(s->Y(5, 1), 16.0f);
  EXPECT_FLOAT_EQ(s->X(6, 1), 15.0f);
  EXPECT_FLOAT_EQ(s->Y(6, 1), 20.0f);
  s = network(4, 1, false, straight);
  ASSERT_TRUE(extend(*s, request(Edge::imin, Param::s, 10.0f, 2, 1.0f)));
  EXPECT_FLOAT_EQ(s->X(1, 1), -6.0f);
  EXPECT_FLOAT_EQ(s->Y(1, 1), -8.0f);
  EXPECT_FLOAT_EQ(s->X(2, 1), -3.0f);
  EXPECT_FLOAT_EQ(s->Y(2, 1), -4.0f);
  EXPECT_EQ(s->X(3, 1), 0.0f);
  EXPECT_EQ(s->X(6, 1), 9.0f);
}

struct CapacityCase {
  Edge edge;
  int n;
  int npts;
  bool done;
};

// The capacity is checked before anything is stored: 481 points fit, 482
// leave the network as it was; no new lines change nothing either.
TEST(Extend, CapacityAndEmptyCountLeaveTheNetworkAlone) {
  const CapacityCase cases[] = {
      {Edge::imax, 5, 476, true}, {Edge::imin, 5, 476, true}, {Edge::imax, 5, 477, false},
      {Edge::jmin, 5, 477, false}, {Edge::jmax, 400, 2147483647, false}, {Edge::imax, 5, 0, true},
  };
  for (const CapacityCase& cc : cases) {
    const bool along_j = cc.edge == Edge::jmin || cc.edge == Edge::jmax;
    for (auto grow : {extend, dextend}) {
      auto s = network(cc.n, 2, along_j, parabola);
      const float old_edge = along_j ? s->Y(1, cc.n) : s->Y(cc.n, 1);
      EXPECT_EQ(grow(*s, request(cc.edge, Param::x, 500.0f, cc.npts, 1.0f)), cc.done)
          << cc.npts;
      if (!cc.done || cc.npts == 0) {
        EXPECT_EQ(along_j ? s->jmax : s->imax, cc.n);
        EXPECT_EQ(along_j ? s->Y(1, cc.n) : s->Y(cc.n, 1), old_edge);
      } else {
        EXPECT_EQ(along_j ? s->jmax : s->imax, kDim);
      }
    }
  }
  auto s = network(5, 1, false, parabola);
  ASSERT_TRUE(extend(*s, request(Edge::imax, Param::x, 100.0f, 476, 0.0f)));
  EXPECT_EQ(s->imax, 481);
  EXPECT_EQ(s->X(481, 1), 100.0f);
}

// Refusals come before any change: too few points across the edge, and a
// parameter that does not change at the edge while the fairing needs its
// derivative (prismatic extrusion does not).
TEST(Extend, RefusesLinesItCannotExtrapolate) {
  auto s = network(2, 3, false, parabola);
  EXPECT_FALSE(extend(*s, request(Edge::imax, Param::x, 7.0f, 2, 1.0f)));
  EXPECT_FALSE(dextend(*s, request(Edge::imin, Param::x, -2.0f, 2, 0.0f)));
  EXPECT_EQ(s->imax, 2);

  // x stops changing at the edge of the second cross line only:
  // x = 0, 1, 3, 3, 3 gives x' = (3*3 - 4*3 + 3) / 2 = 0 there.
  auto turning = network(5, 2, false, parabola);
  for (int i = 3; i <= 5; ++i) turning->X(i, 2) = 3.0f;
  const auto before = std::vector<float>(turning->y, turning->y + kDim * 3);
  EXPECT_FALSE(extend(*turning, request(Edge::imax, Param::x, 7.0f, 2, 1.0f)));
  EXPECT_FALSE(dextend(*turning, request(Edge::imax, Param::x, 3.0f, 2, 2.0f)));
  EXPECT_EQ(turning->imax, 5);
  EXPECT_EQ(std::vector<float>(turning->y, turning->y + kDim * 3), before);
  ASSERT_TRUE(extend(*turning, request(Edge::imax, Param::x, 7.0f, 2, 0.0f)));
  EXPECT_EQ(turning->X(7, 2), 7.0f);
  EXPECT_EQ(turning->Y(7, 2), 16.0f);
  EXPECT_FALSE(std::isnan(turning->Z(7, 2)));
}

// x changes by only 1e-20 at the edge of the first cross line: 1 / x' is
// finite but its cube is not, so the quadratic part of the fairing would
// give points that are not finite.  Refused with the network unchanged; the
// prismatic extrusion needs no derivative and goes ahead.
TEST(Extend, RefusesAParameterThatBarelyChangesAtTheEdge) {
  auto barely = [] {
    auto s = network(5, 2, false, parabola);
    s->X(1, 1) = -2.0f;
    s->X(2, 1) = -1.0f;
    s->X(3, 1) = 0.0f;
    s->X(4, 1) = 0.0f;
    s->X(5, 1) = 1.0e-20f;
    return s;
  };
  for (float fair : {1.0f, 1.5f, 2.0f}) {
    auto s = barely();
    const auto before = std::vector<float>(s->x, s->x + kDim * 3);
    EXPECT_FALSE(extend(*s, request(Edge::imax, Param::x, 7.0f, 2, fair))) << fair;
    EXPECT_FALSE(dextend(*s, request(Edge::imax, Param::x, 3.0f, 2, fair))) << fair;
    EXPECT_EQ(s->imax, 5);
    EXPECT_EQ(std::vector<float>(s->x, s->x + kDim * 3), before);
  }
  auto s = barely();
  ASSERT_TRUE(extend(*s, request(Edge::imax, Param::x, 7.0f, 2, 0.0f)));
  for (int j = 1; j <= 2; ++j) {
    for (int i = 6; i <= 7; ++i) EXPECT_TRUE(std::isfinite(s->Y(i, j)));
  }
}

// dextend on x = 0..9 at imax by 6 in 3 lines: the edge spacing 1 is half
// the mean new spacing, so the cluster function is p(u) = 0.5 u + 0.5 u^3.
TEST(Dextend, SpacingAtTheEdgeContinuesTheGrid) {
  auto s = network(10, 1, false, on_x(1.0f));
  ASSERT_TRUE(dextend(*s, request(Edge::imax, Param::x, 6.0f, 3, 1.0f)));
  EXPECT_EQ(s->imax, 13);
  EXPECT_FLOAT_EQ(s->X(11, 1), 9.0f + 10.0f / 9.0f);
  EXPECT_FLOAT_EQ(s->X(12, 1), 9.0f + 26.0f / 9.0f);
  EXPECT_EQ(s->X(13, 1), 15.0f);
}

// An edge spacing three times the mean new spacing gives the factor 3 at
// the edge and 0 outside: at a low edge ds1 = 0, ds2 = 1, so p(u) = u^3.
TEST(Dextend, EdgeFactorIsClampedAtThree) {
  auto s = network(4, 1, false, on_x(3.0f));
  ASSERT_TRUE(dextend(*s, request(Edge::imin, Param::x, -3.0f, 3, 0.0f)));
  EXPECT_EQ(s->imax, 7);
  EXPECT_EQ(s->X(1, 1), -3.0f);
  EXPECT_FLOAT_EQ(s->X(2, 1), -3.0f + 3.0f / 27.0f);
  EXPECT_FLOAT_EQ(s->X(3, 1), -3.0f + 24.0f / 27.0f);
  EXPECT_EQ(s->X(4, 1), 0.0f);
  EXPECT_EQ(s->X(7, 1), 9.0f);
}

// An edge spacing of a third of the mean new spacing: fe = 1/3 and
// fo = 3 - 2/3 = 7/3, so p(u) = u/3 + 2u^3/3 (no curvature at the edge):
// t = 0, 11/81, 34/81, 1 over the distance 9.
TEST(Dextend, EdgeFactorOfAThirdGivesOuterFactorSevenThirds) {
  auto s = network(10, 1, false, on_x(1.0f));
  ASSERT_TRUE(dextend(*s, request(Edge::imax, Param::x, 9.0f, 3, 0.0f)));
  EXPECT_EQ(s->imax, 13);
  EXPECT_FLOAT_EQ(s->X(11, 1), 9.0f + 11.0f / 9.0f);
  EXPECT_FLOAT_EQ(s->X(12, 1), 9.0f + 34.0f / 9.0f);
  EXPECT_EQ(s->X(13, 1), 18.0f);
}

// With the edge spacing equal to the mean new spacing the new lines are
// those of extend: to qe + D for a coordinate, and for the arc length to D
// at a high edge and -D at a low edge.
TEST(Dextend, EvenSpacingMatchesExtend) {
  struct Case {
    Edge edge;
    Param param;
    float dist;
    float target;
  };
  const Case cases[] = {
      {Edge::imax, Param::x, 4.0f, 8.0f},
      {Edge::imin, Param::x, -4.0f, -4.0f},
      {Edge::imax, Param::s, 4.0f, 4.0f},
      {Edge::imin, Param::s, -4.0f, 4.0f},
  };
  auto line = [](int k) {
    const float u = static_cast<float>(k - 1);
    return std::vector<float>{2.0f * u, 0.5f * u * u, 0.0f};
  };
  for (const Case& c : cases) {
    auto a = network(3, 2, false, line);
    auto b = network(3, 2, false, line);
    // x' = 2 at both ends: two new lines 2 apart continue the spacing.
    if (c.param == Param::s) {
      for (auto* st : {a.get(), b.get()}) {
        for (int i = 1; i <= 3; ++i) {
          for (int j = 1; j <= 2; ++j) st->Y(i, j) = 0.0f;
        }
      }
    }
    ASSERT_TRUE(dextend(*a, request(c.edge, c.param, c.dist, 2, 2.0f)));
    ASSERT_TRUE(extend(*b, request(c.edge, c.param, c.target, 2, 2.0f)));
    for (int i = 1; i <= 5; ++i) {
      for (int j = 1; j <= 2; ++j) {
        EXPECT_FLOAT_EQ(a->X(i, j), b->X(i, j)) << i;
        EXPECT_FLOAT_EQ(a->Y(i, j), b->Y(i, j)) << i;
        EXPECT_FLOAT_EQ(a->Z(i, j), b->Z(i, j)) << i;
      }
    }
  }
}

}  // namespace
}  // namespace fw
