#include <vector>

#include <gtest/gtest.h>

#include "curves.h"

namespace {

std::vector<float> run(const std::vector<float>& x, const std::vector<float>& y,
                       const std::vector<float>& at, float order, int nout_sign = 1,
                       float tol = 1.0e-6f) {
  std::vector<float> out(at.size(), -99.0f);
  const int nout = nout_sign * static_cast<int>(at.size());
  curves::runatk(static_cast<int>(x.size()), x.data(), y.data(), nout, at.data(), out.data(), order,
                 tol);
  return out;
}

// Five points of y = x^3.
const std::vector<float> kX{0, 1, 2, 3, 4};
const std::vector<float> kCube{0, 1, 8, 27, 64};

TEST(Runatk, OrdersOnACubicWorkedByHand) {
  // Interval 2 (x from 1 to 2): linear L, the parabola through points
  // 1..3 (3x^2 - 2x) and through points 2..4 (1 + 7(x-1) + 6(x-1)(x-2)).
  // Order 2: (Ql + 2L + Qr)/4; order 3: Ql, Qr blended across the
  // interval; order 4: the cubic itself.
  struct Case {
    float at, order, want;
  };
  const Case cases[] = {
      {1.5f, 1, 4.5f},       {1.5f, 2, 3.9375f},    {1.5f, 3, 3.375f},   {1.5f, 4, 3.375f},
      {1.25f, 1, 2.75f},     {1.25f, 2, 2.328125f}, {1.25f, 3, 2.046875f}, {1.25f, 4, 1.953125f},
      {1.25f, 9, 1.953125f},  // above 4 acts as 4
      // End interval 1: only the right parabola, 3x^2 - 2x; order 2 takes
      // its mean with the linear value.
      {0.5f, 2, 0.125f},     {0.5f, 3, -0.25f},     {0.5f, 4, -0.25f},
      // Last interval, also for points beyond the last abscissa.
      {3.5f, 4, 43.25f},  // parabola through points 3..5: 8+19(x-2)+9(x-2)(x-3)
      {5, 1, 101},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(run(kX, kCube, {c.at}, c.order)[0], c.want) << c.at << " order " << c.order;
  }
}

TEST(Runatk, TableAbscissaeReturnTheirOrdinates) {
  const std::vector<float> x{0, 0.5f, 2, 2.5f, 4, 7}, y{1, -2, 3, 0.5f, 8, 2};
  for (float order : {1.0f, 2.0f, 3.0f, 4.0f}) {
    const std::vector<float> got = run(x, y, x, order);
    for (size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(got[k], y[k], 1e-5) << k << " order " << order;
  }
}

TEST(Runatk, TwoPointsAreLinear) {
  for (float order : {1.0f, 2.0f, 3.0f, 4.0f}) {
    EXPECT_EQ(run({1, 3}, {10, 20}, {0, 2, 5}, order), (std::vector<float>{5, 15, 30}));
  }
}

TEST(Runatk, ThreePointsOrderTwo) {
  // y = x^2 through three points: the mean of linear and parabola.
  EXPECT_EQ(run({0, 1, 2}, {0, 1, 4}, {0.5f, 1.5f}, 2), (std::vector<float>{0.375f, 2.375f}));
  // Collinear points (area 0 < tol): linear.
  EXPECT_EQ(run({0, 1, 2}, {1, 3, 5}, {0.5f, 1.5f, 3}, 2), (std::vector<float>{2, 4, 7}));
}

TEST(Runatk, StraightLineIsLinearForEveryOrder) {
  const std::vector<float> x{0, 1, 3, 4, 6}, y{1, 3, 7, 9, 13};
  for (float order : {1.0f, 2.0f, 3.0f, 4.0f}) {
    EXPECT_EQ(run(x, y, {-1, 0.5f, 2, 5, 8}, order), (std::vector<float>{-1, 2, 5, 11, 17}));
  }
}

TEST(Runatk, SmallTriangleAreaFallsBackToLinear) {
  // With a tolerance above every area the cubic is interpolated linearly.
  EXPECT_EQ(run(kX, kCube, {1.5f}, 4, 1, 1000.0f)[0], 4.5f);
}

TEST(Runatk, SearchDirectionBySignOfCount) {
  // y = x^2, order 1.  Restarting the search each time interpolates every
  // point in its own interval; carrying it on keeps the first point's
  // interval (3..4) for the later, smaller abscissae.
  const std::vector<float> sq{0, 1, 4, 9, 16};
  EXPECT_EQ(run(kX, sq, {3.5f, 2.5f, 0.5f}, 1, -1), (std::vector<float>{12.5f, 6.5f, 0.5f}));
  EXPECT_EQ(run(kX, sq, {3.5f, 2.5f, 0.5f}, 1, 1), (std::vector<float>{12.5f, 5.5f, -8.5f}));
}

TEST(Runatk, OnePointFillsEveryOutput) {
  EXPECT_EQ(run({2}, {7}, {0, 1, 2, 3, 4}, 2), (std::vector<float>(5, 7.0f)));
  EXPECT_EQ(run({2}, {7}, {0, 1, 2}, 2, -1), (std::vector<float>(3, 7.0f)));
}

TEST(Runatk, NothingWritten) {
  const std::vector<float> untouched(2, -99.0f);
  EXPECT_EQ(run(kX, kCube, {1, 2}, 0), untouched);
  EXPECT_EQ(run(kX, kCube, {1, 2}, -2), untouched);
  EXPECT_EQ(run({}, {}, {1, 2}, 2), untouched);
  float out = -99.0f;
  const float at = 1.0f;
  curves::runatk(5, kX.data(), kCube.data(), 0, &at, &out, 2, 1e-6f);
  EXPECT_EQ(out, -99.0f);
}

TEST(Runatk, OrderBelowOneActsAsOne) {
  EXPECT_EQ(run(kX, kCube, {1.5f, 0.5f}, 0.5f, -1), (std::vector<float>{4.5f, 0.5f}));
}

}  // namespace
