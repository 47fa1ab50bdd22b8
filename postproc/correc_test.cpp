#include "hydro_test_util.h"
#include "steps.h"

namespace zel {
namespace {
using namespace testing_util;

// A rudder-on base run, its wakes-off pair and KU.
std::unique_ptr<Zeltro> small_matrix(int ileak, int isurf) {
  auto z = matrix();
  z->comint.ileak = ileak;
  z->comint.isurf = isurf;
  put(put_run(*z, Fam::r, 1, 1, {0.0f, 2.0f}), q::dy, {1.0f, 3.0f});
  put(put_run(*z, Fam::w, 1, 1, {0.0f, 2.0f}), qw::dy, {0.5f, 1.0f});
  put(put_run(*z, Fam::n, 1, 1, {0.0f, 2.0f}), qw::dy, {0.5f, 2.0f});
  put(put_run(*z, Fam::ku, 1, 1, {0.0f, 2.0f}), q::dy, {0.0f, 4.0f});
  return z;
}

TEST(Correc, StepsRunInOrderAndTheSwitchesSilenceLeakageAndSurfing) {
  auto off = small_matrix(0, 0);
  EXPECT_EQ(testkit::captured_stdout([&] { correc(*off); }),
            "   upright anchor for r00a00\n"
            "   wind axes for r00a00\n");

  auto on = small_matrix(1, 1);
  EXPECT_EQ(testkit::captured_stdout([&] { correc(*on); }),
            "   heeled and yawed rudder-on wakes-off leakage for r00a00\n"
            "   heeled and yawed rudder-on wakes-off leakage for w00a00\n"
            "   heeled and yawed rudder-off wakes-off leakage for n00a00\n"
            "   upright rudder-off wakes-on leakage for ku\n"
            "   heeled and yawed surfing rudder for r00a00\n"
            "   upright anchor for r00a00\n"
            "   wind axes for r00a00\n");
  // At the base case of heel 00 the first position of each chain names the
  // run itself.  The base run ends with KU's drag (anchored), and its
  // totals hold it.
  EXPECT_EQ(on->comr.at(q::t, 2, 1, 1), 4.0f);
  EXPECT_EQ(on->comku.at(q::t, 2), 4.0f);
}

}  // namespace
}  // namespace zel
