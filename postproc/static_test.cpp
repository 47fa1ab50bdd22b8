/*
 * Checks static_ on a hand-built run matrix with rho = 2: at each point whose speed is above 1e-6,
 * every st group given is divided by q = 0.5 * rho * speed^2 and the result is added to the
 * matching dy group, while the other points keep their values; the run names are printed in a
 * fixed order.
 */
#include "hydro_test_util.h"
#include "steps.h"

namespace zel {
namespace {
using namespace testing_util;

TEST(Static, MovingPointsGetTheirStGroupAsForceAreasAddedToDy) {
  auto z = matrix();
  z->comscl.rho = 2.0f;
  // Rest, exactly 1e-6, moving (q = 0.5 * 2 * 2^2 = 4) and negative speeds.
  const RunRef r = put_run(*z, Fam::r, 1, 1, {0.0f, 1e-6f, 2.0f, -1.0f});
  put(r, q::st, {8.0f, 8.0f, 8.0f, 8.0f});
  // Nothing is put in dy + 5, so the 1 expected there is 4 / 4 added to zero.
  put(r, q::st + 5, {4.0f, 4.0f, 4.0f, 4.0f});
  put(r, q::dy, {1.0f, 1.0f, 1.0f, 1.0f});
  // W keeps its dy group at 33: q = 0.5 * 2 * 4^2 = 16.
  const RunRef w = put_run(*z, Fam::w, 2, 1, {4.0f});
  put(w, q::st + 1, {32.0f});
  put(w, qw::dy + 1, {0.5f});
  const RunRef nu = put_run(*z, Fam::nu, 1, 1, {0.5f});
  put(nu, q::st + 2, {3.0f});
  // A run with no points is still named in the output.
  put_run(*z, Fam::ku, 1, 1, {});

  const std::string out = testkit::captured_stdout([&] { static_(*z); });
  EXPECT_EQ(out,
            "   adding hydrostatics for w00r01\n"
            "   adding hydrostatics for r00a00\n"
            "   adding hydrostatics for ku\n"
            "   adding hydrostatics for nu\n");

  for (int i : {0, 1, 3}) {
    EXPECT_EQ(r.q(q::st)[i], 8.0f) << i;
    EXPECT_EQ(r.q(q::dy)[i], 1.0f) << i;
  }
  EXPECT_EQ(r.q(q::st)[2], 2.0f);
  EXPECT_EQ(r.q(q::dy)[2], 3.0f);
  EXPECT_EQ(r.q(q::st + 5)[2], 1.0f);
  EXPECT_EQ(r.q(q::dy + 5)[2], 1.0f);
  EXPECT_EQ(w.q(q::st + 1)[0], 2.0f);
  EXPECT_EQ(w.q(qw::dy + 1)[0], 2.5f);
  EXPECT_EQ(w.q(qw::wl + 1)[0], 0.0f);
  EXPECT_EQ(nu.q(q::st + 2)[0], 12.0f);  // q = 0.25 at speed 0.5
  EXPECT_EQ(nu.q(qw::dy + 2)[0], 12.0f);
}

}  // namespace
}  // namespace zel
