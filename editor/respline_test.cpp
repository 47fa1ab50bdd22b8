#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "respline_lines.h"
#include "respline_store.h"

namespace fw {
namespace {

struct ClusterCase {
  std::int32_t ideg;
  float f1, f2;
  std::int32_t npts;
  float ds1, ds2, c1, c2;
};

TEST(ClusterParams, EachMenuDegreeMarksTheEndItLeavesFree) {
  const ClusterCase cases[] = {
      {1, 0.0f, 0.0f, 5, 0.25f, 0.25f, 0.0f, 0.0f},
      {2, 0.5f, 0.0f, 5, 0.125f, -0.25f, 0.0f, 0.0f},
      {-2, 0.0f, 0.5f, 5, -0.25f, 0.125f, 0.0f, 0.0f},
      {3, 0.5f, 2.0f, 5, 0.125f, 0.5f, 0.0f, 0.0f},
      {4, 1.0f, 1.0f, 5, 0.25f, 0.25f, 0.0f, -1.0f},
      {-4, 1.0f, 1.0f, 5, 0.25f, 0.25f, -1.0f, 0.0f},
      {5, 1.0f, 2.0f, 3, 0.5f, 1.0f, 0.0f, 0.0f},
  };
  for (const ClusterCase& k : cases) {
    const ClusterParams c = cluster_params(k.ideg, k.f1, k.f2, k.npts);
    EXPECT_EQ(c.ideg, k.ideg);
    EXPECT_EQ(c.ds1, k.ds1) << "degree " << k.ideg;
    EXPECT_EQ(c.ds2, k.ds2) << "degree " << k.ideg;
    EXPECT_EQ(c.c1, k.c1) << "degree " << k.ideg;
    EXPECT_EQ(c.c2, k.c2) << "degree " << k.ideg;
  }
}

struct LineWork {
  WorkVectors w{};
  void load(const std::vector<float>& x, const std::vector<float>& y,
            const std::vector<float>& z) {
    for (std::size_t k = 0; k < x.size(); ++k) {
      w[0][k] = x[k];
      w[1][k] = y[k];
      w[2][k] = z[k];
    }
  }
};

struct StationCase {
  std::int32_t ideg;
  float f1, f2;
  std::vector<float> stations;
};

// A straight line of length 4 along x with uneven old spacing: the new x are
// the stations of the cluster function.
TEST(RespaceLine, StraightLineTakesTheClusterStations) {
  const StationCase cases[] = {
      {1, 0.0f, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}},
      {2, 1.0f, 0.0f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}},
      {2, 0.5f, 0.0f, {0.0f, 0.625f, 1.5f, 2.625f, 4.0f}},
      // The last interval's slope is halved.
      {-2, 0.0f, 0.5f, {0.0f, 1.375f, 2.5f, 3.375f, 4.0f}},
  };
  for (const StationCase& k : cases) {
    LineWork lw;
    lw.load({0.0f, 0.5f, 1.0f, 3.0f, 4.0f}, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f},
            {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(respace_line(5, 5, cluster_params(k.ideg, k.f1, k.f2, 5), lw.w));
    for (int m = 0; m < 5; ++m) {
      EXPECT_NEAR(lw.w[4][m], k.stations[m], 2.0e-6f) << "degree " << k.ideg << " point " << m;
      EXPECT_NEAR(lw.w[5][m], 2.0f, 2.0e-6f);
      EXPECT_NEAR(lw.w[6][m], 0.0f, 2.0e-6f);
    }
  }
}

TEST(RespaceLine, TwoPointLineIsInterpolatedLinearly) {
  LineWork lw;
  lw.load({1.0f, 4.0f}, {0.0f, 4.0f}, {0.0f, 0.0f});
  ASSERT_TRUE(respace_line(2, 3, cluster_params(1, 0.0f, 0.0f, 3), lw.w));
  EXPECT_EQ(lw.w[4][1], 2.5f);
  EXPECT_EQ(lw.w[5][1], 2.0f);
  EXPECT_EQ(lw.w[4][2], 4.0f);
  EXPECT_EQ(lw.w[5][2], 4.0f);
}

TEST(RespaceLine, LineOfNoLengthIsSkipped) {
  LineWork lw;
  lw.load({1.0f, 1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f, 2.0f}, {3.0f, 3.0f, 3.0f, 3.0f});
  EXPECT_FALSE(respace_line(4, 6, cluster_params(1, 0.0f, 0.0f, 6), lw.w));
}

void expect_same_result(const std::vector<float>& x, const std::vector<float>& y,
                        const std::vector<float>& x2, const std::vector<float>& y2,
                        std::int32_t npts) {
  const std::vector<float> zero(x.size(), 0.0f);
  const std::vector<float> zero2(x2.size(), 0.0f);
  LineWork a;
  LineWork b;
  a.load(x, y, zero);
  b.load(x2, y2, zero2);
  const ClusterParams c = cluster_params(3, 0.5f, 1.5f, npts);
  ASSERT_TRUE(respace_line(static_cast<std::int32_t>(x.size()), npts, c, a.w));
  ASSERT_TRUE(respace_line(static_cast<std::int32_t>(x2.size()), npts, c, b.w));
  for (int m = 0; m < npts; ++m) {
    EXPECT_TRUE(std::isfinite(a.w[4][m]) && std::isfinite(a.w[5][m]));
    EXPECT_FLOAT_EQ(a.w[4][m], b.w[4][m]) << "point " << m;
    EXPECT_FLOAT_EQ(a.w[5][m], b.w[5][m]) << "point " << m;
  }
}

// A curved four-point line whose second point lies within 1.0e-6 of its
// length from the first loses that point and is interpolated as the
// three-point line (the local method), not by the spline.
TEST(RespaceLine, PointCrowdingAnEndIsDroppedBeforeTheMethodIsChosen) {
  expect_same_result({0.0f, 1.0e-7f, 1.0f, 2.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
                     {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, 7);
  expect_same_result({0.0f, 1.0f, 2.0f - 1.0e-7f, 2.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                     {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 0.0f}, 7);
}

// Two coincident points inside a line would give the spline equal knots
// (a division by zero); the repeat is dropped and the result is finite.
TEST(RespaceLine, CoincidentInnerPointsGiveFinitePoints) {
  expect_same_result({0.0f, 1.0f, 2.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 1.0f, 1.5f, 1.5f, 1.0f, 0.0f},
                     {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 1.0f, 1.5f, 1.0f, 0.0f}, 9);
}

// Absurd cluster factors turn the cluster function far back; whatever the
// stations, no line takes infinite or undefined points.
TEST(RespaceLine, HugeClusterFactorsNeverGiveNonFinitePoints) {
  const float factors[] = {1.0e6f, 1.0e20f, 1.0e38f, 3.0e38f};
  for (const std::int32_t ideg : {2, 3, 4, -4, 5}) {
    for (const float f : factors) {
      for (const std::int32_t n : {2, 3, 6}) {
        LineWork lw;
        lw.load({0.0f, 1.0f, 2.5f, 3.0f, 4.0f, 6.0f}, {0.0f, 1.0f, 1.5f, 1.0f, 0.5f, 0.0f},
                {0.0f, 0.2f, 0.1f, 0.0f, 0.0f, 0.3f});
        if (respace_line(n, 9, cluster_params(ideg, f, f, 9), lw.w)) {
          for (int m = 0; m < 9; ++m) {
            ASSERT_TRUE(std::isfinite(lw.w[4][m]) && std::isfinite(lw.w[5][m]) &&
                        std::isfinite(lw.w[6][m]))
                << "degree " << ideg << " factor " << f << " count " << n;
          }
        }
      }
    }
  }
}

// A line too short to respace keeps its points; the positions it gains
// hold its last point instead of whatever the arrays held there.
TEST(Resplni, SkippedLineFillsItsNewPositionsWithItsLastPoint) {
  auto s = make_store();
  s->X(1, 1) = 0.0f;
  s->X(2, 1) = 3.0f;
  for (int i = 1; i <= 4; ++i) {
    s->X(i, 2) = 7.0f;
    s->Y(i, 2) = 5.0f;
    s->Z(i, 2) = -1.0f;
  }
  s->X(3, 2) = s->X(4, 2) = 99.0f;  // beyond the old count: stale values
  resplni(s->x, s->y, s->z, kDim, kDim, 2, 2, s->w, 4, cluster_params(1, 0.0f, 0.0f, 4));
  EXPECT_FLOAT_EQ(s->X(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(s->X(4, 1), 3.0f);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(s->X(i, 2), 7.0f) << i;
    EXPECT_EQ(s->Y(i, 2), 5.0f) << i;
    EXPECT_EQ(s->Z(i, 2), -1.0f) << i;
  }
}

// A network of imax by 3 straight rows x = i - 1; the columns are told
// apart by z = 100 + i outside the sub-block i1..i2.
std::unique_ptr<Store> rows(int imax, int i1, int i2) {
  auto s = make_store();
  s->imax = imax;
  s->jmax = 3;
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= imax; ++i) {
      s->X(i, j) = static_cast<float>(i - 1);
      s->Y(i, j) = static_cast<float>(j);
      s->Z(i, j) = (i >= i1 && i <= i2) ? 0.0f : static_cast<float>(100 + i);
    }
  }
  s->iblock = 1;
  s->i1 = i1;
  s->i2 = i2;
  s->j1 = 1;
  s->j2 = 3;
  return s;
}

struct MoveCase {
  std::int32_t npts;
  int moved_to;  // new column of old column 21
  std::int32_t imax, i2;
};

TEST(ResplineStore, ColumnsAfterTheSubBlockMakeRoomOrCloseTheGap) {
  const MoveCase cases[] = {{21, 31, 50, 30}, {6, 16, 35, 15}, {11, 21, 40, 20}};
  for (const MoveCase& k : cases) {
    auto s = rows(40, 10, 20);
    auto old = rows(40, 10, 20);
    respline_store(*s, work_range(*s), true, k.npts, cluster_params(1, 0.0f, 0.0f, k.npts));
    EXPECT_EQ(s->imax, k.imax);
    EXPECT_EQ(s->i2, k.i2);
    EXPECT_EQ(s->i1, 10);
    for (int j = 1; j <= 3; ++j) {
      for (int i = 21; i <= 40; ++i) {
        const int to = i - 21 + k.moved_to;
        EXPECT_EQ(s->X(to, j), old->X(i, j));
        EXPECT_EQ(s->Z(to, j), old->Z(i, j));
      }
      for (int i = 1; i < 10; ++i) EXPECT_EQ(s->Z(i, j), old->Z(i, j));
      // The block's rows run evenly from x = 9 to x = 19.
      const float step = 10.0f / static_cast<float>(k.npts - 1);
      for (int m = 0; m < k.npts; ++m) {
        EXPECT_NEAR(s->X(10 + m, j), 9.0f + step * static_cast<float>(m), 1.0e-5f);
        EXPECT_EQ(s->Y(10 + m, j), static_cast<float>(j));
      }
    }
  }
}

TEST(ResplineStore, DirectionJChangesJmax) {
  auto s = make_store();
  s->imax = 2;
  s->jmax = 3;
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 2; ++i) {
      s->X(i, j) = static_cast<float>(i);
      s->Z(i, j) = 2.0f * static_cast<float>(j - 1);
    }
  }
  respline_store(*s, work_range(*s), false, 6, cluster_params(1, 0.0f, 0.0f, 6));
  EXPECT_EQ(s->jmax, 6);
  EXPECT_EQ(s->imax, 2);
  for (int j = 1; j <= 6; ++j) {
    EXPECT_NEAR(s->Z(2, j), 0.8f * static_cast<float>(j - 1), 1.0e-6f);
    EXPECT_EQ(s->X(2, j), 2.0f);
  }
}

struct CountCase {
  std::int32_t imax, jmax;
  std::int32_t iblock, i1, i2, j1, j2;
  bool along_i;
  bool fixed, beyond;
  std::int32_t largest;
};

TEST(ResplineStore, PointCountLimits) {
  const CountCase cases[] = {
      {400, 5, 0, 0, 0, 0, 0, true, false, false, 481},
      {400, 5, 0, 0, 0, 0, 0, false, false, false, 481},
      {40, 5, 1, 10, 20, 1, 5, true, false, false, 452},
      {40, 5, 1, 10, 20, 2, 5, true, true, false, 452},
      {40, 5, 1, 1, 40, 2, 4, false, false, false, 479},
      {40, 5, 1, 2, 40, 2, 4, false, true, false, 479},
      // A sub-block reaching beyond imax: the count cannot change.
      {10, 5, 1, 5, 481, 1, 5, true, false, true, 477},
      {10, 5, 1, 1, 10, 1, 481, false, false, true, 481},
  };
  for (const CountCase& k : cases) {
    auto s = make_store();
    s->imax = k.imax;
    s->jmax = k.jmax;
    s->iblock = k.iblock;
    s->i1 = k.i1;
    s->i2 = k.i2;
    s->j1 = k.j1;
    s->j2 = k.j2;
    const Range r = work_range(*s);
    EXPECT_EQ(respline_count_fixed(*s, k.along_i), k.fixed);
    EXPECT_EQ(respline_beyond_end(*s, r, k.along_i), k.beyond);
    EXPECT_EQ(respline_largest_count(*s, r, k.along_i), k.largest);
  }
}

}  // namespace
}  // namespace fw
