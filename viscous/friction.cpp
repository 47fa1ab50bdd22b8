/*
 * Computes skin-friction lines, thickness form factors and the section drag of one strip. strip
 * chooses by option: options 1 to 4 take a friction line with form factor A, options 5 and 6 blend
 * laminar and turbulent values across a band that transition_band reads from kBands by thickness
 * ratio, and option 7 interpolates a fixed Cd table.
 */
#include "friction.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "interp_tables.h"

namespace visc {

namespace {

float pow4(float t) {
  const float t2 = t * t;
  return t2 * t2;
}

float ten_to(double e) { return static_cast<float>(std::pow(10.0, e)); }

// Bands of the thickness ratio, tried from the top: lower bound, upper
// bound, and the exponents of R1 and R2 at the two bounds.
struct BandRow {
  float lower, upper;
  double r1a, r1b, r2a, r2b;
};
// Rows run from tc 2 down to 0 and neighbouring bounds meet, so the first row whose lower bound tc
// reaches is the band that holds tc.
constexpr BandRow kBands[] = {
    {1.0f, 2.0f, 5.5, 5.75, 5.8, 5.9},   {0.66f, 1.0f, 5.3, 5.5, 5.7, 5.8},
    {0.5f, 0.66f, 5.2, 5.3, 5.7, 5.7},   {0.37f, 0.5f, 5.1, 5.2, 5.7, 5.7},
    {0.25f, 0.37f, 5.0, 5.1, 5.7, 5.7},  {0.2f, 0.25f, 4.9, 5.0, 5.7, 5.7},
    {0.12f, 0.2f, 4.8, 4.9, 5.7, 5.7},   {0.06f, 0.12f, 4.7, 4.8, 5.6, 5.7},
    {0.0f, 0.06f, 4.6, 4.7, 5.5, 5.6},
};

float lin(float a, float b, float tc, float lower, float upper) {
  return a + (b - a) * (tc - lower) / (upper - lower);
}

// Section drag table of option 7 as log10 Rn and log10 Cd; the row at
// Rn = 10000 is there twice.
struct Table7 {
  std::array<float, 16> lrn, lcd;
  Table7() {
    const float rn[16] = {1010.0f, 4006.7f, 7003.3f, 10000.0f, 10000.0f, 59000.0f,
                          1e5f,    3e5f,    5e5f,    1e6f,     2e6f,     3e6f,
                          1e7f,    3.9667e7f, 6.9333e7f, 9.9e7f};
    const float cd[16] = {0.046094f, 0.024039f, 0.018621f, 0.015877f, 0.015877f, 0.0075486f,
                          0.00608f,  0.00385f,  0.00355f,  0.00336f,  0.00325f,  0.00317f,
                          0.0032227f, 0.002608f, 0.0024049f, 0.0022867f};
    for (int k = 0; k < 16; ++k) {
      lrn[k] = std::log10(rn[k]);
      lcd[k] = std::log10(cd[k]);
    }
  }
};

}  // namespace

float cf_lam(float rn) { return 1.328f / std::pow(rn, 0.5f); }

float cf_turb(float rn) { return 0.455f / std::pow(std::log10(rn), 2.58f); }

float cf_transition(float rn) {
  if (rn < 5e5f) return cf_lam(rn);
  // a joins the two branches: at Rn 5e5, cf_turb(5e5) - a / 5e5 equals cf_lam(5e5).
  const float a = 5e5f * (cf_turb(5e5f) - cf_lam(5e5f));
  return cf_turb(rn) - a / rn;
}

// At Rn 1e6 the laminar 0.001328 is raised to the 0.00293 floor, and the turbulent value of about
// 0.0045 lies above it, so 0.00293 results.
float cf_bounded(float rn) { return std::min(cf_turb(rn), std::max(cf_lam(rn), 0.00293f)); }

float friction_line(int iopt, float rn) {
  switch (iopt) {
    case 1: return cf_lam(rn);
    case 2: return cf_turb(rn);
    case 3: return cf_transition(rn);
    default: return cf_bounded(rn);
  }
}

float ff_a(float tc) { return 1.0f + 1.2f * tc + 70.0f * pow4(tc); }

float ff_b(float tc) { return 1.0f + 2.0f * tc + 60.0f * pow4(tc); }

Band transition_band(float tc) {
  // A negative tc, or NaN, matches no row and reaches the last return.
  if (tc >= 2.0f) return {ten_to(5.75), ten_to(5.9)};
  for (const BandRow& b : kBands) {
    if (tc >= b.lower) {
      // The bounds are interpolated linearly in Rn, not in their exponents: tc 1.5 gives R1 =
      // (10^5.5 + 10^5.75) / 2.
      return {lin(ten_to(b.r1a), ten_to(b.r1b), tc, b.lower, b.upper),
              lin(ten_to(b.r2a), ten_to(b.r2b), tc, b.lower, b.upper)};
    }
  }
  return {ten_to(4.6), ten_to(5.5)};
}

void strip(int iopt, float rn, float tc, float& cf, float& ff, float& cd) {
  switch (iopt) {
    case 1: cf = cf_lam(rn); break;
    case 2: cf = cf_turb(rn); break;
    case 3: cf = cf_transition(rn); break;
    case 4: cf = cf_bounded(rn); break;
    case 5:
    case 6: {
      const Band band = transition_band(tc);
      float cfl = 0.0f, cdl = 0.0f;
      if (rn < band.r2) {
        // Inside the band the laminar value is held at R1. Example: tc 0.1 at Rn 5e4 gives cf
        // 0.005939, cd 0.005 + 1.1 cf = 0.011533, ff 1.942.
        cfl = 1.328f / std::pow(std::min(rn, band.r1), 0.5f);
        cdl = 0.5f * tc * tc + (tc + 1.0f) * cfl;
        if (rn <= band.r1) {
          cf = cfl;
          cd = cdl;
          ff = cdl / cfl;
          return;
        }
      }
      // Below 1e7 the turbulent line is held at its 1e7 value; option 5 takes form factor B,
      // option 6 form factor A.
      const float cft = 0.455f / std::pow(std::log10(std::max(rn, 1e7f)), 2.58f);
      const float fft = iopt == 5 ? ff_b(tc) : ff_a(tc);
      const float cdt = cft * fft;
      if (rn >= band.r2) {
        cf = cft;
        ff = fft;
        cd = cdt;
        return;
      }
      // t runs from 0 at R1 to 1 at R2 in log Rn and cf, cd blend geometrically, so at Rn =
      // sqrt(R1 R2) each is the geometric mean of its two ends.
      const float t = (std::log(rn) - std::log(band.r1)) / (std::log(band.r2) - std::log(band.r1));
      cf = std::exp(std::log(cfl) + t * (std::log(cft) - std::log(cfl)));
      cd = std::exp(std::log(cdl) + t * (std::log(cdt) - std::log(cdl)));
      ff = cd / cf;
      return;
    }
    case 7: {
      // Built once on first use; because it holds logs, friction_test expects linear log-log
      // segments, extended past 1010 and 9.9e7.
      static const Table7 table;
      const float x = std::log10(rn);
      float y = 0.0f;
      curves::intrp_tables<1>(table.lrn.data(), {table.lcd.data()}, 16, &x, {&y}, 1);
      cd = std::pow(10.0f, y);
      ff = 1.0f;
      cf = cd;
      return;
    }
    default: return;
  }
  // Only options 1 to 4 reach here; ff_a(0) is 1, so a flat strip's cd equals cf.
  ff = ff_a(tc);
  cd = ff * cf;
}

}  // namespace visc
