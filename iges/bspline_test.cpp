#include "bspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using pk::bvalue;
using pk::interv;
using pk::SplineWork;

const std::vector<float> kCubicKnots{0, 0, 0, 0, 1, 1, 1, 1};
const std::vector<float> kCubicCoef{1, 2, 3, 4};

float cubic(float x, int jderiv = 0) {
  SplineWork w;
  return bvalue(kCubicKnots.data(), kCubicCoef.data(), 4, 4, x, jderiv, w);
}

TEST(Bvalue, ClampedCubicInsideAndAtTheEnds) {
  // Coefficients 1..4 on a Bezier cubic make the straight line 1 + 3x.
  EXPECT_FLOAT_EQ(cubic(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(cubic(0.0f), 1.0f);
  EXPECT_EQ(cubic(1.0f), 0.0f);  // the right end is outside the support
  EXPECT_NEAR(cubic(1.0f - 1.0e-6f), 4.0f, 1e-5);
  EXPECT_EQ(cubic(-0.1f), 0.0f);
  EXPECT_FLOAT_EQ(cubic(0.3f, 1), 3.0f);  // first derivative
  EXPECT_EQ(cubic(0.3f, 4), 0.0f);        // jderiv >= k
}

TEST(Bvalue, OrderOneGivesTheCoefficientOfTheInterval) {
  const std::vector<float> t{0, 1, 2, 3};
  const std::vector<float> c{5, 6, 7};
  SplineWork w;
  EXPECT_EQ(bvalue(t.data(), c.data(), 3, 1, 0.5f, 0, w), 5.0f);
  EXPECT_EQ(bvalue(t.data(), c.data(), 3, 1, 1.0f, 0, w), 6.0f);
  EXPECT_EQ(bvalue(t.data(), c.data(), 3, 1, 2.9f, 0, w), 7.0f);
  EXPECT_EQ(bvalue(t.data(), c.data(), 3, 1, 3.0f, 0, w), 0.0f);
}

TEST(Bvalue, UnclampedKnotsUseZeroForMissingCoefficients) {
  // Uniform quadratic knots 0..5 with 3 coefficients: near t(1) only one
  // basis function is non-zero, B1(x) = x^2 / 2 on [0, 1).
  const std::vector<float> t{0, 1, 2, 3, 4, 5};
  const std::vector<float> c{2, 0, 0};
  SplineWork w;
  EXPECT_FLOAT_EQ(bvalue(t.data(), c.data(), 3, 3, 0.5f, 0, w), 2.0f * 0.125f);
  // On [4, 5) only the last basis function, (5 - x)^2 / 2.
  const std::vector<float> c3{0, 0, 2};
  EXPECT_FLOAT_EQ(bvalue(t.data(), c3.data(), 3, 3, 4.5f, 0, w), 2.0f * 0.125f);
}

TEST(Bvalue, OrderAboveTheWorkArraysGivesZero) {
  std::vector<float> t(20, 0.0f), c(10, 1.0f);
  for (int m = 10; m < 20; ++m) t[m] = 1.0f;
  SplineWork w;
  EXPECT_EQ(bvalue(t.data(), c.data(), 10, 10, 0.5f, 0, w), 0.0f);
  EXPECT_FLOAT_EQ(bvalue(t.data(), c.data(), 11, 9, 0.5f, 0, w), 1.0f);
}

struct IntervCase {
  std::vector<float> xt;
  float x;
  int left, mflag;
};

TEST(Interv, Table) {
  const std::vector<IntervCase> cases{
      {{0, 0, 0, 1, 1, 1}, 0.0f, 3, 0},  // the last of equal knots
      {{0, 0, 0, 1, 1, 1}, 0.5f, 3, 0},
      {{0, 0, 0, 1, 1, 1}, 1.0f, 6, 1},
      {{0, 0, 0, 1, 1, 1}, -1.0f, 1, -1},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 7.5f, 8, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0.0f, 1, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9.0f, 10, 1},
      {{2}, 3.0f, 1, 1},
      {{2}, 1.0f, 1, -1},
  };
  for (const auto& c : cases) {
    // From a fresh start and from every saved interval the answer is the same.
    for (int start = 1; start <= static_cast<int>(c.xt.size()) + 2; ++start) {
      int left = -7, mflag = -7, ilo = start;
      interv(c.xt.data(), static_cast<int>(c.xt.size()), c.x, left, mflag, ilo);
      EXPECT_EQ(left, c.left) << "x=" << c.x << " start=" << start;
      EXPECT_EQ(mflag, c.mflag) << "x=" << c.x << " start=" << start;
    }
  }
}

TEST(Bvalue, FarApartCallsAgreeWithFreshWork) {
  std::vector<float> t{0, 0, 0, 0.1f, 0.2f, 0.35f, 0.5f, 0.7f, 0.8f, 1, 1, 1};
  std::vector<float> c{1, -2, 3, 0.5f, 4, 2, -1, 6, 3};
  SplineWork shared;
  for (float x : {0.95f, 0.01f, 0.6f, 0.12f, 0.99f, 0.0f}) {
    SplineWork fresh;
    EXPECT_EQ(bvalue(t.data(), c.data(), 9, 3, x, 0, shared),
              bvalue(t.data(), c.data(), 9, 3, x, 0, fresh));
  }
}

}  // namespace
