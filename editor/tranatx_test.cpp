#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "store.h"
#include "tranatx_cut.h"

namespace fw {
namespace {

// Lines i = 1..ni along j with x = step * (j - 1), y = i, z = 0.
std::unique_ptr<Store> lines(int ni, int nj, const std::vector<float>& step) {
  auto s = make_store();
  s->imax = ni;
  s->jmax = nj;
  for (int i = 1; i <= ni; ++i) {
    for (int j = 1; j <= nj; ++j) {
      s->X(i, j) = step[i - 1] * static_cast<float>(j - 1);
      s->Y(i, j) = static_cast<float>(i);
    }
  }
  return s;
}

void cut(Store& s, float xtran, bool linear) {
  tranatx(s.x, s.y, s.z, kDim, kDim, s.imax, s.jmax, s.w, xtran, linear);
}

// Eleven points from x = 0 to 10 cut at 5: the points spread evenly over
// 0..5, with every method.
TEST(Tranatx, StraightLineCutAtItsMiddle) {
  for (bool linear : {false, true}) {
    auto s = lines(1, 11, {1.0f});
    cut(*s, 5.0f, linear);
    for (int j = 1; j <= 11; ++j) {
      EXPECT_FLOAT_EQ(s->X(1, j), 0.5f * static_cast<float>(j - 1)) << j;
      EXPECT_EQ(s->Y(1, j), 1.0f);
      EXPECT_EQ(s->Z(1, j), 0.0f);
    }
  }
}

// The method follows the point count (2 linear, 3 local, 4 and more
// spline): a line ending at xtran keeps its points, and an evenly spaced
// line twice as long is cut at its middle into even steps.
TEST(Tranatx, EveryPointCountCutsAStraightLine) {
  for (int nj = 2; nj <= 5; ++nj) {
    auto s = lines(1, nj, {1.0f});
    const float end = static_cast<float>(nj - 1);
    cut(*s, end, false);
    for (int j = 1; j <= nj; ++j) EXPECT_NEAR(s->X(1, j), static_cast<float>(j - 1), 1e-5f);
    auto h = lines(1, nj, {2.0f});
    cut(*h, end, false);
    for (int j = 1; j <= nj; ++j) {
      EXPECT_NEAR(h->X(1, j), static_cast<float>(j - 1), 1e-5f) << nj;
    }
  }
}

// A line that never reaches xtran keeps its points (the spline inverse
// gives its full length), and the lines after it are still cut at the
// given xtran, not at the short line's last x.
TEST(Tranatx, EveryLineIsCutAtTheGivenTransom) {
  auto s = lines(3, 5, {1.0f, 2.5f, 2.0f});
  cut(*s, 6.0f, false);
  for (int j = 1; j <= 5; ++j) EXPECT_NEAR(s->X(1, j), static_cast<float>(j - 1), 1e-5f);
  EXPECT_NEAR(s->X(2, 5), 6.0f, 1e-5f);
  EXPECT_NEAR(s->X(3, 5), 6.0f, 1e-5f);
  EXPECT_NEAR(s->X(3, 3), 3.0f, 1e-5f);
}

// The linear method extrapolates along the end segment beyond the line;
// a line of one point or of no length is skipped; no lines change nothing.
TEST(Tranatx, LinearExtrapolationAndSkippedLines) {
  auto s = lines(2, 3, {1.0f, 0.0f});
  cut(*s, 4.0f, true);
  EXPECT_FLOAT_EQ(s->X(1, 2), 2.0f);
  EXPECT_FLOAT_EQ(s->X(1, 3), 4.0f);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(s->X(2, j), 0.0f);

  auto one = lines(1, 1, {1.0f});
  one->X(1, 1) = 3.0f;
  cut(*one, 1.0f, false);
  EXPECT_EQ(one->X(1, 1), 3.0f);

  auto none = lines(1, 4, {1.0f});
  tranatx(none->x, none->y, none->z, kDim, kDim, 0, 4, none->w, 1.0f, false);
  EXPECT_EQ(none->X(1, 4), 3.0f);
}

// Two coincident points on a line of the spline method leave no spline
// through its points: the cut is refused before any line changes.  The
// linear method cuts the same lines (a repeated point stays repeated).
TEST(Tranatx, CoincidentPointsOnASplineLineAreRefused) {
  auto s = lines(3, 5, {1.0f, 1.0f, 1.0f});
  s->X(2, 3) = s->X(2, 2);
  auto before = make_store();
  *before = *s;
  EXPECT_FALSE(tranatx(s->x, s->y, s->z, kDim, kDim, 3, 5, s->w, 2.0f, false));
  for (int k = 0; k < kDim * 5; ++k) {
    ASSERT_EQ(s->x[k], before->x[k]);
    ASSERT_EQ(s->y[k], before->y[k]);
  }
  EXPECT_TRUE(tranatx(s->x, s->y, s->z, kDim, kDim, 3, 5, s->w, 2.0f, true));
  const float want[5] = {0.0f, 0.5f, 0.5f, 1.5f, 2.0f};
  for (int j = 1; j <= 5; ++j) EXPECT_FLOAT_EQ(s->X(2, j), want[j - 1]) << j;
}

}  // namespace
}  // namespace fw
