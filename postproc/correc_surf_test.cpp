/*
 * Checks correc_surf on runs built in memory. Each case places wakes-off W and N runs at some (l,
 * k) pairs and one R run at (3, 2), then compares the printed line and R's drag. W drag equals the
 * speed and N drag is constant, so the correction at each R speed is that constant minus the
 * speed. A second test checks that R runs are named in descending order.
 */
#include <string>
#include <vector>

#include "correc_steps.h"
#include "hydro_test_util.h"

namespace zel {
namespace {
using namespace testing_util;

struct Pair {
  int l, k;
  bool w, n;      // which of the pair's runs are present
  bool n_points;  // false: the N run is present without points
};

struct SurfCase {
  std::vector<Pair> pairs;
  std::string line;
  float tag;  // N drag of the chosen pair / 10 (0: no pair)
};

TEST(CorrecSurf, AddsTheWakesOffRudderDragOfTheFirstCompletePair) {
  // The cases show the order in which pairs are tried: (3, 2), then (1, 2), then (1, 1). A pair
  // whose N run is missing or has no points, or whose W run is missing, passes to the next pair.
  // With no complete pair, dy stays at 100.
  const std::vector<SurfCase> cases = {
      {{{3, 2, true, true, true}, {1, 2, true, true, true}, {1, 1, true, true, true}},
       "   heeled and yawed surfing rudder for r05r02", 1},
      {{{3, 2, true, false, true}, {1, 2, true, true, true}},
       "   heeled surfing rudder for r05r02", 2},
      {{{3, 2, true, true, false}, {1, 2, true, true, true}},
       "   heeled surfing rudder for r05r02", 2},
      {{{1, 2, true, false, true}, {1, 1, true, true, true}},
       "   upright surfing rudder for r05r02", 3},
      {{{1, 1, false, true, true}}, "   no surfing rudder for r05r02", 0},
      {{}, "   no surfing rudder for r05r02", 0},
  };
  for (const SurfCase& c : cases) {
    SCOPED_TRACE(c.line);
    auto z = matrix();
    for (const Pair& p : c.pairs) {
      // W drag equals the speed; N drag is 10 times the pair's tag.
      const float tag = p.k == 2 && p.l == 3 ? 1.0f : p.k == 2 ? 2.0f : 3.0f;
      if (p.w) put(put_run(*z, Fam::w, p.l, p.k, {0.0f, 2.0f, 4.0f}), qw::dy, {0.0f, 2.0f, 4.0f});
      if (p.n && p.n_points) {
        put(put_run(*z, Fam::n, p.l, p.k, {0.0f, 4.0f}), qw::dy, {10 * tag, 10 * tag});
      } else if (p.n) {
        put_run(*z, Fam::n, p.l, p.k, {});
      }
    }
    // R's speeds 1 and 3 lie inside the pair runs' speed ranges, so the W drag read at them is 1
    // and 3.
    const RunRef r = put_run(*z, Fam::r, 3, 2, {1.0f, 3.0f});
    put(r, q::dy, {100.0f, 100.0f});
    put(r, q::dy + q::cfz, {5.0f, 5.0f});
    const std::string out = testkit::captured_stdout([&] { correc_surf(*z); });
    EXPECT_EQ(out, c.line + "\n");
    const float nd = 10 * c.tag;
    // Worked example: tag 2 gives N drag 20. At R's speed 1 the W drag is 1, so dy becomes 20 - 1
    // + 100 = 119; at speed 3 it becomes 117.
    EXPECT_EQ(r.q(q::dy)[0], c.tag == 0 ? 100.0f : (nd - 1.0f) + 100.0f);
    EXPECT_EQ(r.q(q::dy)[1], c.tag == 0 ? 100.0f : (nd - 3.0f) + 100.0f);
    // Only the drag member changes; the side force of dy keeps its 5.
    EXPECT_EQ(r.q(q::dy + q::cfz)[1], 5.0f);
  }
}

// The run at (1, 1) has no points, yet it still gets its line.
TEST(CorrecSurf, EveryPresentRunGetsItsMessageInDescendingOrder) {
  auto z = matrix();
  put_run(*z, Fam::r, 1, 1, {});
  put_run(*z, Fam::r, 2, 1, {1.0f});
  put_run(*z, Fam::r, 1, 9, {1.0f});
  EXPECT_EQ(testkit::captured_stdout([&] { correc_surf(*z); }),
            "   no surfing rudder for r35a00\n"
            "   no surfing rudder for r00r01\n"
            "   no surfing rudder for r00a00\n");
}

}  // namespace
}  // namespace zel
