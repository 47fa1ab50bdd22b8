#include "grid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fair::Array2;
using fair::View;

// A flat input network on the plane z = 0: x = 2 (i - 1), y = (j - 1).
struct Flat {
  Array2<17, 9> x, y, z;
  fair::Surface s;
  Flat(int im, int jm) {
    for (int j = 1; j <= jm; ++j)
      for (int i = 1; i <= im; ++i) {
        x(i, j) = 2.0f * (i - 1);
        y(i, j) = static_cast<float>(j - 1);
      }
    s = fair::Surface{x.view(), y.view(), z.view(), im, jm};
  }
};

struct NewGrid {
  Array2<30, 10> u, v, x, y, z, phi, psi;
  Array2<30, 2> su;
  Array2<10, 2> sv;
  fair::Grid g(int im, int jm) {
    return fair::Grid{u.view(), v.view(), x.view(), y.view(), z.view(), im, jm};
  }
};

TEST(SurfaceMap, ClampsToTheNetworkAndUsesTheLastCell) {
  Flat f(5, 4);
  float x, y, z;
  fair::map_point(f.s, 5.0f, 4.0f, x, y, z);
  EXPECT_EQ(x, 8.0f);
  EXPECT_EQ(y, 3.0f);
  fair::map_point(f.s, -3.0f, 9.0f, x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 3.0f);
  fair::map_point(f.s, 2.25f, 1.5f, x, y, z);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

// Straight, evenly spaced boundaries give the even bilinear interior, which
// the sweep leaves where it is with zero control functions.
TEST(Sweep, EvenGridOnAPlaneStaysPut) {
  Flat f(9, 7);
  NewGrid n;
  const int im = 9, jm = 7;
  fair::Grid g = n.g(im, jm);
  for (int i = 1; i <= im; ++i) {
    n.u(i, 1) = n.u(i, jm) = static_cast<float>(i);
    n.v(i, 1) = 1.0f;
    n.v(i, jm) = static_cast<float>(jm);
  }
  for (int j = 1; j <= jm; ++j) {
    n.v(1, j) = n.v(im, j) = static_cast<float>(j);
    n.u(1, j) = 1.0f;
    n.u(im, j) = static_cast<float>(im);
  }
  fair::partfi(f.s, g, n.su.view(), n.sv.view());
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      EXPECT_FLOAT_EQ(n.u(i, j), static_cast<float>(i));
      EXPECT_FLOAT_EQ(n.v(i, j), static_cast<float>(j));
    }
  fair::tandm(g.x, g.y, g.z, im, jm, n.su.view(), n.sv.view(), n.phi.view(), n.psi.view());
  float rms = -1, mx = -1;
  for (int iter = 1; iter <= 4; ++iter) {
    fair::uvsolv(f.s, g, n.phi.view(), n.psi.view(), 1.5f, iter, rms, mx);
    // At rest up to the rounding of the differences.
    EXPECT_LT(rms, 1e-6f);
    EXPECT_LT(mx, 1e-5f);
  }
  EXPECT_NEAR(n.u(4, 3), 4.0f, 1e-5f);
}

// A point moved off the even grid is pulled back by the sweep; the boundary
// never moves; a collapsed cell gives values that are not finite numbers,
// and the sweep names the row of the first point that has one.
TEST(Sweep, MovesOnlyInteriorPointsAndReportsACollapsedCell) {
  Flat f(9, 7);
  NewGrid n;
  const int im = 9, jm = 7;
  fair::Grid g = n.g(im, jm);
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      n.u(i, j) = static_cast<float>(i);
      n.v(i, j) = static_cast<float>(j);
    }
  n.u(5, 4) = 5.4f;
  fair::xyzuv(f.s, g);
  float rms, mx;
  EXPECT_EQ(fair::uvsolv(f.s, g, n.phi.view(), n.psi.view(), 1.0f, 1, rms, mx), 0);
  EXPECT_LT(std::fabs(n.u(5, 4) - 5.0f), 0.4f);
  EXPECT_GT(mx, 0.0f);
  for (int i = 1; i <= im; ++i) EXPECT_EQ(n.u(i, 1), static_cast<float>(i));
  // Collapse the whole grid onto one point: every cell is degenerate.
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) n.u(i, j) = n.v(i, j) = 1.0f;
  fair::xyzuv(f.s, g);
  // Iteration 3 sweeps the rows from the last interior one (6) down.
  EXPECT_EQ(fair::uvsolv(f.s, g, n.phi.view(), n.psi.view(), 1.0f, 3, rms, mx), 6);
  EXPECT_FALSE(std::isfinite(rms));
  for (int i = 1; i <= im; ++i) EXPECT_EQ(n.u(i, 1), 1.0f);
}

// Geometric spacing along straight rows: phi = -2 (q - 1)/(q + 1).
TEST(ControlFunctions, GeometricRowAndFixedGrid) {
  const int im = 7, jm = 5;
  Array2<30, 10> x, y, z, phi, psi, pfix, qfix;
  Array2<30, 2> sx;
  Array2<10, 2> sy;
  const float q = 1.2f;
  for (int j = 1; j <= jm; ++j) {
    float xi = 0.0f, step = 1.0f;
    for (int i = 1; i <= im; ++i) {
      x(i, j) = xi;
      y(i, j) = static_cast<float>(j - 1);
      xi += step;
      step *= q;
    }
  }
  const float want = -2.0f * (q - 1.0f) / (q + 1.0f);
  fair::tandm(x.view(), y.view(), z.view(), im, jm, sx.view(), sy.view(), phi.view(), psi.view());
  for (int i = 2; i < im; ++i) EXPECT_NEAR(phi(i, 1), want, 1e-5f);
  fair::fixed(x.view(), y.view(), z.view(), im, jm, pfix.view(), qfix.view());
  for (int j = 2; j < jm; ++j)
    for (int i = 2; i < im; ++i) {
      EXPECT_NEAR(pfix(i, j), want, 1e-5f);
      EXPECT_NEAR(qfix(i, j), 0.0f, 1e-6f);
    }
}

TEST(Angles, RightAnglesOnAnOrthogonalGridAndDecay) {
  const int im = 6, jm = 4;
  Array2<30, 10> x, y, z;
  Array2<30, 2> sx, angi, deli;
  Array2<10, 2> sy, angj, delj;
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      x(i, j) = static_cast<float>(i);
      y(i, j) = 0.5f * static_cast<float>(j);
    }
  fair::AngleModes m{{3, 3, 1, 1}, {1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.1f}};
  fair::angdel(m, x.view(), y.view(), z.view(), im, jm, sx.view(), sy.view(), angi.view(),
               angj.view(), deli.view(), delj.view());
  const float right = 0.5f * std::acos(-1.0f);
  for (int i = 1; i <= im; ++i) {
    EXPECT_FLOAT_EQ(angi(i, 1), right);
    EXPECT_FLOAT_EQ(deli(i, 2), 0.5f);
  }
  for (int j = 1; j <= jm; ++j) EXPECT_FLOAT_EQ(delj(j, 1), 1.0f);
  // Shear the grid: the row angles decay towards a right angle inside.
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) x(i, j) = static_cast<float>(i) + 0.5f * static_cast<float>(j);
  fair::angdel(m, x.view(), y.view(), z.view(), im, jm, sx.view(), sy.view(), angi.view(),
               angj.view(), deli.view(), delj.view());
  EXPECT_NEAR(angi(1, 1), std::atan2(0.5f, 0.5f), 1e-6f);
  EXPECT_NEAR(angi(3, 1), right, 0.02f);
}

// Arrays of one control update on a grid of 5 by 4 points.
struct Update {
  static constexpr int im = 5, jm = 4;
  Array2<30, 10> x, y, z, phi, psi, phi0, psi0;
  Array2<30, 2> prow, qrow, angi, deli;
  Array2<10, 2> pcol, qcol, angj, delj;
  void run(const fair::ControlDeck& deck, float& omega, float& relx, float& rlim) {
    fair::ControlState st{prow.view(), qrow.view(), pcol.view(), qcol.view(),
                          angi.view(), angj.view(), deli.view(), delj.view()};
    fair::phipsi(x.view(), y.view(), z.view(), im, jm, phi.view(), psi.view(), phi0.view(),
                 psi0.view(), deck, st, omega, relx, rlim);
  }
};

// All modes off: phi and psi are the background everywhere.
TEST(ControlUpdate, ModesOffGiveTheBackgroundAndNegativeOmegaBecomesHalf) {
  Update t;
  const int im = Update::im, jm = Update::jm;
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      t.x(i, j) = static_cast<float>(i);
      t.y(i, j) = static_cast<float>(j);
      t.phi0(i, j) = 0.1f * i;
      t.psi0(i, j) = -0.2f * j;
    }
  float omega = -1.0f, relx = -1.0f, rlim = 0.3f;
  t.run({{0, -1, 0, 0}, {0.3f, 0.3f, 0.3f, 0.3f}, {0, 0, 0, 0}, {0, 0, 0, 0}}, omega, relx, rlim);
  EXPECT_EQ(omega, 0.5f);
  EXPECT_EQ(relx, 0.1f);
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      EXPECT_EQ(t.phi(i, j), t.phi0(i, j));
      EXPECT_EQ(t.psi(i, j), t.psi0(i, j));
    }
  EXPECT_EQ(t.prow(3, 2), t.phi0(3, jm));
}

// With a row on, a boundary value moves at most max(|v|, 1) c2 per call.
TEST(ControlUpdate, StepLimit) {
  Update t;
  const int im = Update::im, jm = Update::jm;
  for (int j = 1; j <= jm; ++j)
    for (int i = 1; i <= im; ++i) {
      t.x(i, j) = static_cast<float>(i);
      t.y(i, j) = static_cast<float>(j * j);
    }
  for (int i = 1; i <= im; ++i) {
    t.angi(i, 1) = 0.5f * std::acos(-1.0f);
    t.deli(i, 1) = 1.0f;
    t.prow(i, 1) = 50.0f;
    t.qrow(i, 1) = 50.0f;
  }
  float omega = 1.0f, relx = 1.0f, rlim = 0.1f;
  t.run({{1, 0, 0, 0}, {0.25f, 0.3f, 0.3f, 0.3f}, {0, 0, 0, 0}, {0, 0, 0, 0}}, omega, relx, rlim);
  for (int i = 1; i <= im; ++i) {
    EXPECT_GE(t.prow(i, 1), 45.0f - 1e-4f);
    EXPECT_GE(t.qrow(i, 1), 45.0f - 1e-4f);
    EXPECT_LT(t.qrow(i, 1), 50.0f);
  }
}

TEST(Powi, RepeatedSquaring) {
  EXPECT_EQ(fair::powi(2.0f, 0), 1.0f);
  EXPECT_EQ(fair::powi(2.0f, 5), 32.0f);
  EXPECT_EQ(fair::powi(2.0f, -2), 0.25f);
}

}  // namespace
