/*
 * Tests the point visit, the minimum speed and the whole viscous step on small records built from
 * the fixtures. two_points gives an R point at heel 0 and a K point at heel 30 with known cf, dy
 * and component values, so each test can check the induced increment, which columns are zeroed or
 * copied, and that totals equal cf plus dy in both modes.
 */
#include "step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "points.h"
#include "rio.h"
#include "fixtures.h"
#include "testkit.h"

namespace visc {
namespace {

namespace q = zel::q;
using fixtures::add_ku;
using fixtures::add_run;
using fixtures::record;

TEST(MinSpeed, SmallestSpeedAboveTheThresholdOverRKAndKU) {
  struct Case {
    const char* what;
    std::vector<float> r, k, ku;
    float vmin;
  } cases[] = {
      {"over all three", {3.0f, 0.0f}, {2.5f}, {4.0f, 2.0f}, 2.0f},
      {"zero and 1e-6 skipped", {0.0f, 1.0e-6f, 2.0e-6f}, {}, {}, 2.0e-6f},
      {"no speed above 1e-6", {0.0f, 1.0e-6f}, {0.0f}, {0.0f}, 1.1e6f},
      {"no runs", {}, {}, {}, 1.1e6f},
  };
  for (const Case& c : cases) {
    auto z = record(1);
    if (!c.r.empty()) add_run(*z, 'r', 3, 2, c.r);
    if (!c.k.empty()) add_run(*z, 'k', 1, 9, c.k);
    if (!c.ku.empty()) add_ku(*z, c.ku);
    // Runs that do not take part: a W run, an R run whose flag is unset.
    z->comw.nrec(1, 1) = 1;
    z->comw.at(q::speed, 1, 1, 1) = 0.5f;
    z->comr.nrec(5, 5) = 1;
    z->comr.at(q::speed, 1, 5, 5) = 0.25f;
    // The W run and the unflagged R run hold speeds 0.5 and 0.25, below every expected minimum, so
    // visiting either would show.
    EXPECT_EQ(min_speed(*z), c.vmin) << c.what;
  }
}

TEST(PointSpeed, PointsUpTo1e6RunAtVmin) {
  struct Case {
    float speed, used;
  } cases[] = {{0.0f, 7.0f}, {1.0e-6f, 7.0f}, {-2.0f, 7.0f}, {2.0e-6f, 2.0e-6f}, {3.5f, 3.5f}};
  for (const Case& c : cases) {
    auto z = record(1);
    add_run(*z, 'r', 1, 1, {c.speed});
    each_point(*z, [&](const Point& p) { EXPECT_EQ(point_speed(p, 7.0f), c.used) << c.speed; });
  }
}

TEST(EachPoint, VisitsHeelsThenCasesRBeforeKThenKU) {
  auto z = record(1);
  add_run(*z, 'k', 2, 1, {1.0f});
  add_run(*z, 'r', 2, 1, {1.0f, 1.0f});
  add_run(*z, 'r', 1, 2, {1.0f});
  // A flagged run with no points adds nothing to the order.
  add_run(*z, 'r', 4, 1, {});
  add_ku(*z, {1.0f});
  std::string order;
  each_point(*z, [&](const Point& p) { order += p.run_name() + ":" + std::to_string(p.i) + " "; });
  // Heel 1 comes first: case 2's R points, then its K point; heel 2's R point follows, and KU
  // comes last.
  EXPECT_EQ(order, "r00r01:1 r00r01:2 k00r01:1 r05a00:1 ku:1 ");
}

// The increment cfzdy^2 / (2 pi b^2) (1 - espan) / espan, b the effective
// span at the heel, worked in double.
double increment(double side, double heel, double bcos, double bsin, double espan) {
  const double a = M_PI * heel / 180.0;
  const double b = bsin * std::sin(a) + bcos * std::cos(a);
  // Example: side 2 at heel 0 with bcos 0.9 and espan 0.8 gives b 0.9 and 4 / (2 pi 0.81) x 0.25,
  // about 0.196; side -1.5 at heel 30 with bsin 0.2 gives b about 0.879 and about 0.116.
  return side * side / (2.0 * M_PI * b * b) * (1.0 - espan) / espan;
}

// One R point at heel 0 and one at heel 30 with side forces and solver
// values in the cf, dy and component groups.
std::unique_ptr<zel::Zeltro> two_points(int ivisc) {
  auto z = record(ivisc);
  z->comscl.bcos = 0.9f;
  z->comscl.bsin = 0.2f;
  z->comscl.espan = 0.8f;
  add_run(*z, 'r', 1, 1, {5.0f});
  add_run(*z, 'k', 7, 8, {6.0f});
  z->comr.at(q::heel, 1, 1, 1) = 0.0f;
  z->comk.at(q::heel, 1, 7, 8) = 30.0f;
  auto fill = [&](auto&& at) {
    for (int m = 0; m < 6; ++m) {
      at(q::cf + m) = 0.1f * static_cast<float>(m + 1);
      at(q::dy + m) = 1.0f + static_cast<float>(m);
      // -9 in the totals shows whether assemble overwrote them.
      at(q::t + m) = -9.0f;
    }
    at(q::vhl) = 0.01f;
    at(q::vkl) = 0.02f;
    at(q::vbl) = 0.03f;
    at(q::vwg) = 0.04f;
    at(q::vrd) = 0.05f;
    at(q::vfr) = 0.06f;
    at(q::vap) = 0.2f;
  };
  fill([&](int j) -> float& { return z->comr.at(j, 1, 1, 1); });
  fill([&](int j) -> float& { return z->comk.at(j, 1, 7, 8); });
  // The side forces differ in sign; the increment depends only on their square.
  z->comr.at(q::dy + q::cfz, 1, 1, 1) = 2.0f;
  z->comk.at(q::dy + q::cfz, 1, 7, 8) = -1.5f;
  return z;
}

TEST(ViscousStep, PositiveModeWithEveryComponentOff) {
  auto z = two_points(2);
  Vrec v;
  run_step(*z, v);
  struct Pt {
    float& (*at)(zel::Zeltro&, int);
    double side, heel;
  };
  auto r = [](zel::Zeltro& zz, int j) -> float& { return zz.comr.at(j, 1, 1, 1); };
  auto k = [](zel::Zeltro& zz, int j) -> float& { return zz.comk.at(j, 1, 7, 8); };
  // Positive mode with no component areas: cfxcf and ADV-APP both equal the increment, cfycf to
  // cmzcf are 0, and vmin is the R point's 5 against the K point's 6.
  for (const Pt& p : {Pt{r, 2.0, 0.0}, Pt{k, -1.5, 30.0}}) {
    const double d = increment(p.side, p.heel, 0.9, 0.2, 0.8);
    EXPECT_NEAR(p.at(*z, q::cf), d, 2e-6 * d) << p.heel;
    EXPECT_EQ(p.at(*z, q::adv_app), p.at(*z, q::cf));
    for (int m = 1; m < 6; ++m) EXPECT_EQ(p.at(*z, q::cf + m), 0.0f);
    for (int j = q::adv_hll; j <= q::adv_frd; ++j) {
      if (j != q::adv_app) {
        EXPECT_EQ(p.at(*z, j), 0.0f);
      }
    }
    for (int m = 0; m < 6; ++m) EXPECT_EQ(p.at(*z, q::t + m), p.at(*z, q::cf + m) + p.at(*z, q::dy + m));
  }
  EXPECT_EQ(z->comscl.vmin, 5.0f);
}

TEST(ViscousStep, PositiveModeAddsTheComponentAreas) {
  // The components' areas as their routines would leave them; with every
  // option 0 here they are kept and summed.
  auto z = two_points(1);
  z->comscl.bcos = 1.0f;  // abs(ivisc) = 1: no induced drag
  z->comscl.bsin = 0.0f;
  z->comscl.espan = 1.0f;
  const float areas[] = {1.0f, 0.0f, 0.25f, 0.5f, 0.125f, 2.0f, 4.0f};  // 53..59
  for (int j = q::adv_hll; j <= q::adv_frd; ++j) z->comr.at(j, 1, 1, 1) = areas[j - q::adv_hll];
  Vrec v;
  run_step(*z, v);
  // With no increment the sums are exact.
  EXPECT_EQ(z->comr.at(q::cf, 1, 1, 1), 1.0f + 0.0f + 0.25f + 0.5f + 0.125f + 2.0f + 4.0f);
  EXPECT_EQ(z->comr.at(q::adv_app, 1, 1, 1), 0.25f + 0.5f + 0.125f + 2.0f + 4.0f);
  // dy at m = 0 is 1.0, so the total is cfxcf plus 1.
  EXPECT_EQ(z->comr.at(q::t, 1, 1, 1), z->comr.at(q::cf, 1, 1, 1) + 1.0f);
}

TEST(ViscousStep, NegativeModeTakesTheSolversComponents) {
  auto z = two_points(-2);
  const float cfz_before = z->comk.at(q::cf + q::cfz, 1, 7, 8);
  Vrec v;
  run_step(*z, v);
  const double d = increment(-1.5, 30.0, 0.9, 0.2, 0.8);
  auto k = [&](int j) { return z->comk.at(j, 1, 7, 8); };
  // Negative mode adds the increment to the solver's 0.1 and leaves cfzcf as the solver wrote it.
  EXPECT_NEAR(k(q::cf), 0.1 + d, 2e-6 * (0.1 + d));
  EXPECT_EQ(k(q::cf + q::cfz), cfz_before);
  EXPECT_EQ(k(q::adv_app), 0.2f);  // cfxvap, without the increment
  EXPECT_EQ(k(q::adv_hll), 0.01f);
  EXPECT_EQ(k(q::adv_fin), 0.02f);
  EXPECT_EQ(k(q::adv_blb), 0.03f);
  EXPECT_EQ(k(q::adv_wng), 0.04f);
  EXPECT_EQ(k(q::adv_rud), 0.05f);
  EXPECT_EQ(k(q::adv_frd), 0.06f);
  for (int m = 0; m < 6; ++m) EXPECT_EQ(k(q::t + m), k(q::cf + m) + k(q::dy + m));
}

TEST(ViscousStep, LeavesWNAndNUAlone) {
  auto z = two_points(2);
  z->comlog.hasw(1, 1) = true;
  z->comw.nrec(1, 1) = 1;
  z->comw.at(q::speed, 1, 1, 1) = 0.5f;
  z->comnu.nrec = 1;
  z->comlog.hasnu = true;
  auto before = zel::make_zeltro();
  // Byte copies before and after show the step writes nothing in W, N or NU, though hasw and hasnu
  // are set.
  std::memcpy(&before->comw, &z->comw, sizeof z->comw);
  std::memcpy(&before->comn, &z->comn, sizeof z->comn);
  std::memcpy(&before->comnu, &z->comnu, sizeof z->comnu);
  Vrec v;
  run_step(*z, v);
  EXPECT_EQ(std::memcmp(&before->comw, &z->comw, sizeof z->comw), 0);
  EXPECT_EQ(std::memcmp(&before->comn, &z->comn, sizeof z->comn), 0);
  EXPECT_EQ(std::memcmp(&before->comnu, &z->comnu, sizeof z->comnu), 0);
  EXPECT_EQ(z->comscl.vmin, 5.0f);
}

TEST(ViscousStep, ZeroSideForceGivesNoIncrement) {
  auto z = two_points(-2);
  z->comr.at(q::dy + q::cfz, 1, 1, 1) = 0.0f;
  Vrec v;
  run_step(*z, v);
  // With side 0 and b nonzero the increment is 0, so ADV-APP is cfxvap and cfxcf stays at the
  // solver's 0.1.
  EXPECT_EQ(z->comr.at(q::adv_app, 1, 1, 1), 0.2f);
  EXPECT_EQ(z->comr.at(q::cf, 1, 1, 1), 0.1f);
}

TEST(ViscousStep, ZeroEffectiveSpanStops) {
  for (float side : {2.0f, 0.0f}) {
    auto z = two_points(2);
    z->comscl.bcos = 0.0f;  // b = bsin sin(0) = 0 at heel 0
    z->comr.at(q::dy + q::cfz, 1, 1, 1) = side;
    Vrec v;
    // Side 0 still stops: denom 0 is tested directly, and 0/0 is not finite either.
    EXPECT_THROW(run_step(*z, v), rio::Stop) << side;
  }
}

TEST(ViscousStep, UndefinedOptionsAreRefusedUnderAPositiveMode) {
  struct Case {
    Comp c;
    int iopt;
    bool refused;
  } cases[] = {{Comp::hull, 5, true},  {Comp::bulb, -1, true}, {Comp::keel, 8, true},
               {Comp::wing, 0, false}, {Comp::frud, 9, true},  {Comp::rudr, -3, true}};
  for (const Case& c : cases) {
    auto z = two_points(1);
    Vrec v;
    option(v, c.c) = c.iopt;
    if (c.refused) {
      EXPECT_THROW(run_step(*z, v), rio::Stop) << info(c.c).word;
    } else {
      EXPECT_NO_THROW(run_step(*z, v));
    }
    // Under a negative mode the options are not used.
    auto zn = two_points(-1);
    // run_step checks options only for a positive ivisc, so the same values pass here.
    EXPECT_NO_THROW(run_step(*zn, v));
  }
}

}  // namespace
}  // namespace visc
