/*
 * Checks correc_wind and correc_upright_totals on runs with known group values. Each rotated group
 * starts with drag 1 and side force 2, so the results at yaw 0, 90 and 30 degrees follow from x =
 * z0 sin + x0 cos and z = z0 cos - x0 sin. All other members must stay as they were. A second test
 * fixes the order of the wind-axes lines, and a third shows that KU keeps its body-axis values.
 */
#include <cmath>

#include "correc_steps.h"
#include "hydro_test_util.h"

namespace zel {
namespace {
using namespace testing_util;

// Drag 1 and side force 2 in every rotated group; the vertical force and
// the moments of each group hold 3.
void put_groups(const RunRef& run, int n) {
  // These nine groups are the ones correc_wind turns: dy in its first pass and the rest in its
  // second.
  for (int j0 : {q::dy, q::cf, q::vhl, q::vkl, q::vbl, q::vwg, q::vrd, q::vfr, q::wl}) {
    for (int i = 0; i < n; ++i) {
      run.q(j0 + q::cfx)[i] = 1.0f;
      run.q(j0 + q::cfz)[i] = 2.0f;
      for (int m : {q::cfy, q::cmx, q::cmy, q::cmz}) run.q(j0 + m)[i] = 3.0f;
    }
  }
}

TEST(CorrecWind, DragAndSideForceTurnByTheYawAngle) {
  auto z = matrix();
  const RunRef r = put_run(*z, Fam::r, 1, 1, {1.0f, 1.0f, 1.0f});
  put(r, q::yaw, {0.0f, 90.0f, 30.0f});
  put_groups(r, 3);
  testkit::captured_stdout([&] { correc_wind(*z); });
  // yaw 30: cos = 0.8660254, sin = 0.5.
  const float drag[] = {1.0f, 2.0f, 1.8660254f};
  // At yaw 90 the drag takes the side force 2, and the side force becomes -1. The 1e-6 tolerance
  // absorbs the float cosine of 90 degrees, which is not exactly 0.
  const float side[] = {2.0f, -1.0f, 1.2320508f};
  for (int j0 : {q::dy, q::cf, q::vhl, q::vkl, q::vbl, q::vwg, q::vrd, q::vfr, q::wl}) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << "group " << j0 << " point " << i);
      EXPECT_NEAR(r.q(j0 + q::cfx)[i], drag[i], 1e-6f);
      EXPECT_NEAR(r.q(j0 + q::cfz)[i], side[i], 1e-6f);
      EXPECT_EQ(r.q(j0 + q::cfy)[i], 3.0f);
      EXPECT_EQ(r.q(j0 + q::cmz)[i], 3.0f);
    }
  }
  // Totals of the rotated cf and dy groups; appendages without the hull.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.q(q::t + q::cfx)[i], r.q(q::cf)[i] + r.q(q::dy)[i]);
    // Moments are not rotated, so each total moment is 3 + 3 = 6.
    EXPECT_EQ(r.q(q::t + q::cmx)[i], 6.0f);
    // The hull group is left out of vap, so five groups give 5 times the rotated drag and 5 times
    // 3 = 15 for a moment.
    EXPECT_NEAR(r.q(q::vap + q::cfx)[i], 5.0f * drag[i], 1e-5f);
    EXPECT_EQ(r.q(q::vap + q::cmy)[i], 15.0f);
  }
  EXPECT_EQ(r.q(q::t + q::cfz)[0], 4.0f);
  EXPECT_EQ(r.q(q::vap + q::cfz)[0], 10.0f);
}

TEST(CorrecWind, MessagesAscendRudderOnBeforeRudderOff) {
  auto z = matrix();
  put_run(*z, Fam::r, 1, 2, {});
  put_run(*z, Fam::r, 2, 1, {1.0f});
  put_run(*z, Fam::k, 1, 1, {1.0f});
  put_run(*z, Fam::r, 1, 1, {1.0f});
  put_run(*z, Fam::k, 3, 9, {1.0f});
  // k runs in the outer loop and l in the inner one, with R before K at each pair. The R run at
  // (1, 2) has no points but is still named.
  EXPECT_EQ(testkit::captured_stdout([&] { correc_wind(*z); }),
            "   wind axes for r00a00\n"
            "   wind axes for k00a00\n"
            "   wind axes for r00r01\n"
            "   wind axes for r05a00\n"
            "   wind axes for k35r02\n");
}

TEST(CorrecWind, UprightTotalsAreFormedWithoutARotation) {
  auto z = matrix();
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 2.0f});
  put(ku, q::yaw, {90.0f, 90.0f});
  put_groups(ku, 2);
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright_totals(*z); }), "");
  for (int i = 0; i < 2; ++i) {
    // KU's yaw of 90 is ignored: dy keeps drag 1, so the totals are 1 + 1 and 2 + 2.
    EXPECT_EQ(ku.q(q::dy)[i], 1.0f);
    EXPECT_EQ(ku.q(q::t + q::cfx)[i], 2.0f);
    EXPECT_EQ(ku.q(q::t + q::cfz)[i], 4.0f);
    EXPECT_EQ(ku.q(q::vap + q::cfz)[i], 10.0f);
    EXPECT_EQ(ku.q(q::vap + q::cmz)[i], 15.0f);
  }
}

}  // namespace
}  // namespace zel
