#include <vector>

#include <gtest/gtest.h>

#include "curves.h"

namespace {

// Table through (0,0), (1,2), (3,3), (6,9).
const std::vector<float> kX{0, 1, 3, 6};
const std::vector<float> kY{0, 2, 3, 9};

struct Case {
  float at, want;
};
// Worked by hand: end segments extrapolate, a point on an interior abscissa
// returns its ordinate.
const Case kCases[] = {{-1, -2}, {0, 0}, {0.5f, 1}, {1, 2}, {2, 2.5f},
                       {3, 3},   {4, 5}, {6, 9},    {7, 11}};

std::vector<float> run1(const std::vector<float>& xin, const std::vector<float>& yin,
                        const std::vector<float>& xout) {
  std::vector<float> yout(xout.size(), -99.0f);
  curves::intrp1(xin.data(), yin.data(), static_cast<int>(xin.size()), xout.data(), yout.data(),
                 static_cast<int>(xout.size()));
  return yout;
}

TEST(Intrp1, IncreasingAndDecreasingTables) {
  std::vector<float> at, want;
  for (const Case& c : kCases) {
    at.push_back(c.at);
    want.push_back(c.want);
  }
  EXPECT_EQ(run1(kX, kY, at), want);
  const std::vector<float> rx(kX.rbegin(), kX.rend()), ry(kY.rbegin(), kY.rend());
  EXPECT_EQ(run1(rx, ry, at), want);
  // Output abscissae in reverse order: the values in reverse order.
  const std::vector<float> rat(at.rbegin(), at.rend()), rwant(want.rbegin(), want.rend());
  EXPECT_EQ(run1(kX, kY, rat), rwant);
}

TEST(Intrp1, OneAndTwoPoints) {
  EXPECT_EQ(run1({4}, {7}, {-5, 4, 100}), (std::vector<float>{7, 7, 7}));
  EXPECT_EQ(run1({1, 3}, {10, 20}, {0, 2, 5}), (std::vector<float>{5, 15, 30}));
}

TEST(Intrp1, EqualEndsGiveTheMean) {
  // A closed curve: first and last abscissae equal, interior ones differ.
  EXPECT_EQ(run1({0, 1, 2, 0}, {1, 2, 6, 3}, {0, 0.5f, 9}), (std::vector<float>{3, 3, 3}));
}

TEST(Intrp1, EqualEndSegmentGivesTheMeanOfItsOrdinates) {
  // The last segment has two equal abscissae: a point beyond it takes the
  // mean of its two ordinates instead of dividing by zero.
  EXPECT_EQ(run1({0, 1, 2, 2}, {0, 1, 4, 6}, {3, 1.5f}), (std::vector<float>{5, 2.5f}));
  EXPECT_EQ(run1({0, 0, 1, 2}, {2, 4, 5, 6}, {-1, 0.5f}), (std::vector<float>{3, 4.5f}));
}

TEST(Intrp1, NothingToWrite) {
  std::vector<float> yout{-99};
  const float x = 1, y = 2;
  curves::intrp1(&x, &y, 1, &x, yout.data(), 0);
  curves::intrp1(&x, &y, 1, &x, yout.data(), -3);
  curves::intrp1(&x, &y, 0, &x, yout.data(), 1);
  EXPECT_EQ(yout[0], -99.0f);
}

TEST(Intrp3, ThreeOrdinatesOnOneAbscissa) {
  const std::vector<float> s{0, 1, 3, 6};
  const std::vector<float> x{0, 2, 3, 9}, y{1, 1, 1, 1}, z{6, 3, 0, 0};
  const std::vector<float> at{-1, 2, 4, 7};
  std::vector<float> xo(4), yo(4), zo(4);
  curves::intrp3(s.data(), x.data(), y.data(), z.data(), 4, at.data(), xo.data(), yo.data(),
                 zo.data(), 4);
  EXPECT_EQ(xo, (std::vector<float>{-2, 2.5f, 5, 11}));
  EXPECT_EQ(yo, (std::vector<float>{1, 1, 1, 1}));
  EXPECT_EQ(zo, (std::vector<float>{9, 1.5f, 0, 0}));
}

TEST(Intrp3, LineOfZeroLengthGivesItsMeanPoint) {
  const std::vector<float> s{0, 0, 0};
  const std::vector<float> x{1, 2, 6}, y{0, 3, 3}, z{5, 5, 5};
  const std::vector<float> at{0, 0.5f};
  std::vector<float> xo(2), yo(2), zo(2);
  curves::intrp3(s.data(), x.data(), y.data(), z.data(), 3, at.data(), xo.data(), yo.data(),
                 zo.data(), 2);
  EXPECT_EQ(xo, (std::vector<float>{3, 3}));
  EXPECT_EQ(yo, (std::vector<float>{2, 2}));
  EXPECT_EQ(zo, (std::vector<float>{5, 5}));
}

}  // namespace
