#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "rio.h"
#include "testkit.h"
#include "truncate_bulb.h"

namespace fw {
namespace {

struct P {
  float x, y, z;
};

// A store whose lines j hold the given points, i = 1, 2, ...
std::unique_ptr<Store> bulb(const std::vector<std::vector<P>>& lines) {
  auto s = make_store();
  s->jmax = static_cast<std::int32_t>(lines.size());
  s->imax = static_cast<std::int32_t>(lines[0].size());
  for (int j = 1; j <= s->jmax; ++j) {
    for (int i = 1; i <= s->imax; ++i) {
      const P& p = lines[j - 1][i - 1];
      s->X(i, j) = p.x;
      s->Y(i, j) = p.y;
      s->Z(i, j) = p.z;
    }
  }
  return s;
}

bool call_truncate(Store& s, float ptrunc) {
  return truncate(s.x, s.y, s.z, kDim, kDim, s.imax, s.jmax, s.w, ptrunc);
}

TEST(NosePoint, TrapezoidMeanOfTheFirstColumn) {
  auto s = bulb({{{0, 0, 1}}, {{2, 4, 1}}, {{0, 2, 1}}});
  const NosePoint p = nose_point(s->x, s->y, s->z, kDim, 3);
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.y, 2.5f);
  EXPECT_EQ(p.z, 1.0f);
}

// Two columns: each line becomes the segment from the nose point to where
// its chord reaches the cut.  Nose (1, 2.5, 1), tails at chord lengths 10,
// 10 and 13, smallest tail x 7, cut at 50 percent: x = 4.
TEST(Truncate, TwoColumnsCutEachChordAtTheCut) {
  auto s = bulb({{{0, 0, 1}, {9, 8.5f, 1}}, {{2, 4, 1}, {7, 2.5f, 9}}, {{0, 2, 1}, {13, 2.5f, 6}}});
  ASSERT_TRUE(call_truncate(*s, 50.0f));
  const P want[3] = {{4, 4.75f, 1}, {4, 2.5f, 5}, {4, 2.5f, 2.25f}};
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(s->X(1, j), 1.0f);
    EXPECT_EQ(s->Y(1, j), 2.5f);
    EXPECT_EQ(s->Z(1, j), 1.0f);
    EXPECT_EQ(s->X(2, j), want[j - 1].x);
    EXPECT_EQ(s->Y(2, j), want[j - 1].y);
    EXPECT_EQ(s->Z(2, j), want[j - 1].z);
  }
}

// A spindle bulb of revolution from the nose at x = 0 to the tail at
// x = 10, radius sqrt(x (10 - x)) / 2, lines j around the half section.
std::unique_ptr<Store> spindle(int ni, int nj) {
  auto s = make_store();
  s->imax = ni;
  s->jmax = nj;
  for (int j = 1; j <= nj; ++j) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(j - 1) /
                      static_cast<float>(nj - 1);
    for (int i = 1; i <= ni; ++i) {
      const float th = std::numbers::pi_v<float> * static_cast<float>(i - 1) /
                       static_cast<float>(ni - 1);
      const float x = 5.0f * (1.0f - std::cos(th));
      const float r = 0.5f * std::sqrt(std::max(0.0f, x * (10.0f - x)));
      s->X(i, j) = x;
      s->Y(i, j) = r * std::cos(phi);
      s->Z(i, j) = r * std::sin(phi);
    }
  }
  return s;
}

TEST(Truncate, CubicLinesEndOnTheCutAndStayOnTheBody) {
  auto s = spindle(9, 5);
  ASSERT_TRUE(call_truncate(*s, 50.0f));
  for (int j = 1; j <= 5; ++j) {
    EXPECT_NEAR(s->X(1, j), 0.0f, 1.0e-6f);
    EXPECT_NEAR(s->X(9, j), 5.0f, 1.0e-4f) << "line " << j;
    for (int i = 1; i <= 9; ++i) {
      const float x = s->X(i, j);
      ASSERT_TRUE(std::isfinite(x) && std::isfinite(s->Y(i, j)) && std::isfinite(s->Z(i, j)));
      const float r = 0.5f * std::sqrt(std::max(0.0f, x * (10.0f - x)));
      EXPECT_NEAR(std::hypot(s->Y(i, j), s->Z(i, j)), r, 0.05f) << i << "," << j;
      if (i > 1) {
        EXPECT_GT(x, s->X(i - 1, j));
      }
    }
  }
}

TEST(Truncate, SubBlockFirstColumnIsTheNoseAndTheRestStays) {
  auto s = spindle(9, 5);
  auto old = spindle(9, 5);
  // The block i = 3..9, j = 2..4: its first column is gathered to one point.
  const int at = Store::at(3, 2);
  ASSERT_TRUE(truncate(s->x + at, s->y + at, s->z + at, kDim, kDim, 7, 3, s->w, 50.0f, 2));
  for (int j = 1; j <= 5; ++j) {
    for (int i = 1; i <= 9; ++i) {
      if (i >= 3 && j >= 2 && j <= 4) continue;
      EXPECT_EQ(s->X(i, j), old->X(i, j));
      EXPECT_EQ(s->Y(i, j), old->Y(i, j));
    }
  }
  EXPECT_EQ(s->Y(3, 2), s->Y(3, 4));
  EXPECT_EQ(s->Z(3, 2), s->Z(3, 3));
}

// A single column is the nose: it is gathered to its mean point, the tail
// x is the nose x, and every line, of no length, is skipped.
TEST(Truncate, OneColumnIsGatheredToTheNose) {
  auto s = bulb({{{2, 0, 1}}, {{2, 1, 0}}, {{4, 2, 3}}});
  bool done = false;
  EXPECT_EQ(testkit::captured_stdout([&] { done = call_truncate(*s, 50.0f); }),
            " xnose=   2.50000\n xtail=   2.50000\n xtrunc=   2.50000\n");
  ASSERT_TRUE(done);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(s->X(1, j), 2.5f);
    EXPECT_EQ(s->Y(1, j), 1.0f);
    EXPECT_EQ(s->Z(1, j), 1.0f);
  }
}

// Inputs the routine cannot cut: each is refused and changes nothing.
TEST(Truncate, RefusalsChangeNothing) {
  std::vector<std::unique_ptr<Store>> cases;
  cases.push_back(bulb({{{0, 0, 0}, {5, 1, 1}, {9, 1, 1}}}));                   // one line
  cases.push_back(bulb({{{0, 0, 1}, {-3, 1, 1}}, {{0, 1, 0}, {4, 1, 1}}}));     // tail ahead
  cases.push_back(bulb({{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}},           // along x
                        {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}}}));
  cases.push_back(bulb({{{0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {2, 2, 1}, {4, 3, 1}},  // coincident
                        {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 3}}}));
  int n = 0;
  for (auto& s : cases) {
    ++n;
    auto before = make_store();
    *before = *s;
    EXPECT_FALSE(call_truncate(*s, 50.0f)) << "case " << n;
    for (int k = 0; k < kDim * 8; ++k) {
      ASSERT_EQ(s->x[k], before->x[k]) << "case " << n;
      ASSERT_EQ(s->y[k], before->y[k]) << "case " << n;
      ASSERT_EQ(s->z[k], before->z[k]) << "case " << n;
    }
  }
}

}  // namespace
}  // namespace fw
