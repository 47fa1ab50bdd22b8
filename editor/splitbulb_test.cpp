#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "splitbulb_sections.h"

namespace fw {
namespace {

bool call_splitbulb(Store& s) {
  return splitbulb(s.x, s.y, s.z, kDim, kDim, s.imax, s.jmax, s.w);
}

// Sections i of a bulb: half circles of radius r(i) in the (y, z) plane at
// x = i, from the top centreline (y = r, z = 0) over the widest point
// (z = r) to the bottom centreline, at the angles phi(j) given.
std::unique_ptr<Store> sections(int ni, const std::vector<float>& phi) {
  auto s = make_store();
  s->imax = ni;
  s->jmax = static_cast<std::int32_t>(phi.size());
  for (int i = 1; i <= ni; ++i) {
    const float r = 1.0f + 0.25f * static_cast<float>(i);
    for (int j = 1; j <= s->jmax; ++j) {
      s->X(i, j) = static_cast<float>(i);
      s->Y(i, j) = r * std::cos(phi[j - 1]);
      s->Z(i, j) = r * std::sin(phi[j - 1]);
    }
  }
  return s;
}

TEST(Splitbulb, FewerThanThreeLinesAreRefused) {
  auto s = sections(4, {0.0f, 1.0f});
  auto before = sections(4, {0.0f, 1.0f});
  EXPECT_FALSE(call_splitbulb(*s));
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(s->X(i, j), before->X(i, j));
      EXPECT_EQ(s->Y(i, j), before->Y(i, j));
    }
  }
}

// With two columns no section lies between nose and tail: the nose column
// is gathered and the tail folded, 1 with 5 and 2 with 4, 3 unmoved.
TEST(Splitbulb, TwoColumnsGatherTheNoseAndFoldTheTail) {
  auto s = sections(2, {0.0f, 0.5f, 1.5f, 2.5f, 3.0f});
  auto old = sections(2, {0.0f, 0.5f, 1.5f, 2.5f, 3.0f});
  ASSERT_TRUE(call_splitbulb(*s));
  float sum = 0.0f;
  for (int j = 1; j <= 5; ++j) sum = sum + old->Y(1, j);
  const float ynose = (sum - 0.5f * (old->Y(1, 1) + old->Y(1, 5))) / 4.0f;
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(s->Y(1, j), ynose);
  const int pair[5] = {5, 4, 3, 2, 1};
  for (int j = 1; j <= 5; ++j) {
    const int k = pair[j - 1];
    EXPECT_EQ(s->X(2, j), 0.5f * (old->X(2, j) + old->X(2, k)));
    EXPECT_EQ(s->Y(2, j), 0.5f * (old->Y(2, j) + old->Y(2, k)));
    EXPECT_EQ(s->Z(2, j), 0.5f * (old->Z(2, j) + old->Z(2, k)));
  }
  EXPECT_EQ(s->Z(2, 3), old->Z(2, 3));
}

// Half circles sampled unevenly: line jmid moves to the widest point and
// the points above and below it are even in arc length.
TEST(Splitbulb, MiddleLineMovesToTheWidestPoint) {
  const float pi = std::numbers::pi_v<float>;
  const std::vector<std::vector<float>> angles = {
      {0.0f, 0.3f, 0.65f, 1.0f, 1.45f, 1.85f, 2.3f, 2.75f, pi},
      {0.0f, 0.35f, 0.8f, 1.2f, 1.6f, 2.1f, 2.6f, pi},
      // nj = 10, jmid = 5: four intervals above the widest point, five below.
      {0.0f, 0.3f, 0.6f, 0.95f, 1.3f, 1.65f, 2.0f, 2.4f, 2.8f, pi}};
  for (const std::vector<float>& ph : angles) {
    const int nj = static_cast<int>(ph.size());
    auto s = sections(4, ph);
    ASSERT_TRUE(call_splitbulb(*s));
    const int jmid = (nj + 1) / 2;
    for (int i = 2; i <= 3; ++i) {
      const float r = 1.0f + 0.25f * static_cast<float>(i);
      EXPECT_NEAR(s->Z(i, jmid), r, 5.0e-3f * r) << i;
      auto chord = [&](int j) {
        return std::hypot(s->Y(i, j + 1) - s->Y(i, j), s->Z(i, j + 1) - s->Z(i, j));
      };
      for (int j = 1; j <= nj; ++j) {
        EXPECT_LE(s->Z(i, j), s->Z(i, jmid) + 1.0e-4f) << i << "," << j;
        EXPECT_NEAR(std::hypot(s->Y(i, j), s->Z(i, j)), r, 2.0e-2f * r) << i << "," << j;
        EXPECT_NEAR(s->X(i, j), static_cast<float>(i), 1.0e-5f);
        if (j + 1 < jmid) {
          EXPECT_NEAR(chord(j), chord(jmid - 1), 2.0e-2f * r) << i << "," << j;
        }
        if (j > jmid && j < nj) {
          EXPECT_NEAR(chord(j), chord(jmid), 2.0e-2f * r) << i << "," << j;
        }
      }
    }
  }
}

// A section whose half-breadth only grows has no widest point inside it,
// and one with two coincident points cannot be fitted: both keep their
// points instead of collapsing onto their last point or taking undefined ones.
TEST(Splitbulb, SectionsWithoutAWidestPointOrWithRepeatsStay) {
  auto s = sections(4, {0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f});
  auto old = sections(4, {0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f});
  for (int j = 1; j <= 6; ++j) {
    s->Y(2, j) = old->Y(2, j) = -static_cast<float>(j);
    s->Z(2, j) = old->Z(2, j) = 0.5f * static_cast<float>(j);
  }
  s->Y(3, 4) = old->Y(3, 4) = s->Y(3, 3);
  s->Z(3, 4) = old->Z(3, 4) = s->Z(3, 3);
  s->X(3, 4) = old->X(3, 4) = s->X(3, 3);
  ASSERT_TRUE(call_splitbulb(*s));
  for (int i = 2; i <= 3; ++i) {
    for (int j = 1; j <= 6; ++j) {
      EXPECT_EQ(s->X(i, j), old->X(i, j)) << i << "," << j;
      EXPECT_EQ(s->Y(i, j), old->Y(i, j)) << i << "," << j;
      EXPECT_EQ(s->Z(i, j), old->Z(i, j)) << i << "," << j;
    }
  }
}

}  // namespace
}  // namespace fw
