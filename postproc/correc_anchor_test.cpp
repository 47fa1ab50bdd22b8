/*
 * Checks the upright anchor on hand-built run tables. It covers the difference and ratio rules
 * traced at given speeds, extrapolation past the speeds of both KU and the base run, and which
 * viscous component groups ivisc and ivcmps allow. It also checks that a base run or KU without
 * points blocks anchoring. Each expected value is worked from straight-line interpolation of KU
 * and the base run at the anchored run's speed.
 */
#include <vector>

#include "correc_steps.h"
#include "hydro_test_util.h"

namespace zel {
namespace {
using namespace testing_util;

TEST(CorrecAnchor, OtherRunsShiftOrScaleByKuAgainstTheBaseThenTheBaseBecomesKu) {
  auto z = matrix();
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {0.0f, 2.0f, 4.0f});
  put(ku, q::dy, {10.0f, 12.0f, 14.0f});
  put(ku, q::dy + q::cmz, {1.0f, 1.0f, 1.0f});
  put(ku, q::swethl, {40.0f, 40.0f, 40.0f});
  put(ku, q::xwethl, {2.0f, 2.0f, 2.0f});
  put(ku, q::sink, {0.5f, 0.5f, 0.5f});
  put(ku, q::swetbb, {8.0f, 8.0f, 8.0f});
  put(ku, q::swetrd, {9.0f, 9.0f, 9.0f});
  put(ku, q::swetfr, {9.0f, 9.0f, 9.0f});
  put(ku, q::wl, {1.0f, 1.0f, 1.0f});
  const RunRef base = put_run(*z, Fam::r, 1, 1, {1.0f, 3.0f});
  put(base, q::dy, {5.0f, 7.0f});
  put(base, q::swethl, {10.0f, 30.0f});
  put(base, q::xwethl, {4.0f, 4.0f});
  put(base, q::swetbb, {0.0f, 4.0f});  // no ratio where the base is 0
  put(base, q::swetrd, {3.0f, 3.0f});
  // R(2,3) at speed 2 sits midway in both KU and the base, so each base value is the mean of its
  // two points: dy 6, swethl 20, xwethl 4, swetbb 2.
  const RunRef r = put_run(*z, Fam::r, 2, 3, {2.0f});
  put(r, q::dy, {100.0f});
  put(r, q::swethl, {5.0f});
  put(r, q::xwethl, {6.0f});
  put(r, q::sink, {0.25f});
  put(r, q::swetbb, {1.0f});
  put(r, q::swetrd, {3.0f});
  put(r, q::swetfr, {2.0f});

  EXPECT_EQ(testkit::captured_stdout([&] { correc_anchor(*z); }),
            "   upright anchor for r10r01\n"
            "   upright anchor for r00a00\n");
  // At speed 2: base drag 6, KU drag 12; base swethl 20, KU 40.
  EXPECT_EQ(r.q(q::dy)[0], 106.0f);
  // cmz is unset in the base (0) and 1 in KU, so the difference rule gives 1 - 0 + 0.
  EXPECT_EQ(r.q(q::dy + q::cmz)[0], 1.0f);
  // Ratio rule: 40 * 5 / 20 = 10, and likewise xwethl 2 * 6 / 4 = 3 and swetbb 8 * 1 / 2 = 4.
  EXPECT_EQ(r.q(q::swethl)[0], 10.0f);
  EXPECT_EQ(r.q(q::xwethl)[0], 3.0f);
  // sink takes the difference rule: 0.5 - 0 + 0.25.
  EXPECT_EQ(r.q(q::sink)[0], 0.75f);
  EXPECT_EQ(r.q(q::swetbb)[0], 4.0f);  // base 2 at speed 2
  EXPECT_EQ(r.q(q::wl)[0], 1.0f);
  EXPECT_EQ(r.q(q::swetrd)[0], 3.0f);  // never anchored
  EXPECT_EQ(r.q(q::swetfr)[0], 2.0f);
  // The base run ends with KU's values at its own speeds.
  EXPECT_EQ(base.q(q::dy)[0], 11.0f);
  EXPECT_EQ(base.q(q::dy)[1], 13.0f);
  EXPECT_EQ(base.q(q::swethl)[0], 40.0f);
  EXPECT_EQ(base.q(q::swethl)[1], 40.0f);
  EXPECT_EQ(base.q(q::xwethl)[1], 2.0f);
  EXPECT_EQ(base.q(q::sink)[0], 0.5f);
  // The base's swetbb of 0 fails the 1e-6 test, so the ratio leaves it unchanged; the second point
  // gives 8 * 4 / 4.
  EXPECT_EQ(base.q(q::swetbb)[0], 0.0f);
  EXPECT_EQ(base.q(q::swetbb)[1], 8.0f);
  EXPECT_EQ(base.q(q::swetrd)[1], 3.0f);
}

// A run faster than its base run and than KU takes the straight-line
// extrapolation of both, without a warning.
TEST(CorrecAnchor, FasterRunsUseTheExtrapolationOfBaseAndKu) {
  auto z = matrix();
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 2.0f});
  put(ku, q::dy, {10.0f, 12.0f});     // 18 at speed 5
  put(ku, q::swethl, {8.0f, 12.0f});  // 24 at speed 5
  const RunRef base = put_run(*z, Fam::k, 1, 1, {1.0f, 3.0f});
  put(base, q::dy, {5.0f, 6.0f});     // 7 at speed 5
  put(base, q::swethl, {4.0f, 6.0f});  // 8 at speed 5
  const RunRef k = put_run(*z, Fam::k, 2, 4, {5.0f});
  put(k, q::dy, {1.0f});
  put(k, q::swethl, {2.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_anchor(*z); }),
            "   upright anchor for k15r01\n"
            "   upright anchor for k00a00\n");
  // KU's first segment reaches 18 at speed 5 and the base's reaches 7, so 18 - 7 + 1; for swethl
  // the ratio is 24 * 2 / 8 = 6.
  EXPECT_EQ(k.q(q::dy)[0], 12.0f);
  EXPECT_EQ(k.q(q::swethl)[0], 6.0f);
}

// One case: ivisc and ivcmps[0], [1], [2] in that order, then whether R(1,1) and K(1,1) should
// take KU's component groups.
struct CompCase {
  int ivisc, r, k, ku;
  bool r_anchored, k_anchored;
};

TEST(CorrecAnchor, ComponentGroupsNeedTheSolversGroupsInTheBaseRunAndKu) {
  const std::vector<CompCase> cases = {
      {-1, 1, 1, 1, true, true},  {-1, 1, 0, 1, true, false}, {-1, 0, 1, 1, false, true},
      {-1, 1, 1, 0, false, false}, {1, 1, 1, 1, false, false}, {0, 1, 1, 1, false, false},
  };
  for (const CompCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ivisc << " " << c.r << c.k << c.ku);
    auto z = matrix();
    z->comint.ivisc = c.ivisc;
    z->ivcmps[0] = c.r;
    z->ivcmps[1] = c.k;
    z->ivcmps[2] = c.ku;
    const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f});
    for (int j0 : {q::vhl, q::vkl, q::vbl, q::vwg, q::vrd, q::vfr, q::cf}) {
      for (int m = 0; m < 6; ++m) put(ku, j0 + m, {1.0f});
    }
    // Both runs are their family's base, so anchoring against themselves gives KU's value 1 (1 - 0
    // + 0), while an unanchored group stays 0.
    const RunRef r = put_run(*z, Fam::r, 1, 1, {1.0f});
    const RunRef k = put_run(*z, Fam::k, 1, 1, {1.0f});
    testkit::captured_stdout([&] { correc_anchor(*z); });
    for (int j0 : {q::vhl, q::vkl, q::vbl, q::vwg, q::vrd, q::vfr, q::cf}) {
      for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(r.q(j0 + m)[0], c.r_anchored ? 1.0f : 0.0f) << j0 + m;
        // A rudder-off run never takes KU's rudder groups.
        const bool rudder = j0 == q::vrd || j0 == q::vfr;
        EXPECT_EQ(k.q(j0 + m)[0], c.k_anchored && !rudder ? 1.0f : 0.0f) << j0 + m;
      }
    }
  }
}

TEST(CorrecAnchor, NothingIsAnchoredAgainstAnAbsentOrEmptyBaseOrKu) {
  auto z = matrix();
  // KU present without points is not usable, so the R base gets neither its line nor a change.
  put_run(*z, Fam::ku, 1, 1, {});
  const RunRef r = put_run(*z, Fam::r, 1, 1, {1.0f});
  put(r, q::dy, {5.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_anchor(*z); }), "");
  EXPECT_EQ(r.q(q::dy)[0], 5.0f);

  // KU with points: R runs are anchored, K runs without their base are not;
  // a present run without points gets its message.
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f});
  put(ku, q::dy, {8.0f});
  // K(3,1) has no K(1,1) base run, so it is skipped without a line.
  const RunRef k = put_run(*z, Fam::k, 3, 1, {1.0f});
  put(k, q::dy, {5.0f});
  put_run(*z, Fam::r, 4, 1, {});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_anchor(*z); }),
            "   upright anchor for r00r03\n"
            "   upright anchor for r00a00\n");
  // The R base ends at KU's 8 (8 - 5 + 5).
  EXPECT_EQ(r.q(q::dy)[0], 8.0f);
  EXPECT_EQ(k.q(q::dy)[0], 5.0f);
}

}  // namespace
}  // namespace zel
