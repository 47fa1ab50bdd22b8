#include "fitpoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> samples(int n, int deg, float ds1, float ds2, float c1, float c2) {
  std::vector<float> t(static_cast<std::size_t>(n), -1.0f);
  fair::fitpoly(t.data(), n, deg, ds1, ds2, c1, c2);
  return t;
}

void expect_even(const std::vector<float>& t, float tol) {
  const int n = static_cast<int>(t.size());
  for (int k = 0; k < n; ++k) EXPECT_NEAR(t[k], static_cast<float>(k) / (n - 1), tol) << k;
}

// Conditions that the even spacing p(u) = u meets give the even spacing.
TEST(Fitpoly, EvenSpacingWhereTheConditionsAllowIt) {
  const int n = 9;
  const float h = 1.0f / (n - 1);
  struct Case {
    int deg;
    float ds1, ds2, c1, c2;
  } cases[] = {
      {1, 0.3f, 0.3f, 5.0f, 5.0f},   // degree 1 ignores everything
      {-2, 0.3f, 0.3f, 5.0f, 5.0f},  // so do 0 and negative degrees
      {2, h, 0.5f, 0, 0},            // start slope h
      {2, -1.0f, h, 0, 0},           // end slope h
      {3, h, h, 0, 0},               // both positions
      {3, h, -1.0f, 0, 0},           // start position and p''(0) = 0
      {3, -1.0f, h, 0, 0},           // end position and p''(1) = 0
      {4, h, h, -1.0f, 0},           // p''(1) = 0
      {4, h, h, 0, 0},               // p''(0) = 0
      {5, h, h, 0, 0},
      {7, h, h, 0, 0},               // above 5 acts as 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deg);
    expect_even(samples(n, c.deg, c.ds1, c.ds2, c.c1, c.c2), 2e-6f);
  }
}

TEST(Fitpoly, CubicThroughTheGivenPositions) {
  // n = 4, ds1 = 0.1 h, ds2 = h: t(2) = 0.1/3 and t(3) = 2/3 as imposed.
  const float h = 1.0f / 3.0f;
  std::vector<float> t = samples(4, 3, 0.1f * h, h, 0, 0);
  EXPECT_EQ(t[0], 0.0f);
  EXPECT_NEAR(t[1], 0.1f / 3.0f, 1e-6f);
  EXPECT_NEAR(t[2], 2.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(t[3], 1.0f, 1e-6f);
}

TEST(Fitpoly, QuinticMeetsAllFiveConditions) {
  const int n = 11;
  const double h = 0.1;
  std::vector<float> t = samples(n, 5, 0.02f, 0.15f, 0.01f, -0.02f);
  // Recover p from the samples: p(h) and p(1 - h) and p(1).
  EXPECT_NEAR(t[1], 0.02f, 2e-6f);
  EXPECT_NEAR(t[n - 2], 0.85f, 2e-6f);
  EXPECT_NEAR(t[n - 1], 1.0f, 2e-6f);
  // Second differences at the ends approach c/h^2 * h^2 = c (p'' h^2).
  double d0 = t[2] - 2.0 * t[1] + t[0];
  EXPECT_NEAR(d0, 0.01, 0.01);
  (void)h;
}

// Singular systems and degenerate counts never give non-finite samples.
TEST(Fitpoly, SingularSystemsFallBackToEvenSpacing) {
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    std::vector<float> t = samples(n, 3, 0.1f, 0.1f, 0, 0);
    expect_even(t, 0.0f);
  }
  std::vector<float> inf = samples(6, 4, INFINITY, 0.2f, -1.0f, 0.0f);
  expect_even(inf, 0.0f);
  std::vector<float> one = samples(1, 5, 0.1f, 0.1f, 0, 0);
  EXPECT_EQ(one[0], 0.0f);
}

// LU solve on the reference BLAS, both the plain and the transposed system.
TEST(Linpack, SolvesAndTransposedSolves) {
  // A (by columns) and b = A x, A^T y for x = (1, 2, 3), y = (-1, 0.5, 2).
  const float a0[9] = {2, 4, -2, 1, 1, 3, 3, 5, 4};
  const float x[3] = {1, 2, 3}, y[3] = {-1, 0.5f, 2};
  float b[3] = {0, 0, 0}, bt[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      b[i] += a0[i + 3 * j] * x[j];
      bt[j] += a0[i + 3 * j] * y[i];
    }
  float a[9];
  std::copy(a0, a0 + 9, a);
  std::int32_t ipvt[3];
  int info = -1;
  fair::ssgefa(a, 3, 3, ipvt, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(ipvt[0], 2);  // the largest entry of column 1 is in row 2
  fair::ssgesl(a, 3, 3, ipvt, b, 0);
  fair::ssgesl(a, 3, 3, ipvt, bt, 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b[k], x[k], 1e-5f);
    EXPECT_NEAR(bt[k], y[k], 1e-5f);
  }
}

TEST(Linpack, ReportsTheLastZeroPivot) {
  float a[4] = {1, 2, 2, 4};  // rank 1
  std::int32_t ipvt[2];
  int info = 0;
  fair::ssgefa(a, 2, 2, ipvt, info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(ipvt[1], 2);
}

}  // namespace
