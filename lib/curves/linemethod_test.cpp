#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "linemethod.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using curves::LineMethod;

TEST(EndSlope3, SlopeOfTheParabolaThroughThreePoints) {
  // f = 2 + 3s - s^2: slope 3 at s = 0 and -3 at s = 3, unevenly spaced.
  EXPECT_NEAR(curves::end_slope3(2, 4, 2, 0, 1, 3), 3.0, 1e-6);
  EXPECT_NEAR(curves::end_slope3(2, 4, 2, 3, 1, 0), -3.0, 1e-6);
  // On arrays: f = s^2 over five points, slopes 0 and 8 at the ends; only
  // the three end points count.
  const std::vector<float> s{0, 1, 1.5f, 3, 4}, f{0, 1, 2.25f, 9, 16};
  EXPECT_NEAR(curves::first_end_slope(f.data(), s.data(), 5), 0.0, 1e-6);
  EXPECT_NEAR(curves::last_end_slope(f.data(), s.data(), 5), 8.0, 1e-5);
}

TEST(LineMethod, ByPointCount) {
  struct Case {
    int n;
    bool force;
    LineMethod want;
  };
  const Case cases[] = {{0, false, LineMethod::linear},  {1, false, LineMethod::linear},
                        {2, false, LineMethod::linear},  {3, false, LineMethod::local},
                        {4, false, LineMethod::spline},  {481, false, LineMethod::spline},
                        {3, true, LineMethod::linear},   {40, true, LineMethod::linear}};
  for (const Case& c : cases) EXPECT_EQ(curves::line_method(c.n, c.force), c.want) << c.n;
}

struct Work {
  std::vector<float> w[5];
  explicit Work(int n) {
    for (auto& v : w) v.assign(n, 0.0f);
  }
  curves::SplineWork get() { return {w[0].data(), w[1].data(), w[2].data(), w[3].data(), w[4].data()}; }
};

struct Polyline {
  std::vector<float> x, y, z, s;
  void add(double px, double py, double pz) {
    x.push_back(static_cast<float>(px));
    y.push_back(static_cast<float>(py));
    z.push_back(static_cast<float>(pz));
    s.push_back(-1.0f);
  }
  int n() const { return static_cast<int>(x.size()); }
  curves::Line measure(bool force_linear = false) {
    return curves::measure_line(x.data(), y.data(), z.data(), n(), s.data(), force_linear);
  }
};

TEST(MeasureLine, StraightLineAndItsEndSlopes) {
  Polyline p;
  for (double t : {0.0, 1.0, 2.0, 4.0, 5.0}) p.add(t, 2 * t, 2 * t);  // 3 per unit of t
  const curves::Line line = p.measure();
  EXPECT_EQ(line.method, LineMethod::spline);
  EXPECT_EQ(p.s, (std::vector<float>{0, 3, 6, 12, 15}));
  EXPECT_EQ(line.length(), 15.0f);
  EXPECT_FALSE(line.too_short());
  const double want[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3};
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(line.slope_first[a], want[a], 1e-6);
    EXPECT_NEAR(line.slope_last[a], want[a], 1e-6);
  }
  // Forced linear: chords and no slopes.
  const curves::Line lin = p.measure(true);
  EXPECT_EQ(lin.method, LineMethod::linear);
  EXPECT_EQ(lin.slope_first[0], 0.0f);
}

TEST(MeasureLine, CurvedLinesUseArcs) {
  // Three points of a circle of radius 2: the local method and arc length.
  Polyline p;
  for (double d : {0.0, 30.0, 90.0}) p.add(2 * std::cos(d * kPi / 180), 2 * std::sin(d * kPi / 180), 1);
  const curves::Line line = p.measure();
  EXPECT_EQ(line.method, LineMethod::local);
  EXPECT_NEAR(line.length(), kPi, 1e-6);
  // Two points: chord.
  Polyline q;
  q.add(0, 0, 0);
  q.add(0, 3, 4);
  EXPECT_EQ(q.measure().length(), 5.0f);
}

TEST(MeasureLine, ShortLinesAreLeftAlone) {
  Polyline one;
  one.add(1, 2, 3);
  EXPECT_TRUE(one.measure().too_short());
  Polyline same;
  for (int k = 0; k < 5; ++k) same.add(1, 2, 3);
  EXPECT_TRUE(same.measure().too_short());
  Polyline tiny;
  tiny.add(0, 0, 0);
  tiny.add(5e-7, 0, 0);
  EXPECT_TRUE(tiny.measure().too_short());
  Polyline small;
  small.add(0, 0, 0);
  small.add(2e-6, 0, 0);
  EXPECT_FALSE(small.measure().too_short());
  const curves::Line none = curves::measure_line(nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_TRUE(none.too_short());
}

// Cutting a line at x = 5 and spreading its points over what remains, for
// each method: 11 even points from (0,0,0) to (10,0,0) (spline), 3 points
// (local), and the same 11 points with the linear method forced.
TEST(LineMethod, CutAStraightLineAtAnX) {
  struct Case {
    int n;
    bool force;
    LineMethod method;
  };
  for (const Case c : {Case{11, false, LineMethod::spline}, Case{3, false, LineMethod::local},
                       Case{11, true, LineMethod::linear}, Case{2, false, LineMethod::linear}}) {
    Polyline p;
    for (int k = 0; k < c.n; ++k) p.add(10.0 * k / (c.n - 1), 0, 0);
    const curves::Line line = p.measure(c.force);
    ASSERT_EQ(line.method, c.method);
    Work work(c.n);
    const float stran = curves::locate(line, curves::kX, 5.0f, work.get());
    EXPECT_NEAR(stran, 5.0, 1e-6) << c.n;
    std::vector<float> t(c.n), xo(c.n), yo(c.n), zo(c.n);
    curves::stretch_stations(line, stran, t.data());
    curves::evaluate(line, t.data(), c.n, xo.data(), yo.data(), zo.data(), work.get());
    for (int k = 0; k < c.n; ++k) {
      EXPECT_NEAR(xo[k], 5.0 * k / (c.n - 1), 1e-6) << c.n << " point " << k;
      EXPECT_EQ(yo[k], 0.0f);
      EXPECT_EQ(zo[k], 0.0f);
    }
  }
}

TEST(LineMethod, LinearLocateExtrapolatesTheEndSegment) {
  Polyline p;
  p.add(0, 0, 0);
  p.add(2, 1, 0);
  const curves::Line line = p.measure();
  Work work(2);
  const float s = curves::locate(line, curves::kX, 4.0f, work.get());
  EXPECT_NEAR(s, 2 * std::sqrt(5.0), 1e-6);
  std::vector<float> t(2), xo(2), yo(2), zo(2);
  curves::stretch_stations(line, s, t.data());
  curves::evaluate(line, t.data(), 2, xo.data(), yo.data(), zo.data(), work.get());
  EXPECT_NEAR(xo[1], 4.0, 1e-6);
  EXPECT_NEAR(yo[1], 2.0, 1e-6);
}

TEST(LineMethod, SplineFollowsACircle) {
  // Seven uneven points of a quarter circle of radius 2 at z = 0.5,
  // re-stationed at 13 even arc-length steps: the new points lie on the
  // circle at the matching angles, to the interpolation error of a cubic
  // spline over steps of up to 20 degrees (about 5e-4 here).
  Polyline p;
  const double deg[] = {0, 10, 25, 45, 60, 80, 90};
  for (double d : deg) p.add(2 * std::cos(d * kPi / 180), 2 * std::sin(d * kPi / 180), 0.5);
  const curves::Line line = p.measure();
  ASSERT_EQ(line.method, LineMethod::spline);
  EXPECT_NEAR(line.length(), kPi, 2e-6);
  const int m = 13;
  std::vector<float> t(m), xo(m), yo(m), zo(m);
  for (int k = 0; k < m; ++k) t[k] = line.length() * k / (m - 1);
  Work work(m);
  curves::evaluate(line, t.data(), m, xo.data(), yo.data(), zo.data(), work.get());
  for (int k = 0; k < m; ++k) {
    const double a = kPi / 2 * k / (m - 1);
    EXPECT_NEAR(xo[k], 2 * std::cos(a), 1e-3) << k;
    EXPECT_NEAR(yo[k], 2 * std::sin(a), 1e-3) << k;
    EXPECT_NEAR(zo[k], 0.5, 1e-6) << k;
  }
  EXPECT_EQ(xo[0], p.x[0]);
  // The arc length at which the circle reaches x = 2 cos 30 degrees.
  EXPECT_NEAR(curves::locate(line, curves::kX, static_cast<float>(2 * std::cos(kPi / 6)), work.get()),
              kPi / 3, 1e-3);
  // A station beyond the end gives the last point exactly.
  float beyond = line.length() + 0.5f, bx, by, bz;
  curves::evaluate(line, &beyond, 1, &bx, &by, &bz, work.get());
  EXPECT_EQ(bx, p.x[6]);
  EXPECT_EQ(by, p.y[6]);
}

}  // namespace
