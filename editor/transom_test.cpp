#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "store.h"
#include "transom_surface.h"

namespace fw {
namespace {

struct Point {
  float x, y, z;
};

// A block of lines i = 1..lines.size(), each of the given points in j.
std::unique_ptr<Store> hull(const std::vector<std::vector<Point>>& lines) {
  auto s = make_store();
  s->imax = static_cast<int>(lines.size());
  s->jmax = static_cast<int>(lines[0].size());
  for (int i = 1; i <= s->imax; ++i) {
    for (int j = 1; j <= s->jmax; ++j) {
      const Point& p = lines[i - 1][j - 1];
      s->X(i, j) = p.x;
      s->Y(i, j) = p.y;
      s->Z(i, j) = p.z;
    }
  }
  return s;
}

bool run(Store& s) { return transom(s.x, s.y, s.z, kDim, kDim, s.imax, s.jmax, s.w); }

// Deck line 1 at y = 2 still widening at its end (clipped to a rake of 0,
// so xtb = xA + (yA - yB)); keel line 3 level in x-z (ztb = zB).
TEST(Transom, RakeZeroMovesTheKeelCornerAftByTheBeam) {
  auto s = hull({{{0, 1.5f, 1}, {1, 1.8f, 1}, {2, 2, 1}},
                 {{0, 0.5f, 0}, {1, 0.8f, 0.5f}, {2, 1, 0.5f}},
                 {{0, 0, -1}, {1, 0, -1}, {2, 0, -1}}});
  const std::vector<float> line1 = {s->X(1, 1), s->X(1, 2), s->X(1, 3)};
  ASSERT_TRUE(run(*s));
  for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(s->X(1, j), line1[j - 1]);
  EXPECT_EQ(s->X(1, 3), 2.0f);
  EXPECT_FLOAT_EQ(s->X(3, 3), 4.0f);  // xA + (yA - yB)
  EXPECT_FLOAT_EQ(s->Z(3, 3), -1.0f);
  EXPECT_FLOAT_EQ(s->X(2, 3), 3.0f);  // linear in y between the corners
  EXPECT_FLOAT_EQ(s->Z(2, 3), 0.5f);  // zB = ztb: z keeps its value
  EXPECT_EQ(s->X(3, 1), 0.0f);        // first points stay
}

// Line 1 ending straight across: x = 0, 3, 4 over equal chords makes
// x' = 0 at its end while y falls, so the rake is pi/2 and every transom
// point takes x = xA.  Line 2 ending at 45 degrees down in x-z reaches
// xtb = xA at ztb = zB - (xA - xB).
TEST(Transom, RakeNinetyDegreesPutsTheWholeEdgeAtCornerAx) {
  auto s = hull({{{0, 5, 1}, {3, 4, 1}, {4, 1, 1}},
                 {{0, 0, 0}, {1, 0, -1}, {2, 0, -2}}});
  ASSERT_TRUE(run(*s));
  EXPECT_FLOAT_EQ(s->X(1, 3), 4.0f);
  EXPECT_NEAR(s->X(2, 3), 4.0f, 1e-5f);
  EXPECT_NEAR(s->Z(2, 3), -4.0f, 1e-5f);
  EXPECT_EQ(s->Y(2, 3), 0.0f);
  EXPECT_NEAR(s->X(2, 2), 2.0f, 1e-5f);  // the line stays straight
  EXPECT_NEAR(s->Z(2, 2), -2.0f, 1e-5f);
}

// Blocks that cannot take a transom are refused and left as they were.
TEST(Transom, RefusesDegenerateBlocksWithoutChangingThem) {
  const std::vector<std::vector<std::vector<Point>>> cases = {
      {{{0, 2, 1}, {1, 2, 1}, {2, 2, 1}}},                                     // one line
      {{{0, 2, 1}, {2, 2, 1}}, {{0, 0, 0}, {2, 0, 0}}},                        // two points
      {{{0, 2, 1}, {1, 2, 1}, {2, 2, 1}}, {{0, 0, 0}, {1, 0, 0}, {2, 2, 0}}},  // same y
      {{{0, 2, 1}, {1, 2, 1}, {2, 2, 1}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}}},  // same z
      {{{0, 2, 1}, {2, 2, 1}, {2, 2, 1}}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},  // end doubled
      {{{0, 2, 1}, {1, 2, 1}, {2, 2, 1}}, {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}}},  // line ni
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    auto s = hull(cases[c]);
    const std::vector<float> x(s->x, s->x + 3 * kDim);
    const std::vector<float> z(s->z, s->z + 3 * kDim);
    EXPECT_FALSE(run(*s)) << "case " << c;
    EXPECT_EQ(std::vector<float>(s->x, s->x + 3 * kDim), x) << "case " << c;
    EXPECT_EQ(std::vector<float>(s->z, s->z + 3 * kDim), z) << "case " << c;
  }
}

// Within a sub-block only the block's lines move; the block's last line
// is its corner B.
TEST(Transom, WorksOnTheBlockOnly) {
  auto s = hull({{{0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {9, 9, 9}},
                 {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {9, 9, 9}},
                 {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}});
  ASSERT_TRUE(transom(s->x, s->y, s->z, kDim, kDim, 2, 3, s->w));
  EXPECT_FLOAT_EQ(s->X(2, 3), 4.0f);
  EXPECT_EQ(s->X(2, 4), 9.0f);
  EXPECT_EQ(s->X(3, 3), 5.0f);
}

}  // namespace
}  // namespace fw
