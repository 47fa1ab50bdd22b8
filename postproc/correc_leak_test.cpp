/*
 * Checks the leakage step. It covers which position of the source chain supplies the zero-speed
 * drag and side force, and that a present run without points is passed over as a source yet still
 * corrected. It also checks that KU and NU draw on NU before KU, how the zero-speed value is
 * formed from a source's points, and that the rudder-on branch stays silent without R or W runs.
 */
#include <string>
#include <vector>

#include "correc_steps.h"
#include "hydro_test_util.h"

namespace zel {
namespace {
using namespace testing_util;

// A run slot given by family, case l and heel k.
struct Ref {
  Fam f;
  int l, k;
};

// A source run at rest at its first point; its zero-speed drag is `drag`
// and its side force drag / 2.
void put_source(Zeltro& z, Ref s, float drag) {
  // Speed 0 at the first point makes the zero-speed value exactly the first point's value, so the
  // expectations need no interpolation.
  const RunRef run = put_run(z, s.f, s.l, s.k, {0.0f, 2.0f});
  put(run, run.dy() + q::cfx, {drag, drag + 1.0f});
  put(run, run.dy() + q::cfz, {drag / 2.0f, drag});
}

struct ChainCase {
  Ref target;
  std::vector<Ref> sources;  // each gets drag 10, 20, 30, ... in this order
  std::string first_line;
  float drag;  // expected zero-speed drag of the chosen source
};

TEST(CorrecLeak, FirstUsableRunOfTheChainIsTheSource) {
  const Ref w32{Fam::w, 3, 2}, w12{Fam::w, 1, 2}, w11{Fam::w, 1, 1}, r12{Fam::r, 1, 2},
      r11{Fam::r, 1, 1}, n12{Fam::n, 1, 2}, n11{Fam::n, 1, 1}, k12{Fam::k, 1, 2},
      k11{Fam::k, 1, 1};
  // Sources are listed in chain order, so the expected drag is 10 unless a listed run has no chain
  // position. For example, K(1,2) is no source for a K target, so the K(1,1) after it, with drag
  // 20, is chosen.
  const std::vector<ChainCase> cases = {
      {{Fam::r, 3, 2}, {w32, w12, w11, r12, r11},
       "   heeled and yawed rudder-on wakes-off leakage for r05r02", 10},
      {{Fam::r, 3, 2}, {w12, w11, r12, r11}, "   heeled rudder-on wakes-off leakage for r05r02",
       10},
      {{Fam::r, 3, 2}, {w11, r12, r11}, "   upright rudder-on wakes-off leakage for r05r02", 10},
      {{Fam::r, 3, 2}, {r12, r11}, "   heeled rudder-on wakes-on leakage for r05r02", 10},
      {{Fam::r, 3, 2}, {r11}, "   upright rudder-on wakes-on leakage for r05r02", 10},
      {{Fam::r, 3, 2}, {}, "   no leakage for r05r02", 0},
      // The first matching position wins where two positions name one run.
      {{Fam::r, 1, 2}, {w12}, "   heeled and yawed rudder-on wakes-off leakage for r05a00", 10},
      {{Fam::r, 2, 1}, {w11}, "   heeled rudder-on wakes-off leakage for r00r01", 10},
      {{Fam::r, 2, 1}, {r11}, "   heeled rudder-on wakes-on leakage for r00r01", 10},
      // Rudder-off: K(1,k) is no source, K(1,1) is.
      {{Fam::k, 3, 2}, {k12, k11}, "   upright rudder-off wakes-on leakage for k05r02", 20},
      {{Fam::k, 3, 2}, {n12, k11}, "   heeled rudder-off wakes-off leakage for k05r02", 10},
      {{Fam::k, 3, 2}, {n11, k11}, "   upright rudder-off wakes-off leakage for k05r02", 10},
      {{Fam::k, 2, 1}, {n11}, "   heeled rudder-off wakes-off leakage for k00r01", 10},
  };
  // Each case starts from a fresh matrix, so one case's sources do not carry into the next.
  for (const ChainCase& c : cases) {
    auto z = matrix();
    float d = 10.0f;
    for (Ref s : c.sources) {
      put_source(*z, s, d);
      d += 10.0f;
    }
    const RunRef t = put_run(*z, c.target.f, c.target.l, c.target.k, {1.0f, 3.0f});
    put(t, q::dy, {100.0f, 200.0f});
    put(t, q::dy + q::cfy, {7.0f, 7.0f});
    put(t, q::dy + q::cfz, {50.0f, 60.0f});
    const std::string out = testkit::captured_stdout([&] { correc_leak(*z); });
    SCOPED_TRACE(c.first_line);
    // Only the first line is checked. Heels and cases are visited downwards, R before W and K
    // before N, so the target's line comes before any source run's own line.
    EXPECT_EQ(out.substr(0, out.find('\n')), c.first_line);
    EXPECT_EQ(t.q(q::dy)[0], 100.0f - c.drag);
    EXPECT_EQ(t.q(q::dy)[1], 200.0f - c.drag);
    // The side force loses half the drag, as put_source sets it; cfy is not a leakage member and
    // stays 7.
    EXPECT_EQ(t.q(q::dy + q::cfz)[1], 60.0f - c.drag / 2.0f);
    EXPECT_EQ(t.q(q::dy + q::cfy)[1], 7.0f);
  }
}

TEST(CorrecLeak, PresentRunWithoutPointsIsNoSourceButGetsItsMessage) {
  auto z = matrix();
  // W(3,2) is present but empty, so the chain falls through to W(1,2) at its second position;
  // W(3,2) is still a target and gets the same message.
  put_run(*z, Fam::w, 3, 2, {});
  put_source(*z, {Fam::w, 1, 2}, 10.0f);
  const RunRef r = put_run(*z, Fam::r, 3, 2, {1.0f});
  put(r, q::dy, {100.0f});
  const std::string out = testkit::captured_stdout([&] { correc_leak(*z); });
  EXPECT_EQ(out,
            "   heeled rudder-on wakes-off leakage for r05r02\n"
            "   heeled rudder-on wakes-off leakage for w05r02\n"
            "   heeled and yawed rudder-on wakes-off leakage for w05a00\n");
  // R(3,2) is visited before case 1, so it subtracts W(1,2)'s unadjusted 10.
  EXPECT_EQ(r.q(q::dy)[0], 90.0f);
  // The source is corrected last, by its own zero-speed values.
  EXPECT_EQ(RunRef(*z, Fam::w, 1, 2).q(qw::dy)[0], 0.0f);
}

TEST(CorrecLeak, UprightRunsTakeTheirLeakageFromNuExtrapolatedToRest) {
  auto z = matrix();
  const RunRef ku = put_run(*z, Fam::ku, 1, 1, {1.0f, 2.0f});
  put(ku, q::dy, {5.0f, 6.0f});
  put(ku, q::dy + q::cfz, {5.0f, 6.0f});
  // NU comes first in the upright chain. Over speeds 1 and 3, its drag 2, 4 extrapolates to 1 at
  // rest and its side force 1, 2 to 0.5.
  const RunRef nu = put_run(*z, Fam::nu, 1, 1, {1.0f, 3.0f});
  put(nu, qw::dy, {2.0f, 4.0f});             // 1 at rest
  put(nu, qw::dy + q::cfz, {1.0f, 2.0f});    // 0.5 at rest
  put(nu, qw::dy + q::cmz, {9.0f, 9.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_leak(*z); }),
            "   upright rudder-off wakes-off leakage for ku\n"
            "   upright rudder-off wakes-off leakage for nu\n");
  // KU loses the same pair: 6 - 1 = 5 and 6 - 0.5 = 5.5.
  EXPECT_EQ(ku.q(q::dy)[1], 5.0f);
  EXPECT_EQ(ku.q(q::dy + q::cfz)[1], 5.5f);
  EXPECT_EQ(nu.q(qw::dy)[0], 1.0f);
  EXPECT_EQ(nu.q(qw::dy + q::cfz)[1], 1.5f);
  // cmz is not a leakage member and stays 9.
  EXPECT_EQ(nu.q(qw::dy + q::cmz)[1], 9.0f);
}

// A source of a single point, or with equal first and last speeds, gives
// the mean of its points; otherwise the first segment is extrapolated.
TEST(CorrecLeak, ZeroSpeedValueOfTheSource) {
  // Worked values: one point gives 4; speeds 2, 5, 2 give the mean (1 + 2 + 6) / 3 = 3; speeds 1,
  // 2 extrapolate 3, 4 back to 2 and ignore the third point; speed 0 gives 1.5 directly.
  struct Case {
    std::vector<float> speeds, drag;
    float leak;
  } cases[] = {
      {{3.0f}, {4.0f}, 4.0f},
      {{2.0f, 5.0f, 2.0f}, {1.0f, 2.0f, 6.0f}, 3.0f},
      {{1.0f, 2.0f, 4.0f}, {3.0f, 4.0f, 100.0f}, 2.0f},
      {{0.0f, 2.0f}, {1.5f, 9.0f}, 1.5f},
  };
  for (const Case& c : cases) {
    auto z = matrix();
    // W(1,1) is made present with no points, then given its points by setting its count and
    // writing speed and dy directly.
    const RunRef w = put_run(*z, Fam::w, 1, 1, {});
    z->comw.nrec(1, 1) = static_cast<int>(c.speeds.size());
    for (size_t i = 0; i < c.speeds.size(); ++i) {
      w.speed()[i] = c.speeds[i];
      w.q(qw::dy)[i] = c.drag[i];
    }
    // R(2,1) finds no W(2,1), so W(1,1), at the chain's second position, is its source.
    const RunRef r = put_run(*z, Fam::r, 2, 1, {1.0f});
    put(r, q::dy, {10.0f});
    testkit::captured_stdout([&] { correc_leak(*z); });
    EXPECT_EQ(r.q(q::dy)[0], 10.0f - c.leak) << c.speeds.size();
  }
}

TEST(CorrecLeak, NoRudderOnMessageWithoutRudderOnRuns) {
  auto z = matrix();
  // Only N(2,3) exists. With no R or W run, the rudder-on branch writes nothing, and N(2,3) is the
  // first source of its own chain.
  put_source(*z, {Fam::n, 2, 3}, 10.0f);
  EXPECT_EQ(testkit::captured_stdout([&] { correc_leak(*z); }),
            "   heeled and yawed rudder-off wakes-off leakage for n10r01\n");
}

}  // namespace
}  // namespace zel
