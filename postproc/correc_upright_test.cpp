#include <cmath>

#include "correc_steps.h"
#include "hydro_test_util.h"

namespace zel {
namespace {
using namespace testing_util;

// Expected values outside the base range come from the friction line
// Cf = 0.455 / (log10 Re)^2.58 worked out in double precision; the step works
// in single precision, hence the relative tolerance.
void expect_rel(float got, double want) { EXPECT_NEAR(got, want, std::abs(want) * 2e-6); }

struct Upright {
  std::unique_ptr<Zeltro> z = matrix();
  RunRef base = put_run(*z, Fam::r, 1, 1, {2.0f, 4.0f, 10.0f});
  RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 3.0f, 6.0f, 20.0f});
  Upright() {
    put(base, q::swetrd, {8.0f, 10.0f, 12.0f});
    put(base, q::swetfr, {4.0f, 5.0f, 6.0f});
    put(base, q::vrd, {0.01f, 0.02f, 0.03f});
    put(base, q::vrd + q::cfy, {0.001f, 0.002f, 0.006f});
    put(base, q::vfr, {0.0f, 0.01f, 0.015f});
    put(ku, q::cf, {1.0f, 1.0f, 1.0f, 1.0f});
    put(ku, q::vrd + q::cmz, {7.0f, 7.0f, 7.0f, 7.0f});
  }
};

const char* const kWarnings =
    "** WARNING ** upright speed   20.00000 > max heeled/yawed speed  10.00000\n"
    "** WARNING ** upright speed    3.00000 < min heeled/yawed speed   4.00000\n";

TEST(CorrecUpright, RudderGroupsFollowTheFrictionLineOutsideTheBaseRange) {
  Upright u;
  u.z->comint.ivisc = -1;
  u.z->ivcmps[0] = 1;
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*u.z); }), kWarnings);
  const RunRef& ku = u.ku;
  // Point 1 is slower than the base run's second point but never tested.
  EXPECT_FLOAT_EQ(ku.q(q::vrd)[0], 0.005f);
  EXPECT_FLOAT_EQ(ku.q(q::vfr)[0], -0.005f);
  // Point 2, below the range: friction line from base point 2.
  expect_rel(ku.q(q::vrd)[1], 0.020808639818566486);
  expect_rel(ku.q(q::vrd + q::cfy)[1], 0.0020808639818566486);
  expect_rel(ku.q(q::vfr)[1], 0.010404319909283243);
  // Point 3, inside: interpolated.
  EXPECT_FLOAT_EQ(ku.q(q::vrd)[2], 0.02f + 0.01f / 3.0f);
  // Point 4, above: friction line from the last base point.
  expect_rel(ku.q(q::vrd)[3], 0.0271094258200361);
  expect_rel(ku.q(q::vrd + q::cfy)[3], 0.0054218851640072206);
  expect_rel(ku.q(q::vfr)[3], 0.01355471291001805);
  // Members without base values scale to zero; KU's own are replaced.
  EXPECT_EQ(ku.q(q::vrd + q::cmz)[3], 0.0f);
  // The cf group gains both rudder groups at every point.
  EXPECT_FLOAT_EQ(ku.q(q::cf)[0], 1.0f);
  expect_rel(ku.q(q::cf)[1], 1.0312129597278497);
  EXPECT_FLOAT_EQ(ku.q(q::cf)[2], 1.035f);
  expect_rel(ku.q(q::cf)[3], 1.0406641387300541);
  EXPECT_FLOAT_EQ(ku.q(q::cf + q::cfy)[3], ku.q(q::vrd + q::cfy)[3]);
}

TEST(CorrecUpright, RudderWettedAreasAreHeldAboveTheBaseRange) {
  Upright u;  // ivisc 0: only the wetted areas, without warnings
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*u.z); }), "");
  const float want_rd[] = {7.0f, 9.0f, 10.0f + 2.0f / 3.0f, 12.0f};
  const float want_fr[] = {3.5f, 4.5f, 5.0f + 1.0f / 3.0f, 6.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(u.ku.q(q::swetrd)[i], want_rd[i]) << i;
    EXPECT_FLOAT_EQ(u.ku.q(q::swetfr)[i], want_fr[i]) << i;
  }
  EXPECT_EQ(u.ku.q(q::vrd)[3], 0.0f);
  EXPECT_EQ(u.ku.q(q::cf)[3], 1.0f);
}

TEST(CorrecUpright, WithoutComponentGroupsTheCfGroupIsCarriedOnTheWholeWettedArea) {
  auto z = matrix();
  z->comint.ivisc = -2;
  const RunRef base = put_run(*z, Fam::r, 1, 1, {2.0f, 4.0f, 10.0f});
  put(base, q::cf, {0.3f, 0.4f, 0.5f});
  put(base, q::cf + q::cmz, {0.03f, 0.04f, 0.1f});
  // 1 + 2 + 3 + 4 + 5 + 6 = 21 at the last point; swetbb is left out.
  put(base, q::swethl, {1.0f, 1.0f, 1.0f});
  put(base, q::swetkl, {2.0f, 2.0f, 2.0f});
  put(base, q::swetbl, {3.0f, 3.0f, 3.0f});
  put(base, q::swetwg, {4.0f, 4.0f, 4.0f});
  put(base, q::swetrd, {5.0f, 5.0f, 5.0f});
  put(base, q::swetfr, {6.0f, 6.0f, 6.0f});
  put(base, q::swetbb, {100.0f, 100.0f, 100.0f});
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {5.0f, 20.0f});
  put(ku, q::vrd, {7.0f, 7.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*z); }),
            "** WARNING ** upright speed   20.00000 > max heeled/yawed speed  10.00000\n");
  EXPECT_FLOAT_EQ(ku.q(q::cf)[0], 0.4f + 0.1f / 6.0f);
  expect_rel(ku.q(q::cf)[1], 0.39474869795293543);
  expect_rel(ku.q(q::cf + q::cmz)[1], 0.0789497395905871);
  EXPECT_EQ(ku.q(q::vrd)[1], 7.0f);
}

TEST(CorrecUpright, NoDragAtTheBasePointZeroesTheGroup) {
  Upright u;
  u.z->comint.ivisc = -1;
  u.z->ivcmps[0] = 1;
  put(u.base, q::vrd, {0.01f, 0.02f, 0.0f});
  testkit::captured_stdout([&] { correc_upright(*u.z); });
  for (int m = 0; m < 6; ++m) EXPECT_EQ(u.ku.q(q::vrd + m)[3], 0.0f) << m;
}

// Where the friction line has no finite value the interpolated value is
// kept; the warning is still written.
TEST(CorrecUpright, NoFrictionLineAtZeroSpeedOrZeroArea) {
  auto z = matrix();
  z->comint.ivisc = -1;
  const RunRef base = put_run(*z, Fam::r, 1, 1, {2.0f, 4.0f, 10.0f});
  put(base, q::cf, {0.3f, 0.4f, 0.5f});
  put(base, q::swethl, {1.0f, 1.0f, 0.0f});  // no wetted area at the last point
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 0.0f, 20.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*z); }),
            "** WARNING ** upright speed   20.00000 > max heeled/yawed speed  10.00000\n"
            "** WARNING ** upright speed    0.00000 < min heeled/yawed speed   4.00000\n");
  EXPECT_FLOAT_EQ(ku.q(q::cf)[1], 0.2f);
  EXPECT_FLOAT_EQ(ku.q(q::cf)[2], 0.4f + 16.0f / 60.0f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(ku.q(q::cf)[i])) << i;
}

// The order of the warnings: every point above the range in point order,
// then the points below it.
TEST(CorrecUpright, WarningsAboveTheRangeComeFirstInPointOrder) {
  auto z = matrix();
  z->comint.ivisc = -1;
  z->ivcmps[0] = 1;
  const RunRef base = put_run(*z, Fam::r, 1, 1, {2.0f, 4.0f, 10.0f});
  put(base, q::vrd, {0.01f, 0.02f, 0.03f});
  put_run(*z, Fam::ku, 1, 1, {1.0f, 3.0f, 12.0f, 20.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*z); }),
            "** WARNING ** upright speed   12.00000 > max heeled/yawed speed  10.00000\n"
            "** WARNING ** upright speed   20.00000 > max heeled/yawed speed  10.00000\n"
            "** WARNING ** upright speed    3.00000 < min heeled/yawed speed   4.00000\n");
}

// A base run of one point has no lower end: only the points above it are
// carried by the friction line; the others take the point's values.
TEST(CorrecUpright, SinglePointBaseRunHasNoLowerEnd) {
  auto z = matrix();
  z->comint.ivisc = -1;
  z->ivcmps[0] = 1;
  const RunRef base = put_run(*z, Fam::r, 1, 1, {4.0f});
  put(base, q::vrd, {0.02f});
  put(base, q::swetrd, {10.0f});
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 3.0f, 6.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*z); }),
            "** WARNING ** upright speed    6.00000 > max heeled/yawed speed   4.00000\n");
  EXPECT_EQ(ku.q(q::vrd)[0], 0.02f);
  EXPECT_EQ(ku.q(q::vrd)[1], 0.02f);
  // Cf = 0.002 at the base point; at 1.5 times its Reynolds number the
  // friction line gives less.
  expect_rel(ku.q(q::vrd)[2], 0.018932548474864433);
  EXPECT_EQ(ku.q(q::swetrd)[2], 10.0f);
}

// A base range that ends at or below speed 0 gets its warnings, and the
// interpolated (extrapolated) values stay.
TEST(CorrecUpright, NoFrictionLineFromABaseSpeedAtOrBelowZero) {
  auto z = matrix();
  z->comint.ivisc = -1;
  z->ivcmps[0] = 1;
  const RunRef base = put_run(*z, Fam::r, 1, 1, {-3.0f, -2.0f, 0.0f});
  put(base, q::vrd, {0.01f, 0.02f, 0.03f});
  put(base, q::swetrd, {1.0f, 1.0f, 1.0f});
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, -5.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*z); }),
            "** WARNING ** upright speed    1.00000 > max heeled/yawed speed   0.00000\n"
            "** WARNING ** upright speed   -5.00000 < min heeled/yawed speed  -2.00000\n");
  EXPECT_FLOAT_EQ(ku.q(q::vrd)[0], 0.035f);
  EXPECT_FLOAT_EQ(ku.q(q::vrd)[1], -0.01f);
}

TEST(CorrecUpright, BaseRunWithoutPointsCountsAsAbsent) {
  auto z = matrix();
  z->comint.ivisc = -1;
  put_run(*z, Fam::r, 1, 1, {});
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {20.0f});
  put(ku, q::swetrd, {3.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_upright(*z); }), "");
  EXPECT_EQ(ku.q(q::swetrd)[0], 3.0f);
}

}  // namespace
}  // namespace zel
