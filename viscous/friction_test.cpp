/*
 * Checks the friction lines against double-precision references and every strip option: form
 * factor A, transition-band bounds, the laminar, blended and turbulent branches of options 5 and
 * 6, option 7's table and its extension past both ends, and that an unknown option leaves its
 * outputs alone.
 */
#include "friction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace visc {
namespace {

// Reference lines in double precision, straight from their definitions.
double lam(double rn) { return 1.328 / std::sqrt(rn); }
double turb(double rn) { return 0.455 / std::pow(std::log10(rn), 2.58); }

void expect_rel(double got, double want, const char* what) {
  // 2e-6 relative is about 17 float ulps, enough for the float arithmetic of friction.cpp.
  EXPECT_NEAR(got, want, 2e-6 * std::fabs(want)) << what;
}

struct Out {
  // -1 marks an output that strip did not write, which UnknownOptionWritesNothing relies on.
  float cf = -1.0f, ff = -1.0f, cd = -1.0f;
};

Out run(int iopt, float rn, float tc) {
  Out o;
  strip(iopt, rn, tc, o.cf, o.ff, o.cd);
  return o;
}

TEST(FrictionLines, AgreeWithTheirDefinitions) {
  for (float rn : {2.0e3f, 1.0e5f, 4.99e5f, 1.0e6f, 1.0e7f, 3.0e8f}) {
    expect_rel(cf_lam(rn), lam(rn), "laminar");
    expect_rel(cf_turb(rn), turb(rn), "turbulent");
  }
  // Transition line: laminar below 5e5, joined continuously at 5e5.
  expect_rel(cf_transition(4.0e5f), lam(4.0e5), "transition below 5e5");
  expect_rel(cf_transition(5.0e5f), lam(5.0e5), "transition at 5e5");
  const double a = 5e5 * (turb(5e5) - lam(5e5));
  expect_rel(cf_transition(2.0e6f), turb(2e6) - a / 2e6, "transition above 5e5");
  // Bounded line at 1e6: laminar 0.001328 raised to 0.00293, below turbulent.
  EXPECT_FLOAT_EQ(cf_bounded(1.0e6f), 0.00293f);
  // At Rn 1000 the laminar 0.042 exceeds the turbulent 0.0268, so the turbulent cap decides.
  expect_rel(cf_bounded(1.0e3f), turb(1e3), "bounded by the turbulent line");
  expect_rel(cf_bounded(1.0e2f), turb(1e2), "bounded at low Rn");
}

TEST(Strip, OptionsOneToFourUseFormFactorA) {
  for (int iopt = 1; iopt <= 4; ++iopt) {
    const Out flat = run(iopt, 3.0e6f, 0.0f);
    // ff_a(0) is 1, so at tc 0 the drag equals the friction line itself.
    EXPECT_EQ(flat.ff, 1.0f);
    EXPECT_EQ(flat.cd, flat.cf);
    EXPECT_EQ(flat.cf, friction_line(iopt, 3.0e6f));
    const Out thick = run(iopt, 3.0e6f, 0.12f);
    expect_rel(thick.ff, 1 + 1.2 * 0.12 + 70 * std::pow(0.12, 4), "FF_a");
    EXPECT_EQ(thick.cd, thick.ff * thick.cf);
  }
}

TEST(Strip, TransitionBands) {
  struct Row {
    float tc;
    double r1, r2;
  } rows[] = {
      {3.0f, std::pow(10, 5.75), std::pow(10, 5.9)},
      {2.0f, std::pow(10, 5.75), std::pow(10, 5.9)},
      {1.5f, 0.5 * (std::pow(10, 5.5) + std::pow(10, 5.75)),
       0.5 * (std::pow(10, 5.8) + std::pow(10, 5.9))},
      {0.55f, std::pow(10, 5.2) + (std::pow(10, 5.3) - std::pow(10, 5.2)) * 0.05 / 0.16,
       std::pow(10, 5.7)},
      {0.1f, std::pow(10, 4.7) + (std::pow(10, 4.8) - std::pow(10, 4.7)) * 0.04 / 0.06,
       std::pow(10, 5.6) + (std::pow(10, 5.7) - std::pow(10, 5.6)) * 0.04 / 0.06},
      {0.0f, std::pow(10, 4.6), std::pow(10, 5.5)},
      {-0.2f, std::pow(10, 4.6), std::pow(10, 5.5)},
  };
  // Rows: tc 3 and 2 give the top band's fixed ends, 1.5 lies halfway in band 1 to 2, 0.55 at
  // 0.05/0.16 of band 0.5 to 0.66 where R2 stays 10^5.7, 0.1 at 0.04/0.06 of band 0.06 to 0.12,
  // and 0 and -0.2 give the bottom ends.
  for (const Row& r : rows) {
    const Band got = transition_band(r.tc);
    EXPECT_NEAR(got.r1, r.r1, 1e-5 * r.r1) << "R1 at tc " << r.tc;
    EXPECT_NEAR(got.r2, r.r2, 1e-5 * r.r2) << "R2 at tc " << r.tc;
    EXPECT_LT(got.r1, got.r2);
  }
  // Continuous across a band boundary.
  EXPECT_NEAR(transition_band(1.999f).r1, transition_band(2.0f).r1, 1e-3 * transition_band(2.0f).r1);
  EXPECT_NEAR(transition_band(1.999f).r2, transition_band(2.0f).r2, 1e-3 * transition_band(2.0f).r2);
}

TEST(Strip, OptionsFiveAndSix) {
  // Laminar: tc 0.1 at 5e4 lies below R1 (about 58770).
  Out o = run(5, 5.0e4f, 0.1f);
  expect_rel(o.cf, lam(5e4), "laminar cf");
  // ff is cd / cf = 1.1 + 0.005 / cf, since laminar cd is 0.5 tc^2 + (1 + tc) cf.
  expect_rel(o.ff, 1.1 + 0.5 * 0.01 / lam(5e4), "laminar ff");
  expect_rel(o.cd, 0.005 + 1.1 * lam(5e4), "laminar cd");

  // Turbulent: the turbulent line held at 1e7 below 1e7.
  const double ct7 = 0.455 / std::pow(7.0, 2.58);
  // 5e6 lies above R2 for tc 0.1 (about 4.7e5) but below 1e7, so cf is the turbulent line at 1e7.
  o = run(6, 5.0e6f, 0.1f);
  expect_rel(o.cf, ct7, "turbulent cf option 6");
  expect_rel(o.ff, 1 + 1.2 * 0.1 + 70 * 1e-4, "FF_a option 6");
  o = run(5, 5.0e6f, 0.1f);
  expect_rel(o.cf, ct7, "turbulent cf option 5");
  expect_rel(o.ff, 1 + 2 * 0.1 + 60 * 1e-4, "FF_b option 5");
  o = run(5, 4.0e7f, 0.1f);
  expect_rel(o.cf, turb(4e7), "turbulent cf above 1e7");

  // Exactly at R1 laminar, exactly at R2 turbulent.
  const Band b = transition_band(0.3f);
  // rn equal to R1 takes the laminar branch (rn <= r1), rn equal to R2 the turbulent one.
  o = run(6, b.r1, 0.3f);
  expect_rel(o.cf, lam(b.r1), "at R1");
  o = run(6, b.r2, 0.3f);
  expect_rel(o.cf, ct7, "at R2");

  // Transitional: log-log interpolation, at the geometric mean half way.
  const float rn = static_cast<float>(std::sqrt(static_cast<double>(b.r1) * b.r2));
  o = run(6, rn, 0.3f);
  // At the geometric mean t is 0.5; the laminar end is taken at R1 and the turbulent end at 1e7,
  // since R2 lies below 1e7.
  const double cfl = lam(b.r1), cdl = 0.5 * 0.09 + 1.3 * cfl;
  const double cdt = ct7 * (1 + 1.2 * 0.3 + 70 * std::pow(0.3, 4));
  EXPECT_NEAR(o.cf, std::sqrt(cfl * ct7), 1e-5 * o.cf);
  EXPECT_NEAR(o.cd, std::sqrt(cdl * cdt), 1e-5 * o.cd);
  EXPECT_NEAR(o.ff, o.cd / o.cf, 1e-6 * o.ff);
}

TEST(Strip, OptionSevenTable) {
  Out o = run(7, 1.0e4f, 0.3f);
  // 1e4 is the repeated row, so the table value is met exactly.
  EXPECT_NEAR(o.cd, 0.015877, 1e-6 * 0.015877 * 10);
  EXPECT_EQ(o.ff, 1.0f);
  EXPECT_EQ(o.cf, o.cd);
  EXPECT_NEAR(run(7, 1.0e5f, 0.0f).cd, 0.00608, 1e-8 * 608 * 10);
  // Between rows: linear in log-log.
  const double t = (std::log10(2e5) - 5) / (std::log10(3e5) - 5);
  const double want = std::pow(10, std::log10(0.00608) + t * (std::log10(0.00385) - std::log10(0.00608)));
  EXPECT_NEAR(run(7, 2.0e5f, 0.0f).cd, want, 1e-5 * want);
  // Just above the repeated row the next segment is used.
  const double t2 = (std::log10(2e4) - 4) / (std::log10(59000.0) - 4);
  const double want2 =
      std::pow(10, std::log10(0.015877) + t2 * (std::log10(0.0075486) - std::log10(0.015877)));
  EXPECT_NEAR(run(7, 2.0e4f, 0.0f).cd, want2, 1e-5 * want2);
  // Outside the table: the end segments extended.
  const double s1 = (std::log10(0.024039) - std::log10(0.046094)) / (std::log10(4006.7) - std::log10(1010.0));
  const double lo = std::pow(10, std::log10(0.046094) + s1 * (std::log10(500.0) - std::log10(1010.0)));
  EXPECT_NEAR(run(7, 500.0f, 0.0f).cd, lo, 1e-5 * lo);
  const double s2 = (std::log10(0.0022867) - std::log10(0.0024049)) / (std::log10(9.9e7) - std::log10(6.9333e7));
  const double hi = std::pow(10, std::log10(0.0022867) + s2 * (9.0 - std::log10(9.9e7)));
  EXPECT_NEAR(run(7, 1.0e9f, 0.0f).cd, hi, 1e-5 * hi);
}

TEST(Strip, UnknownOptionWritesNothing) {
  // 0 and -1 lie below the switch's cases, 8 above them.
  for (int iopt : {0, 8, -1}) {
    const Out o = run(iopt, 1.0e6f, 0.1f);
    EXPECT_EQ(o.cf, -1.0f);
    EXPECT_EQ(o.ff, -1.0f);
    EXPECT_EQ(o.cd, -1.0f);
  }
}

}  // namespace
}  // namespace visc
