#include "polar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Qpolar, FitsParabolaAboutZeroSideForce) {
  struct Case {
    std::vector<float> al, ad;
    float ad0, k, tr;
  };
  const Case cases[] = {
      {{0, 1, 2}, {1, 3, 9}, 1, 2, 1.0f / std::sqrt(6.28318f * 2.0f)},
      {{0, -1, 2}, {1, 3, 9}, 1, 2, 1.0f / std::sqrt(6.28318f * 2.0f)},
      {{0, 1}, {2, 1}, 2, -1, 0},      // K <= 0: TR stays 0
      {{1, -1, 1}, {1, 2, 3}, 0, 0, 0}, // equal side forces: det = 0
      {{1}, {5}, 0, 0, 0},              // one point
      {{}, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    float ad0 = -9, k = -9, al0 = -9, tr = -9;
    zel::qpolar(c.al.data(), c.ad.data(), static_cast<int>(c.al.size()), ad0, k, al0, tr);
    EXPECT_EQ(ad0, c.ad0);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(al0, 0.0f);
    EXPECT_EQ(tr, c.tr);
  }
}

// Sets run (l, 1) of a table to points of (speed, cfxt, cfzt).
void put(zel::RunTable<zel::kNq>& t, int l, std::vector<std::array<float, 3>> pts) {
  t.nrec(l, 1) = static_cast<int>(pts.size());
  for (int i = 1; i <= t.nrec(l, 1); ++i) {
    t.at(zel::q::speed, i, l, 1) = pts[i - 1][0];
    t.at(zel::q::heel, i, l, 1) = 0.5f;
    t.at(zel::q::t + zel::q::cfx, i, l, 1) = pts[i - 1][1];
    t.at(zel::q::t + zel::q::cfz, i, l, 1) = pts[i - 1][2];
  }
}

TEST(PolarPass, GathersRunsWithinTheSpeedToleranceAndDropsRepeatedBaseSpeeds) {
  auto z = zel::make_zeltro();
  auto& t = z->comr;
  // Speed 5: the base run gives two points (5 and 5.005), run 4 one: two
  // runs.  Speed 6: three runs on AD = 1 + 2 AL^2.  Base point 2 repeats
  // base point 1 within 0.01 and gives no row.
  put(t, 1, {{5, 1, 0}, {5.005f, 1, 0}, {6, 1, 0}});
  put(t, 4, {{5, 3, 1}, {6, 3, 1}});
  put(t, 7, {{6.009f, 9, -2}, {7, 100, 5}});
  zel::PolarWork w;
  std::vector<zel::PolarRow> rows;
  zel::polar_pass(t, zel::kCases, 1, 0, 4.0f, w, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].speed, 5.0f);
  EXPECT_EQ(rows[0].heel, 0.5f);
  // Points (0,1), (0,1), (1,3): AD0 = 1, K = 2.
  EXPECT_EQ(rows[0].ad0, 1.0f);
  EXPECT_EQ(rows[0].k, 2.0f);
  EXPECT_EQ(rows[1].speed, 6.0f);
  EXPECT_EQ(rows[1].ad0, 1.0f);
  EXPECT_EQ(rows[1].k, 2.0f);
  EXPECT_EQ(rows[1].tr, 1.0f / std::sqrt(6.28318f * 2.0f) * 2.0f);

  zel::polar_pass(t, zel::kCases, 1, 1, 4.0f, w, rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].speed, 6.0f);

  zel::polar_pass(t, zel::kCases, 2, 1, 4.0f, w, rows);  // no base case at heel 2
  EXPECT_TRUE(rows.empty());
}

TEST(PolarPass, GatheringHasNoFixedLimit) {
  auto z = zel::make_zeltro();
  auto& t = z->comr;
  // Every point of all 100 runs at one speed: 5100 points, the last run's
  // off the curve of the others, so the fit shows whether it was gathered.
  std::vector<float> al, ad;
  for (int l = 1; l <= zel::kCases; ++l) {
    std::vector<std::array<float, 3>> pts(zel::kPts, {3, 1, 0});
    if (l == 1) pts[0] = {3, 3, 1};
    if (l == zel::kCases) pts.assign(zel::kPts, {3, 20, 2});
    put(t, l, pts);
    for (const auto& p : pts) {
      ad.push_back(p[1]);
      al.push_back(p[2]);
    }
  }
  float ad0, k, al0, tr;
  zel::qpolar(al.data(), ad.data(), static_cast<int>(al.size()), ad0, k, al0, tr);
  zel::PolarWork w;
  std::vector<zel::PolarRow> rows;
  zel::polar_pass(t, zel::kCases, 1, 1, 1.0f, w, rows);
  ASSERT_EQ(rows.size(), 1u);  // base points 2..51 repeat the first speed
  EXPECT_EQ(rows[0].ad0, ad0);
  EXPECT_EQ(rows[0].k, k);
  EXPECT_EQ(rows[0].tr, tr);
  EXPECT_GT(k, 0.0f);
}

}  // namespace
