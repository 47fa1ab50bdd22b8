#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "curves.h"

namespace {

struct Fit {
  std::vector<float> y1k, y2k, y3k;
};

struct Eval {
  std::vector<float> y, d1, d2;
  Fit fit;
};

// Evaluation mode at the abscissae `at`.
Eval evaluate(const std::vector<float>& x, const std::vector<float>& y, int ityp1, float val1,
              int ityp2, float val2, std::vector<float> at) {
  const int n = static_cast<int>(x.size()), m = static_cast<int>(at.size());
  Eval e{std::vector<float>(m), std::vector<float>(m), std::vector<float>(m),
         Fit{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)}};
  curves::spline(x.data(), y.data(), at.data(), e.y.data(), e.d1.data(), e.d2.data(),
                 e.fit.y1k.data(), e.fit.y2k.data(), e.fit.y3k.data(), ityp1, ityp2, val1, val2, n,
                 m, 1);
  return e;
}

struct Inverse {
  std::vector<float> x, d1, d2, targets_after;
};

// Inverse mode for the targets.
Inverse invert(const std::vector<float>& x, const std::vector<float>& y, int ityp1, float val1,
               int ityp2, float val2, std::vector<float> targets) {
  const int n = static_cast<int>(x.size()), m = static_cast<int>(targets.size());
  Inverse r{std::vector<float>(m), std::vector<float>(m), std::vector<float>(m), {}};
  std::vector<float> y1k(n), y2k(n), y3k(n);
  curves::spline(x.data(), y.data(), r.x.data(), targets.data(), r.d1.data(), r.d2.data(),
                 y1k.data(), y2k.data(), y3k.data(), ityp1, ityp2, val1, val2, n, m, 0);
  r.targets_after = targets;
  return r;
}

// Tolerance for float results: a few units in the last place of the value.
double tol(double v) { return 4e-6 * std::max(1.0, std::fabs(v)); }

// ---- Against scipy's CubicSpline (spline_reference.py) ------------------
// The rows are that script's output, worked in double on the float knots.

const std::vector<float> kRefX{0.0f, 0.7f, 1.5f, 2.1f, 3.4f, 4.0f};
const std::vector<float> kRefY{1.0f, 2.2f, 1.9f, 0.4f, -0.5f, 0.3f};

struct RefPoint {
  float at;
  double y, d1, d2;
};
struct RefCase {
  const char* name;
  int ityp1;
  float val1;
  int ityp2;
  float val2;
  std::vector<RefPoint> points;
};

const std::vector<RefCase> kRefCases = {
    {"Clamped", 1, 0.8f, 1, -1.2f,
     {
         {-0.3f, 1.11209145, -1.78181673, 10.9514596},
         {0.0f, 1, 0.800000012, 6.26065136},
         {0.35f, 1.55173245, 2.03352135, 0.788042102},
         {0.7f, 2.20000005, 1.35162947, -4.68456715},
         {1.2f, 2.31899332, -0.818157473, -3.9945796},
         {2.0f, 0.658754908, -2.643459, 0.82448043},
         {2.1f, 0.400000006, -2.51696044, 1.70549311},
         {2.8f, -0.798691548, -0.700250915, 3.48510518},
         {3.9f, 0.349746686, 0.149003494, -11.8081829},
         {4.0f, 0.300000012, -1.20000005, -15.1719137},
     }},
    {"Natural", 2, 0.0f, 2, 0.0f,
     {
         {-0.3f, 0.398909716, 1.87342741, 1.30206787},
         {0.0f, 1, 2.0687376, 0},
         {0.35f, 1.69304362, 1.80289876, -1.5190791},
         {0.7f, 2.20000005, 1.00538224, -3.0381582},
         {1.2f, 2.29067154, -0.70719594, -3.81215372},
         {2.0f, 0.649439554, -2.59322193, 1.58566897},
         {2.1f, 0.400000006, -2.37603309, 2.75811183},
         {2.8f, -0.609617896, -0.540206594, 2.48710638},
         {3.9f, 0.144744984, 1.54002502, 0.37580236},
         {4.0f, 0.300000012, 1.55881512, 0},
     }},
    {"SlopeAndCurvature", 1, -0.5f, 2, 1.5f,
     {
         {-0.3f, 1.83816494, -5.49123709, 20.6721663},
         {0.0f, 1, -0.5, 12.6027463},
         {0.35f, 1.4047091, 2.26345464, 3.18842337},
         {0.7f, 2.20000005, 1.73189632, -6.22589952},
         {1.2f, 2.36260591, -0.931682497, -4.42841447},
         {2.0f, 0.641560296, -2.51629106, 1.67849169},
         {2.1f, 0.400000006, -2.29815799, 2.68417382},
         {2.8f, -0.579271425, -0.540022194, 2.33907097},
         {3.9f, 0.123885047, 1.68313325, 1.59054468},
         {4.0f, 0.300000012, 1.83766033, 1.5},
     }},
};

TEST(Spline, AgreesWithAnIndependentCubicSpline) {
  for (const RefCase& c : kRefCases) {
    std::vector<float> at;
    for (const RefPoint& p : c.points) at.push_back(p.at);
    const Eval e = evaluate(kRefX, kRefY, c.ityp1, c.val1, c.ityp2, c.val2, at);
    for (size_t i = 0; i < at.size(); ++i) {
      const RefPoint& p = c.points[i];
      EXPECT_NEAR(e.y[i], p.y, tol(p.y)) << c.name << " at " << p.at;
      EXPECT_NEAR(e.d1[i], p.d1, tol(p.d1)) << c.name << " at " << p.at;
      EXPECT_NEAR(e.d2[i], p.d2, tol(p.d2)) << c.name << " at " << p.at;
    }
  }
}

TEST(Spline, DecreasingKnotsGiveTheSameCurve) {
  const std::vector<float> rx(kRefX.rbegin(), kRefX.rend()), ry(kRefY.rbegin(), kRefY.rend());
  for (const RefCase& c : kRefCases) {
    std::vector<float> at;
    for (const RefPoint& p : c.points) {
      if (p.at >= 0.0f) at.push_back(p.at);  // -0.3 lies beyond the last knot now
    }
    // The ends swap: knot 1 is now x = 4.
    const Eval up = evaluate(kRefX, kRefY, c.ityp1, c.val1, c.ityp2, c.val2, at);
    const Eval down = evaluate(rx, ry, c.ityp2, c.val2, c.ityp1, c.val1, at);
    for (size_t i = 0; i < at.size(); ++i) {
      EXPECT_NEAR(down.y[i], up.y[i], tol(up.y[i])) << c.name << " at " << at[i];
      EXPECT_NEAR(down.d1[i], up.d1[i], tol(up.d1[i])) << c.name << " at " << at[i];
      EXPECT_NEAR(down.d2[i], up.d2[i], tol(up.d2[i])) << c.name << " at " << at[i];
    }
  }
}

// ---- Worked by hand ------------------------------------------------------

TEST(Spline, TwoKnotsWithSlopesIsTheHermiteCubic) {
  // Slopes 0 and 0 from (0, 0) to (1, 1): y = 3t^2 - 2t^3.
  const Eval e = evaluate({0, 1}, {0, 1}, 1, 0, 1, 0, {0.25f, 0.5f, 1});
  EXPECT_EQ(e.y, (std::vector<float>{0.15625f, 0.5f, 1}));
  EXPECT_EQ(e.d1, (std::vector<float>{1.125f, 1.5f, 0}));
  EXPECT_EQ(e.d2, (std::vector<float>{3, 0, -6}));
}

TEST(Spline, NaturalSplines) {
  // Two knots, second derivative 0 at both ends: the straight line.
  const Eval line = evaluate({1, 3}, {2, 6}, 2, 0, 2, 0, {0, 2, 3});
  EXPECT_EQ(line.y, (std::vector<float>{0, 4, 6}));
  EXPECT_EQ(line.d1, (std::vector<float>{2, 2, 2}));
  // Three knots (0,0), (1,1), (2,0): one interior equation gives M2 = -3.
  const Eval hat = evaluate({0, 1, 2}, {0, 1, 0}, 2, 0, 2, 0, {0.5f, 1.5f});
  EXPECT_EQ(hat.fit.y2k, (std::vector<float>{0, -3, 0}));
  EXPECT_EQ(hat.y, (std::vector<float>{0.6875f, 0.6875f}));
  EXPECT_EQ(hat.fit.y1k, (std::vector<float>{1.5f, 0, -1.5f}));
}

// p(x) = x^3 - 2x^2 + x + 1 with its exact end slopes is reproduced.
double p(double x) { return ((x - 2) * x + 1) * x + 1; }
double dp(double x) { return (3 * x - 4) * x + 1; }
double ddp(double x) { return 6 * x - 4; }

TEST(Spline, ReproducesACubicWithItsEndSlopes) {
  const std::vector<float> x{0, 0.5f, 1.5f, 2, 3};
  std::vector<float> y;
  for (float v : x) y.push_back(static_cast<float>(p(v)));
  const std::vector<float> at{-0.5f, 0, 0.25f, 1, 1.5f, 2.7f, 3};
  const Eval e = evaluate(x, y, 1, static_cast<float>(dp(0)), 1, static_cast<float>(dp(3)), at);
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_NEAR(e.y[i], p(at[i]), tol(p(at[i]))) << at[i];
    EXPECT_NEAR(e.d1[i], dp(at[i]), tol(dp(at[i]))) << at[i];
    EXPECT_NEAR(e.d2[i], ddp(at[i]), tol(ddp(at[i]))) << at[i];
  }
  for (size_t k = 0; k < x.size(); ++k) {
    EXPECT_NEAR(e.fit.y1k[k], dp(x[k]), 1e-5) << k;
    EXPECT_NEAR(e.fit.y2k[k], ddp(x[k]), 1e-5) << k;
    EXPECT_NEAR(e.fit.y3k[k], 6.0, 1e-4) << k;
  }
}

TEST(Spline, BeyondTheLastKnotGivesTheLastKnot) {
  const std::vector<float> x{0, 0.5f, 1.5f, 2, 3};
  std::vector<float> y;
  for (float v : x) y.push_back(static_cast<float>(p(v)));
  const Eval e = evaluate(x, y, 1, 1, 1, 16, {3.5f, 1000});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(e.y[i], 13.0f);
    EXPECT_EQ(e.d1[i], e.fit.y1k[4]);
    EXPECT_EQ(e.d2[i], e.fit.y2k[4]);
  }
}

TEST(Spline, ThirdDerivativeEndConditions) {
  // The third derivative of the first and of the last interval is imposed.
  const Eval e = evaluate(kRefX, kRefY, 3, 2.5f, 5, -4.0f, {0.35f});
  EXPECT_NEAR(e.fit.y3k[1], 2.5, 1e-5);
  EXPECT_EQ(e.fit.y3k[0], e.fit.y3k[1]);
  EXPECT_NEAR(e.fit.y3k[5], -4.0, 1e-5);
  // Second derivatives continuous: y3k(k) is the jump of M over interval k-1.
  for (int k = 1; k < 6; ++k) {
    EXPECT_NEAR(e.fit.y3k[k], (e.fit.y2k[k] - e.fit.y2k[k - 1]) / (kRefX[k] - kRefX[k - 1]), 1e-4);
  }
}

// ---- Inverse mode -------------------------------------------------------

TEST(SplineInverse, FindsTheAbscissaOfATarget) {
  // y = x^3 + x with exact end slopes: x^3 + x = 1 at x = 0.6823278.
  const std::vector<float> x{0, 0.5f, 1, 1.5f, 2};
  std::vector<float> y;
  for (float v : x) y.push_back(v * v * v + v);
  const Inverse r = invert(x, y, 1, 1, 1, 13, {1.0f, 2.0f, 10.0f});
  EXPECT_NEAR(r.x[0], 0.6823278, 1e-6);
  EXPECT_NEAR(r.d1[0], 3 * 0.6823278 * 0.6823278 + 1, 1e-5);
  EXPECT_NEAR(r.d2[0], 6 * 0.6823278, 1e-4);
  EXPECT_NEAR(r.x[1], 1.0, 1e-6);   // a knot value gives that knot
  EXPECT_NEAR(r.x[2], 2.0, 1e-6);
  EXPECT_EQ(r.targets_after, (std::vector<float>{1, 2, 10}));
}

TEST(SplineInverse, DecreasingValuesAndTargetsBeforeTheFirstKnot) {
  // y = 5 - x (natural spline of a line): targets 2.5 and 7 (before the
  // first knot's value, on the first cubic continued backwards).
  const Inverse r = invert({0, 1, 2, 3, 4}, {5, 4, 3, 2, 1}, 2, 0, 2, 0, {2.5f, 7});
  EXPECT_NEAR(r.x[0], 2.5, 1e-6);
  EXPECT_NEAR(r.x[1], -2.0, 1e-6);
  EXPECT_NEAR(r.d1[0], -1.0, 1e-6);
}

TEST(SplineInverse, TargetBeyondTheLastKnotKeepsTheTarget) {
  // Values 0..10: target 12 gives the last knot with its derivatives, and
  // the caller's target is left as it was.
  const std::vector<float> x{0, 1, 2, 3}, y{0, 3, 7, 10};
  const Inverse r = invert(x, y, 2, 0, 2, 0, {12});
  EXPECT_EQ(r.x[0], 3.0f);
  EXPECT_EQ(r.targets_after[0], 12.0f);
  const Eval e = evaluate(x, y, 2, 0, 2, 0, {3});
  EXPECT_EQ(r.d1[0], e.fit.y1k[3]);
  EXPECT_EQ(r.d2[0], e.fit.y2k[3]);
  EXPECT_EQ(r.d2[0], 0.0f);  // the natural end
}

TEST(SplineInverse, ZeroSlopeAtTheKnotStartsMidInterval) {
  // y = 3t^2 - 2t^3 has slope 0 at knot 2 (t = 1), the knot that brackets
  // every target in (0, 1]: Newton starts at the interval's midpoint, or
  // at the knot itself when the target is the knot's value.
  const Inverse r = invert({0, 1}, {0, 1}, 1, 0, 1, 0, {0.5f, 0.84375f, 1});
  EXPECT_EQ(r.x[0], 0.5f);
  EXPECT_NEAR(r.x[1], 0.75, 1e-6);
  EXPECT_EQ(r.x[2], 1.0f);
  EXPECT_EQ(r.d1[2], 0.0f);
  EXPECT_EQ(r.d2[2], -6.0f);
  // The same at an interior knot: y = (x - 1)^3 + 1 with its end slopes 3
  // and 3 has a flat step at the knot (1, 1).
  const std::vector<float> x{0, 1, 2}, y{0, 1, 2};
  const Eval e = evaluate(x, y, 1, 3, 1, 3, {1});
  ASSERT_EQ(e.fit.y1k[1], 0.0f);
  const Inverse step = invert(x, y, 1, 3, 1, 3, {1, 1.125f});
  EXPECT_EQ(step.x[0], 1.0f);
  EXPECT_NEAR(step.x[1], 1.5, 1e-5);
  EXPECT_EQ(step.targets_after, (std::vector<float>{1, 1.125f}));
}

TEST(SplineInverse, CyclingNewtonFinishesByBisection) {
  // One cubic, V^3 - 2V + 2 on [-2, 0]: Newton from the start V = 1 runs
  // 1, 0, 1, 0, ...; the root in the interval is -1.76929235.
  const Inverse r = invert({-2, 0}, {-2, 2}, 1, 10, 1, -2, {0});
  EXPECT_NEAR(r.x[0], -1.76929235, 2e-6);
  EXPECT_NEAR(r.d1[0], 3 * 1.76929235 * 1.76929235 - 2, 1e-4);
}

TEST(Spline, TooFewKnotsWriteNothing) {
  float x = 1, y = 2, xo = 1.5f, yo = -99, y1o = -99, y2o = -99, k1 = -99, k2 = -99, k3 = -99;
  curves::spline(&x, &y, &xo, &yo, &y1o, &y2o, &k1, &k2, &k3, 1, 1, 0, 0, 1, 1, 1);
  EXPECT_EQ(yo, -99.0f);
  EXPECT_EQ(k1, -99.0f);
}

}  // namespace
