#include "hydro_test_util.h"
#include "steps.h"

namespace zel {
namespace {
using namespace testing_util;

// Sets the six st members of a run: member m at point i is base + 10 m + i.
void st_ramp(const RunRef& run, float base) {
  for (int m = 0; m < 6; ++m) {
    for (int i = 0; i < run.n(); ++i) run.q(q::st + m)[i] = base + 10.0f * m + i;
  }
}

TEST(Atrest, VisitsRunsInDescendingOrderAndFindsTheirAtRestValues) {
  auto z = matrix();
  // Heel 05: the base case has a rest point, case r02 has none and borrows
  // the base case's values, case r01 is present without points.
  const RunRef base = put_run(*z, Fam::r, 1, 2, {0.0f, 2.0f});
  st_ramp(base, 5.0f);
  const RunRef yawed = put_run(*z, Fam::r, 3, 2, {2.0f, 4.0f});
  st_ramp(yawed, 7.0f);
  put_run(*z, Fam::r, 2, 2, {});
  put_run(*z, Fam::w, 2, 2, {});  // no W base case at heel 05
  // Heel 00: a K run without a rest point and without a base case; an N run
  // whose rest point is a negative speed, not the first point's.
  const RunRef k = put_run(*z, Fam::k, 3, 1, {1.0f, 2.0f});
  st_ramp(k, 1.0f);
  const RunRef n = put_run(*z, Fam::n, 4, 1, {-1.0f, 2.0f, 4.0f});
  put(n, q::st, {3.0f, 6.0f, 100.0f});
  // Upright runs: KU has no rest point (and no fallback), NU has one.
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 2.0f});
  st_ramp(ku, 4.0f);
  const RunRef nu = put_run(*z, Fam::nu, 1, 1, {0.0f, 3.0f});
  st_ramp(nu, 2.0f);

  const std::string out = testkit::captured_stdout([&] { atrest(*z); });
  EXPECT_EQ(out,
            "   at-rest hydrostatics for r05r02\n"
            "   at-rest hydrostatics for r05r01\n"
            "   no at-rest hydrostatics for w05r01\n"
            "   at-rest hydrostatics for r05a00\n"
            "   at-rest hydrostatics for n00r03\n"
            "   no at-rest hydrostatics for k00r02\n"
            "   no at-rest hydrostatics for ku\n"
            "   at-rest hydrostatics for nu\n");

  // r05r02 loses the base case's unadjusted values (5 + 10 m at rest).
  EXPECT_EQ(yawed.q(q::st)[0], 2.0f);
  EXPECT_EQ(yawed.q(q::st)[1], 3.0f);
  EXPECT_EQ(yawed.q(q::st + 5)[1], 3.0f);
  // The base case is adjusted by its own values afterwards.
  EXPECT_EQ(base.q(q::st)[0], 0.0f);
  EXPECT_EQ(base.q(q::st + 5)[1], 1.0f);
  // n00r03: extrapolated to 0 over its first segment: 3 + (6 - 3) / 3.
  EXPECT_FLOAT_EQ(n.q(q::st)[0], -1.0f);
  EXPECT_FLOAT_EQ(n.q(q::st)[1], 2.0f);
  EXPECT_FLOAT_EQ(n.q(q::st)[2], 96.0f);
  // No at-rest values: unchanged.
  EXPECT_EQ(k.q(q::st + 2)[1], 22.0f);
  EXPECT_EQ(ku.q(q::st + 1)[0], 14.0f);
  EXPECT_EQ(nu.q(q::st + 3)[1], 1.0f);
}

TEST(Atrest, AbsentRunsAreSkippedWithoutALine) {
  auto z = matrix();
  z->comr.nrec(1, 1) = 2;  // a count without a presence flag is not a run
  EXPECT_EQ(testkit::captured_stdout([&] { atrest(*z); }), "");
}

}  // namespace
}  // namespace zel
